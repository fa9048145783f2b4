/*
 * Drives the guild, party setup, party sheet and command windows as a player would, by selecting
 * lines and clicking buttons, and checks both the widgets and the party records behind them. Most
 * tests build a PartyWindows fixture, hire adventurers, form parties and then show or activate a
 * window, since the lists are filled at those moments. Dialog answers are queued on a scripted
 * port beforehand. The later tests cover real modal windows, where timers act from inside the
 * blocking loop, and sheets that must stay usable beside a modal opener.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "adventurers/advdt_form.h"
#include "adventurers/advlist_form.h"
#include "adventurers/chrinfo_form.h"
#include "formutil.h"
#include "expeditions/commandwindow.h"
#include "expeditions/commandwindow_form.h"
#include "parties/guild_form.h"
#include "parties/partysetup_form.h"
#include "parties/partysheet_form.h"
#include "parties/strength.h"
#include "expeditions/travel.h"
#include "expeditions/travel_form.h"
#include "platform/qt/qtdialogs.h"
#include "platform/qt/windowset.h"
#include "platform/scripted_dialogs.h"
#include "script/announce_form.h"
#include "script/dialogue_form.h"
#include "script/scenariorunner.h"
#include "shell/brimwold_form.h"
#include "shell/comm_form.h"
#include "shell/inspector_form.h"
#include "shell/main_form.h"
#include "shell/newgame_form.h"
#include "shell/startup_form.h"
#include "testutil.h"
#include "world/world.h"

namespace {
// A port whose pick list lets a test act while the list is open, as the
// window under it is activated again when the list closes.
class PickingDialogs : public ScriptedDialogs {
public:
    // Runs before the scripted answer is taken, when the caller has already built its lines; left
    // empty, the pick behaves as in the base class.
    std::function<void()> duringpick;
    int pick(const std::vector<std::string>& lines) override
    {
        if (duringpick)
            duringpick();
        return ScriptedDialogs::pick(lines);
    }
};

// Three cities, guild members in the first two, and the party windows with
// the two character sheets they show.
struct PartyWindows {
    // The order of these members matters: scope takes port, and the form references are fetched
    // from windows, so each must come after what it uses.
    TempRoot root;
    PickingDialogs port;
    DialogScope scope{port};
    WindowSet windows;
    Tadvdtform& sheet = windows.get<Tadvdtform>();
    Tinfoform& info = windows.get<Tinfoform>();
    Tprtdtform& partysheet = windows.get<Tprtdtform>();
    Tpsform& ps = windows.get<Tpsform>();
    Tguildform& guild = windows.get<Tguildform>();
    // Counts the hires. It is raised before use, so the first guild position filled is 1.
    int positions = 0;

    PartyWindows()
    {
        initworld();
        citycount = 3;
        citynames[1] = cp("브림홀드");
        citynames[2] = cp("카에델");
        citynames[3] = cp("오른");
        curcity = 1;
    }
    // The world is cleared in the destructor's body, before the members, and so the windows, are
    // destroyed.
    ~PartyWindows() { clearworld(); }

    // A guild member in the city, with some strength so the party values differ.
    int hire(int number, const std::string& name, int city)
    {
        TAdven& a = adv(number);
        a.name = name;
        a.city = city;
        a.inguild = 1;
        a.job = 1;
        a.race = 1;
        // The first value varies with the number: adventurer 1 gets 4, adventurer 3 gets 6 and
        // adventurer 4 gets 3. The cast is needed because a braced list refuses to narrow an int.
        a.stats = {static_cast<std::uint8_t>(3 + number % 4), 4, 3, 5, 2, 6};
        // The first index stays 1 for members of other cities too; the city is told by the
        // adventurer's own field.
        guildmembers[1][++positions] = number;
        return number;
    }

    // A party in the current city; the first member leads.
    TParty& form(int number, const std::string& name, std::initializer_list<int> members)
    {
        TParty& p = party(number);
        p.inuse = true;
        p.name = name;
        // The party stands wherever curcity points at the time, so a test that wants one elsewhere
        // changes curcity around the call.
        p.city = curcity;
        // The list must not be empty, as its first entry is read without a check.
        p.leader = *members.begin();
        for (int m : members)
            p.addmember(m);
        // Returned by reference, so a test can send the party away in the same statement or watch
        // its fields later.
        return p;
    }

    // The setup window as the guild window brings it up: shown, then activated.
    void openpartysetup()
    {
        ps.show();
        // Showing alone does not bring the party list up to date; the activation rebuilds it.
        sendactivate(&ps);
    }
};

QStringList qs(std::initializer_list<std::string> cp949)
{
    QStringList lines;
    for (const auto& line : cp949)
        lines << toQ(line);
    return lines;
}

// The captions of the nine formation buttons, "" for an empty one.
QStringList cells(const Tpsform& ps)
{
    QStringList captions;
    // The buttons are indexed by cell number from 1, so index 0 is skipped.
    for (int cell = 1; cell <= 9; ++cell)
        captions << ps.loc[static_cast<size_t>(cell)]->text();
    return captions;
}

// The captions cells() should return when one cell alone is marked: marked(3) gives two empty
// strings, "O" and six more empty strings.
QStringList marked(int cell, const QString& mark = QStringLiteral("O"))
{
    QStringList captions;
    for (int c = 1; c <= 9; ++c)
        captions << (c == cell ? mark : QString());
    return captions;
}

// Asks for the selection and not the current row, because Qt keeps the two apart and a list may
// have a current row with nothing selected.
bool selectionempty(const QListWidget* box) { return box->selectedItems().isEmpty(); }
} // namespace

TEST(PartyWindows, CaptionsSizesAndControlsAsLaidOut)
{
    // Declared ahead of the forms that take it, so it is destroyed after them.
    WindowSet set;
    Tguildform guild(set);
    Tpsform ps(set);
    Tprtdtform sheet;
    Tcommandform command(set);
    Tmovecityform travel;
    struct Window {
        QWidget* w;
        const char* caption;
        QSize size;
    };
    const Window windows[] = {
        {&guild, "길드", {325, 443}},
        {&ps, "파티 구성", {456, 411}},
        {&sheet, "파티 능력표", {289, 227}},
        {&command, " 명령 창", {309, 381}},
        {&travel, "도시간 이동", {373, 118}},
    };
    for (const Window& w : windows) {
        SCOPED_TRACE(w.caption);
        EXPECT_EQ(w.w->windowTitle(), QString::fromUtf8(w.caption));
        EXPECT_EQ(w.w->size(), w.size);
    }
    EXPECT_EQ(travel.windowType(), Qt::Tool);
    // A window of fixed size would have equal minimum and maximum sizes.
    EXPECT_NE(travel.minimumSize(), travel.maximumSize()); // sizeable
    EXPECT_FALSE(ps.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(ps.windowFlags() & Qt::WindowMaximizeButtonHint);

    struct Control {
        QWidget* window;
        const char* name;
        const char* caption; // nullptr: not a button or label
        QRect place;         // in its parent
    };
    // An empty rectangle leaves the geometry unchecked. An empty caption is still compared, unlike
    // nullptr, so the loc buttons must start blank.
    const Control controls[] = {
        {&guild, "Panel1", nullptr, {4, 4, 213, 169}},
        {&guild, "Label1", " 길드원 목록(현 위치)", {}},
        {&guild, "guildadvlist", nullptr, {4, 28, 201, 129}},
        {&guild, "Panel2", nullptr, {4, 180, 213, 189}},
        {&guild, "Label2", "파티 목록( 현 위치)", {}},
        {&guild, "taskpartylist", nullptr, {4, 32, 201, 149}},
        {&guild, "Button4", "캐릭터 정보", {224, 4, 89, 29}},
        {&guild, "partycon", "파티 구성", {224, 184, 89, 29}},
        {&guild, "Button5", "파티 정보", {224, 216, 89, 29}},
        {&guild, "Button2", "동기화", {4, 376, 45, 29}},
        {&guild, "Button1", "탐색", {48, 376, 49, 29}},
        {&guild, "Button3", "닫기", {236, 384, 75, 25}},
        {&ps, "partylist", nullptr, {4, 4, 189, 373}},
        {&ps, "nameparty", "파티명명", {196, 8, 77, 29}},
        {&ps, "Button3", "새로운 파티", {276, 8, 77, 29}},
        {&ps, "Button4", "닫기", {372, 8, 73, 33}},
        {&ps, "Label1", "리더명: ", {}},
        {&ps, "GroupBox1", nullptr, {348, 44, 97, 145}},
        {&ps, "Button5", "Button5", {196, 108, 9, 73}},
        {&ps, "memberlist", nullptr, {200, 192, 157, 185}},
        {&ps, "makeleader", "리더", {364, 196, 77, 33}},
        {&ps, "Button2", "캐릭터 정보", {364, 232, 77, 33}},
        {&ps, "addbtn", "추가", {364, 268, 77, 33}},
        {&ps, "removebtn", "탈퇴", {364, 304, 77, 33}},
        {&ps, "desbtn", "해체", {364, 340, 77, 33}},
        {&ps, "loc1", "", {208, 60, 41, 37}},
        {&ps, "loc3", "", {304, 60, 41, 37}},
        {&ps, "loc5", "", {256, 104, 41, 37}},
        {&ps, "loc7", "", {208, 148, 41, 37}},
        {&ps, "loc9", "", {304, 148, 41, 37}},
        {&sheet, "namelabel", "파티명: ", {}},
        {&sheet, "countslabel", "파티 인원: ", {}},
        {&sheet, "piplabel", "파티 개인 능력 종합 평가치: ", {}},
        {&sheet, "itemlabel", "아이템: ", {}},
        {&sheet, "Button1", "닫다", {0, 168, 281, 29}},
        {&command, "partylist", nullptr, {4, 0, 205, 353}},
        {&command, "movebtn", "이동", {216, 4, 81, 29}},
        {&command, "advbtn", "모험", {216, 36, 81, 29}},
        {&command, "closebtn", "닫기", {216, 320, 81, 29}},
        {&travel, "destcombo", nullptr, {8, 8, 129, 22}},
        {&travel, "waycombo", nullptr, {168, 8, 109, 22}},
        {&travel, "okbtn", "확인", {300, 10, 61, 25}},
        {&travel, "cancelbtn", "취소", {300, 40, 61, 25}},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        // Controls are found by object name, so renaming one in a form breaks this lookup even if
        // the member keeps its name.
        auto* found = c.window->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(found, nullptr);
        if (!c.place.isNull())
            EXPECT_EQ(found->geometry(), c.place);
        if (auto* b = qobject_cast<QPushButton*>(found); b && c.caption)
            EXPECT_EQ(b->text(), QString::fromUtf8(c.caption));
        if (auto* l = qobject_cast<QLabel*>(found); l && c.caption)
            EXPECT_EQ(l->text(), QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(travel.costlabel->pos(), QPoint(8, 40));
    EXPECT_EQ(travel.timelabel->pos(), QPoint(12, 64));
    EXPECT_EQ(ps.leaderlabel->pos(), QPoint(248, 40));
    EXPECT_EQ(ps.GroupBox1->title(), QStringLiteral("포메이션"));
    // Each formation button carries its cell number in the tag property.
    for (int cell = 1; cell <= 9; ++cell)
        EXPECT_EQ(ps.loc[static_cast<size_t>(cell)]->property("tag").toInt(), cell);
    EXPECT_FALSE(command.movebtn->isEnabled());
    EXPECT_FALSE(command.advbtn->isEnabled());
}

TEST(PartySetup, LinesFollowThePartyNumbersAfterADisband)
{
    PartyWindows f;
    for (int n = 1; n <= 7; ++n)
        f.hire(n, "Adv" + std::to_string(n), 1);
    mainchrnum = 6;
    f.form(1, "First", {1, 2});
    f.form(2, "Second", {3});
    f.form(3, "Third", {4, 5, 6});
    f.openpartysetup();
    ASSERT_EQ(listed(f.ps.partylist), QStringList({"First", "Second", "Third"}));

    // Row 1 is party 2 for now; disbanding it makes the row numbers and the party numbers drift
    // apart.
    f.ps.partylist->setCurrentRow(1);
    f.ps.desbtn->click();
    EXPECT_FALSE(party(2).inuse);
    EXPECT_EQ(listed(f.ps.partylist), QStringList({"First", "Third"}));
    EXPECT_EQ(f.ps.memberlist->count(), 0);

    // The second line is party 3 now, for every action.
    f.ps.partylist->setCurrentRow(1);
    // Row 1 would give party 2 if the number were worked out from the row; the label shows the
    // leader of party 3.
    EXPECT_EQ(f.ps.leaderlabel->text(), QStringLiteral("Adv4"));
    EXPECT_EQ(listed(f.ps.memberlist), QStringList({"Adv4", "Adv5", "Adv6(*)"}));

    f.ps.memberlist->setCurrentRow(1);
    f.ps.makeleader->click();
    EXPECT_EQ(party(3).leader, 5);
    EXPECT_EQ(party(1).leader, 1);
    EXPECT_EQ(f.ps.leaderlabel->text(), QStringLiteral("Adv5"));

    f.port.inputs = {"Road Wardens"};
    f.ps.nameparty->click();
    EXPECT_EQ(party(3).name, "Road Wardens");
    EXPECT_EQ(party(1).name, "First");
    EXPECT_EQ(listed(f.ps.partylist), QStringList({"First", "Road Wardens"}));
    // selectedparty() gives the party's number, here 3, although its row is 1.
    EXPECT_EQ(f.ps.selectedparty(), 3); // the renamed party stays selected

    // Adv3 (free again since party 2 is gone) and Adv7 are offered.
    f.ps.partylist->setCurrentRow(1);
    // The second line offered is Adv7; Adv1, Adv2 and Adv4 to Adv6 are still in parties.
    f.port.picks = {1};
    f.ps.addbtn->click();
    ASSERT_EQ(f.port.of("pick").size(), 1u);
    EXPECT_EQ(f.port.of("pick")[0].lines, (std::vector<std::string>{"Adv3", "Adv7"}));
    EXPECT_TRUE(party(3).ismember(7));
    EXPECT_FALSE(party(1).ismember(7));
    EXPECT_EQ(listed(f.ps.memberlist), QStringList({"Adv4", "Adv5", "Adv6(*)", "Adv7"}));
}

TEST(PartySetup, AddJoinsThePartySelectedWhenTheButtonWasPressed)
{
    PartyWindows f;
    for (int n = 1; n <= 5; ++n)
        f.hire(n, "Adv" + std::to_string(n), 1);
    f.form(1, "First", {1});
    f.form(2, "Second", {2});
    f.openpartysetup();
    f.ps.partylist->setCurrentRow(1);

    // The pick list closes over the window, whose activation rebuilds the
    // list; the party that was selected stays selected for the next add.
    QStringList rebuilt;
    // Does what a real pick list would cause on closing: the window is activated and rebuilds its
    // list, this time with a third party that did not exist when the button was pressed.
    f.port.duringpick = [&] {
        f.form(3, "Third", {5});
        sendactivate(&f.ps);
        rebuilt = listed(f.ps.partylist);
    };
    // The lines were gathered before duringpick put Adv5 in a party, so they are Adv3, Adv4 and
    // Adv5, and index 1 is Adv4.
    f.port.picks = {1}; // Adv4
    f.ps.addbtn->click();
    EXPECT_EQ(rebuilt, QStringList({"First", "Second", "Third"}));
    EXPECT_TRUE(party(2).ismember(4));
    EXPECT_FALSE(party(1).ismember(4));
    EXPECT_EQ(listed(f.ps.memberlist), QStringList({"Adv2", "Adv4"}));
    // The rebuild must carry the selection over by party, or the next add would go astray.
    EXPECT_EQ(f.ps.selectedparty(), 2);

    // With no party selected the list is still shown, and nobody joins.
    f.ps.partylist->clearSelection();
    // Without this reset the hook would form party 3 a second time during the next pick.
    f.port.duringpick = nullptr;
    // Adv3 is the first free member now, so Adv3 is the one who would turn up in a party if the
    // add went through.
    f.port.picks = {0};
    f.ps.addbtn->click();
    EXPECT_EQ(f.port.of("pick").size(), 2u);
    EXPECT_FALSE(party(1).ismember(3));
    EXPECT_FALSE(party(2).ismember(3));
}

TEST(PartySetup, FormationButtonsMoveTheSelectedMemberAndTheMarkFollows)
{
    PartyWindows f;
    for (int n = 1; n <= 3; ++n)
        f.hire(n, "Adv" + std::to_string(n), 1);
    TParty& p = f.form(1, "First", {1, 2, 3});
    p.removemember(2); // place 2 and cell 2 empty; Adv3 stands in place 3 on cell 3
    f.openpartysetup();
    f.ps.partylist->setCurrentRow(0);
    ASSERT_EQ(listed(f.ps.memberlist), QStringList({"Adv1", "Adv3"}));
    // The second line carries 3 and not 2, because the emptied place has no line of its own.
    EXPECT_EQ(f.ps.memberlines, (std::vector<int>{1, 3}));

    f.ps.memberlist->setCurrentRow(1);
    EXPECT_EQ(cells(f.ps), marked(3));

    // One click on a formation button, with the whole formation expected after it.
    struct Click {
        const char* what;
        int cell;
        std::array<int, 10> formation; // member place on cells 1..9
    };
    // The clicks build on each other with Adv3 selected throughout. From place 1 on cell 1 and
    // place 3 on cell 3, the first click moves 3 to cell 5, and the second swaps it with place 1.
    const Click clicks[] = {
        {"onto the empty cell 5, leaving cell 3 empty", 5, {0, 1, 0, 0, 0, 3, 0, 0, 0, 0}},
        {"onto cell 1, whose member goes to cell 5", 1, {0, 3, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"onto its own cell, changing nothing", 1, {0, 3, 0, 0, 0, 1, 0, 0, 0, 0}},
    };
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.what);
        f.ps.loc[static_cast<size_t>(c.cell)]->click();
        EXPECT_EQ(p.formation, c.formation);
        // The mark moves with the member, and the cell it left goes blank, also when another
        // member now stands there.
        EXPECT_EQ(cells(f.ps), marked(c.cell));
    }

    // The other member's line marks its own cell.
    f.ps.memberlist->setCurrentRow(0);
    // Adv1 never had a click of its own but was sent to cell 5 by the swap.
    EXPECT_EQ(cells(f.ps), marked(5));
}

TEST(PartySetup, AFormationButtonWithoutAMemberShowsItsNumberUntilAMemberIsSelected)
{
    PartyWindows f;
    f.hire(1, "Adv1", 1);
    f.hire(2, "Adv2", 1);
    TParty& p = f.form(1, "First", {1, 2});
    // A copy, kept to show that clicks without a member leave the formation alone.
    auto before = p.formation;
    f.openpartysetup();

    f.ps.loc[5]->click(); // no party either
    // The clicked button shows its own number in place of the mark, and the other eight stay
    // blank.
    EXPECT_EQ(cells(f.ps), marked(5, QStringLiteral("5")));
    f.ps.partylist->setCurrentRow(0);
    // A party is selected now but none of its members, which still is not enough to move anyone.
    f.ps.loc[4]->click();
    EXPECT_EQ(f.ps.loc[4]->text(), QStringLiteral("4"));
    EXPECT_EQ(p.formation, before);

    f.ps.memberlist->setCurrentRow(1);
    // Selecting a member redraws all nine captions, so the leftover numbers vanish. Adv2 joined
    // second and stands on cell 2.
    EXPECT_EQ(cells(f.ps), marked(2));
}

TEST(PartySetup, RemovingTheLastMemberDisbandsTheParty)
{
    PartyWindows f;
    for (int n = 1; n <= 3; ++n)
        f.hire(n, "Adv" + std::to_string(n), 1);
    f.form(1, "Pair", {1, 2});
    f.form(2, "Lone", {3});
    f.openpartysetup();

    f.ps.partylist->setCurrentRow(0);
    f.ps.memberlist->setCurrentRow(0);
    f.ps.removebtn->click();
    EXPECT_TRUE(party(1).inuse);
    EXPECT_FALSE(party(1).ismember(1));
    // The party goes on with Adv2 alone, and the party selection survives the removal, as its
    // members are still listed.
    EXPECT_EQ(listed(f.ps.memberlist), QStringList({"Adv2"}));

    // Party 1 is still listed, so row 1 is party 2 with its single member.
    f.ps.partylist->setCurrentRow(1);
    f.ps.memberlist->setCurrentRow(0);
    f.ps.removebtn->click();
    EXPECT_FALSE(party(2).inuse);
    EXPECT_EQ(listed(f.ps.partylist), QStringList({"Pair"}));
    EXPECT_EQ(f.ps.memberlist->count(), 0);
    EXPECT_TRUE(f.port.calls.empty()); // nothing asked
}

TEST(PartySetup, AnAwayPartyTakesNoChangesButCanBeNamedAndShown)
{
    struct Case {
        const char* what;
        std::function<void(TParty&)> sendaway;
    };
    // The two ways a party can be away; both must lock the same buttons.
    const Case cases[] = {
        {"travelling", [](TParty& p) { p.startmove(3, 2); }},
        {"on an expedition", [](TParty& p) { p.setonadven(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so neither the party state nor an open sheet carries over from
        // the one before.
        PartyWindows f;
        f.hire(1, "Adv1", 1);
        f.hire(2, "Adv2", 1);
        f.hire(3, "Adv3", 1);
        f.form(1, "Home", {3});
        TParty& p = f.form(2, "Away", {1, 2});
        c.sendaway(p);
        f.openpartysetup();

        f.ps.partylist->setCurrentRow(1);
        // These buttons, together with the nine cells added below, change who is in the party, who
        // leads it or where its members stand.
        std::vector<QPushButton*> locked = {f.ps.makeleader, f.ps.addbtn, f.ps.removebtn, f.ps.desbtn};
        for (int cell = 1; cell <= 9; ++cell)
            locked.push_back(f.ps.loc[static_cast<size_t>(cell)]);
        for (QPushButton* b : locked)
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        // Naming, looking and closing stay possible, and so does making a new party, which does
        // not touch the one selected.
        for (QPushButton* b : {f.ps.nameparty, f.ps.Button2, f.ps.Button3, f.ps.Button5, f.ps.Button4})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

        f.ps.memberlist->setCurrentRow(1);
        f.ps.Button2->click();
        EXPECT_TRUE(f.sheet.isVisible());
        EXPECT_EQ(f.sheet.namelabel->text(), QStringLiteral("이름: Adv2 "));
        auto item = f.ps.memberlist->item(0);
        f.ps.memberlist->setCurrentItem(item);
        // The signal is emitted directly, so the item is made current first, as a real double
        // click would have done.
        emit f.ps.memberlist->itemDoubleClicked(item);
        EXPECT_TRUE(f.info.isVisible());
        // The information window works on a shared pointer, which must now point at the adventurer
        // of the line.
        EXPECT_EQ(infoadv, advs[1]);
        EXPECT_EQ(f.info.chrname->text(), QStringLiteral("Adv1"));

        // The answer is queued before the click, because the input is asked for while the click is
        // being handled.
        f.port.inputs = {"Still Named"};
        f.ps.partylist->setCurrentRow(1);
        f.ps.nameparty->click();
        EXPECT_EQ(p.name, "Still Named");

        // A party at home unlocks them again.
        f.ps.partylist->setCurrentRow(0);
        // The lock follows the selected party and is not a lasting state of the window.
        for (QPushButton* b : locked)
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    }
}

TEST(PartySetup, NamingNewPartiesAndTheDefenceValue)
{
    PartyWindows f;
    f.hire(1, "Adv1", 1);
    f.hire(2, "Adv2", 1);
    f.hire(3, "Adv3", 2); // elsewhere: never offered
    // Formed in slot 2 on purpose, which leaves slot 1 free for the new party below.
    f.form(2, "Old", {1});
    f.openpartysetup();

    // An empty name gives the no-name name; the box starts with the current one.
    f.ps.partylist->setCurrentRow(0);
    f.port.inputs = {""};
    f.ps.nameparty->click();
    ASSERT_EQ(f.port.of("input").size(), 1u);
    EXPECT_EQ(f.port.of("input")[0].caption, cp("파티명명"));
    EXPECT_EQ(f.port.of("input")[0].text, cp("파티의 이름을 새롭게 정합니다. 새로운 파티의 이름을 지어주세요."));
    EXPECT_EQ(party(2).name, cp("파티명 없음"));
    EXPECT_EQ(listed(f.ps.partylist), qs({cp("파티명 없음")}));

    // A new party takes the lowest free slot and shows up in the list.
    f.port.picks = {0};
    f.ps.Button3->click();
    EXPECT_EQ(f.port.of("message").back().text, cp("새로운 파티의 리더가 될 캐릭터를 선택해 주십시오."));
    // Adv1 already belongs to party 2 and Adv3 is in city 2, so one candidate is left.
    EXPECT_EQ(f.port.of("pick").back().lines, std::vector<std::string>{"Adv2"});
    EXPECT_TRUE(party(1).inuse);
    EXPECT_EQ(party(1).leader, 2);
    // Lines follow the party numbers and not the order of creation: the new party 1 comes first
    // and the older party 2 moves to row 1.
    EXPECT_EQ(f.ps.partylines, (std::vector<int>{1, 2}));

    f.ps.partylist->setCurrentRow(1);
    f.ps.Button5->click();
    // A value of zero would make the message check below a weak one, so the test stops here in
    // that case.
    ASSERT_GT(pdp(party(2)), 0);
    EXPECT_EQ(f.port.of("message").back().text, cp("Pdp값은요: ") + std::to_string(pdp(party(2))));
}

TEST(PartySetup, ButtonsThatNeedASelectionDoNothingWithoutOne)
{
    PartyWindows f;
    f.hire(1, "Adv1", 1);
    f.hire(2, "Adv2", 1);
    f.form(1, "Pair", {1, 2});
    f.openpartysetup();
    // A copy of the record and not a reference, or the comparisons at the end would compare the
    // party with itself.
    auto before = party(1);

    // No party selected.
    for (QPushButton* b : {f.ps.nameparty, f.ps.makeleader, f.ps.Button2, f.ps.removebtn, f.ps.desbtn, f.ps.Button5})
        b->click();
    // A party but no member selected.
    f.ps.partylist->setCurrentRow(0);
    // Only the buttons that work on a member are tried here; naming, disbanding and the defence
    // value would act with just a party selected.
    for (QPushButton* b : {f.ps.makeleader, f.ps.Button2, f.ps.removebtn})
        b->click();
    // No message, input or pick may have been recorded, so the clicks are ignored silently.
    EXPECT_TRUE(f.port.calls.empty());
    EXPECT_FALSE(f.sheet.isVisible());
    EXPECT_EQ(party(1).members, before.members);
    EXPECT_EQ(party(1).leader, before.leader);
    EXPECT_EQ(party(1).name, before.name);
    EXPECT_TRUE(party(1).inuse);
}

TEST(PartySetup, ShowingEmptiesTheMembersAndActivationRebuildsTheParties)
{
    PartyWindows f;
    f.hire(1, "Adv1", 1);
    f.hire(2, "Adv2", 1);
    f.form(1, "First", {1});
    f.openpartysetup();
    f.ps.partylist->setCurrentRow(0);
    ASSERT_EQ(f.ps.memberlist->count(), 1);
    f.ps.Button4->click();
    EXPECT_FALSE(f.ps.isVisible());

    // Formed while the window is hidden, so nothing in the window has had a reason to list it yet.
    f.form(3, "Third", {2});
    f.ps.show();
    // Showing clears the members at once, even though the party list still has its old lines.
    EXPECT_EQ(f.ps.memberlist->count(), 0);
    EXPECT_EQ(listed(f.ps.partylist), QStringList({"First"})); // not before activation
    sendactivate(&f.ps);
    EXPECT_EQ(listed(f.ps.partylist), QStringList({"First", "Third"}));
    EXPECT_EQ(f.ps.partylines, (std::vector<int>{1, 3}));
    // The rebuilt list starts without a selection, unlike the rebuild during an add, which keeps
    // the party selected.
    EXPECT_TRUE(selectionempty(f.ps.partylist));
}

TEST(GuildWindow, ListsTheMembersHereAndEveryPartyInUse)
{
    PartyWindows f;
    f.hire(1, "Here1", 1);
    f.hire(2, "Elsewhere", 2);
    f.hire(3, "Walker1", 1);
    f.hire(4, "Walker2", 1);
    f.hire(5, "Delver", 1);
    f.hire(6, "Far", 3);
    // form() returns the party, so it can be sent off in the same statement.
    f.form(1, "Walkers", {3, 4}).startmove(1, 2);
    f.form(2, "Delvers", {5}).setonadven(true);
    // form() takes the party's city from curcity. It is set back to 1 afterwards because the
    // member list follows the current city.
    curcity = 3;
    f.form(4, "Farers", {6});
    curcity = 1;

    f.guild.show();
    // Walkers on the road and the delver still count as being here, since the city of a moving
    // party's members changes on arrival. Elsewhere and Far are in other cities.
    EXPECT_EQ(listed(f.guild.guildadvlist), QStringList({"Here1", "Walker1", "Walker2", "Delver"}));
    EXPECT_EQ(f.guild.advlines, (std::vector<int>{1, 3, 4, 5}));
    // Parties are listed whatever their city, so the Farers in city 3 appear too.
    EXPECT_EQ(listed(f.guild.taskpartylist), QStringList({"Walkers", "Delvers", "Farers"}));
    EXPECT_EQ(f.guild.partylines, (std::vector<int>{1, 2, 4}));

    // The walkers arrive in the second city: their members leave this list.
    ScriptedDialogs quiet(false);
    {
        // The inner block ends this second scope right after the move step.
        DialogScope s(quiet);
        movestep(party(1));
    }
    struct Refresh {
        const char* what;
        std::function<void()> run;
    };
    // Two ways to refresh the lists that must give the same result.
    const Refresh refreshes[] = {
        {"activation", [&] { sendactivate(&f.guild); }},
        {"동기화", [&] { f.guild.Button2->click(); }},
    };
    for (const Refresh& r : refreshes) {
        SCOPED_TRACE(r.what);
        // Replaces the right content with a false line, so the check passes only if the refresh
        // really rebuilds the list.
        f.guild.guildadvlist->clear();
        f.guild.guildadvlist->addItem("stale");
        r.run();
        EXPECT_EQ(listed(f.guild.guildadvlist), QStringList({"Here1", "Delver"}));
        // The walkers, adventurers 3 and 4, are in city 2 now.
        EXPECT_EQ(f.guild.advlines, (std::vector<int>{1, 5}));
    }
}

TEST(GuildWindow, ARepaintBringsTheListsUpToDateAndKeepsASelectionOtherwise)
{
    PartyWindows f;
    f.hire(1, "Adv1", 1);
    f.hire(2, "Adv2", 1);
    f.form(1, "First", {1});
    f.guild.show();
    // A widget that is not visible does not paint, so the repaints below would prove nothing
    // before the window is exposed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.guild));

    f.guild.guildadvlist->setCurrentRow(1);
    f.guild.repaint();
    QApplication::processEvents();
    // Nothing changed since the list was filled, so the repaint must leave the lines alone;
    // rebuilding them each time would lose the player's selection.
    EXPECT_EQ(f.guild.guildadvlist->currentRow(), 1);
    EXPECT_FALSE(selectionempty(f.guild.guildadvlist));

    f.form(2, "Second", {2});
    // No activation is sent here: the repaint by itself must notice the new party.
    f.guild.repaint();
    EXPECT_EQ(listed(f.guild.taskpartylist), QStringList({"First", "Second"}));
    EXPECT_EQ(f.guild.partylines, (std::vector<int>{1, 2}));
    f.guild.hide();
}

TEST(GuildWindow, ButtonsShowTheSheetsOfTheSelectedLines)
{
    PartyWindows f;
    f.hire(1, "Adv1", 1);
    f.hire(2, "Adv2", 1);
    f.hire(3, "Adv3", 1);
    TParty& p = f.form(1, "First", {1, 3});
    p.item = 2;
    f.guild.show();

    // Nothing selected: nothing shown.
    f.guild.Button4->click();
    f.guild.Button5->click();
    f.guild.Button1->click();
    EXPECT_FALSE(f.sheet.isVisible());
    EXPECT_FALSE(f.partysheet.isVisible());
    // The search button is covered by this check, as it must not ask or report anything without a
    // selection.
    EXPECT_TRUE(f.port.calls.empty());

    f.guild.guildadvlist->setCurrentRow(1);
    f.guild.Button4->click();
    EXPECT_TRUE(f.sheet.isVisible());
    EXPECT_EQ(f.sheet.namelabel->text(), QStringLiteral("이름: Adv2 "));

    f.guild.taskpartylist->setCurrentRow(0);
    f.guild.Button5->click();
    EXPECT_TRUE(f.partysheet.isVisible());
    EXPECT_FALSE(f.partysheet.isModal());
    // The expected values are computed from the same party by the strength functions, so this
    // checks which value lands on which label and not the formulas.
    const std::pair<QLabel*, QString> labels[] = {
        {f.partysheet.namelabel, QStringLiteral("파티명: First")},
        {f.partysheet.countslabel, QStringLiteral("파티 인원: 2")},
        {f.partysheet.piplabel, QStringLiteral("파티 개인 능력 종합 평가치: %1").arg(pip(p))},
        {f.partysheet.paplabel, QStringLiteral("파티 공격 능력 종합 평가치: %1").arg(pap(p))},
        {f.partysheet.pdplabel, QStringLiteral("파티 방어 능력 종합 평가치: %1").arg(pdp(p))},
        {f.partysheet.itemlabel, QStringLiteral("장비: ") + toQ(itemname(2))},
    };
    for (const auto& [label, text] : labels)
        EXPECT_EQ(label->text(), text);
    // Guards against a sheet full of zeros passing the checks above.
    EXPECT_GT(pip(p), 0);
    f.partysheet.Button1->click();
    EXPECT_FALSE(f.partysheet.isVisible());
}

TEST(GuildWindow, PartySetupOpensOverItAndItsClosingRefreshesTheLists)
{
    PartyWindows f;
    f.hire(1, "Adv1", 1);
    f.guild.show();
    ASSERT_EQ(f.guild.taskpartylist->count(), 0);

    QDialog* opened = nullptr;
    // Stands in for the blocking modal call. The whole visit to the setup window happens inside
    // this function: it opens, makes a party led by Adv1 and closes before the click on partycon
    // returns.
    f.guild.showmodally = [&](QDialog& w) {
        opened = &w;
        f.openpartysetup();
        f.port.picks = {0};
        f.ps.Button3->click();
        f.ps.Button4->click();
    };
    f.guild.partycon->click();
    EXPECT_EQ(opened, &f.ps);
    EXPECT_FALSE(f.ps.isVisible());
    // No activation is sent to the guild window, so the new party shows up because the guild
    // window refreshes after the modal call returns.
    EXPECT_EQ(listed(f.guild.taskpartylist), qs({cp("파티명 없음")}));
}

TEST(PartyWindows, StartUpCreatesThemAndTheShellOpensThemModally)
{
    TempRoot root;
    root.write("data/endless_rain[1].mid", "MThd");
    ScriptedDialogs quiet(false);
    DialogScope scope(quiet);
    QtDialogs port;
    clearworld();
    WindowSet windows;
    // The windows are created first and the world is set up after them, so creating them must not
    // depend on a filled world.
    createwindows(windows, port, std::make_unique<SilentEngine>());
    initworld();
    curcity = 1;
    branches[1] = true;

    for (QWidget* w : std::initializer_list<QWidget*>{&windows.get<Tguildform>(), &windows.get<Tpsform>(),
             &windows.get<Tcommandform>(), &windows.get<Tmovecityform>(), &windows.get<Tprtdtform>()}) {
        // Starting up creates the windows without showing any of these five.
        EXPECT_FALSE(w->isVisible());
    }

    // Should a window not close, the guard closes them all.
    QTimer guard;
    // A modal window left open would block the test for good; after five seconds the guard ends
    // the three windows that may be up.
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        windows.get<Tpsform>().done(0);
        windows.get<Tguildform>().done(0);
        windows.get<Tcommandform>().done(0);
    });
    guard.start(5000);

    // The guild button brings the guild window up modally, and its party
    // setup button the setup window over it.
    bool guildmodal = false;
    bool setupmodal = false;
    // Queued before the click below, since that click does not return while the guild window is
    // open. The timer fires inside the modal loop and does the checking and closing from there.
    QTimer::singleShot(0, [&] {
        guildmodal = QApplication::activeModalWidget() == &windows.get<Tguildform>();
        // The same trick one level deeper: it must be queued before partycon is clicked, and it
        // runs once the setup window has its own loop.
        QTimer::singleShot(0, [&] {
            setupmodal = QApplication::activeModalWidget() == &windows.get<Tpsform>();
            windows.get<Tpsform>().close();
        });
        windows.get<Tguildform>().partycon->click();
        // Reached only after the setup window has closed; closing the guild window then lets the
        // outer click return.
        windows.get<Tguildform>().close();
    });
    windows.get<Tcommform>().guildbutton->click();
    EXPECT_TRUE(guildmodal);
    EXPECT_TRUE(setupmodal);

    // The map and the command window's "명령" open the party command window.
    bool commandmodal = false;
    QTimer::singleShot(0, [&] {
        commandmodal = QApplication::activeModalWidget() == &windows.get<Tcommandform>();
        windows.get<Tcommandform>().close();
    });
    // The hook must have been filled by now, as calling an empty one would throw.
    ASSERT_TRUE(showcommandwindow);
    showcommandwindow(1);
    EXPECT_TRUE(commandmodal);
    // A single-shot timer stops being active once it has fired, so an active guard means each
    // window closed without its help.
    EXPECT_TRUE(guard.isActive()) << "a window did not close";

    // The windows go before the world they display is cleared.
    destroywindows(windows, port);
    clearworld();
}

namespace {
// Counts the mouse presses that reach a window.
class PressCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            ++presses;
        // False passes the event on, so counting does not change what the sheet does with it.
        return false;
    }
};

// A click the way the window system delivers it: to the window, where a
// window blocked by a modal one never sees it.
void clickinwindow(QWidget* target)
{
    QWidget* window = target->window();
    // A widget has no window handle until its native window exists. This assertion leaves only
    // this helper, and the calling test goes on.
    ASSERT_NE(window->windowHandle(), nullptr);
    // The press goes to the window, so the middle of the target has to be given in the window's
    // coordinates.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, target->mapTo(window, target->rect().center()));
}
} // namespace

TEST(ModelessSheets, ASheetOpenedFromAModalWindowTakesClicksAndClosesWhileTheOpenerIsUp)
{
    PartyWindows f;
    f.hire(1, "Adv1", 1);
    f.hire(2, "Adv2", 1);
    f.form(1, "First", {1, 2});
    // One way to open a sheet: the modal window it starts from, the selection and clicks that open
    // it, and the button that closes it.
    struct Case {
        const char* what;
        QDialog* opener;
        std::function<void()> open;
        QDialog* sheet;
        QPushButton* close; // none: the window has only its title bar's close
    };
    const Case cases[] = {
        {"character sheet from the guild window", &f.guild,
            [&] {
                f.guild.guildadvlist->setCurrentRow(1);
                f.guild.Button4->click();
            },
            &f.sheet, f.sheet.Button1},
        {"party sheet from the guild window", &f.guild,
            [&] {
                f.guild.taskpartylist->setCurrentRow(0);
                f.guild.Button5->click();
            },
            &f.partysheet, f.partysheet.Button1},
        {"character sheet from the party setup", &f.ps,
            [&] {
                f.ps.partylist->setCurrentRow(0);
                f.ps.memberlist->setCurrentRow(1);
                f.ps.Button2->click();
            },
            &f.sheet, f.sheet.Button1},
        {"information window from the party setup", &f.ps,
            [&] {
                f.ps.partylist->setCurrentRow(0);
                auto item = f.ps.memberlist->item(0);
                f.ps.memberlist->setCurrentItem(item);
                emit f.ps.memberlist->itemDoubleClicked(item);
            },
            &f.info, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Modal as exec() makes it, without blocking the test.
        c.opener->setWindowModality(Qt::ApplicationModal);
        // Qt applies a changed modality when a window is next shown, so it has to be set before
        // this call.
        c.opener->show();
        // Fills the opener's lists, without which the rows chosen in open() would not exist.
        sendactivate(c.opener);
        ASSERT_EQ(QApplication::activeModalWidget(), c.opener);
        c.open();
        ASSERT_TRUE(c.sheet->isVisible());
        EXPECT_FALSE(c.sheet->frameGeometry().intersects(c.opener->frameGeometry())); // beside, not over its lists

        PressCounter counter;
        c.sheet->installEventFilter(&counter);
        if (c.close) {
            // The button can close the sheet only if the press gets past the modal opener, so a
            // hidden sheet proves the delivery.
            clickinwindow(c.close);
            EXPECT_FALSE(c.sheet->isVisible());
        } else {
            clickinwindow(c.sheet);
            // This window has no close button to try, so the press itself is counted.
            EXPECT_EQ(counter.presses, 1);
        }
        // The counter lives for this round only, while the sheet is used again by later cases.
        c.sheet->removeEventFilter(&counter);

        // The opener closes: the sheet is a window of its own again.
        c.opener->close();
        // The sheet must not stay a child of the closed opener, or it would share that window's
        // fate from then on.
        EXPECT_EQ(c.sheet->parentWidget(), nullptr);
        EXPECT_TRUE(c.sheet->isWindow());
        // The information window is still up at this point; hiding the sheet gives the next case a
        // clean start, so its visibility check cannot pass on an old sheet.
        c.sheet->hide();
        // Two cases share each opener, so its modality is put back while it is closed.
        c.opener->setWindowModality(Qt::NonModal);
    }
}
