/*
 * Checks the turn cycle rules against a small world on disk, with a scripted dialog port in place
 * of windows. The fixture builds fresh global tables, and a test then sets the date, flags or
 * dice, calls advancetime, weeklychurn, endturn, guildbuttonrule or contactrule, and reads back
 * the globals and the calls the port recorded. World tables, the random seed and the party step
 * hooks are global state, so table tests reset what they reuse between cases and TearDown puts the
 * hooks back. Dice are steered by a searched seed or by queued draws.
 */
#include "shell/turncycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "dice.h"
#include "expeditions/expedition.h"
#include "expeditions/travel.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/scripted_dialogs.h"
#include "sim/smallworld.h"
#include "world/loaders.h"
#include "world/world.h"

namespace {

// A seed whose next draw decides that the weekly churn acts (or not).
std::uint32_t churnseed(bool acts)
{
    // The roll runs from 1 to 100 and 50 or more means the churn acts. The search itself uses up
    // draws, so the caller has to pass the result to setrandseed again, and the weekly die must
    // then be the first draw taken.
    for (std::uint32_t s = 1;; ++s) {
        setrandseed(s);
        if ((Random(100) + 1 >= 50) == acts)
            return s;
    }
}

// Finds the table index by address, not by content, because the step hooks receive just a
// reference to the party. The result is 0 for a party outside the table, which no slot uses since
// they count from 1.
int slotof(const TParty& p)
{
    for (int n = 1; n <= maxparties; ++n)
        if (parties[n].get() == &p)
            return n;
    return 0;
}

// Members are built in the order they are declared and destroyed in reverse: the world writes into
// root, and the scope makes port the current dialog port, so root and port have to outlive them.
class TurnCycle : public ::testing::Test {
protected:
    void SetUp() override
    {
        setgameclock([] { return 777u; });
        newworld();
    }
    void TearDown() override
    {
        // Tests replace these global hooks with lambdas, one of which captures a local by
        // reference. Putting the real steps back here keeps a later test from calling into a
        // finished one.
        partymovestep = movestep;
        partyexpeditionstep = advstep;
        setgameclock({});
        clearworld();
    }

    // Fresh tables over the small world, in random play in the first city.
    void newworld()
    {
        initworld();
        loadcitylist();
        chrnum = 200;
        curcity = 1;
        // Empties the record of calls, so a table case does not see messages of the case before
        // it. Queued answers and notices are not touched here.
        port.calls.clear();
    }

    // Every slot holds a free adventurer named "Old" in city 2.
    static void fillwithfree()
    {
        for (int n = 1; n <= maxadvs; ++n) {
            adv(n).name = "Old";
            adv(n).city = 2;
        }
    }

    // Counts retired and renewed slots alike, since both lose the name "Old". The count means
    // something only after fillwithfree has named the whole table.
    static int changedslots()
    {
        int count = 0;
        for (int n = 1; n <= maxadvs; ++n)
            if (adv(n).name != "Old")
                ++count;
        return count;
    }

    std::vector<std::string> messages() const { return port.texts("message"); }

    TempRoot root;
    SmallWorld world{root};
    ScriptedDialogs port;
    DialogScope scope{port};
};

TEST_F(TurnCycle, TurnEndCrossesWeekMonthAndYearBorders)
{
    // A week has 5 turns, a month 4 weeks and a year 12 months. From turn 5 of week 4 in month 12
    // of 200, one step carries through every border to 201-1-1-1.
    struct Case {
        int turn, week, month, year;
        int eturn, eweek, emonth, eyear;
        bool churn, trade;
    };
    const Case cases[] = {
        {3, 2, 6, 200, 4, 2, 6, 200, false, false},
        {5, 2, 6, 200, 1, 3, 6, 200, true, false},
        {5, 4, 6, 200, 1, 1, 7, 200, true, true},
        {5, 4, 12, 200, 1, 1, 1, 201, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.week)
            + "-" + std::to_string(c.turn));
        newworld();
        turn = c.turn;
        week = c.week;
        month = c.month;
        year = c.year;
        fillwithfree();
        // The seed would let the churn act in every row, so the first row, which stays inside its
        // week, shows that the border triggers the churn and not the die alone.
        setrandseed(churnseed(true));

        advancetime(1);
        EXPECT_EQ(turn, c.eturn);
        EXPECT_EQ(week, c.eweek);
        EXPECT_EQ(month, c.emonth);
        EXPECT_EQ(year, c.eyear);
        EXPECT_EQ(changedslots() > 0, c.churn);
        // City 1 has no job after newworld, so a job there shows that the monthly trade reload
        // ran.
        EXPECT_EQ(SmallWorld::jobsin(1), c.trade ? 1 : 0);
    }
}

TEST_F(TurnCycle, TheMonthlyTradeReloadRunsOnTheNewMonthsDate)
{
    // A port that notes the date each message is shown on.
    struct DatedDialogs : ScriptedDialogs {
        std::vector<std::string> dates;
        void message(const std::string& text) override
        {
            // Reads the global date while the message is being shown. Looking at it after
            // advancetime would not tell whether the reload ran before or after the month changed.
            dates.push_back(std::to_string(year) + "-" + std::to_string(month));
            ScriptedDialogs::message(text);
        }
    } dated;
    // For the rest of this test the dated port takes the place of the fixture's port. newworld
    // clears the fixture's port, so the dates are cleared separately for each case.
    DialogScope datedscope{dated};
    root.write("data/trade/alder.txt", crlf({"[START]", "-opt-", "-optend-", ":dlg", "payday", "[END]"}));
    const std::pair<int, const char*> cases[] = {{6, "200-7"}, {12, "201-1"}};
    for (auto [from, seen] : cases) {
        SCOPED_TRACE(from);
        newworld();
        dated.dates.clear();
        // Last turn of the last week, so a single advance crosses into the next month.
        turn = turnsperweek;
        week = weekspermonth;
        month = from;
        year = 200;
        advancetime(1);
        EXPECT_EQ(dated.dates, std::vector<std::string>{seen});
    }
}

TEST_F(TurnCycle, TurnEndRunsItsStepsInOrder)
{
    world.write("dateevn/dateevn200.evn", {"[START]", "-optend-", ":dlg", "date event", "[END]"});
    // The ":onquest" step switches quest 4 on with 1 turn left. The countdown runs after the
    // scenario in the same turn end, takes it to 0 and switches the quest off again.
    world.write("scenario/scenario1.scn", {"[START]", "-optend-", ":dlg", "scenario", ":onquest", "4", "1", "[END]"});
    auto flags = [](int p, bool moving, bool away) {
        party(p).moving = moving;
        party(p).onadven = away;
    };
    // The first and the last slot of the table step too.
    flags(1, false, true);
    flags(2, true, true);
    flags(5, false, true);
    flags(7, true, false);
    flags(9, true, false);
    flags(maxparties, true, true);
    partymovestep = [](TParty& p) {
        int n = slotof(p);
        dialogs().message("move " + std::to_string(n));
        if (n == 9)
            p.onadven = true; // the same slot is looked at again
    };
    partyexpeditionstep = [](TParty& p) { dialogs().message("expedition " + std::to_string(slotof(p))); };

    advancetime(1);
    // Each slot finishes both of its steps before the next slot begins: "move 2" is followed by
    // "expedition 2", not by "move 7". Slot 9 starts with just a journey, but its move step sets
    // onadven, so its expedition step follows in the same pass.
    EXPECT_EQ(messages(),
        (std::vector<std::string>{"date event", "scenario", "expedition 1", "move 2", "expedition 2", "expedition 5",
            "move 7", "move 9", "expedition 9", "move 1000", "expedition 1000"}));
    // Calling back() on an empty vector is undefined, so the test stops here if nothing was
    // recorded.
    ASSERT_FALSE(port.calls.empty());
    EXPECT_EQ(port.calls.back().kind, "refreshstatus");
    EXPECT_EQ(port.of("refreshstatus").size(), 1u);
    // The quest the scenario switched on counts down in the same turn end.
    EXPECT_FALSE(questbool[4]);
}

TEST_F(TurnCycle, APartyStepThatFailsLetsTheOtherPartiesStepAndIsReportedAfter)
{
    for (int p : {2, 5, 7}) {
        party(p).moving = true;
        party(p).onadven = true;
    }
    // Party 2's journey and party 5's expedition read broken files.
    partymovestep = [](TParty& p) {
        int n = slotof(p);
        if (n == 2)
            throw EInOutError("broken route of party 2");
        dialogs().message("move " + std::to_string(n));
    };
    partyexpeditionstep = [](TParty& p) {
        int n = slotof(p);
        // A different exception type from party 2's, so the catch clause below shows which of the
        // two failures reached the caller: the first one, with this one dropped.
        if (n == 5)
            throw EConvertError("broken quest of party 5");
        dialogs().message("expedition " + std::to_string(n));
    };

    try {
        advancetime(1);
        // Reached when advancetime returns normally, which would mean the failure had been
        // swallowed.
        FAIL() << "the first failure must reach the caller";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("party 2"), std::string::npos);
    }
    // Party 2 still took its expedition step after its journey failed, and
    // every later party stepped; the status window saw the turn's result.
    EXPECT_EQ(messages(), (std::vector<std::string>{"expedition 2", "move 5", "move 7", "expedition 7"}));
    EXPECT_EQ(port.of("refreshstatus").size(), 1u);
}

TEST_F(TurnCycle, AMissingDateEventStopsTheTurnEnd)
{
    // The character number selects the date event file, and the small world has none for 7. Unlike
    // a failing party step, this error ends the turn end at once: the date has already moved on to
    // turn 2, but the status window is not refreshed.
    chrnum = 7;
    EXPECT_THROW(advancetime(1), EInOutError);
    EXPECT_EQ(turn, 2);
    EXPECT_TRUE(port.of("refreshstatus").empty());
}

TEST_F(TurnCycle, QuestTimersCountDown)
{
    questbool[4] = true;
    // Three turns left: 2 after the first turn end, 1 after the second with the quest still on,
    // and 0 after the third, which switches it off.
    questtimer[4] = 3;
    questbool[6] = true; // on without time left: off at the next turn end
    questtimer[6] = 0;
    questbool[8] = false; // off: its timer stands still
    questtimer[8] = 5;

    advancetime(1);
    EXPECT_FALSE(questbool[6]);
    EXPECT_EQ(questtimer[8], 5);
    advancetime(1);
    EXPECT_TRUE(questbool[4]);
    EXPECT_EQ(questtimer[4], 1);
    advancetime(1);
    EXPECT_FALSE(questbool[4]);
    EXPECT_EQ(questtimer[4], 0);
}

TEST_F(TurnCycle, AQuietWeekChangesNoAdventurer)
{
    fillwithfree();
    setrandseed(churnseed(false));
    weeklychurn();
    EXPECT_EQ(changedslots(), 0);
}

TEST_F(TurnCycle, ChurnRetiresAndRenewsFreeAdventurersOnly)
{
    fillwithfree();
    // The three groups cover the three reasons to be left alone: guild membership, the fixed flag
    // and being away. They take slots 1 to 320, which leaves 680 of the 1000 to the dice.
    for (int n = 1; n <= 300; ++n)
        adv(n).inguild = 1;
    for (int n = 301; n <= 310; ++n)
        adv(n).fixed = 1;
    for (int n = 311; n <= 320; ++n)
        adv(n).onadven = 1;
    setrandseed(churnseed(true));
    weeklychurn();

    for (int n = 1; n <= 320; ++n) {
        ASSERT_EQ(adv(n).name, "Old") << "slot " << n;
        ASSERT_EQ(adv(n).city, 2) << "slot " << n;
    }
    int retired = 0, renewed = 0, kept = 0, farthest = 0;
    for (int n = 321; n <= maxadvs; ++n) {
        const TAdven& a = adv(n);
        // Tested before isempty so that the three groups do not overlap: an untouched slot keeps
        // its name, a retired one is empty, and whatever is left has been made anew.
        if (a.name == "Old") {
            ++kept;
        } else if (a.isempty()) {
            ++retired;
            EXPECT_EQ(a.city, 0) << "slot " << n;
        } else {
            ++renewed;
            EXPECT_GE(a.city, 1) << "slot " << n;
            EXPECT_LE(a.city, 11) << "slot " << n;
            EXPECT_EQ(a.inguild, 0) << "slot " << n;
            farthest = std::max(farthest, a.city);
        }
    }
    // 680 free adventurers: about 10 % leave, 20 % are made anew, 70 % stay.
    EXPECT_GE(retired, 33);
    EXPECT_LE(retired, 105);
    EXPECT_GE(renewed, 88);
    EXPECT_LE(renewed, 182);
    EXPECT_GT(kept, renewed);
    // The churn's cities do not follow the city count.
    EXPECT_GT(farthest, citycount);
}

// Only slot 1 takes part (the rest are guild members): the week's die, then
// the slot's die decide, at the exact edges of their ranges.
TEST_F(TurnCycle, ChurnAtTheEdgesOfItsDice)
{
    enum Outcome { kept, renewed, retired, stillempty, arrived };
    struct Case {
        int week; // R(100) + 1
        int slot; // R(1000) + 1
        bool occupied;
        Outcome outcome;
    };
    // A week roll of 49 keeps the slot even with the highest slot roll, 1000. From 50 on, an
    // occupied slot is kept up to 700, renewed from 701 to 899 and retired from 900; an empty slot
    // stays empty at 990 and is filled at 991.
    const Case cases[] = {
        {49, 1000, true, kept},
        {50, 700, true, kept},
        {50, 701, true, renewed},
        {50, 899, true, renewed},
        {50, 900, true, retired},
        {50, 990, false, stillempty},
        {50, 991, false, arrived},
    };
    for (int n = 2; n <= maxadvs; ++n)
        adv(n).inguild = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.week) + " " + std::to_string(c.slot));
        TAdven& a = adv(1);
        // The case before may have retired or renewed this slot, so it starts again from a blank
        // record.
        a = TAdven();
        if (c.occupied) {
            a.name = "Old";
            a.city = 2;
        }
        // Queued draws count from 0 while the table counts from 1: the row {50, 900} queues 49 for
        // the die of 100 and 899 for the die of 1000.
        setdraws({{100, c.week - 1}, {1000, c.slot - 1}});
        weeklychurn();
        switch (c.outcome) {
        case kept: EXPECT_EQ(a.name, "Old"); break;
        case renewed:
        case arrived:
            EXPECT_NE(a.name, "Old");
            EXPECT_FALSE(a.isempty());
            break;
        case retired:
        case stillempty: EXPECT_TRUE(a.isempty()); break;
        }
    }
}

TEST_F(TurnCycle, ChurnRarelyFillsAnEmptySlot)
{
    setrandseed(churnseed(true));
    weeklychurn();
    int arrived = 0;
    for (int n = 1; n <= maxadvs; ++n) {
        if (adv(n).isempty())
            continue;
        ++arrived;
        EXPECT_GE(adv(n).city, 1);
        EXPECT_LE(adv(n).city, 11);
    }
    // About 1 % of 1000 empty slots.
    EXPECT_GE(arrived, 1);
    EXPECT_LE(arrived, 30);
}

TEST_F(TurnCycle, EndTurnRepeatsWhileTheMainCharacterIsAway)
{
    // At home: one turn.
    mainchrnum = 1000;
    EXPECT_EQ(endturn(), 1);
    EXPECT_EQ(turn, 2);
    EXPECT_TRUE(port.notices.empty()); // one turn, seen as it passed

    // Away on a four-turn journey: one press, four turns, each with its steps.
    adv(1000).onadven = 1;
    party(1).moving = true;
    int steps = 0;
    partymovestep = [&](TParty& p) {
        dialogs().message("on the road");
        // The fourth step ends both conditions: the party stops moving, and the main character is
        // home again, which is what lets endturn stop repeating.
        if (++steps == 4) {
            p.moving = false;
            adv(1000).onadven = 0;
        }
    };
    EXPECT_EQ(endturn(), 4);
    // The first press left turn 2. Four more turns pass 3, 4 and 5 and end on turn 1 of week 2.
    EXPECT_EQ(week, 2);
    EXPECT_EQ(turn, 1);
    EXPECT_EQ(messages(), std::vector<std::string>(4, "on the road"));
    // One refresh from the first press and four from the second, so the status window is refreshed
    // after each turn and not once per press.
    EXPECT_EQ(port.of("refreshstatus").size(), 5u);
    // The press said nothing of its own: a notice tells how much time passed and why.
    EXPECT_EQ(port.notices, std::vector<std::string>{"주인공이 자리를 비운 동안 4턴이 지났습니다."});
}

TEST_F(TurnCycle, EndTurnStopsWhenTheMainCharacterNeverReturns)
{
    for (int n = 1; n <= maxadvs; ++n)
        adv(n).inguild = 1; // keeps the churn out of the way
    mainchrnum = 1000;
    adv(1000).onadven = 1;

    // Nothing brings the character back here, so the limit has to end the loop. Ten years of 12
    // months, 4 weeks and 5 turns make 2400 turns, which brings the month and turn round to where
    // they began.
    EXPECT_EQ(endturn(), maxawayturns);
    EXPECT_EQ(port.notices,
        std::vector<std::string>{"주인공이 자리를 비운 동안 " + std::to_string(maxawayturns) + "턴이 지났습니다."});
    EXPECT_EQ(year, 210); // ten years on
    EXPECT_EQ(month, 4);
    EXPECT_EQ(turn, 1);
    EXPECT_EQ(messages(),
        std::vector<std::string>{"주인공이 너무 오랫동안 자리를 비웠습니다. 직접 명령을 내리실 수 "
                                 "있도록 시간의 흐름을 멈춥니다."});
}

TEST_F(TurnCycle, GuildButtonOpensBranchesByPoliticsFame)
{
    const std::string question = "이 곳에는 길드 지부가 존재하지 않습니다. 지부를 개설하시겠습니까?";
    const std::string refused = "국가에서 길드 지부의 제작을 거부했습니다.";
    const std::string opened = "Alder에 새로운 길드 지부가 생겼습니다.";
    struct Case {
        const char* name;
        bool branchhere;
        bool branchelsewhere;
        int politics;
        std::deque<bool> answers;
        bool roster;
        bool open;
        std::vector<std::string> said;
    };
    // The roster flag is the return value, and it is true only where a branch already stood:
    // opening one returns false. The first branch needs a politics fame of 100, and 300 is needed
    // once another city has one. The "no" row has 5000 fame, so there it is the answer that
    // prevents the branch.
    const Case cases[] = {
        {"a branch here opens the roster", true, false, 0, {}, true, true, {}},
        {"no answered", false, false, 5000, {false}, false, false, {}},
        {"first branch at 99", false, false, 99, {true}, false, false, {refused}},
        {"first branch at 100", false, false, 100, {true}, false, true, {opened}},
        {"second branch at 299", false, true, 299, {true}, false, false, {refused}},
        {"second branch at 300", false, true, 300, {true}, false, true, {opened}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newworld();
        // City 1 is the current city, and city 3 stands for a branch somewhere else.
        branches[1] = c.branchhere;
        branches[3] = c.branchelsewhere;
        fame[2] = c.politics;
        port.confirms = c.answers;

        EXPECT_EQ(guildbuttonrule(), c.roster);
        EXPECT_EQ(branches[1], c.open);
        // One answer is queued for each question expected, so the row with a branch here also
        // checks that nothing is asked.
        EXPECT_EQ(port.of("confirm").size(), c.answers.size());
        if (!c.answers.empty())
            EXPECT_EQ(port.of("confirm")[0].text, question);
        EXPECT_EQ(messages(), c.said);
        // Fame is a threshold and not a price: opening a branch leaves it unchanged.
        EXPECT_EQ(fame[2], c.politics);
    }
}

TEST_F(TurnCycle, ContactRunsTheEventOfTheFirstMatchingName)
{
    // The list alternates names and event paths. "Margo" appears twice to show that the first
    // entry wins, and the empty name has an entry of its own, so a cancelled box finds an event
    // like any other name.
    world.write(
        "contact/list.txt", {"Margo", "contact\\margo.evn", "Margo", "contact\\other.evn", "", "contact\\nobody.evn"});
    world.write("contact/nobody.evn", {"[START]", "-optend-", ":dlg", "Nobody answers", "[END]"});
    const std::string unknown = "그런 사람과는 접선할 수 없었습니다.";
    struct Case {
        std::string typed;
        std::string said;
    };
    const Case cases[] = {
        {"Margo", "Margo whispers"}, {"margo", unknown}, // names match exactly
        {"Marg", unknown}, {"", "Nobody answers"},       // a cancelled box types the empty name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("typed '" + c.typed + "'");
        // These cases share one world without calling newworld, so the recorded calls are cleared
        // by hand.
        port.calls.clear();
        port.inputs = {c.typed};
        contactrule();
        auto asked = port.of("input");
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].caption, "접선할 상대의 이름을 적어 주세요.");
        EXPECT_EQ(asked[0].text, "접선");
        EXPECT_EQ(messages(), std::vector<std::string>{c.said});
    }

    // Without an entry for the empty name, a cancelled box gets the same reply as an unknown name.
    world.write("contact/list.txt", {"Margo", "contact\\margo.evn"});
    port.calls.clear();
    port.inputs = {""};
    contactrule();
    EXPECT_EQ(messages(), std::vector<std::string>{unknown});
}

TEST_F(TurnCycle, ContactWithoutAListFails)
{
    // A missing list is an error for the caller, unlike a name missing from the list, which just
    // gets a message.
    std::filesystem::remove(root.path() / "data" / "contact" / "list.txt");
    port.inputs = {"Margo"};
    EXPECT_THROW(contactrule(), EInOutError);
}

} // namespace
