// The description file under the data checker: a block for a target that no
// list holds, a target described twice, a reward its script does not pay and
// a damaged line are each reported at their line; a file that agrees passes.
// A quest the story swaps to another file is held to all its files.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "check/checkworld.h"
#include "check/datacheck.h"
#include "expeditions/describe.h"
#include "expeditions/expedition.h"
#include "world/world.h"

namespace {

// Alder holds quest 1, whose blocks pay 100 and 50 GP, war 1, which pays
// nothing, and the one-level pit (new depth 2: at most 300 GP) whose level
// script pays 40 GP.
const Files described = {{"quests/questlist.txt", {"1", "Escort", "quests\\escort.scn"}},
    {"quests/questbool.txt", {"[START]", "1", "0"}}, {"wars/warbool.txt", {"[START]", "1", "0"}},
    {"quests/escort.scn",
        {"[START]", "-optend-", ":gp", "100", ":stopquest", "[END]", "[START]", ":per", "30", "-optend-", ":gp", "20",
            ":gp", "30", "[END]"}},
    {"wars/warlist.txt", {"1", "Siege", "wars\\siege.txt"}},
    {"wars/siege.txt", {"[onjoin]", ":end", "[onend]", "-optend-", ":endthewar", "1", ":end"}},
    {"dungeonlist.txt",
        {"lists\\pits.txt", "lists\\pitopen.txt", "lists\\none.txt", "lists\\noneopen.txt", "lists\\none.txt",
            "lists\\noneopen.txt"}},
    {"lists/pits.txt", {"1", "Pit", "dungeon\\pit.dgn"}}, {"lists/pitopen.txt", {"[START]", "1", "0"}},
    {"dungeon/pit.dgn", {"1", "[START]", "1", "50", "monster\\rats.txt", "dungeon\\pit1.scn"}},
    {"dungeon/pit1.scn", {"[START]", "-optend-", ":gp", "40", "[END]"}},
    {"monster/rats.txt", {"1", "Rats", "10", "10", "1"}}};

// One block of the description file (at line 2 when it is the first).
Lines block(const std::string& keyword, const std::string& number, const std::string& reward,
    const std::string& danger = "낮음")
{
    return {keyword, number, "A line of description", reward, danger, "3~5", "4"};
}

Files describe(std::vector<Lines> blocks)
{
    Lines lines = {"Descriptions"};
    for (const Lines& b : blocks)
        lines.insert(lines.end(), b.begin(), b.end());
    return {{"describe.txt", lines}};
}

class DescribeCheck : public ::testing::Test {
protected:
    void TearDown() override { clearworld(); }
};

TEST_F(DescribeCheck, EachDisagreementIsReportedAtItsLine)
{
    struct Case {
        const char* what;
        Files files;
        int line; // in describe.txt; 0 for no problem at all
        std::string says;
    };
    const auto quest = [](const std::string& reward) { return block(":quest", "1", reward); };
    // The story swaps quest 1 (or quest 2) to a file that pays 200 GP.
    const auto swapper = [](const char* k) {
        return Files{{"scenario/scenario1.scn", {"[START]", "-optend-", ":changequest", k, "quests\\escortb.scn", "[END]"}},
            {"quests/escortb.scn", {"[START]", "-optend-", ":gp", "100", ":gp", "100", "[END]"}}};
    };
    const Files swapped = swapper("1"),
                swappedother = swapper("2")
        + Files{{"quests/questlist.txt", {"2", "Escort", "quests\\escort.scn", "Hunt", "quests\\escort.scn"}},
            {"quests/questbool.txt", {"[START]", "1", "2", "0"}}};
    const Case cases[] = {
        {"every target on its list, every reward paid",
            describe({quest("50~100"), block(":war", "1", "0"), block(":dungeon", "1 1", "0~340")}), 0, ""},
        {"a quest not on the list", describe({quest("100"), block(":quest", "2", "100")}), 9,
            "quest 2 is not on the quest list"},
        {"a quest the window never offers", describe({block(":quest", "101", "0")}), 2,
            "quest 101 is not on the quest list (1..100"},
        {"a spot the city does not have", describe({block(":search", "1 3", "0")}), 2,
            "search spot 1-3 is not on the city's search spot list"},
        {"a dungeon of a city beyond the map", describe({block(":dungeon", "9 1", "0")}), 2,
            "dungeon 9-1 is not on the city's dungeon list"},
        {"a war not on the list", describe({block(":war", "4", "0")}), 2, "war 4 is not on the war list"},
        {"a target described twice", describe({quest("100"), quest("50")}), 9,
            "quest 1 is described again (first at line 2)"},
        {"a reward above the script's largest pay", describe({quest("100~120")}), 5,
            "the reward 100~120 GP disagrees with quests/escort.scn: its blocks pay 50~100 GP"},
        {"a reward below the script's smallest pay", describe({quest("30")}), 5,
            "the reward 30 GP disagrees with quests/escort.scn"},
        {"a reward from a script that pays nothing", describe({block(":war", "1", "200")}), 5,
            "the reward 200 GP disagrees with wars/siege.txt, which pays no :gp"},
        {"a dungeon reward beyond its depths and level scripts", describe({block(":dungeon", "1 1", "0~500")}), 5,
            "pay at most 340 GP"},
        {"a damaged line", describe({block(":quest", "1", "100", "무서움")}), 6, "danger '무서움' is none of"},
        {"a reward only a swapped-in file of the quest pays", describe({quest("50~200")}) + swapped, 0, ""},
        {"a reward beyond every file the quest can run", describe({quest("50~250")}) + swapped, 5,
            "disagrees with quests/escort.scn and quests/escortb.scn: its blocks pay 50~200 GP"},
        {"a swap of another quest's file widens nothing", describe({quest("50~200")}) + swappedother, 5,
            "disagrees with quests/escort.scn: its blocks pay 50~100 GP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckWorld w;
        w.write(described + c.files);
        auto problems = w.check();
        if (c.line == 0) {
            EXPECT_TRUE(problems.empty()) << listing(problems);
            continue;
        }
        EXPECT_EQ(problems.size(), 1u) << listing(problems);
        if (problems.size() != 1)
            continue;
        EXPECT_EQ(problems[0].file, "describe.txt");
        EXPECT_EQ(problems[0].line, c.line);
        EXPECT_NE(problems[0].what.find(c.says), std::string::npos) << listing(problems);
    }
}

// A :gp line whose amount does not read is the script's own problem; the
// reward is compared with the lines that do read, and the check goes on.
TEST_F(DescribeCheck, ADamagedPayLineIsLeftOutOfTheComparison)
{
    CheckWorld w;
    w.write(described
        + Files{{"quests/escort.scn", {"[START]", "-optend-", ":gp", "many", ":gp", "100", "[END]"}}}
        + describe({block(":quest", "1", "100")}));
    std::vector<DataProblem> problems;
    ASSERT_NO_THROW(problems = w.check());
    ASSERT_EQ(problems.size(), 1u) << listing(problems);
    EXPECT_EQ(problems[0].file, "quests/escort.scn");
    EXPECT_NE(problems[0].what.find("many"), std::string::npos) << listing(problems);
}

TEST_F(DescribeCheck, TheShippedContentDescribesEveryTargetAndPasses)
{
    auto problems = checkdata(BRIM_STAGED_DATA);
    EXPECT_TRUE(problems.empty()) << listing(problems);
    // The checker leaves the world lists as the loaders filled them.
    std::set<std::tuple<int, int, int>> described;
    for (const TargetDescription& d : readdescriptions(std::string(BRIM_STAGED_DATA) + "/describe.txt"))
        described.insert({d.kind, d.city, d.k});
    int listed = 0;
    auto expect = [&](int kind, int city, int k, const namefile& entry) {
        if (entry.isempty())
            return;
        ++listed;
        EXPECT_TRUE(described.count({kind, city, k})) << entry.name;
    };
    for (int k = 1; k <= offeredquests; ++k)
        expect(questkind, 0, k, questlist[k]);
    for (int k = 1; k <= maxwars; ++k)
        expect(warkind, 0, k, warlist[k]);
    for (int city = 1; city <= citycount; ++city)
        for (int k = 1; k <= maxplaces; ++k) {
            expect(searchkind, city, k, searchlist[city][k]);
            expect(dungeonkind, city, k, dungeonlist[city][k]);
        }
    EXPECT_GT(listed, 0) << "the shipped lists were not read";
}

} // namespace
