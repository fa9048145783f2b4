#include "sim/storyplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/simulator.h"
#include "sim/smallworld.h"
#include "testutil.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

const fs::path stageddata = BRIM_STAGED_DATA;
// The title of the epilogue's first window, "길드 창립 1주년", as the sim prints it (UTF-8).
const std::string anniversary = "\xEA\xB8\xB8\xEB\x93\x9C \xEC\xB0\xBD\xEB\xA6\xBD 1"
                                "\xEC\xA3\xBC\xEB\x85\x84";

struct StoryRun {
    int code = 0;
    std::string out;
    std::set<int> switcheson;
    bool has(const std::string& text) const { return out.find(text) != std::string::npos; }
};

// The story player on a fresh copy of the shipped data.
StoryRun storyrun(const std::string& who, const std::string& style, const std::string& seed, int turns = 480)
{
    TempRoot root;
    fs::copy(stageddata, root.path() / "data", fs::copy_options::recursive);
    std::vector<std::string> args{
        "--story", style, "--turns", std::to_string(turns), "--seed", seed, "--data", (root.path() / "data").string()};
    if (who == "random")
        args.insert(args.begin(), "--random");
    else
        args.insert(args.begin(), {"--chr", who});
    std::ostringstream out, err;
    StoryRun run;
    run.code = runsim(args, out, err);
    run.out = out.str() + err.str();
    std::smatch m;
    std::string text = out.str();
    if (std::regex_search(text, m, std::regex("STATE switches([ 0-9]*)"))) {
        std::istringstream words(m[1].str());
        for (int k; words >> k;)
            run.switcheson.insert(k);
    }
    clearworld();
    return run;
}

// Whatever the seed, the player follows the story to its epilogue, presses
// nothing the windows refuse, and meets the last chapter's choice the way
// its style says: the envoy first (his siege plan goes to the fort, switch
// 65) or the border fort first (won, 571, and the envoy's plan never
// found); the war style wins the other wars too, the homebody none, and
// the late player's slowness lets the envoy's threat come true (72).
TEST(Storyplay, FollowsTheShippedStoryToItsEpilogueInTheOrderOfItsStyle)
{
    struct Case {
        const char* who;
        const char* style;
        const char* seed;
        bool envoyfirst;
        bool fortwon;
        bool otherwars;
        bool villagesburned;
    };
    const Case cases[] = {
        {"0", "envoy", "3", true, true, false, false},
        {"1", "fort", "10000022", false, true, false, false},
        {"0", "wars", "20000041", false, true, true, false},
        {"1", "homebody", "4", true, false, false, false},
        {"random", "late", "30000060", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " " + c.style + " " + c.seed);
        StoryRun run = storyrun(c.who, c.style, c.seed);
        EXPECT_EQ(run.code, 0) << run.out;
        EXPECT_FALSE(run.has(" REFUSED ")) << run.out;
        EXPECT_FALSE(run.has(" GAMEOVER")) << run.out;
        EXPECT_TRUE(run.has(" epilogue=yes ")) << run.out;
        // The epilogue's first window and the truce before it.
        EXPECT_TRUE(run.has(" ANNOUNCE " + anniversary)) << run.out;
        EXPECT_TRUE(run.switcheson.count(80));
        EXPECT_EQ(run.switcheson.count(65) == 1, c.envoyfirst);
        EXPECT_EQ(run.switcheson.count(571) == 1, c.fortwon);
        EXPECT_EQ(run.switcheson.count(572) + run.switcheson.count(573) > 0, c.otherwars);
        EXPECT_EQ(run.switcheson.count(72) == 1, c.villagesburned);
    }
}

// A run given fewer turns than the story needs stops after them, the
// epilogue not begun; the summary says how far it got.
TEST(Storyplay, StopsAtItsTurnsBeforeTheEpilogue)
{
    StoryRun run = storyrun("0", "envoy", "3", 60);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(run.has(" STORYPLAY turns=60 epilogue=no ")) << run.out;
    EXPECT_FALSE(run.has(" ANNOUNCE " + anniversary)) << run.out;
    EXPECT_FALSE(run.switcheson.count(80));
}

// A story job whose first party is wiped out is posted again (here by the
// story file, as the shipped chapters re-post theirs), and the player sends
// the next strongest six on it; the second party comes home with the pay.
TEST(Storyplay, SendsTheNextPartyWhenAStoryPartyIsWipedOut)
{
    TempRoot root;
    SmallWorld world(root);
    std::vector<std::string> list{"5"};
    for (int k = 1; k <= 5; ++k)
        list.insert(list.end(), {"Job " + std::to_string(k), "quests\\trap.scn"});
    world.write("quests/questlist.txt", list);
    // The first party meets a group nobody survives, the next comes through.
    world.write("quests/trap.scn",
        {"[START]", ":switch", "&off", "901", "-optend-", ":switch", "&on", "901", ":fight", "Doom", "100000", "0", "1",
            "[END]", "[START]", ":switch", "&on", "901", "-optend-", ":gp", "77", ":stopquest", "[END]"});
    std::vector<std::string> story{
        "[START]", ":switch", "&off", "900", "-optend-", ":switch", "&on", "900", ":openguild"};
    for (int k = 0; k < 12; ++k)
        story.push_back(":addrandom");
    story.insert(story.end(),
        {":onquest", "5", "100", "[END]", "[START]", ":switch", "&on", "901", ":switch", "&off", "902", "-optend-",
            ":switch", "&on", "902", ":onquest", "5", "100", "[END]"});
    world.write("scenario/scenario1.scn", story);

    std::ostringstream out, err;
    int code = runsim(
        {"--chr", "0", "--story", "envoy", "--turns", "20", "--seed", "1", "--data", (root.path() / "data").string()},
        out, err);
    clearworld();
    std::string text = out.str();
    EXPECT_EQ(code, 0) << text << err.str();
    EXPECT_EQ(text.find(" REFUSED "), std::string::npos) << text;
    std::vector<std::string> sent;
    std::regex quest(" DO quest (S[0-9]+) 5\n");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), quest); it != std::sregex_iterator(); ++it)
        sent.push_back((*it)[1]);
    ASSERT_EQ(sent.size(), 2u) << text;
    EXPECT_NE(sent[0], sent[1]);
    // The six who went first are gone; the second party is six others.
    std::smatch first, second;
    ASSERT_TRUE(std::regex_search(text, first, std::regex(" DO party " + sent[0] + "((?: [0-9]+){6})\n"))) << text;
    ASSERT_TRUE(std::regex_search(text, second, std::regex(" DO party " + sent[1] + "((?: [0-9]+){6})\n"))) << text;
    std::set<std::string> firstsix, secondsix;
    std::istringstream a(first[1].str()), b(second[1].str());
    for (std::string w; a >> w;)
        firstsix.insert(w);
    for (std::string w; b >> w;)
        secondsix.insert(w);
    for (const std::string& w : secondsix)
        EXPECT_FALSE(firstsix.count(w)) << w;
    EXPECT_NE(text.find(sent[0] + "\xEC\x9D\xB4(\xEA\xB0\x80) \xEC\xA0\x84\xEB\xA9\xB8"), std::string::npos)
        << text; // "이(가) 전멸"
    EXPECT_NE(text.find("STORYPLAY turns=20 epilogue=no"), std::string::npos) << text;
    EXPECT_NE(text.find("STATE gold 2077\n"), std::string::npos) << text; // 2000 and the second party's 77
}

} // namespace
