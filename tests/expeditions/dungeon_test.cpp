#include "expeditions/dungeon.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "dice.h"
#include "expeditions/expedition.h"
#include "parties/strength.h"
#include "platform/errors.h"
#include "script/scriptfixture.h"
#include "world/world.h"

namespace {

// Dungeon 4 of city 1, five levels. Level 1's group (p 60) can be beaten
// by anyone and never costs a member; level 2's (p 100) likewise; level 3
// has two records, the second a group nobody beats. Each level's scenario
// adds 1 to its own variable.
class Dungeon : public ScriptTest {
public:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mainchrnum = 0;
        gold = 1000;
        write("monster/weak.txt", {"1", "Rats", "0", "-1000", "7"});
        write("monster/wall.txt", {"1", "Golem", "0", "100000", "50"});
        write("dungeon/mine.txt",
            {"5", "[START]", "1", "60", "monster\\weak.txt", "dungeon\\level1.scn", "[START]", "2", "100",
                "monster\\weak.txt", "dungeon\\level2.scn", "[START]", "3", "100", "monster\\weak.txt",
                "dungeon\\level3.scn", "[START]", "3", "100", "monster\\wall.txt", "dungeon\\level3.scn"});
        for (int level = 1; level <= 3; ++level)
            write("dungeon/level" + std::to_string(level) + ".scn", block({}, {":addvar", std::to_string(level), "1"}));
        dungeonlist[1][4] = {"Mine", "dungeon\\mine.txt"};
        dungeonbool[1][4] = true;
        for (int n = 1; n <= 3; ++n)
            adventurer(n, "m" + std::to_string(n), {10, 10, 10, 10, 9, 10});
    }

    std::vector<std::string> messages() const { return port.texts("message"); }

    TParty& explorer(int n, int depth, int level = 1)
    {
        TParty& p = awayparty(n, {n});
        startdungeon(p, "dungeon\\mine.txt", depth, 4, 1);
        p.advlevel = level;
        return p;
    }
};

const std::string beaten = "파티 Party1이 모험 도중 Rats들을 격퇴했다는 소문입니다.";

TEST_F(Dungeon, TheFirstPartyFindsGoldAndRunsTheScenarioOfTheLevelItLeft)
{
    TParty& p = explorer(1, 5);
    // New ground: r is drawn but counts as 100, so the p-60 group stays away;
    // g = 55 is not enough from level 1, 56 is.
    setdraws({{100, 0}, {1, 0}, {100, 54}});
    dungeonstep(p);
    EXPECT_EQ(p.advlevel, 1);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(dungeondepth[1][4], 0);

    setdraws({{100, 0}, {1, 0}, {100, 55}, {300, 122}});
    dungeonstep(p);
    EXPECT_EQ(p.advlevel, 2);
    EXPECT_EQ(dungeondepth[1][4], 2);
    EXPECT_EQ(p.advgold, 123);
    EXPECT_EQ(vars[1], 1);
    EXPECT_EQ(curparty, &p);
    EXPECT_TRUE(p.onadven);
    EXPECT_EQ(gold, 1000); // paid only at the end
}

// A saved party may bring any amount: the gold found stops at the top of
// the range instead of wrapping round.
TEST_F(Dungeon, GoldFoundStopsAtTheTopOfTheIntegerRange)
{
    TParty& p = explorer(1, 5);
    p.advgold = std::numeric_limits<int>::max() - 10;
    setdraws({{100, 0}, {1, 0}, {100, 55}, {300, 122}});
    dungeonstep(p);
    EXPECT_EQ(p.advlevel, 2);
    EXPECT_EQ(p.advgold, std::numeric_limits<int>::max());
}

TEST_F(Dungeon, ASecondPartyMeetsGroupsOnlyWhereTheRecordIsDeeper)
{
    dungeondepth[1][4] = 2;
    struct Case {
        int level;
        int r;
        bool meets;
    };
    // Level 1 lies above the record: its p-60 group comes at r up to 60.
    // Level 2 is the record: only p 100 or more, which level 2 has.
    const Case cases[] = {{1, 60, true}, {1, 61, false}, {2, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.r));
        port.calls.clear();
        TParty& p = explorer(1, 5, c.level);
        // r, the group, the four dice of the bout, g: no advance.
        if (c.meets)
            setdraws({{100, c.r - 1}, {1, 0}, {100, -1}, {100, -1}, {100, -1}, {100, -1}, {100, 0}});
        else
            setdraws({{100, c.r - 1}, {1, 0}, {100, 0}});
        dungeonstep(p);
        EXPECT_EQ(messages(), c.meets ? std::vector<std::string>{beaten} : std::vector<std::string>{});
        EXPECT_EQ(dungeondepth[1][4], 2);
        EXPECT_EQ(p.advgold, 0);
    }
}

// One level of a cave: a group met at 60 % that anyone beats for 7 fame.
// Where the record depth is at or below the party's level the group stays
// away; a won fight adds its fame; the party goes on at its ordered depth
// and comes home only past it.
TEST_F(Dungeon, RecordDepthFameAndOrderedDepthDecideTheTurn)
{
    std::vector<std::string> cave{"5"};
    for (int level = 1; level <= 5; ++level)
        cave = cave + std::vector<std::string>{"[START]", std::to_string(level), "60", "monster\\weak.txt", ""};
    write("dungeon/cave.txt", cave);
    using Draws = std::vector<std::pair<int, int>>;
    auto quiet = [](int r, int g) { return Draws{{100, r - 1}, {1, 0}, {100, g - 1}}; };
    auto met = [](int r, int g) {
        return Draws{{100, r - 1}, {1, 0}, {100, -1}, {100, -1}, {100, -1}, {100, -1}, {100, g - 1}};
    };
    struct Case {
        const char* what;
        int record;
        int level;
        int ordered;
        Draws draws;
        bool beaten;
        int levelafter;
        bool home;
    };
    // In the cases of the ordered depth the record lies at level 9, so an
    // advance finds no gold and runs no scenario.
    const Case cases[] = {
        {"at the record depth the group stays away, whatever r", 2, 2, 5, quiet(1, 1), false, 2, false},
        {"below the record depth too", 1, 2, 5, quiet(1, 1), false, 2, false},
        {"above the record depth it comes at r 60", 3, 2, 5, met(60, 1), true, 2, false},
        {"and not at r 61", 3, 2, 5, quiet(61, 1), false, 2, false},
        {"one level above the ordered depth the party goes on", 9, 2, 3, quiet(100, 100), false, 3, false},
        {"at the ordered depth it comes home", 9, 3, 3, quiet(100, 100), false, 4, true},
        {"a win on the way home still counts", 9, 3, 3, met(1, 100), true, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.calls.clear();
        fame.fill(0);
        dungeondepth[1][4] = c.record;
        TParty& p = explorer(1, c.ordered, c.level);
        p.advfile = "dungeon\\cave.txt";
        setdraws(c.draws);
        dungeonstep(p);
        std::vector<std::string> said;
        if (c.beaten)
            said.push_back(beaten);
        if (c.home)
            said = said
                + std::vector<std::string>{"파티 Party1이(가) 모험을 마치고 귀환했습니다.",
                    "파티 Party1은 던전 탐험 동안에 0gp를 획득했습니다(탐험한 깊이: " + std::to_string(c.levelafter - 1)
                        + ")."};
        EXPECT_EQ(messages(), said);
        EXPECT_EQ(fame[1], c.beaten ? 7 : 0);
        EXPECT_EQ(p.advlevel, c.levelafter);
        EXPECT_EQ(p.onadven, !c.home);
        EXPECT_EQ(dungeondepth[1][4], c.record);
    }
}

TEST_F(Dungeon, TheExpeditionEndsPastTheOrderedDepthOrTheLastLevel)
{
    // The record lies deeper than the party goes, so no gold and no scenario
    // change the count; g is 100 each time.
    const std::vector<std::pair<int, int>> quiet{{100, 99}, {1, 0}, {100, 99}}; // level 1: the group stays away
    const std::vector<std::pair<int, int>> met{
        {100, 0}, {1, 0}, {100, -1}, {100, -1}, {100, -1}, {100, -1}, {100, 99}}; // level 2: beaten
    const std::vector<std::pair<int, int>> norecord{{100, 99}};
    struct Case {
        const char* what;
        const char* file;
        int depth;
        int level;
        int record;
        std::vector<std::pair<int, int>> draws;
        int reported;
    };
    const Case cases[] = {
        {"ordered depth 2", "dungeon\\mine.txt", 2, 2, 5, met, 2},
        {"ordered depth 0", "dungeon\\mine.txt", 0, 1, 5, quiet, 1},
        {"past the last of five levels", "dungeon\\mine.txt", 50, 5, 6, norecord, 5},
        {"an order deeper than any party gets", "dungeon\\deep.txt", 50, 9, 12, norecord, 9},
    };
    write("dungeon/deep.txt", {"12"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port.calls.clear();
        gold = 1000;
        dungeondepth[1][4] = c.record;
        TParty& p = explorer(1, c.depth, c.level);
        p.advfile = c.file;
        p.advgold = 77;
        setdraws(c.draws);
        dungeonstep(p);
        EXPECT_FALSE(p.onadven);
        EXPECT_EQ(p.advlevel, c.reported + 1);
        std::vector<std::string> said = messages();
        if (c.level == 2 && !said.empty() && said.front() == beaten)
            said.erase(said.begin());
        EXPECT_EQ(said,
            (std::vector<std::string>{"파티 Party1이(가) 모험을 마치고 귀환했습니다.",
                "파티 Party1은 던전 탐험 동안에 77gp를 획득했습니다(탐험한 깊이: " + std::to_string(c.reported)
                    + ")."}));
        EXPECT_EQ(gold, 1077);
        EXPECT_EQ(adv(1).onadven, 0);
    }
}

// A repeat run: the party goes from level 1 to 2 where the record lies at
// 5. A file that declares ":repeatpay P" pays P % of a fresh draw of depth
// 2's gold (rounded down) and runs no scenario; one that declares nothing
// pays nothing, as before. A new depth pays its whole draw either way.
TEST_F(Dungeon, ARepeatRunFindsTheDeclaredShareOfADepthsGold)
{
    auto withpay = [](const std::vector<std::string>& pay) {
        std::vector<std::string> lines{"5"};
        lines = lines + pay;
        return lines
            + std::vector<std::string>{"[START]", "1", "60", "monster\\weak.txt", "dungeon\\level1.scn", "[START]", "2",
                "100", "monster\\weak.txt", "dungeon\\level2.scn"};
    };
    struct Case {
        const char* what;
        std::vector<std::string> header;
        int record;
        int drawn; // randomreward(2), 1..300
        int found;
        int scenarioruns;
    };
    const Case cases[] = {
        {"no declaration: a repeat run finds nothing", {}, 5, 200, 0, 0},
        {"30 %: a third of the draw, rounded down", {":repeatpay", "30"}, 5, 199, 59, 0},
        {"100 %: the whole draw", {":repeatpay", "100"}, 5, 300, 300, 0},
        {"0 % is the same as none", {":repeatpay", "0"}, 5, 300, 0, 0},
        {"after a note line", {"note", ":repeatpay", "50"}, 5, 120, 60, 0},
        {"a new depth pays the whole draw and runs its scenario", {":repeatpay", "30"}, 1, 123, 123, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("dungeon/mine.txt", withpay(c.header));
        vars[1] = 0;
        dungeondepth[1][4] = c.record;
        TParty& p = explorer(1, 5);
        // Level 1 lies above the record: r 100 keeps its group away; g 56 goes down.
        if (c.record > 1)
            setdraws({{100, 99}, {1, 0}, {100, 55}, {300, c.drawn - 1}});
        else
            setdraws({{100, 0}, {1, 0}, {100, 55}, {300, c.drawn - 1}});
        dungeonstep(p);
        EXPECT_EQ(p.advlevel, 2);
        EXPECT_EQ(p.advgold, c.found);
        EXPECT_EQ(vars[1], c.scenarioruns);
        EXPECT_EQ(dungeondepth[1][4], std::max(c.record, 2));
    }
}

// The repeat pay comes home with the party in the return's pay message.
TEST_F(Dungeon, ARepeatRunsPayIsPaidAndToldOnTheWayHome)
{
    write("dungeon/mine.txt",
        {"5", ":repeatpay", "50", "[START]", "1", "60", "monster\\weak.txt", "dungeon\\level1.scn"});
    dungeondepth[1][4] = 5;
    TParty& p = explorer(1, 1);
    setdraws({{100, 99}, {1, 0}, {100, 55}, {300, 199}});
    dungeonstep(p);
    EXPECT_FALSE(p.onadven);
    EXPECT_EQ(gold, 1100);
    EXPECT_EQ(messages(),
        (std::vector<std::string>{"파티 Party1이(가) 모험을 마치고 귀환했습니다.",
            "파티 Party1은 던전 탐험 동안에 100gp를 획득했습니다(탐험한 깊이: 1)."}));
}

TEST_F(Dungeon, ARepeatPayOutsideItsRangeIsAnInputErrorAtItsLine)
{
    for (const char* pay : {"101", "-1"}) {
        SCOPED_TRACE(pay);
        write("dungeon/mine.txt", {"5", ":repeatpay", pay, "[START]", "1", "60", "monster\\weak.txt", ""});
        try {
            readrepeatpay("dungeon\\mine.txt");
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_NE(
                std::string(e.what()).find("Repeat pay " + std::string(pay) + " is outside 0..100"), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find("mine.txt, line 3"), std::string::npos) << e.what();
        }
    }
    // A ":repeatpay" line in a record's place is not read as one.
    write("dungeon/mine.txt",
        {"5", "[START]", "1", "60", "monster\\weak.txt", ":repeatpay", "[START]", "2", "60", "monster\\weak.txt", ""});
    EXPECT_EQ(readrepeatpay("dungeon\\mine.txt"), 0);
}

TEST_F(Dungeon, EveryRecordOfALevelIsTriedAndOneLostFightHoldsTheParty)
{
    dungeondepth[1][4] = 5;
    TParty& p = explorer(1, 5, 3);
    // Two records: r 1 for each (p 100 meets), the dice of two bouts, and g.
    setdraws({{100, 0}, {1, 0}, {100, -1}, {100, -1}, {100, -1}, {100, -1}, {100, 0}, {1, 0}, {100, -1}, {100, -1},
        {100, -1}, {100, -1}, {100, 99}});
    dungeonstep(p);
    EXPECT_EQ(messages(), std::vector<std::string>{beaten});
    EXPECT_EQ(p.advlevel, 3);
    EXPECT_TRUE(p.onadven);
}

TEST_F(Dungeon, AWipedOutPartyEndsTheStep)
{
    write("monster/weak.txt", {"1", "Dragon", "100000", "0", "7"});
    dungeondepth[1][4] = 5;
    TParty& p = explorer(1, 5, 2);
    setdraws({{100, 0}, {1, 0}, {100, -1}, {100, -1}, {1, 0}});
    dungeonstep(p);
    EXPECT_FALSE(p.inuse);
    EXPECT_EQ(
        messages(), (std::vector<std::string>{"m1이(가) 모험 도중 사망했습니다.", "파티 Party1이(가) 전멸했습니다."}));
    EXPECT_EQ(gold, 1000);
}

// A record with an empty monster or scenario line, or a last record cut short
// by the end of the file, meets nobody there and goes on as usual.
TEST_F(Dungeon, ARecordWithoutAMonsterFileMeetsTheEmptyGroup)
{
    struct Case {
        const char* what;
        std::vector<std::string> file;
    };
    const Case cases[] = {
        {"empty monster and scenario lines", {"3", "[START]", "1", "100", "", "", "[START]", "2", "100", "", ""}},
        {"a monster line of '.'", {"3", "[START]", "1", "100", ".", ".", "[START]", "2", "100", "", ""}},
        {"cut short after the encounter", {"3", "[START]", "1", "100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("dungeon/bare.txt", c.file);
        port.calls.clear();
        dungeondepth[1][4] = 0;
        TParty& p = explorer(1, 5);
        p.advfile = "dungeon\\bare.txt";
        // r (forced to 100 on new ground), the four dice of the bout against
        // a group of no attack and no defence (any dice win it), then g.
        setdraws({{100, 0}, {100, -1}, {100, -1}, {100, -1}, {100, -1}, {100, 99}});
        ASSERT_NO_THROW(dungeonstep(p));
        EXPECT_EQ(p.advlevel, 2);
        EXPECT_EQ(dungeondepth[1][4], 2);
        EXPECT_TRUE(p.onadven);
    }
}

// A dungeon may have as many levels as maxlevels, not one more.
TEST_F(Dungeon, TheLevelCountStopsAtTheLargestAllowed)
{
    for (int levels : {maxlevels, maxlevels + 1}) {
        SCOPED_TRACE(levels);
        write("dungeon/huge.txt", {std::to_string(levels), "[START]", "1", "100", "monster\\weak.txt", ""});
        dungeondepth[1][4] = 0;
        TParty& p = explorer(1, 5);
        p.advfile = "dungeon\\huge.txt";
        // r, the group, the bout against the rats, g: no advance.
        setdraws({{100, 0}, {1, 0}, {100, -1}, {100, -1}, {100, -1}, {100, -1}, {100, 0}});
        if (levels == maxlevels) {
            port.calls.clear();
            EXPECT_NO_THROW(dungeonstep(p));
            EXPECT_EQ(messages(), std::vector<std::string>{beaten}); // its level 1 was played
            continue;
        }
        try {
            dungeonstep(p);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find("Level count 101 is more than 100"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("huge.txt, line 1"), std::string::npos) << e.what();
        }
    }
}

TEST_F(Dungeon, BadFilesAndRecordsAreInputErrors)
{
    for (auto [city, k] : {std::pair{0, 4}, {101, 4}, {1, 0}, {1, 101}}) {
        TParty& q = explorer(1, 5);
        q.dgcity = city;
        q.dgnum = k;
        EXPECT_THROW(dungeonstep(q), EInOutError) << city << " " << k;
    }
    TParty& q = explorer(1, 5);
    q.advfile = "dungeon\\missing.txt";
    EXPECT_THROW(dungeonstep(q), EInOutError);
}

} // namespace
