/*
 * Runs the simulator's autoplay in-process and judges it by the lines it prints. Each run works in
 * a temporary data folder, and its exit code and text end up in an AutoRun, whose methods filter
 * the lines by kind or read a number from the summary. The world is global state, so it is cleared
 * after every run, and the tests look only at captured text. The last test leaves the simulator
 * out and drives the dialog port that supplies the random answers.
 */
#include "sim/autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Only standard output is split into lines; out also has the error stream, for the failure
// messages.
struct AutoRun {
    int code = 0;
    std::string out;
    std::vector<std::string> lines;

    // Every line but the memory readings, which differ from run to run.
    std::vector<std::string> events() const
    {
        std::vector<std::string> kept;
        for (const auto& line : lines)
            if (line.find(" MEMORY ") == std::string::npos)
                kept.push_back(line);
        return kept;
    }
    // Finds lines of the form "200-4-1-1 DO end" by their second word. The blank after the kind is
    // part of the match, so a line that ends with its kind, such as "200-4-1-3 GAMEOVER", is not
    // found.
    std::vector<std::string> withkind(const std::string& kind) const
    {
        std::vector<std::string> found;
        for (const auto& line : lines) {
            auto space = line.find(' ');
            if (space != std::string::npos && line.compare(space + 1, kind.size() + 1, kind + " ") == 0)
                found.push_back(line);
        }
        return found;
    }
    // The numbers of the AUTOPLAY summary line.
    int summary(const std::string& key) const
    {
        std::smatch m;
        // The result is -1 when the line or the key is missing. The pattern takes digits only, so
        // -1 cannot be a real reading and fails checks such as "at least 240" or "equal to 0".
        for (const auto& line : withkind("AUTOPLAY"))
            if (std::regex_search(line, m, std::regex(key + "=([0-9]+)")))
                return std::stoi(m[1]);
        return -1;
    }
};

// Autoplay on a data folder of its own: the run saves games into it.
AutoRun autoplayin(const fs::path& data, const std::string& seed, int turns)
{
    std::ostringstream out, err;
    AutoRun run;
    run.code
        = runsim({"--random", "--autoplay", "--turns", std::to_string(turns), "--seed", seed, "--data", data.string()},
            out, err);
    run.out = out.str() + err.str();
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        run.lines.push_back(line);
    // The next run in this process must not start from what this one left in the globals.
    clearworld();
    return run;
}

AutoRun autoplayshipped(const std::string& seed, int turns)
{
    // The copy keeps saved games out of the staged folder. The temporary folder has to outlive the
    // run; the returned AutoRun holds only text and a number.
    TempRoot root;
    fs::copy(stageddata, root.path() / "data", fs::copy_options::recursive);
    return autoplayin(root.path() / "data", seed, turns);
}

TEST(Autoplay, PlaysAYearOfTheShippedWorldTheSameWayForASeed)
{
    AutoRun first = autoplayshipped("7", 240);
    EXPECT_EQ(first.code, 0) << first.out;
    EXPECT_TRUE(first.withkind("ERROR").empty()) << first.out;
    EXPECT_TRUE(first.withkind("REFUSED").empty()) << first.out;
    // At least, not exactly: one "end" press can run several turns while the main character is
    // travelling.
    EXPECT_GE(first.summary("turns"), 240) << first.out;
    EXPECT_EQ(first.summary("refused"), 0) << first.out;
    EXPECT_FALSE(first.withkind("MEMORY").empty()) << first.out;

    // The player does more than end turns: it forms parties, sends them
    // out and goes into town.
    std::set<std::string> pressed;
    // The action is the third word: "200-4-1-1 DO party Wolves 999" adds "party".
    for (const auto& line : first.withkind("DO")) {
        std::istringstream words(line);
        std::string date, kind, action;
        words >> date >> kind >> action;
        pressed.insert(action);
    }
    for (const char* action : {"end", "party", "move", "quest", "search", "talk", "visit", "trade", "save"})
        EXPECT_TRUE(pressed.count(action)) << action << "\n" << first.out;

    AutoRun again = autoplayshipped("7", 240);
    EXPECT_EQ(again.events(), first.events());
    AutoRun other = autoplayshipped("8", 240);
    EXPECT_NE(other.events(), first.events());
}

// A quest that takes a member's life is open at every turn: parties keep
// taking it until the main character dies, and a new game goes on.
TEST(Autoplay, StartsANewGameAfterTheMainCharacterDies)
{
    TempRoot root;
    SmallWorld world{root};
    world.write("quests/questlist.txt", {"1", "Doom", "quests\\doom.scn"});
    world.write("quests/doom.scn", {"[START]", "-optend-", ":killone", "[END]"});
    world.write("common/death.txt", {"&start", "The end", "&end"});
    world.write("scenario/scenario1.scn", {"[START]", "-optend-", ":onquest", "1", "10", "[END]"});
    // A [START] block gives the road's name, turns, fare per member, a description and the
    // destination: King's road takes 3 turns and 10 GP each to city 2.
    world.write("move/alder.txt",
        {"From Alder", "2", "3", "[END]", "0", "[START]", "King's road", "3", "10", "paved", "2", "0", "[START]",
            "Border road", "2", "1", "rough", "3", "0"});
    world.write(
        "move/birch.txt", {"From Birch", "1", "[END]", "0", "[START]", "King's road", "3", "10", "paved", "1", "0"});
    world.write("move/cedar.txt", {"From Cedar", "[END]", "0"});
    // The town the autoplayer walks into.
    for (const char* place : {"go/inn.evn", "go/tower.evn", "pubevent200.evn"})
        world.write(place, {"[START]", "-optend-", ":dlg", "Warm ale", "[END]"});
    world.write("gossip/gossip.txt", {"1", ":start", "Wolves in the hills"});

    AutoRun run = autoplayin(root.path() / "data", "3", 600);
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_TRUE(run.withkind("ERROR").empty()) << run.out;
    std::vector<std::string> ended;
    for (const auto& line : run.lines)
        if (line.find(" GAMEOVER") != std::string::npos)
            ended.push_back(line);
    ASSERT_FALSE(ended.empty()) << run.out;
    // The first game has no GAMEOVER before it, so two deaths make three games.
    EXPECT_EQ(run.summary("games"), static_cast<int>(ended.size()) + 1) << run.out;
    EXPECT_GE(run.summary("turns"), 600) << run.out;
    // The new game starts at the first turn again and is played.
    auto after = std::find(run.lines.begin(), run.lines.end(), ended[0]);
    ASSERT_NE(after, run.lines.end());
    // The search starts at the first GAMEOVER because the first game may have printed the same
    // line.
    EXPECT_NE(std::find(after, run.lines.end(), "200-4-1-1 DO end"), run.lines.end()) << run.out;
}

TEST(AutoDialogs, QueuedAnswersFirstThenRandomOnes)
{
    std::ostringstream out;
    AutoDialogs port(out, 11);
    const std::vector<std::string> lines{"a", "b", "c"};
    port.picks.push_back(2);
    EXPECT_EQ(port.pick(lines), 2);
    port.inputs.push_back("typed");
    EXPECT_EQ(port.input("caption", "prompt", "default"), "typed");
    EXPECT_EQ(port.input("caption", "prompt", "default"), "default");

    std::set<int> picked;
    std::set<bool> answered;
    // Answers are collected in sets, so only their range counts, not their order or frequency.
    for (int i = 0; i < 200; ++i) {
        picked.insert(port.pick(lines));
        answered.insert(port.confirm("?"));
    }
    EXPECT_EQ(picked, (std::set<int>{-1, 0, 1, 2})); // every line and Cancel
    EXPECT_EQ(answered, (std::set<bool>{false, true}));
    // With no lines to choose from, Cancel is the only answer left.
    EXPECT_EQ(port.pick({}), -1);
}

} // namespace
