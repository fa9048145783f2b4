/*
 * Drives the command window and the travel window through their real widgets and checks the lists,
 * labels, button states, messages and world data that follow. Each test builds a Roads fixture,
 * which fills the global world, writes a route file into a temporary root and records dialogs as
 * text. The test then forms parties, prepares a window for a city and clicks. Where the command
 * window would open the travel window, the showmodally hook stands in and can play the user's
 * part. Parties and gold live in globals, so they are set after the fixture is built.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "expeditions/commandwindow.h"
#include "expeditions/commandwindow_form.h"
#include "expeditions/travel.h"
#include "expeditions/travel_form.h"
#include "formutil.h"
#include "platform/qt/windowset.h"
#include "platform/scripted_dialogs.h"
#include "testutil.h"
#include "world/world.h"

namespace {
// Four cities: the guild's home, a friendly city with two roads to it, an
// enemy city with one, and a city that the route file lists without a road.
struct Roads {
    // Declaration order matters: the scope needs the port, and both references come out of the
    // window set. Destruction runs in reverse, so the window set goes while the scripted dialogs
    // and the temporary root still exist.
    TempRoot root;
    ScriptedDialogs port;
    DialogScope scope{port};
    WindowSet windows;
    Tmovecityform& travel = windows.get<Tmovecityform>();
    Tcommandform& command = windows.get<Tcommandform>();

    Roads()
    {
        initworld();
        citycount = 4;
        const char* names[] = {"브림홀드", "카에델", "오른", "델"};
        for (int c = 1; c <= 4; ++c)
            citynames[c] = cp(names[c - 1]);
        citynat[1] = 1;
        citynat[2] = 1;
        // City 3 belongs to nation 2 while the guild belongs to nation 1, and this mismatch is
        // what gets a journey there refused.
        citynat[3] = 2;
        citynat[4] = 1;
        guildnat = 1;
        curcity = 1;
        command.prepare(1);
        movefiles[1] = "move\\home.txt";
        // The city numbers before [END] are the destinations. A [START] record gives the name, the
        // turns, the fare per head, a text and the destination city, so High road takes 3 turns,
        // costs 25 each and leads to city 2. The "7" and "between records" lie outside the records
        // and must not shift the count: River stays route 3.
        root.write("data/move/home.txt",
            crlf({"roads from home", "2", "3", "4", "[END]", "7",                  //
                "[START]", "High road", "3", "25", "paved", "2", "0",              //
                "between records", "[START]", "Pass", "2", "5", "steep", "3", "0", //
                "[START]", "River", "5", "10", "slow", "2", "0"}));
    }
    // The world is global and outlives the fixture, so it is cleared here before the next test
    // builds its own.
    ~Roads() { clearworld(); }

    TParty& form(int number, const std::string& name, int city, int members)
    {
        TParty& p = party(number);
        p.inuse = true;
        p.name = name;
        p.city = city;
        for (int k = 1; k <= members; ++k) {
            // Party 1 with four members takes adventurers 11 to 14. Up to ten members per party,
            // the numbers of two parties do not overlap.
            int a = number * 10 + k;
            adv(a).name = name + std::to_string(k);
            adv(a).city = city;
            p.addmember(a);
        }
        // The leader comes from slot 1, so the members must be added first and there must be at
        // least one.
        p.leader = p.members[1];
        return p;
    }

    std::vector<std::string> messages() const { return port.texts("message"); }
};

// The move button comes first in the pair, the expedition button second.
std::pair<bool, bool> orderbuttons(const Tcommandform& w) { return {w.movebtn->isEnabled(), w.advbtn->isEnabled()}; }

// Runs the opener, which waits in the window's own loop, with act scheduled
// once the window is up; a guard closes the window should act not.
void runopener(Tcommandform& window, const std::function<void()>& act)
{
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&window] { window.done(0); });
    guard.start(5000);
    // The opener blocks until the window closes, so act must be queued before the call; the zero
    // timer fires once the event loop runs.
    QTimer::singleShot(0, act);
    opencommandwindow(window, window.city());
    // A single-shot timer turns inactive when it fires, so a guard still active here means the
    // window closed before the five seconds ran out.
    EXPECT_TRUE(guard.isActive()) << "the window did not close";
}
} // namespace

TEST(CommandWindowForm, ListsThePartiesStandingInTheCityAndKeepsTheButtonStates)
{
    Roads f;
    // Idle and Delve stand in city 1 and are listed, Delve although it is on an expedition. Road
    // has left on a journey, Yonder is in city 2, and Coming has not arrived yet.
    f.form(1, "Idle", 1, 1);
    f.form(2, "Road", 1, 1).startmove(2, 2);
    f.form(3, "Delve", 1, 1).setonadven(true);
    f.form(4, "Yonder", 2, 1);
    f.form(5, "Coming", 2, 1).startmove(1, 1);

    f.command.fill();
    EXPECT_EQ(listed(f.command.partylist), QStringList({"Idle", "Delve"}));
    // Each row keeps its party number, since rows and numbers drift apart when parties are left
    // out: row 1 is party 3.
    EXPECT_EQ(f.command.partylines, (std::vector<int>{1, 3}));

    struct Step {
        const char* what;
        std::function<void()> act;
        std::pair<bool, bool> buttons;
    };
    // The steps share one window and build on each other: each refill must show the button states
    // left by the selection before it.
    const Step steps[] = {
        {"the away party disables both", [&] { f.command.partylist->setCurrentRow(1); }, {false, false}},
        {"a refill keeps them", [&] { f.command.fill(); }, {false, false}},
        {"the party at home enables both", [&] { f.command.partylist->setCurrentRow(0); }, {true, true}},
        {"a refill keeps them again", [&] { f.command.fill(); }, {true, true}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(orderbuttons(f.command), s.buttons);
    }

    f.command.prepare(2);
    f.command.fill();
    EXPECT_EQ(listed(f.command.partylist), QStringList({"Yonder"}));
}

TEST(CommandWindowForm, TheOpenerShowsTheWindowModallyAndSaysWhenTheCityHasNoParty)
{
    struct Case {
        const char* what;
        int city;
        QStringList lines;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"a city with a party", 1, {"Idle"}, {}},
        {"a city without one", 3, {},
            {cp("현재 선택하신 위치에 존재하는 파티가 없습니다.\r\n\r\n해결 방법: 1) 메인 캐릭터가 그 위치로 이동해서 "
                "새로운 파티 조직\r\n               2) 기존의 파티가 이 장소로 이동")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roads f;
        f.form(1, "Idle", 1, 1);
        f.command.prepare(c.city);
        int travels = 0;
        // Counting instead of opening a window shows whether a click on the move button got as far
        // as the travel window.
        f.command.showmodally = [&](QDialog&) { ++travels; };
        bool modal = false;
        QStringList shown;
        std::vector<std::string> saidbefore;
        runopener(f.command, [&] {
            modal = QApplication::activeModalWidget() == &f.command;
            shown = listed(f.command.partylist);
            saidbefore = f.messages();
            // Without a line the order buttons do nothing.
            f.command.movebtn->setEnabled(true);
            f.command.movebtn->click();
            f.command.advbtn->setEnabled(true);
            f.command.advbtn->click();
            f.command.closebtn->click();
        });
        EXPECT_TRUE(modal);
        EXPECT_EQ(travels, 0);
        EXPECT_EQ(shown, c.lines);
        EXPECT_EQ(saidbefore, c.said);
        // Comparing the messages again after the clicks shows that the order buttons added none.
        EXPECT_EQ(f.messages(), c.said);
        EXPECT_FALSE(f.command.isVisible());
    }
}

TEST(CommandWindowForm, AJourneyOrderTakesThePartyOffTheList)
{
    Roads f;
    f.form(1, "Walkers", 1, 4);
    f.form(2, "Stayers", 1, 1);
    gold = 1000;
    f.command.fill();
    f.command.partylist->setCurrentRow(0);

    QDialog* opened = nullptr;
    QStringList destinations;
    // Runs in place of the modal loop, inside the click on the move button. The destination must
    // be chosen before the route, because that choice fills the route list.
    f.command.showmodally = [&](QDialog& w) {
        opened = &w;
        w.show();
        destinations = combolines(f.travel.destcombo);
        choose(f.travel.destcombo, 0);
        choose(f.travel.waycombo, 1); // River: 4 x 10
        f.travel.okbtn->click();
    };
    f.command.movebtn->click();
    EXPECT_EQ(opened, &f.travel);
    EXPECT_EQ(f.travel.choice.party, 1);
    EXPECT_EQ(f.travel.choice.from, 1);
    EXPECT_EQ(destinations, QStringList({toQ(citynames[2]), toQ(citynames[3]), toQ(citynames[4])}));
    EXPECT_TRUE(party(1).moving);
    // Four members at 10 each cost 40, which leaves 960 of 1000.
    EXPECT_EQ(gold, 960);
    EXPECT_FALSE(f.travel.isVisible());
    EXPECT_EQ(listed(f.command.partylist), QStringList({"Stayers"}));
    // The refill drops the selection but leaves the buttons enabled, as they were for the party
    // that left.
    EXPECT_TRUE(f.command.partylist->selectedItems().isEmpty());
    EXPECT_EQ(orderbuttons(f.command), std::make_pair(true, true));
}

TEST(CommandWindowForm, TheExpeditionOrderReevaluatesTheLineWithoutRefilling)
{
    Roads f;
    f.form(1, "Delvers", 1, 2);
    f.command.fill();
    f.command.partylist->setCurrentRow(0);

    // With no expedition window yet the button still works and changes nothing.
    f.command.advbtn->click();
    EXPECT_EQ(orderbuttons(f.command), std::make_pair(true, true));

    int ordered = 0;
    f.command.orderexpedition = [&](int number) {
        ordered = number;
        party(number).setonadven(true);
    };
    f.command.advbtn->click();
    EXPECT_EQ(ordered, 1);
    EXPECT_EQ(orderbuttons(f.command), std::make_pair(false, false));
    // The row stays current and selected, unlike after the refill that follows a journey order;
    // only the button states are worked out anew.
    EXPECT_EQ(f.command.partylist->currentRow(), 0);
    EXPECT_FALSE(f.command.partylist->selectedItems().isEmpty());
}

TEST(TravelWindow, RoutesFollowTheChosenDestination)
{
    Roads f;
    f.form(1, "Walkers", 1, 1);
    f.travel.prepare(1, 1);
    EXPECT_EQ(combolines(f.travel.destcombo), QStringList({toQ(citynames[2]), toQ(citynames[3]), toQ(citynames[4])}));
    EXPECT_EQ(f.travel.destcombo->currentIndex(), -1);
    // These are positions in the destination list counted from 1, not city numbers: position 1 is
    // city 2.
    EXPECT_EQ(f.travel.destlines, (std::vector<int>{1, 2, 3}));

    struct Choice {
        const char* what;
        int dest;
        int route; // -1: none chosen
        QStringList routes;
        std::vector<int> waylines;
        QString cost;
        QString time;
    };
    // The rows run in order on one window. The third expects the cost and time of River, left by
    // the second, because a destination without routes does not touch the labels. The waylines are
    // record numbers in the route file, so River is 3 although it is second in the list.
    const Choice choices[] = {
        {"two roads to the friendly city", 0, -1, {"High road", "River"}, {1, 3}, "", ""},
        {"the second of them", 0, 1, {"High road", "River"}, {1, 3}, "소요 금액(1인): 10", "소요 시간: 5"},
        {"no road: an empty list, the labels keep their texts", 2, -1, {}, {}, "소요 금액(1인): 10", "소요 시간: 5"},
        {"the one road to the enemy", 1, 0, {"Pass"}, {2}, "소요 금액(1인): 5", "소요 시간: 2"},
    };
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.what);
        choose(f.travel.destcombo, c.dest);
        if (c.route >= 0)
            choose(f.travel.waycombo, c.route);
        EXPECT_EQ(combolines(f.travel.waycombo), c.routes);
        EXPECT_EQ(f.travel.waylines, c.waylines);
        EXPECT_EQ(f.travel.waycombo->currentIndex(), c.route);
        EXPECT_EQ(f.travel.costlabel->text(), c.cost);
        EXPECT_EQ(f.travel.timelabel->text(), c.time);
    }
}

TEST(TravelWindow, ConfirmRefusesAndKeepsTheWindowOpenOrStartsTheJourney)
{
    struct Case {
        const char* what;
        int dest;  // -1: none chosen
        int route; // -1: none chosen
        int gold;
        bool closes;
        std::vector<std::string> said;
        int goldafter;
        bool moving;
        QString total; // the whole party's fare, shown before "확인"
    };
    const QString fourof25 = QStringLiteral("파티 전체(4명): 100 GP");
    // With no gold, the journey to the enemy city fails on both counts, and the single message
    // shows that the nation is checked first. The fare must be less than the gold, not equal to
    // it: 4 x 25 = 100 is refused with 100 and accepted with 101, leaving 1. Without a route the
    // window closes silently and nothing is paid.
    const Case cases[] = {
        {"an enemy city before the money", 1, 0, 0, false, {cp("적국으로의 이동은 불가능합니다.")}, 0, false,
            QStringLiteral("파티 전체(4명): 20 GP")},
        {"4 x 25 against 100", 0, 0, 100, false, {cp("돈이 모자랍니다.")}, 100, false, fourof25},
        {"4 x 25 against 101", 0, 0, 101, true, {cp("이동에는 3턴이 걸립니다.")}, 1, true, fourof25},
        {"no route chosen", 0, -1, 100, true, {}, 100, false, ""},
        {"nothing chosen", -1, -1, 100, true, {}, 100, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Roads f;
        f.form(1, "Walkers", 1, 4);
        gold = c.gold;
        f.travel.prepare(1, 1);
        f.travel.show();
        if (c.dest >= 0)
            choose(f.travel.destcombo, c.dest);
        if (c.route >= 0)
            choose(f.travel.waycombo, c.route);
        EXPECT_EQ(f.travel.totallabel->text(), c.total);
        f.travel.okbtn->click();
        EXPECT_EQ(f.travel.isVisible(), !c.closes);
        EXPECT_EQ(f.messages(), c.said);
        EXPECT_EQ(gold, c.goldafter);
        EXPECT_EQ(party(1).moving, c.moving);
        if (c.moving) {
            EXPECT_EQ(party(1).movedest, 2);
            EXPECT_EQ(party(1).moveturns, 3);
        }
        // After a refusal the window is still open, and cancelling must close it.
        f.travel.cancelbtn->click();
        EXPECT_FALSE(f.travel.isVisible());
    }
}
