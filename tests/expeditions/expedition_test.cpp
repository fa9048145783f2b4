/*
 * Adventurers' parties are sent on quests, searches, wars and trade jobs here, and what a turn
 * does to them is checked against the world's global state. Most tests follow one path: write a
 * script file or list a target, take an idle party, start the adventure, then call its step
 * function once per turn. Results are read from shared globals such as gold, fame and vars, and
 * from the dialog port, which records message boxes apart from notices. Tests that loop over cases
 * reuse party 1, so they reset those globals and the port before each round.
 */
#include "expeditions/expedition.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "dice.h"
#include "expeditions/dungeon.h"
#include "parties/strength.h"
#include "platform/errors.h"
#include "script/scriptfixture.h"
#include "shell/turncycle.h"
#include "world/world.h"

namespace {

// Adventurers 1 to 4 have six abilities of 10 each. That gives 60 towards a party's pip and, from
// strength and wisdom, 20 towards the total a trade job is measured by; the worked numbers in the
// tests rest on this.
class Expedition : public ScriptTest {
public:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // With 0 no adventurer is the main character, so a member can die without ending the game.
        // The two tests about that ending set it to 1.
        mainchrnum = 0;
        gold = 1000;
        for (int n = 1; n <= 4; ++n)
            adventurer(n, "m" + std::to_string(n), {10, 10, 10, 10, 10, 10});
    }
    void TearDown() override
    {
        // The handler may hold a lambda that refers to a local variable of the test just finished,
        // so it must not outlive that test.
        onmainchrdeath = nullptr;
        ScriptTest::TearDown();
    }

    std::vector<std::string> messages() const { return port.texts("message"); }

    // An idle party of the given adventurers in city 1.
    TParty& idleparty(int n, const std::vector<int>& members)
    {
        TParty& p = awayparty(n, members);
        // Clearing the flag through setonadven also frees the members, whose own onadven flags
        // follow the party's.
        p.setonadven(false);
        return p;
    }
};

TEST_F(Expedition, TheOrderWindowOffersOpenTargetsOfEachKind)
{
    // Of these four quests just number 3 may be offered. Number 4 has no open flag, 101 is open
    // but beyond the numbers offered, and 5 is open but its name "None" marks an empty entry.
    questlist[3] = {"Wolves", "quests\\q3.scn"};
    questbool[3] = true;
    questlist[4] = {"Closed", "quests\\q4.scn"};
    questlist[101] = {"Too far", "quests\\q101.scn"};
    questbool[101] = true;
    questlist[5] = {"None", "quests\\q5.scn"};
    questbool[5] = true;
    // Searches and dungeons are indexed by city first, then by number, so the open search of city
    // 2 must not show up for city 1.
    searchlist[1][2] = {"Old well", "search\\well.txt"};
    searchbool[1][2] = true;
    searchlist[2][1] = {"Elsewhere", "search\\far.txt"};
    searchbool[2][1] = true;
    warlist[9] = {"Border war", "wars\\border.txt"};
    warbool[9] = true;
    dungeonlist[1][4] = {"Mine", "dungeon\\mine.txt"};
    dungeonbool[1][4] = true;
    // Dungeon 5 is listed without its open flag and must stay out of the offer.
    dungeonlist[1][5] = {"Sealed", "dungeon\\sealed.txt"};

    auto numbers = [](int kind, int city) {
        std::vector<int> found;
        for (const auto& t : adventuretargets(kind, city))
            found.push_back(t.k);
        return found;
    };
    EXPECT_EQ(numbers(questkind, 1), std::vector<int>{3});
    EXPECT_EQ(numbers(searchkind, 1), std::vector<int>{2});
    EXPECT_EQ(numbers(warkind, 1), std::vector<int>{9});
    EXPECT_EQ(numbers(warkind, 3), std::vector<int>{9}); // wars are open from anywhere
    EXPECT_EQ(numbers(dungeonkind, 1), std::vector<int>{4});
    EXPECT_EQ(adventuretargets(searchkind, 1)[0].name, "Old well");
    // The label names what the order's number means: turns for a search, depth for a dungeon. A
    // quest has no number, so its label is empty.
    EXPECT_EQ(adventurelabel(searchkind), "턴");
    EXPECT_EQ(adventurelabel(dungeonkind), "깊이");
    EXPECT_EQ(adventurelabel(questkind), "");
    EXPECT_FALSE(adventurenumberused(warkind));
    EXPECT_TRUE(adventurenumberused(dungeonkind));

    TParty& p = idleparty(1, {1, 2});
    // Target 0 means that nothing was picked in the window; the order is dropped and the party
    // stays idle.
    giveorder(1, 1, questkind, 0, 1); // no target chosen
    EXPECT_FALSE(p.onadven);
    // The arguments are party, city, kind, target and number. For a dungeon the number is the
    // depth: 3 lands in advcount, while advlevel starts at 1.
    giveorder(1, 1, dungeonkind, 4, 3);
    EXPECT_TRUE(p.onadven);
    EXPECT_EQ(adv(2).onadven, 1);
    EXPECT_EQ(p.advtype, 3);
    EXPECT_EQ(p.advfile, "dungeon\\mine.txt");
    EXPECT_EQ(p.advcount, 3);
    EXPECT_EQ(p.advlevel, 1);
    EXPECT_EQ(p.dgcity, 1);
    EXPECT_EQ(p.dgnum, 4);
}

TEST_F(Expedition, AnOrderGivenSaysWithoutABoxWhichPartyWentWhereAndForHowLong)
{
    questlist[3] = {"Wolves", "quests\\q3.scn"};
    questbool[3] = true;
    searchlist[1][2] = {"Old well", "search\\well.txt"};
    searchbool[1][2] = true;
    warlist[9] = {"Border war", "wars\\border.txt"};
    warbool[9] = true;
    dungeonlist[1][4] = {"Mine", "dungeon\\mine.txt"};
    dungeonbool[1][4] = true;
    struct Case {
        int kind, k, number;
        std::string told; // empty: the order is refused and says nothing
    };
    // The search line quotes the upkeep for the whole party: two members at 10 GP make 20 GP a
    // turn. The last case has no target and must leave the party idle without a notice.
    const Case cases[] = {
        {questkind, 3, 0, "Crew: 'Wolves' 퀘스트"},
        {searchkind, 2, 5, "Crew: 'Old well' 탐색, 5턴, 한 턴에 20 GP"},
        {warkind, 9, 0, "Crew: 'Border war' 전쟁"},
        {dungeonkind, 4, 2, "Crew: 'Mine' 던젼, 깊이 2"},
        {questkind, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.told);
        TParty& p = idleparty(1, {1, 2});
        p.name = "Crew";
        port.calls.clear();
        port.notices.clear();
        giveorder(1, 1, c.kind, c.k, c.number);
        EXPECT_EQ(p.onadven, !c.told.empty());
        EXPECT_EQ(port.notices, c.told.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.told});
        EXPECT_TRUE(messages().empty()); // no box to click away
    }
}

TEST_F(Expedition, AQuestTakenIsClosedAndItsFileDecidesItsCourse)
{
    // The first block has no condition and adds 1 to variable 1 at each step; the second stops the
    // quest once the variable is 2. After step one it holds 1 and the party stays out. In step two
    // the first block makes it 2, and the second block sees that value at once and ends the quest.
    write("quests/q7.scn", block({}, {":addvar", "1", "1"}) + block({":samevar", "1", "2"}, {":stopquest"}));
    questlist[7] = {"Lost ring", "quests\\q7.scn"};
    questbool[7] = true;
    TParty& p = idleparty(2, {1});
    startquest(p, 7);
    EXPECT_FALSE(questbool[7]);
    EXPECT_TRUE(adventuretargets(questkind, 1).empty());
    advstep(p);
    EXPECT_TRUE(p.onadven);
    // The step leaves curparty pointing at the party whose script ran.
    EXPECT_EQ(curparty, &p);
    advstep(p);
    EXPECT_FALSE(p.onadven);
    EXPECT_EQ(adv(1).onadven, 0);
    EXPECT_FALSE(questbool[7]); // stays closed after the party is back

    p.advcount = 501; // a damaged record
    p.setonadven(true);
    EXPECT_THROW(queststep(p), EInOutError);
}

TEST_F(Expedition, SearchRunsItsFilePaysUpkeepAndComesHome)
{
    // The empty option part sets no condition, so the action runs at each step and variable 5
    // counts how often the file was run.
    write("search/well.txt", {"[START]", "-startopt", "-optend-", ":addvar", "5", "1", "[END]"});
    const std::string done = "파티 Party1이(가) 모험을 마치고 귀환했습니다.";
    const std::string broke = "파티 Party1이(가) 자금 부족으로 귀환했습니다.";
    struct Case {
        const char* what;
        int gold;
        int turns;
        int steps;
        std::vector<int> goldafter; // after each step
        std::vector<std::string> said;
        int countafter;
        std::vector<std::string> notices; // the upkeep paid, for the journal
    };
    const std::string paid = "Party1: 탐색 유지비 40 GP";
    // Four members cost 40 GP a turn. Three turns take 1000 to 960, 920 and 880, while the count
    // goes 3, 2, 1 and the last step leaves it at 1. Holding exactly 40 is not enough: the party
    // turns back unpaid after one step, with its count already down to 2. An order for 0 turns
    // still runs and pays once, and its count stays 0.
    const Case cases[] = {
        {"three turns, 1000 GP", 1000, 3, 3, {960, 920, 880}, {done}, 1, {paid, paid, paid}},
        {"exactly 40 GP: home at once, nothing paid", 40, 3, 1, {40}, {broke}, 2, {}},
        {"0 turns runs once", 1000, 0, 1, {960}, {done}, 0, {paid}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.calls.clear();
        port.notices.clear();
        vars[5] = 0;
        gold = c.gold;
        TParty& p = idleparty(1, {1, 2, 3, 4});
        startsearch(p, "search\\well.txt", c.turns);
        for (int step = 0; step < c.steps; ++step) {
            // Stepping a party that is already home would prove nothing, so coming back too early
            // ends the test here.
            ASSERT_TRUE(p.onadven) << step;
            advstep(p);
            EXPECT_EQ(gold, c.goldafter[static_cast<size_t>(step)]);
        }
        EXPECT_FALSE(p.onadven);
        EXPECT_EQ(adv(3).onadven, 0);
        // The file runs in the step that ends for lack of money too, so the runs equal the steps
        // in all three cases.
        EXPECT_EQ(vars[5], c.steps);
        EXPECT_EQ(messages(), c.said);
        EXPECT_EQ(p.advcount, c.countafter);
        EXPECT_EQ(port.notices, c.notices);
    }
}

TEST_F(Expedition, ASearchPartyWipedOutByItsFileSaysNoMore)
{
    // The party has one member, so a single death wipes it out. The step must stop there: no
    // homecoming message follows, no upkeep is taken and the party's slot is released.
    write("search/pit.txt", {"[START]", "-startopt", "-optend-", ":killone", "[END]"});
    TParty& p = idleparty(1, {1});
    startsearch(p, "search\\pit.txt", 1);
    advstep(p);
    EXPECT_FALSE(p.inuse);
    EXPECT_EQ(
        messages(), (std::vector<std::string>{"m1이(가) 모험 도중 사망했습니다.", "파티 Party1이(가) 전멸했습니다."}));
    EXPECT_EQ(gold, 1000);
}

TEST_F(Expedition, AWarAddsThePartysStrengthEveryTurn)
{
    // The [onjoin] part runs at each step and adds a hundredth of the party's pip, rounded down.
    // The [onend] part is tested after it in the same step, so the third step, 2 + 2 + 2 = 6, both
    // reaches the mark and ends the war.
    write("wars/border.txt",
        {"[onjoin]", ":addpiptovar100", "7", ":end", "[onend]", ":samevar", "7", "6", "-optend-", ":endthewar", "9",
            ":setvar", "8", "1", ":end"});
    warbool[9] = true;
    // Four members of 60 and one of 10: pip 250, so 2 a turn.
    adventurer(5, "m5", {5, 1, 1, 1, 1, 1});
    TParty& p = idleparty(1, {1, 2, 3, 4, 5});
    // The sums below hold for this strength alone, so a change in how pip is counted should stop
    // the test here and not as a wrong variable later.
    ASSERT_EQ(pip(p), 250);
    startwar(p, "wars\\border.txt");
    advstep(p);
    EXPECT_EQ(vars[7], 2);
    EXPECT_TRUE(p.onadven);
    advstep(p);
    advstep(p);
    EXPECT_EQ(vars[7], 6);
    EXPECT_FALSE(p.onadven);
    EXPECT_FALSE(warbool[9]);
    EXPECT_EQ(vars[8], 1); // the lines after ":endthewar" still run
}

// One member with strength + wisdom = 40.
TEST_F(Expedition, TradeJobsAgainstTheDice)
{
    adventurer(6, "porter", {20, 0, 20, 0, 9, 0});
    const std::string won = "파티 Party1이(가) 수송 Salt run을 성공적으로 마치고 귀환했습니다.";
    const std::string lost = "파티 Party1이(가) 수송 Salt run을 실패하고 귀환했습니다.";
    struct Case {
        const char* what;
        int danger;
        int difficulty;
        int d;
        int e;
        bool dies;
        bool cargo;
    };
    // Both checks fit one form: the job goes wrong when strength plus wisdom is less than draw +
    // level - 4. For the cargo at difficulty 40, e = 4 gives 40 < 40, which is false, and e = 5
    // gives 40 < 41, so it is lost. For a death at d = 9, danger 35 gives 40 < 40 and danger 36
    // gives 40 < 41.
    const Case cases[] = {
        {"safe road, cargo kept (40 < 4 + 40 - 4 is false)", 10, 40, 9, 4, false, true},
        {"cargo lost at e = 5", 10, 40, 0, 5, false, false},
        {"tpip = danger + 5 never dies", 35, 0, 9, 0, false, true},
        {"tpip = danger + 4 dies at d = 9", 36, 0, 9, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.calls.clear();
        gold = 1000;
        fame[1] = 5;
        // The spares have no strength or wisdom, so the total stays 40 while the party is large
        // enough to outlive one death.
        for (int n = 7; n <= 8; ++n)
            adventurer(n, "spare" + std::to_string(n), {0, 0, 0, 0, 9, 0});
        TParty& p = idleparty(1, c.dies ? std::vector<int>{6, 7, 8} : std::vector<int>{6});
        starttrade(p, "Salt run", 300, c.danger, c.difficulty, 1);
        if (c.dies) {
            // Spares add nothing to tpip; one of the three dies.
            setdraws({{10, c.d}, {3, 1}, {10, -1}});
        } else {
            setdraws({{10, c.d}, {10, c.e}});
        }
        tradestep(p);
        EXPECT_FALSE(p.onadven);
        if (c.dies) {
            EXPECT_EQ(p.membercount(), 2);
            EXPECT_EQ(messages().front(), "spare7이(가) 모험 도중 사망했습니다.");
            // What becomes of the cargo after a death is not checked here.
            continue;
        }
        EXPECT_EQ(messages(), std::vector<std::string>{c.cargo ? won : lost});
        EXPECT_EQ(gold, c.cargo ? 1300 : 1000);
        // A delivery raises fame by the job's difficulty, here from 5 to 45 in the first case; a
        // lost cargo leaves it alone.
        EXPECT_EQ(fame[1], c.cargo ? 5 + c.difficulty : 5);
        EXPECT_EQ(port.of("refreshstatus").size(), 1u);
    }
}

TEST_F(Expedition, ATradeJobRunsItsDurationAndAWipedPartySaysNoMore)
{
    adventurer(6, "porter", {20, 0, 20, 0, 9, 0});
    TParty& p = idleparty(1, {6});
    // The last four arguments are fee, danger, difficulty and turns. With danger and difficulty 0
    // a total of 40 cannot fail on any draw, so the dice need not be fixed. The fee comes with the
    // third step, and the two before it say nothing.
    starttrade(p, "Salt run", 300, 0, 0, 3);
    tradestep(p);
    tradestep(p);
    EXPECT_TRUE(p.onadven);
    EXPECT_TRUE(messages().empty());
    tradestep(p);
    EXPECT_FALSE(p.onadven);
    EXPECT_EQ(gold, 1300);

    port.calls.clear();
    TParty& q = idleparty(2, {1});
    // At danger 100 even a draw of 0 asks for 96, and the lone member has 20, so the death is
    // certain without fixed dice.
    starttrade(q, "Ore cart", 300, 100, 0, 1);
    tradestep(q);
    EXPECT_EQ(
        messages(), (std::vector<std::string>{"m1이(가) 모험 도중 사망했습니다.", "파티 Party2이(가) 전멸했습니다."}));
    EXPECT_FALSE(q.inuse);
    EXPECT_EQ(gold, 1300);
}

TEST_F(Expedition, ATradeJobsPayStopsAtTheTopOfTheIntegerRange)
{
    // The largest fee a trade file or a saved party can hold: gold and fame
    // stop at the top of the range; before, they wrapped round to below zero.
    const int top = std::numeric_limits<int>::max();
    adventurer(6, "porter", {20, 0, 20, 0, 9, 0});
    gold = 1000;
    // Fame is one below the top and the job adds 5, while the fee alone fills the whole range on
    // top of 1000 gold; both sums would overflow if they were added plainly.
    fame[1] = top - 1;
    TParty& p = idleparty(1, {6});
    starttrade(p, "Gold run", top, 0, 5, 1);
    setdraws({{10, 0}, {10, 0}});
    tradestep(p);
    EXPECT_FALSE(p.onadven);
    EXPECT_EQ(gold, top);
    EXPECT_EQ(fame[1], top);
}

TEST_F(Expedition, TheMainCharactersDeathEndsTheGameOnce)
{
    write("common/death.txt", {"&start", "The guild mourns.", "&end"});
    write("dateevn/dateevn0.evn", {});
    chrnum = 0;
    mainchrnum = 1;
    int closed = 0;
    onmainchrdeath = [&] { ++closed; };
    // The main character alone on a deadly trade job in party 1; party 2,
    // later in the turn end, would say something if its step still ran.
    TParty& p = idleparty(1, {1});
    // The danger is checked on the first turn of the five, not just at the end, so this job kills
    // at once.
    starttrade(p, "Last run", 10, 100, 0, 5);
    TParty& q = idleparty(2, {2});
    starttrade(q, "Next run", 10, 0, 0, 1);

    EXPECT_EQ(endturn(), 1);
    EXPECT_TRUE(gameover);
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(port.of("announce").size(), 1u);
    EXPECT_EQ(port.of("announce")[0].text, "엔딩");
    // The main character's own death is not reported in a box either. The streamed front() is
    // evaluated only if the check fails, that is when there is a message to show.
    EXPECT_TRUE(messages().empty()) << messages().front();
    // Party 2's job lasts one turn and is harmless, so being still away shows that its step was
    // skipped.
    EXPECT_TRUE(q.onadven);
    EXPECT_EQ(adv(1).onadven, 0);
    EXPECT_TRUE(port.of("refreshstatus").empty());

    // Nobody dies twice and the ending is not shown again.
    killone(p);
    EXPECT_EQ(port.of("announce").size(), 1u);
    EXPECT_EQ(closed, 1);
}

TEST_F(Expedition, AFightThatKillsTheMainCharacterStopsTheScript)
{
    write("common/death.txt", {"&start", "The guild mourns.", "&end"});
    // Variable 2 would be set after the fight in the same block and variable 3 in the next block.
    // Both must stay 0, so the ending has to stop the action list and the rest of the file.
    write("quests/q1.scn",
        block({}, {":fight", "Dragon", "5000", "0", "10", ":setvar", "2", "1"}) + block({}, {":setvar", "3", "1"}));
    questlist[1] = {"Dragon", "quests\\q1.scn"};
    mainchrnum = 1;
    TParty& p = idleparty(1, {1});
    startquest(p, 1);
    advstep(p);
    EXPECT_TRUE(gameover);
    EXPECT_EQ(vars[2], 0);
    EXPECT_EQ(vars[3], 0);
}

} // namespace
