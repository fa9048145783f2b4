/*
 * Builds the party setup window and turns its clicks into calls on the party functions. The two
 * lists each have a line map, refilled together with the list, through which selectedparty and
 * selectedplace turn the selected line into a number. Selecting a party fills the member list and
 * enables or disables the buttons; selecting a member marks the cell. Activating the window
 * rebuilds the party list, so a handler that opens a dialog reads the selection first. After a
 * change the handlers redraw the parts it touched.
 */
#include "parties/partysetup_form.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>

#include "adventurers/advdt_form.h"
#include "adventurers/chrinfo_form.h"
#include "parties/partysetup.h"
#include "platform/qt/controls.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "platform/qt/windowset.h"
#include "world/world.h"

namespace {
// A party without a leader gets an empty text, and no adventurer is looked up under number 0.
QString leadername(const TParty& p) { return p.leader != 0 ? toQ(adv(p.leader).name) : QString(); }
} // namespace

Tpsform::Tpsform(WindowSet& windows, QWidget* parent)
    // A title bar with the system menu and its close only.
    : QDialog(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , windows_(windows)
{
    setObjectName("psform");
    setWindowTitle(trq("파티 구성"));
    setFixedSize(456, 411);

    partylist = makelist(this, "partylist", QRect(4, 4, 189, 373));
    partylist->setAccessibleName(trq("파티 목록"));
    nameparty = makebutton(this, "nameparty", trq("파티명명"), QRect(196, 8, 77, 29));
    nameparty->setToolTip(trq("파티의 이름을 새롭게 정합니다."));
    Button3 = makebutton(this, "Button3", trq("새로운 파티"), QRect(276, 8, 77, 29));
    Button3->setToolTip(trq("새로운 파티를 구성합니다."));
    Button4 = makebutton(this, "Button4", trq("닫기"), QRect(372, 8, 73, 33));
    Label1 = makelabel(this, "Label1", trq("리더명: "), QRect(200, 40, 48, 17));
    leaderlabel = makelabel(this, "leaderlabel", QString(), QRect(248, 40, 97, 17));

    const int columns[] = {208, 256, 304};
    const int rows[] = {60, 104, 148};
    for (int cell = 1; cell <= 9; ++cell) {
        // Cells run left to right, then down: cell 6 has column index 5 % 3 = 2 and row index 5 /
        // 3 = 1, so it lies at 304, 104. Cells 1 to 3 form the top row, which the strength rules
        // count as the front.
        QRect place(columns[(cell - 1) % 3], rows[(cell - 1) / 3], 41, 37);
        QPushButton* b = makebutton(this, QStringLiteral("loc%1").arg(cell).toLatin1().constData(), QString(), place);
        b->setProperty("tag", cell);
        b->setToolTip(trq("아래에서 선택된 캐릭터의 위치를 변동합니다."));
        // The cell's caption is the member standing there, or nothing.
        b->setAccessibleName(trq("포메이션 %1번 칸").arg(cell));
        b->setAccessibleDescription(b->toolTip());
        // clicked does not say which button sent it, so the lambda carries the button along, and
        // locClick reads the cell from its tag.
        connect(b, &QPushButton::clicked, this, [this, b] { locClick(b); });
        // Index 0 stays null, so loops over loc must start at 1.
        loc[static_cast<size_t>(cell)] = b;
    }

    GroupBox1 = new QGroupBox(trq("포메이션"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(348, 44, 97, 145);
    // The four direction labels are children of the box, so their positions count from its corner
    // and not from the window's.
    frontlabel = makelabel(GroupBox1, "frontlabel", trq("정면"), QRect(8, 20, 81, 17), Qt::AlignCenter);
    leftlabel = makelabel(GroupBox1, "leftlabel", trq("좌"), QRect(8, 64, 21, 17), Qt::AlignCenter);
    rightlabel = makelabel(GroupBox1, "rightlabel", trq("우"), QRect(68, 64, 21, 17), Qt::AlignCenter);
    rearlabel = makelabel(GroupBox1, "rearlabel", trq("후면"), QRect(8, 112, 81, 17), Qt::AlignCenter);

    Button5 = makebutton(this, "Button5", QStringLiteral("Button5"), QRect(196, 108, 9, 73));
    // Its caption says nothing of what it does; a screen reader hears this.
    Button5->setAccessibleName(trq("방어값"));
    Button5->setAccessibleDescription(trq("선택된 파티의 방어값을 보여 줍니다."));
    memberlist = makelist(this, "memberlist", QRect(200, 192, 157, 185));
    memberlist->setAccessibleName(trq("파티원 목록"));
    makeleader = makebutton(this, "makeleader", trq("리더"), QRect(364, 196, 77, 33));
    makeleader->setToolTip(trq("왼쪽에서 선택된 캐릭터를 리더로 선택합니다."));
    Button2 = makebutton(this, "Button2", trq("캐릭터 정보"), QRect(364, 232, 77, 33));
    Button2->setToolTip(trq("왼쪽에서 선탣괸캐릭터의 정보를 봅니다."));
    addbtn = makebutton(this, "addbtn", trq("추가"), QRect(364, 268, 77, 33));
    removebtn = makebutton(this, "removebtn", trq("탈퇴"), QRect(364, 304, 77, 33));
    desbtn = makebutton(this, "desbtn", trq("해체"), QRect(364, 340, 77, 33));

    // This signal also comes for keyboard moves and for selections made by code, not just for
    // mouse clicks; fillparties therefore has to silence it.
    connect(partylist, &QListWidget::itemSelectionChanged, this, &Tpsform::partylistClick);
    connect(memberlist, &QListWidget::itemSelectionChanged, this, &Tpsform::memberlistClick);
    connect(memberlist, &QListWidget::itemDoubleClicked, this, &Tpsform::memberlistDblClick);
    connect(makeleader, &QPushButton::clicked, this, &Tpsform::makeleaderClick);
    connect(Button2, &QPushButton::clicked, this, &Tpsform::Button2Click);
    connect(nameparty, &QPushButton::clicked, this, &Tpsform::namepartyClick);
    connect(Button3, &QPushButton::clicked, this, &Tpsform::Button3Click);
    connect(addbtn, &QPushButton::clicked, this, &Tpsform::addbtnClick);
    connect(removebtn, &QPushButton::clicked, this, &Tpsform::removebtnClick);
    connect(desbtn, &QPushButton::clicked, this, &Tpsform::desbtnClick);
    connect(Button5, &QPushButton::clicked, this, &Tpsform::Button5Click);
    connect(Button4, &QPushButton::clicked, this, &Tpsform::Button4Click);
}

// 0 can stand for no selection because the maps hold party numbers and places, which both start at
// 1.
int Tpsform::selectedparty() const { return linenumber(partylist, partylines); }
int Tpsform::selectedplace() const { return linenumber(memberlist, memberlines); }

// Rebuilds the party list. The party that was selected stays selected, so
// that a player adding members one by one need not pick the party again after
// every pick list (whose closing activates this window and rebuilds the list).
void Tpsform::fillparties()
{
    // Read before the list and its map are replaced, since the selected line means nothing
    // afterwards.
    int kept = selectedparty();
    // Without the blocker, selecting the line again below would run partylistClick, which refills
    // the member list and loses the member selected there. The signals come back when the function
    // returns.
    QSignalBlocker quiet(partylist);
    partylist->clear();
    partylines = partiesinuse();
    for (int number : partylines)
        partylist->addItem(toQ(party(number).name));
    // The party is found again by its number, because its line may have moved. A party disbanded
    // meanwhile is not found, and no line is selected.
    for (size_t row = 0; row < partylines.size(); ++row)
        if (kept != 0 && partylines[row] == kept)
            partylist->setCurrentRow(static_cast<int>(row));
}

void Tpsform::fillmembers(int number)
{
    memberlist->clear();
    memberlines.clear();
    const TParty& p = party(number);
    for (int place : memberplaces(p)) {
        memberlist->addItem(toQ(memberline(p.members[static_cast<size_t>(place)])));
        memberlines.push_back(place);
    }
}

void Tpsform::clearmembers()
{
    memberlist->clear();
    memberlines.clear();
}

void Tpsform::markmember()
{
    // Wiping all nine cells first removes the old mark as well as a digit left by locClick.
    for (int cell = 1; cell <= 9; ++cell)
        loc[static_cast<size_t>(cell)]->setText(QString());
    int number = selectedparty();
    int place = selectedplace();
    if (number == 0 || place == 0)
        return;
    int cell = party(number).cellof(place);
    if (cell >= 1 && cell <= 9)
        loc[static_cast<size_t>(cell)]->setText(QStringLiteral("O"));
}

bool Tpsform::event(QEvent* e)
{
    // The base class handles the event first. The activation that follows the closing of a dialog
    // over this window comes through here too.
    bool result = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return result;
}

void Tpsform::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; the selection is then left alone.
    if (!e->spontaneous())
        FormShow();
}

void Tpsform::FormShow()
{
    clearmembers();
    partylist->clearSelection();
}
void Tpsform::FormActivate() { fillparties(); }

void Tpsform::partylistClick()
{
    int number = selectedparty();
    if (number == 0)
        return;
    const TParty& p = party(number);
    leaderlabel->setText(leadername(p));
    // This sets only what the buttons offer; the functions behind them ask for the verdict again.
    // The rename button is not in the list, as a travelling party may still be renamed.
    bool changeable = changeverdict(number).allowed();
    for (QPushButton* b : {makeleader, addbtn, removebtn, desbtn})
        b->setEnabled(changeable);
    for (int cell = 1; cell <= 9; ++cell)
        loc[static_cast<size_t>(cell)]->setEnabled(changeable);
    fillmembers(number);
}

void Tpsform::memberlistClick()
{
    if (selectedplace() != 0)
        markmember();
}

void Tpsform::memberlistDblClick()
{
    int number = selectedparty();
    int place = selectedplace();
    if (number == 0 || place == 0)
        return;
    // showinfo is given the pointer held by infoadv, so infoadv has to be set before the call.
    infoadv = advs[party(number).members[static_cast<size_t>(place)]];
    Tinfoform& info = windows_.get<Tinfoform>();
    info.showinfo(infoadv.get());
    showmodeless(info);
}

void Tpsform::locClick(QPushButton* Sender)
{
    int cell = Sender->property("tag").toInt();
    // With no party or member selected the digit stays on the button until markmember next clears
    // the cells; otherwise markmember replaces it at once.
    Sender->setText(QString::number(cell));
    int number = selectedparty();
    int place = selectedplace();
    if (number == 0 || place == 0)
        return;
    movetocell(number, place, cell);
    markmember();
}

// The call to the world function needs its leading ::, because inside this class makeleader is the
// button.
void Tpsform::makeleaderClick()
{
    int number = selectedparty();
    int place = selectedplace();
    if (number == 0 || place == 0)
        return;
    ::makeleader(number, place);
    // Read back from the party, so a refused change goes on showing the old leader.
    leaderlabel->setText(leadername(party(number)));
}

void Tpsform::Button2Click()
{
    int number = selectedparty();
    int place = selectedplace();
    if (number == 0 || place == 0)
        return;
    windows_.get<Tadvdtform>().showsheet(adv(party(number).members[static_cast<size_t>(place)]));
}

void Tpsform::namepartyClick()
{
    // The input box closes over this window, whose activation rebuilds the
    // list: the party is taken before the box opens.
    int number = selectedparty();
    if (number == 0)
        return;
    renameparty(number);
    fillparties();
}

void Tpsform::Button3Click()
{
    // The number of the new party is not used: the party selected before stays selected.
    newparty(curcity);
    fillparties();
}

void Tpsform::addbtnClick()
{
    // Taken before the pick list opens, as its closing rebuilds the party list.
    int number = selectedparty();
    addtoparty(number, curcity);
    if (number != 0)
        fillmembers(number);
}

void Tpsform::removebtnClick()
{
    int number = selectedparty();
    int place = selectedplace();
    if (number == 0 || place == 0)
        return;
    bool disbanded = removefromparty(number, place);
    // A disbanded party still has its slot, with every place set to 0, so this gives an empty list
    // and not an error.
    fillmembers(number);
    if (disbanded) {
        fillparties();
        clearmembers();
    }
}

void Tpsform::desbtnClick()
{
    int number = selectedparty();
    if (number == 0)
        return;
    disbandparty(number);
    // The party has left the list of those in use, so its line goes. As fillparties sends no
    // selection signal, the member list must be emptied separately.
    fillparties();
    clearmembers();
}

void Tpsform::Button5Click()
{
    int number = selectedparty();
    if (number != 0)
        showdefence(number);
}

void Tpsform::Button4Click() { close(); }
