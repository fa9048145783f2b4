/*
 * Checks which script blocks report themselves through the onblockbegin hook, and with which line
 * number. The fixture records each file and line the hook passes on. A table then runs the
 * scenario, event, search, war and trade readers over small numbered files and compares the record
 * with the expected marker lines. A second test feeds raw bytes to runscenario and readtomarker,
 * so that line counting is checked apart from the usual way of writing test files. The hook is
 * global, so it is set and cleared around each test, and the record must be emptied between table
 * cases.
 */
#include "script/coverage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/textfile.h"
#include "script/expeditionscripts.h"
#include "script/tradeloader.h"
#include "scriptfixture.h"

namespace {

using Reached = std::vector<std::pair<std::string, int>>;

// Shares one record between the hook and the test body. The hook holds a pointer to this fixture,
// so it must not stay set once the fixture is gone.
class BlockCoverage : public ScriptTest {
public:
    void SetUp() override
    {
        ScriptTest::SetUp();
        onblockbegin = [this](const std::string& file, int line) { reached.emplace_back(file, line); };
    }
    void TearDown() override
    {
        // Cleared before the base class tears down, so no block begun from here on can write into
        // a fixture that is about to be destroyed.
        onblockbegin = nullptr;
        ScriptTest::TearDown();
    }

    // Pairs of file name and marker line in the order the hook was called. The comparison is on
    // the whole vector, so order and duplicates count.
    Reached reached;
    // The party made for the current case. reset() starts a new world, so the pointer is taken
    // again after each reset.
    TParty* away = nullptr;
};

// One reader run. The hook reports the name with backslashes as the reader got it, while the file
// is written under forward slashes, so both spellings are kept.
struct CoverageCase {
    const char* what;
    const char* file;   // as the runner is given it
    const char* folder; // where the test writes it
    std::vector<std::string> lines;
    std::function<void(BlockCoverage&)> run;
    std::vector<int> opening; // the marker lines of the blocks that ran, in order
};

// Each runner tells the hook the line of the marker that opened every block
// whose commands began, and nothing of a block whose options failed. The
// line numbers are counted by hand from the top of each file.
TEST_F(BlockCoverage, EveryRunnerGivesTheLineOfTheOpeningMarker)
{
    // The numbers in the remarks are what the opening lists refer to. In the scenario case switch
    // 5 is off, so the block at 8 fails, and the [START] at 24 stands between &start and &end,
    // where it is text. That leaves 3 and 17. In the war case the block at 3 has no options part
    // and still counts.
    const CoverageCase cases[] = {
        {"scenario", "scenario\\c.scn", "scenario/c.scn",
            {
                "a chapter's remark", // 1
                "",                   // 2
                "[START]",            // 3
                "-optend-",           // 4
                ":dlg",               // 5
                "first",              // 6
                "[END]",              // 7
                "[START]",            // 8: fails
                ":switch",            // 9
                "&on",                // 10
                "5",                  // 11
                "-optend-",           // 12
                ":dlg",               // 13
                "never",              // 14
                "[END]",              // 15
                "between blocks",     // 16
                "[START]",            // 17
                ":per",               // 18
                "100",                // 19
                "-optend-",           // 20
                ":talk",              // 21
                "Margo",              // 22
                "&start",             // 23
                "[START]",            // 24: text, no block
                "&end",               // 25
                "[END]",              // 26
                "",                   // 27
            },
            [](BlockCoverage&) { runscenario("scenario\\c.scn"); }, {3, 17}},
        {"event, stopped by :exitfile after its block", "go\\inn.evn", "go/inn.evn",
            {
                "[START]",   // 1: fails
                ":chrnum",   // 2
                "7",         // 3
                "-optend-",  // 4
                "[END]",     // 5
                "[START]",   // 6
                "-optend-",  // 7
                ":exitfile", // 8
                ":dlg",      // 9
                "still",     // 10
                "[END]",     // 11
                "[START]",   // 12: not read
                "-optend-",  // 13
                "[END]",     // 14
            },
            [](BlockCoverage&) { runevent("go\\inn.evn"); }, {6}},
        {"search", "search\\alley.txt", "search/alley.txt",
            {
                "an alley",  // 1
                "[START]",   // 2: fails
                "a purse",   // 3
                "-startopt", // 4
                ":per",      // 5
                "0",         // 6
                "-optend-",  // 7
                ":gp",       // 8
                "5",         // 9
                "[END]",     // 10
                "[START]",   // 11
                "a key",     // 12
                "-startopt", // 13
                "-optend-",  // 14
                ":dlg",      // 15
                "found",     // 16
                "[END]",     // 17
            },
            [](BlockCoverage& t) { runsearchfile(*t.away, "search\\alley.txt"); }, {11}},
        {"war", "wars\\war1.txt", "wars/war1.txt",
            {
                "a war",    // 1
                "",         // 2
                "[onjoin]", // 3
                ":addvar",  // 4
                "1",        // 5
                "1",        // 6
                ":end",     // 7
                "[onend]",  // 8: fails
                ":per",     // 9
                "0",        // 10
                "-optend-", // 11
                ":end",     // 12
                "[onend]",  // 13
                "-optend-", // 14
                ":addvar",  // 15
                "2",        // 16
                "1",        // 17
                ":end",     // 18
            },
            [](BlockCoverage& t) { runwarfile(*t.away, "wars\\war1.txt"); }, {3, 13}},
        {"trade, a failed block passed over to the next -opt-", "trade\\a.trd", "trade/a.trd",
            {
                "[START]",  // 1
                "-opt-",    // 2
                "-optend-", // 3
                ":gp",      // 4
                "1",        // 5
                "[END]",    // 6
                "[START]",  // 7: fails
                "-opt-",    // 8
                ":per",     // 9
                "0",        // 10
                "-optend-", // 11
                "[END]",    // 12
                "[START]",  // 13: its "-opt-" passes after the failed one
                "-opt-",    // 14
                "-optend-", // 15
                ":gp",      // 16
                "2",        // 17
                "[END]",    // 18
            },
            [](BlockCoverage& t) {
                citycount = 1;
                // loadtrade() takes no file name. It gets to the trade file through this list, so
                // the case has to write the list as well as the file under test.
                t.write("common/trade.txt", {"trade\\a.trd"});
                loadtrade();
            },
            {1, 13}},
    };
    for (const CoverageCase& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // The record belongs to the fixture and not to the world, so it is emptied by hand.
        // Otherwise the blocks of one case would show up in the next.
        reached.clear();
        adventurer(1, "Ansel", {50, 40, 40, 40, 40, 40});
        away = &awayparty(1, {1});
        write(c.folder, c.lines);
        c.run(*this);
        Reached expected;
        // An opening list of {3, 17} becomes two pairs with the same file name, which also checks
        // that the hook is given the right file.
        for (int line : c.opening)
            expected.emplace_back(c.file, line);
        EXPECT_EQ(reached, expected);
    }
}

// Lone LF line ends, a last line without a line end and a marker with a
// blank after it: the marker's own line, or 0 when there is none.
TEST_F(BlockCoverage, FindsTheMarkerWhateverTheLineEnds)
{
    root.write("data/scenario/lf.scn", "remark\n[START]\n-optend-\n[END]\n\n[START]\n-optend-");
    runscenario("scenario\\lf.scn");
    EXPECT_EQ(reached, (Reached{{"scenario\\lf.scn", 2}, {"scenario\\lf.scn", 6}}));

    const std::pair<const char*, int> files[] = {
        {"a\r\n\r\n[START]", 3},
        {"a\n[START]\r\n[START]\r\n", 2},
        {"[START] \r\n[STAR]\r\n", 0},
        {"", 0},
    };
    for (const auto& [bytes, line] : files) {
        SCOPED_TRACE(bytes);
        TextFile f(root.write("data/x.txt", bytes));
        EXPECT_EQ(readtomarker("[START]", f), line);
    }
}

} // namespace
