// The story logic of the staged shipped scenario files: when a story quest is
// posted again, where the chancellor's branch licence takes effect, and that
// the truce ends the wars.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "parties/partyunit.h"
#include "platform/datapath.h"
#include "platform/scripted_dialogs.h"
#include "script/expeditionscripts.h"
#include "script/scenariorunner.h"
#include "world/loaders.h"
#include "world/world.h"
#include "shippedfixture.h"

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
};

const StoryQuest storyquests[] = {
    {"scenario\\scenario1.scn", {1, 3, 4, 7, 8}, 5, 224},
    {"scenario\\chapter2.scn", {20, 21}, 6, 225},
    {"scenario\\chapter3.scn", {40, 41}, 7, 226},
    {"scenario\\chapter4.scn", {60, 61, 62}, 8, 227},
};

TEST_F(ShippedStory, AStoryQuestIsPostedAgainOnlyWhenItsBoardTimeIsUpAndNoPartyIsOnIt)
{
    for (const auto& q : storyquests) {
        SCOPED_TRACE(q.file);

        // Still on the board: posting again would cut its timer.
        freshworld(q.on);
        vars[boardvar] = 5;
        runscenario(q.file);
        EXPECT_FALSE(questbool[q.quest]);

        // Board time up, nobody on the quest: posted again.
        freshworld(q.on);
        vars[boardvar] = 1;
        runscenario(q.file);
        EXPECT_TRUE(questbool[q.quest]);
        EXPECT_EQ(questtimer[q.quest], vars[boardvar]);

        // Board time up while a party is on it: a second party must not be
        // able to take it; the board looks again later.
        freshworld(q.on);
        vars[boardvar] = 1;
        vars[q.stagevar] = 3;
        runscenario(q.file);
        EXPECT_FALSE(questbool[q.quest]);
        EXPECT_GT(vars[boardvar], 0);
    }
}

TEST_F(ShippedStory, TheBranchLicenceOpensABranchOnlyInMorkan)
{
    const char* const files[] = {"scenario\\chapter2.scn", "scenario\\chapter3.scn", "scenario\\chapter4.scn",
                                 "scenario\\epilogue.scn"};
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

    // The longest night of chapter 4 brings the truce.
    freshworld({60, 61, 62, 63, 64, 66, 67});
    month = 12;
    week = 3;
    warbool[2] = true;
    runscenario("scenario\\chapter4.scn");
    ASSERT_TRUE(switches[80]);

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
