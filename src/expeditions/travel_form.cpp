/*
 * Shows a RouteChoice in two dependent combo boxes and hands the picked entries to confirmmove.
 * prepare has to run first, as it loads the routes and lists the destinations. Picking a
 * destination then fills the routes, and picking a route fills the three labels. destlines and
 * waylines match the boxes row by row, so each box and its vector must be refilled together and in
 * the same order.
 */
#include "expeditions/travel_form.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "expeditions/travel.h"
#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "world/world.h"

Tmovecityform::Tmovecityform(QWidget* parent)
    // A tool window that the player may resize.
    : QDialog(parent, Qt::Tool)
{
    setObjectName("movecityform");
    setWindowTitle(trq("도시간 이동"));
    resize(373, 118);

    destcombo = makecombo(this, "destcombo", QRect(8, 8, 129, 22));
    destcombo->setAccessibleName(trq("목적지"));
    waycombo = makecombo(this, "waycombo", QRect(168, 8, 109, 22));
    waycombo->setAccessibleName(trq("경로"));
    costlabel = makelabel(this, "costlabel", QString(), QRect(8, 40, 280, 17));
    timelabel = makelabel(this, "timelabel", QString(), QRect(12, 64, 276, 17));
    totallabel = makelabel(this, "totallabel", QString(), QRect(8, 88, 280, 17));
    okbtn = makebutton(this, "okbtn", trq("확인"), QRect(300, 10, 61, 25));
    cancelbtn = makebutton(this, "cancelbtn", trq("취소"), QRect(300, 40, 61, 25));

    // Only a choice of the player's counts, not the window's own filling.
    connect(destcombo, &QComboBox::activated, this, &Tmovecityform::destcomboChange);
    connect(waycombo, &QComboBox::activated, this, &Tmovecityform::waycomboChange);
    connect(okbtn, &QPushButton::clicked, this, &Tmovecityform::okbtnClick);
    connect(cancelbtn, &QPushButton::clicked, this, &Tmovecityform::cancelbtnClick);
}

void Tmovecityform::prepare(int party, int city)
{
    choice = preparemove(party, city);
    filldestinations();
}

void Tmovecityform::filldestinations()
{
    destcombo->clear();
    destlines = destinationentries(choice);
    for (int entry : destlines)
        destcombo->addItem(toQ(citynames[choice.destcities[entry]]));
    // Qt selects the first item added to an empty combo box by itself. Setting -1 takes that back,
    // so no city looks chosen before the player picks one.
    destcombo->setCurrentIndex(-1);
}

// The activated signal also comes when the same line is picked again, so even then the routes are
// rebuilt and the chosen route is dropped.
void Tmovecityform::destcomboChange()
{
    int entry = linenumber(destcombo, destlines);
    if (entry == 0)
        return;
    waycombo->clear();
    waylines = routeentries(choice, choice.destcities[entry]);
    for (int way : waylines)
        waycombo->addItem(toQ(choice.ways[way].wayname));
    waycombo->setCurrentIndex(-1);
}

void Tmovecityform::waycomboChange()
{
    int entry = linenumber(waycombo, waylines);
    if (entry == 0)
        return;
    costlabel->setText(toQ(costtext(choice, entry)));
    timelabel->setText(toQ(timetext(choice, entry)));
    totallabel->setText(toQ(faretotaltext(choice, entry)));
}

void Tmovecityform::okbtnClick()
{
    // After a refusal the window stays open with both selections in place, so the player can pick
    // another route or cancel.
    if (confirmmove(choice, linenumber(destcombo, destlines), linenumber(waycombo, waylines)))
        close();
}

void Tmovecityform::cancelbtnClick() { close(); }
