/*
 * Shows the parties of one city and passes orders for the selected one to the travel window or to
 * orderexpedition. fill rebuilds partylist and partylines together, so a row leads to the party's
 * number. A change of selection and the end of an order both go through partylistClick, which sets
 * the two order buttons alike.
 */
#include "expeditions/commandwindow_form.h"

#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

#include "expeditions/commandwindow.h"
#include "expeditions/travel_form.h"
#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "platform/qt/windowset.h"
#include "world/world.h"

Tcommandform::Tcommandform(WindowSet& windows, QWidget* parent) : QDialog(parent), windows_(windows)
{
    setObjectName("commandform");
    setWindowTitle(trq(" 명령 창"));
    setFixedSize(309, 381);
    showmodally = [](QDialog& w) { w.exec(); };

    partylist = new QListWidget(this);
    partylist->setObjectName("partylist");
    partylist->setAccessibleName(trq("이 도시의 파티 목록"));
    partylist->setSelectionMode(QAbstractItemView::SingleSelection);
    partylist->setGeometry(4, 0, 205, 353);
    movebtn = makebutton(this, "movebtn", trq("이동"), QRect(216, 4, 81, 29));
    movebtn->setEnabled(false);
    advbtn = makebutton(this, "advbtn", trq("모험"), QRect(216, 36, 81, 29));
    advbtn->setEnabled(false);
    closebtn = makebutton(this, "closebtn", trq("닫기"), QRect(216, 320, 81, 29));

    connect(partylist, &QListWidget::itemSelectionChanged, this, &Tcommandform::partylistClick);
    connect(movebtn, &QPushButton::clicked, this, &Tcommandform::movebtnClick);
    connect(advbtn, &QPushButton::clicked, this, &Tcommandform::advbtnClick);
    connect(closebtn, &QPushButton::clicked, this, &Tcommandform::closebtnClick);
}

int Tcommandform::selectedparty() const
{
    const auto selected = partylist->selectedItems();
    if (selected.isEmpty())
        return 0;
    int row = partylist->row(selected.first());
    return row < static_cast<int>(partylines.size()) ? partylines[static_cast<size_t>(row)] : 0;
}

void Tcommandform::fill()
{
    partylist->clear();
    partylines = fillcommandlist(city_);
    for (int number : partylines)
        partylist->addItem(toQ(party(number).name));
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored; they must not bring the message up again.
void Tcommandform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The window comes up all the same, with its empty list.
    if (!e->spontaneous() && partylist->count() == 0)
        saynoparties();
}

void Tcommandform::partylistClick()
{
    // Without a selection the buttons keep the state of the last evaluation.
    int number = selectedparty();
    if (number == 0)
        return;
    bool enabled = ordersenabled(party(number));
    movebtn->setEnabled(enabled);
    advbtn->setEnabled(enabled);
}

void Tcommandform::movebtnClick()
{
    int number = selectedparty();
    if (number == 0)
        return;
    Tmovecityform& travel = windows_.get<Tmovecityform>();
    travel.prepare(number, city_);
    showmodally(travel);
    // A party that set out is moving and no longer belongs in the list, so the list is read again.
    fill();
    partylistClick();
}

void Tcommandform::advbtnClick()
{
    int number = selectedparty();
    if (number == 0)
        return;
    // Calling an empty std::function throws, so the button gives no order until a handler is set.
    if (orderexpedition)
        orderexpedition(number);
    // The list is not rebuilt here, so the selection stands and the party's changed onadven state
    // can disable the buttons.
    partylistClick();
}

void Tcommandform::closebtnClick() { close(); }

void opencommandwindow(Tcommandform& window, int city)
{
    // The order matters: fill reads the city that prepare stores, and showEvent counts the lines
    // that fill made.
    window.prepare(city);
    window.fill();
    window.exec();
}
