/*
 * Offers the places of the current city in a combo box and passes the chosen name to visitplace.
 * The places are read anew at each showing that the program itself starts, so they follow the
 * current city. The hidden city list is filled separately by loadcities, which also empties the
 * place list and so belongs before the showing.
 */
#include "town/visit_form.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "town/visit.h"
#include "world/world.h"

Tgoform::Tgoform(QWidget* parent) : QDialog(parent)
{
    setObjectName("goform");
    setWindowTitle(trq("이동"));
    setFixedSize(271, 96);

    Label2 = makelabel(this, "Label2", trq("위치"), QRect(4, 8, 36, 17));
    realcombo = makecombo(this, "realcombo", QRect(44, 4, 145, 22));
    realcombo->setAccessibleName(trq("방문할 위치"));
    movebutton = makebutton(this, "movebutton", trq("이동"), QRect(196, 4, 61, 29));
    // The city list plays no part in a visit; it stays hidden.
    Label1 = makelabel(this, "Label1", trq("도시"), QRect(4, 40, 36, 17));
    Label1->hide();
    citycombo = makecombo(this, "citycombo", QRect(44, 36, 145, 22));
    citycombo->setAccessibleName(trq("도시"));
    citycombo->hide();

    connect(movebutton, &QPushButton::clicked, this, &Tgoform::movebuttonClick);
}

void Tgoform::loadcities()
{
    citycombo->clear();
    citylines = ::loadcities();
    for (int city : citylines)
        citycombo->addItem(toQ(citynames[city]));
    citycombo->setCurrentIndex(citylines.empty() ? -1 : 0);
    realcombo->clear();
}

void Tgoform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void Tgoform::FormShow()
{
    realcombo->clear();
    for (const std::string& name : placesofcity())
        realcombo->addItem(toQ(name));
    // Qt selects the first item added to an empty combo box. Taking that choice back leaves the
    // current text empty, so pressing the button without choosing brings visitplace's message
    // instead of a visit to the first place.
    realcombo->setCurrentIndex(-1);
}

void Tgoform::movebuttonClick()
{
    // The window goes before the place's event shows its story.
    close();
    // Closing takes the window off the screen but leaves the combo box and its text readable here.
    visitplace(fromQ(realcombo->currentText()));
}
