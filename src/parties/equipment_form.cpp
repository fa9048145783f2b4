/*
 * Presents the storage and the idle parties as two lists and passes the selected numbers to the
 * rules in equipment.h. Showing the window fills both lists, and each button then refreshes what
 * its action may have changed. partylines and itemlines translate a row into a party number or
 * storage place, so they must be rebuilt whenever their list is. A selection of 0 goes to the
 * rules unchanged, and they answer it.
 */
#include "parties/equipment_form.h"

#include <QListWidget>
#include <QMouseEvent>
#include <QShowEvent>

#include "adventurers/adven.h"
#include "parties/equipment.h"
#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "world/world.h"

namespace {
// Asks for the selected items and not the current row, because a Qt list can have a current row
// while nothing is selected. The row is checked against the vector before it is used as an index.
int selectedline(const QListWidget* list, const std::vector<int>& lines)
{
    const auto selected = list->selectedItems();
    if (selected.isEmpty())
        return 0;
    int row = list->row(selected.first());
    return row >= 0 && row < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(row)] : 0;
}
} // namespace

Tequipform::Tequipform(QWidget* parent) : QDialog(parent)
{
    setObjectName("equipform");
    setWindowTitle(trq("장비"));
    setFixedSize(328, 397);

    Label1 = makelabel(this, "Label1", trq("파티 리스트"), QRect(44, 12, 120, 17));
    Label2 = makelabel(this, "Label2", trq("장비: "), QRect(68, 36, 36, 17));
    pitemla = makelabel(this, "pitemla", QStringLiteral("Label3 "), QRect(104, 36, 210, 17));
    QFont bold = pitemla->font();
    bold.setBold(true);
    pitemla->setFont(bold);
    // A QLabel has no clicked signal, so the window watches the label's events and makes the click
    // itself in eventFilter.
    pitemla->installEventFilter(this);
    partylist = makelist(this, "partylist", QRect(4, 56, 169, 313));
    partylist->setAccessibleName(trq("파티 목록"));
    itemlist = makelist(this, "itemlist", QRect(176, 56, 141, 201));
    itemlist->setAccessibleName(trq("보관된 아이템 목록"));
    Button1 = makebutton(this, "Button1", trq("장착"), QRect(176, 260, 141, 25));
    Button2 = makebutton(this, "Button2", trq("해제"), QRect(175, 288, 141, 25));
    Button4 = makebutton(this, "Button4", trq("버리다"), QRect(175, 316, 141, 25));
    Button3 = makebutton(this, "Button3", trq("닫다"), QRect(175, 344, 141, 25));

    connect(Button1, &QPushButton::clicked, this, &Tequipform::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &Tequipform::Button2Click);
    connect(Button4, &QPushButton::clicked, this, &Tequipform::Button4Click);
    connect(Button3, &QPushButton::clicked, this, &Tequipform::Button3Click);
}

bool Tequipform::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == pitemla && e->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(e);
        // The position is relative to the label, as is its rect. A press that is dragged off the
        // label before the release does not count.
        if (me->button() == Qt::LeftButton && pitemla->rect().contains(me->position().toPoint()))
            pitemlaClick();
    }
    return QDialog::eventFilter(watched, e);
}

int Tequipform::selectedparty() const { return selectedline(partylist, partylines); }
int Tequipform::selectedplace() const { return selectedline(itemlist, itemlines); }

void Tequipform::fillparties()
{
    partylist->clear();
    partylines = equipparties(curcity);
    for (int number : partylines)
        partylist->addItem(toQ(party(number).name));
}

void Tequipform::fillitems()
{
    itemlist->clear();
    itemlines = storedplaces();
    for (int place : itemlines)
        itemlist->addItem(toQ(itemname(items[place])));
}

void Tequipform::showpartyitem()
{
    int number = selectedparty();
    // With no selection the party lookup is skipped, since 0 is no party number, and item 0 is
    // named instead.
    pitemla->setText(toQ(itemname(number == 0 ? 0 : party(number).item)));
}

void Tequipform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Refilling then would drop the player's selections.
    if (!e->spontaneous())
        FormShow();
}

// The label comes last, because filling the party list clears the selection that the label is read
// from.
void Tequipform::FormShow()
{
    fillparties();
    fillitems();
    showpartyitem();
}

void Tequipform::pitemlaClick() { showpartyitem(); }

// After a refused button the lists keep their selections.
void Tequipform::Button1Click()
{
    if (!equipitem(selectedplace(), selectedparty()))
        return;
    // The item rows are rebuilt because a place may have become empty or hold another item. The
    // party list is left alone, which keeps its selection for showpartyitem to read.
    fillitems();
    showpartyitem();
}

void Tequipform::Button2Click()
{
    if (!unequipitem(selectedparty()))
        return;
    fillitems();
    showpartyitem();
}

void Tequipform::Button4Click()
{
    // Discarding touches the storage alone, so the label with the party's item needs no update.
    if (discarditem(selectedplace()))
        fillitems();
}

void Tequipform::Button3Click() { close(); }
