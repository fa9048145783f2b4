// The story logic of the staged shipped scenario files: when a story quest is
// posted again, where the chancellor's branch licence takes effect, that the
// truce ends the wars, and that the scenes that name their month wait for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "parties/partyunit.h"
#include "platform/datapath.h"
#include "platform/scripted_dialogs.h"
#include "script/eventrunner.h"
#include "script/expeditionscripts.h"
#include "script/scenariorunner.h"
#include "shippedfixture.h"
#include "world/loaders.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

// The board countdown of the chapter's story quest.
constexpr int boardvar = 13;

class ShippedStory : public ShippedDataTest {
protected:
    void freshworld(const std::vector<int>& on)
    {
        initworld();
        loadcitylist();
        loadquests();
        loadwars();
        curcity = 1;
        for (int k : on)
            switches[k] = true;
    }

    ScriptedDialogs port{false};
    DialogScope scope{port};
};

struct StoryQuest {
    const char* file;
    std::vector<int> on; // switches that put the chapter past its opening scenes
    int quest;
    int stagevar;
    const char* questfile;
    int donebefore = 0; // the done variable of the chapter's earlier story quest
};

const StoryQuest storyquests[] = {
    {"scenario\\scenario1.scn", {1, 3, 4, 7, 8}, 5, 224, "quests\\quest5.scn"},
    {"scenario\\chapter2.scn", {20, 21}, 6, 225, "quests\\quest6.scn"},
    {"scenario\\chapter3.scn", {40, 41}, 7, 226, "quests\\quest7.scn"},
    {"scenario\\chapter4.scn", {60, 61, 62}, 8, 227, "quests\\quest8.scn"},
    {"scenario\\chapter4.scn", {60, 61, 62, 63, 64, 66, 67, 68}, 9, 229, "quests\\quest9.scn", 203},
};

TEST_F(ShippedStory, AStoryQuestIsPostedAgainOnlyWhenItsBoardTimeIsUpAndNoPartyIsOnIt)
{
    for (const auto& q : storyquests) {
        SCOPED_TRACE(q.questfile);
        auto world = [&] {
            freshworld(q.on);
            if (q.donebefore)
                vars[q.donebefore] = 1;
        };

        // Still on the board: posting again would cut its timer.
        world();
        vars[boardvar] = 5;
        runscenario(q.file);
        EXPECT_FALSE(questbool[q.quest]);

        // Board time up, nobody on the quest: posted again.
        world();
        vars[boardvar] = 1;
        runscenario(q.file);
        EXPECT_TRUE(questbool[q.quest]);
        EXPECT_EQ(questtimer[q.quest], vars[boardvar]);

        // Board time up while a party is on it: a second party must not be
        // able to take it; the board looks again within a week.
        world();
        vars[boardvar] = 1;
        vars[q.stagevar] = 3;
        runscenario(q.file);
        EXPECT_FALSE(questbool[q.quest]);
        EXPECT_GT(vars[boardvar], 0);
        EXPECT_LE(vars[boardvar], 5);
    }
}

// A party that takes a story quest cuts its board time to ten turns (two
// weeks), so that the quest is back on the board soon after the party falls
// (the quest file sets its stage back to 0 before each fight).
TEST_F(ShippedStory, ALostStoryQuestIsBackOnTheBoardWithinTwoWeeks)
{
    for (const auto& q : storyquests) {
        SCOPED_TRACE(q.questfile);
        freshworld(q.on);
        if (q.donebefore)
            vars[q.donebefore] = 1;
        vars[boardvar] = 120;
        runscenario(q.questfile); // the first turn on the quest
        EXPECT_EQ(vars[boardvar], 10);
        EXPECT_EQ(vars[q.stagevar], 1);

        // The party is wiped out: the stage is 0 again. Ten turn ends later the
        // board time is up and the quest is posted again.
        vars[q.stagevar] = 0;
        for (int t = 0; t < 10 && !questbool[q.quest]; ++t)
            runscenario(q.file);
        EXPECT_TRUE(questbool[q.quest]);
    }
}

// Before the charter nobody joins, so the pub says what the guild waits
// for and how to get there, once; the keeper's own first greeting still
// comes at the next visit.
TEST_F(ShippedStory, ThePubBeforeTheCharterSaysToEndTheTurn)
{
    for (const char* pub : {"pubevent0.evn", "pubevent1.evn", "pubevent200.evn"}) {
        SCOPED_TRACE(pub);
        freshworld({});
        curcity = std::string(pub) == "pubevent1.evn" ? 2 : 1; // the start city
        port.calls.clear();
        runevent(pub);
        ASSERT_EQ(port.of("talk").size(), 1u);
        EXPECT_NE(port.of("talk")[0].lines[1].find("인가장"), std::string::npos);
        ASSERT_EQ(port.of("message").size(), 1u);
        EXPECT_EQ(port.of("message")[0].text.rfind("명령 창의 '완료'로 턴을 넘기면 왕실 인가장이 도착합니다.", 0), 0u);

        // The next visit is the keeper's own first greeting, without the notice.
        port.calls.clear();
        runevent(pub);
        EXPECT_TRUE(port.of("message").empty());
        ASSERT_EQ(port.of("talk").size(), 1u);
        EXPECT_EQ(port.of("talk")[0].lines[0], "어서 오시오, 새 길드 양반들!");
    }
}

// Every city's pub has a keeper of its own, who greets the guild once, in
// his own words and under his own name; the first greeting the guild hears,
// wherever that is, adds the rule of who joins; a keeper met before does
// not greet again.
TEST_F(ShippedStory, EachCitysPubKeeperGreetsOnceUnderHisOwnName)
{
    const std::string rule = "세 가지 명성을 합친 값이";
    for (const char* pub : {"pubevent0.evn", "pubevent1.evn", "pubevent200.evn"}) {
        for (int start : {1, 7}) {
            SCOPED_TRACE(std::string(pub) + " from city " + std::to_string(start));
            freshworld({1, 160}); // the charter has come
            std::set<std::string> keepers;
            int rules = 0;
            for (int k = 0; k < citycount; ++k) {
                int c = (start - 1 + k) % citycount + 1;
                curcity = c;
                port.calls.clear();
                runevent(pub);
                ASSERT_EQ(port.of("talk").size(), 1u) << "city " << c;
                const DialogCall greeting = port.of("talk")[0];
                EXPECT_TRUE(keepers.insert(greeting.text).second) << greeting.text << " keeps two pubs";
                std::string said;
                for (const std::string& line : greeting.lines)
                    said += line + "\n";
                EXPECT_NE(said.find(citynames[c]), std::string::npos) << said; // names the city
                EXPECT_NE(said.find(greeting.text), std::string::npos) << said; // and himself
                EXPECT_LE(greeting.lines.size(), 7u); // what the dialogue shows at once
                bool hasrule = said.find(rule) != std::string::npos;
                EXPECT_EQ(hasrule, k == 0) << "city " << c;
                rules += hasrule;

                // The next visit to the same pub brings no greeting.
                port.calls.clear();
                runevent(pub);
                for (const auto& talk : port.of("talk"))
                    EXPECT_NE(talk.text, greeting.text) << "city " << c;
            }
            EXPECT_EQ(rules, 1);
        }
    }
}

// The king's praise names one war; every other war the guild won is added
// after it, each once.
TEST_F(ShippedStory, ThePraiseAfterTheTruceNamesEveryWarTheGuildWon)
{
    const std::string kertus = "국왕은 케르투스 평원 회전의 승리도";
    const std::string barkan = "바르칸 해안에서 불타 가라앉은 제국 함대 이야기도";
    struct Case {
        std::vector<int> won;
        bool saykertus, saybarkan;
    };
    const Case cases[] = {
        {{}, false, false},
        {{571}, false, false},
        {{572}, false, false},
        {{571, 572}, true, false},
        {{571, 573}, false, true},
        {{572, 573}, false, true},
        {{571, 572, 573}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.won));
        std::vector<int> on = {60, 61, 62, 80, 84};
        on.insert(on.end(), c.won.begin(), c.won.end());
        freshworld(on);
        vars[14] = 4; // the turn end counts it to a week after the truce
        port.calls.clear();
        runscenario("scenario\\chapter4.scn");
        int kertuslines = 0, barkanlines = 0;
        for (const auto& m : port.of("message")) {
            kertuslines += m.text.rfind(kertus, 0) == 0;
            barkanlines += m.text.rfind(barkan, 0) == 0;
        }
        EXPECT_EQ(kertuslines, c.saykertus ? 1 : 0);
        EXPECT_EQ(barkanlines, c.saybarkan ? 1 : 0);
        EXPECT_GE(port.of("talk").size(), 1u) << "the king speaks";
    }
}

TEST_F(ShippedStory, TheBranchLicenceOpensABranchOnlyInMorkan)
{
    const char* const files[]
        = {"scenario\\chapter2.scn", "scenario\\chapter3.scn", "scenario\\chapter4.scn", "scenario\\epilogue.scn"};
    const int morkan = 4;
    for (const char* file : files) {
        SCOPED_TRACE(file);
        freshworld({20, 21, 40, 41, 60, 61, 26});
        curcity = 1;
        runscenario(file);
        EXPECT_FALSE(branches[1]);
        EXPECT_FALSE(switches[192]) << "the licence was used up away from Morkan";

        curcity = morkan;
        runscenario(file);
        EXPECT_TRUE(branches[morkan]);
        EXPECT_TRUE(switches[192]);
    }
}

TEST_F(ShippedStory, NoWarIsOpenAtTheStartAndTheTruceSendsWarPartiesHome)
{
    freshworld({});
    for (int k = 1; k <= maxwars; ++k)
        EXPECT_FALSE(warbool[k]) << "war " << k << " is open before the story opens it";

    // The last quest done (var 204) brings the truce, which closes every war.
    freshworld({60, 61, 62, 63, 64, 66, 67, 68});
    vars[203] = 1;
    month = 12;
    week = 3;
    for (int k = 1; k <= 3; ++k)
        warbool[k] = true;
    runscenario("scenario\\chapter4.scn");
    EXPECT_FALSE(switches[80]) << "the truce came before the last quest was done";
    vars[204] = 1;
    runscenario("scenario\\chapter4.scn");
    ASSERT_TRUE(switches[80]);
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(warbool[k]) << "war " << k << " is still offered after the truce";
    warbool[2] = true; // a party still in the war is sent home by its file

    TParty& p = party(1);
    p.inuse = true;
    p.city = 1;
    p.name = "war";
    for (int n = 1; n <= 4; ++n) {
        TAdven& a = adv(n);
        a.name = "member" + std::to_string(n);
        a.job = 1;
        a.stats = {14, 14, 14, 14, 14, 14};
        a.city = 1;
        a.inguild = 1;
        p.addmember(n);
    }
    p.leader = 1;
    p.advtype = 2;
    p.setonadven(true);
    runwarfile(p, warlist[2].file);
    EXPECT_FALSE(warbool[2]);
    EXPECT_FALSE(p.onadven);
}

} // namespace

// The last quest is posted in December ("가장 긴 밤"), or at once when the
// envoy falls after the year has turned; never in another month of the first
// year. The anniversary waits for April of the second year, or, when the
// story ends after that April, is held late at once. Variable 300 holds the
// month, as the trade files keep it.
TEST_F(ShippedStory, ScenesThatNameTheirMonthWaitForIt)
{
    struct Case {
        const char* name;
        const char* file;
        std::vector<int> on;
        int year, month, week;
        int shows; // the switch the scene turns on
        bool expected;
    };
    const Case cases[] = {
        {"last quest in October", "scenario\\chapter4.scn", {60, 61, 62, 63, 66}, 200, 10, 2, 68, false},
        {"last quest in December", "scenario\\chapter4.scn", {60, 61, 62, 63, 66}, 200, 12, 1, 68, true},
        {"last quest in March of the next year", "scenario\\chapter4.scn", {60, 61, 62, 63, 66}, 201, 3, 2, 68, true},
        {"anniversary in January", "scenario\\epilogue.scn", {80, 99}, 201, 1, 1, 82, false},
        {"anniversary in April", "scenario\\epilogue.scn", {80, 99}, 201, 4, 1, 82, true},
        {"anniversary held late in July", "scenario\\epilogue.scn", {80, 99}, 201, 7, 2, 82, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshworld(c.on);
        vars[203] = 1;
        vars[boardvar] = 50;
        year = c.year;
        month = c.month;
        week = c.week;
        turn = 1;
        vars[300] = c.month;
        runscenario(c.file);
        EXPECT_EQ(switches[c.shows], c.expected);
        if (c.shows == 68)
            EXPECT_EQ(questbool[9], c.expected);
    }
}
