// The data checker: a sound small world passes; each broken fixture makes
// its check fire at the right file and line. The keyword tables that the
// checker reads scripts with are the runners' own, so a test also holds
// each keyword's argument list to what its runner really reads.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "check/checkworld.h"
#include "check/datacheck.h"
#include "expeditions/dungeon.h"
#include "platform/cp949.h"
#include "platform/scripted_dialogs.h"
#include "platform/textfile.h"
#include "script/eventrunner.h"
#include "script/scenariorunner.h"
#include "testutil.h"
#include "world/world.h"

namespace {

class DataCheck : public ::testing::Test {
protected:
    // Runs after each test, even one that a failed ASSERT ended early, so that what a check left
    // in the global world does not reach the next test.
    void TearDown() override { clearworld(); }
};

// The baseline for the tests below: as the untouched world gives an empty list, a problem found
// after a test has changed the files comes from that change. When the checker starts to demand a
// further file, CheckWorld has to write it, or this test fails.
TEST_F(DataCheck, SoundWorldHasNoProblems)
{
    CheckWorld w;
    auto problems = w.check();
    EXPECT_TRUE(problems.empty()) << listing(problems);
    EXPECT_EQ(problemsummary(problems), "no problems");
}

// One row of the table. The files are written over a fresh sound world, and then a problem must
// turn up whose file and line equal those given here and whose message contains says.
struct BrokenCase {
    const char* what;
    Files files;
    std::string file; // where the problem must be reported ("" for none at all)
    // Counted from 1; 0 stands for the file as a whole, as for chrname1.txt, whose description is
    // too short to point at a line. Not looked at when file is empty.
    int line;
    // A piece of the message, looked up with find, so the wording around it may change without
    // touching the row.
    std::string says;
};

TEST_F(DataCheck, EachCheckFiresAtItsFileAndLine)
{
    const Lines head = {"[START]", "-optend-"};
    auto scenario = [&](Lines commands) {
        Lines lines = head;
        lines.insert(lines.end(), commands.begin(), commands.end());
        lines.push_back("[END]");
        return Files{{"scenario/scenario1.scn", lines}};
    };
    // A dungeon of Alder whose one level meets the groups of monster\rats.txt.
    const Files pit = {{"dungeonlist.txt",
                           {"lists\\pits.txt", "lists\\pitopen.txt", "lists\\none.txt", "lists\\noneopen.txt",
                               "lists\\none.txt", "lists\\noneopen.txt"}},
        {"lists/pits.txt", {"1", "Pit", "dungeon\\pit.dgn"}}, {"lists/pitopen.txt", {"[START]", "1", "0"}},
        {"dungeon/pit.dgn", {"1", "[START]", "1", "50", "monster\\rats.txt", ""}}};
    // Alder's trade file with one job, and Alder's route file with one road.
    auto tradejob = [](const std::string& fee, const std::string& duration) {
        return Files{{"trade/alder.txt",
            {"[START]", "-opt-", "-optend-", ":addcarry", "1", "Grain", fee, "1", "1", duration, "[END]"}}};
    };
    auto road = [](const std::string& time, const std::string& cost) {
        return Files{{"move/alder.txt", {"t", "2", "[END]", "0", "[START]", "Road", time, cost, "", "2", "0"}}};
    };
    // Rows with an empty file name are the counterpart of the others: they hold input close to a
    // fault that must still pass, such as timers of 0 where -1 is reported, or a border route that
    // is marked as one. The 44 in the row of ":gp", "300" is what 8 bits leave of the amount: 300
    // - 256 = 44. Rows that need several fixtures join them with the + of checkworld.h.
    const std::vector<BrokenCase> cases = {
        {"misspelled command", {{"contact/margo.evn", {"[START]", "-optend-", ":dgl", "hi", "[END]"}}},
            "contact/margo.evn", 3, "unknown command ':dgl'"},
        {"misspelled option in a block whose options never pass",
            {{"scenario/scenario1.scn", {"[START]", ":per", "0", ":swtich", "-optend-", "[END]"}}},
            "scenario/scenario1.scn", 4, "unknown option ':swtich'"},
        {"scenario command in an event file",
            {{"contact/margo.evn", {"[START]", "-optend-", ":setvar", "1", "2", "[END]"}}}, "contact/margo.evn", 3,
            "':setvar' is no command of event files"},
        {"block without [END]", scenario({":dlg", "x", "[START]", "-optend-"}), "scenario/scenario1.scn", 1,
            "no [END] before the [START] of line 5"},
        {"block without -optend-", {{"scenario/scenario1.scn", {"[START]", ":per", "50", "[END]"}}},
            "scenario/scenario1.scn", 1, "no -optend-"},
        {"number that is no number", scenario({":gp", "lots"}), "scenario/scenario1.scn", 4,
            "Invalid numeric input 'lots'"},
        {"switch out of range",
            {{"scenario/scenario1.scn", {"[START]", ":switch", "&on", "1001", "-optend-", "[END]"}}},
            "scenario/scenario1.scn", 4, "switch 1001 is outside 1..1000"},
        {"city beyond the city list", scenario({":addgoto", "4", "Hut", "go\\inn.evn"}), "scenario/scenario1.scn", 4,
            "city 4 is outside 1..3"},
        {"branch of a city beyond the city list",
            {{"pubevent1.evn", {"[START]", ":nobranch", "4", "-optend-", "[END]"}}}, "pubevent1.evn", 3,
            ":nobranch: city 4 is outside 0..3"},
        {"branch of the main character's city and incity in a pub event",
            {{"pubevent1.evn", {"[START]", ":branch", "0", ":incity", "3", "-optend-", "[END]"}}}, "", 0, ""},
        {"incity beyond the city list", {{"pubevent1.evn", {"[START]", ":incity", "0", "-optend-", "[END]"}}},
            "pubevent1.evn", 3, ":incity: city 0 is outside 1..3"},
        {"script names a missing file", scenario({":addgoto", "1", "Hut", "go\\hut.evn"}), "scenario/scenario1.scn", 6,
            "'go\\hut.evn' does not exist"},
        {"quest not on the quest list", scenario({":onquest", "7", "3"}), "scenario/scenario1.scn", 4,
            "quest 7 is not on the quest list"},
        {"war closed that is not on the war list", scenario({":offwar", "9"}), "scenario/scenario1.scn", 4,
            ":offwar: war 9 is not on the war list"},
        {"dungeon the city does not have", scenario({":ondungeon", "2", "1"}), "scenario/scenario1.scn", 5,
            "city 2 has no dungeon 1"},
        {"item code that is no item", scenario({":additem", "9"}), "scenario/scenario1.scn", 4,
            "item code 9 is outside 1..8"},
        {"amount beyond 8 bits", scenario({":gp", "300"}), "scenario/scenario1.scn", 4, "so it adds 44"},
        {"item code in a visit place that is no item",
            {{"go/tower.evn", {"[START]", ":gold", "600", "-optend-", ":storeitem", "9", "[END]"}}}, "go/tower.evn", 6,
            "item code 9 is outside 1..8"},
        {"story's additem in a visit place",
            {{"go/tower.evn", {"[START]", ":gold", "600", "-optend-", ":additem", "5", "[END]"}}}, "go/tower.evn", 5,
            "':additem' is no command of event files (only of scenario files); the runner ignores it here"},
        {"an option after confirm is read after the question",
            {{"go/tower.evn", {"[START]", ":confirm", "600 GP에 사시겠습니까?", ":gold", "600", "-optend-", "[END]"}}},
            "go/tower.evn", 4, "':gold' after the ':confirm' of line 2"},
        {"confirm last in its part",
            {{"go/tower.evn", {"[START]", ":gold", "600", ":confirm", "사시겠습니까?", "-optend-", "[END]"}}}, "", 0,
            ""},
        {"confirm without a question",
            {{"go/tower.evn", {"[START]", ":gold", "600", ":confirm", "", "-optend-", "[END]"}}}, "go/tower.evn", 4,
            "':confirm' asks no question"},
        {"gold option without its sum", {{"go/tower.evn", {"[START]", ":gold", "-optend-", "[END]"}}}, "go/tower.evn",
            3, "Invalid numeric input '-optend-'"},
        {"switch state misspelled", scenario({":switch", "&On", "1"}), "scenario/scenario1.scn", 4,
            "'&On' is neither &on nor &off"},
        {"text block without &end", {{"scenario/scenario1.scn", {"[START]", "-optend-", ":announce", "&start", "x"}}},
            "scenario/scenario1.scn", 4, "no &end"},
        {"text block without &start", scenario({":talk", "Edric", "Hello there"}), "scenario/scenario1.scn", 5,
            "'Hello there' stands before &start"},
        {"event date with four numbers",
            {{"go/tower.evn", {"[START]", ":aftertime", "1", "1", "4", "200", "-optend-", "[END]"}}}, "go/tower.evn", 7,
            "Invalid numeric input '-optend-'"},
        {"month out of range",
            {{"scenario/scenario1.scn", {"[START]", ":aftertime", "1", "1", "13", "200", "-optend-", "[END]"}}},
            "scenario/scenario1.scn", 5, "month 13 is outside 1..12"},
        {"list names a missing file",
            {{"common/movefile.txt", {"move\\alder.txt", "move\\gone.txt", "move\\cedar.txt"}}}, "common/movefile.txt",
            2, "'move\\gone.txt' does not exist"},
        {"route crosses into another nation unmarked",
            {{"move/alder.txt", {"t", "3", "[END]", "0", "[START]", "Border", "2", "10", "", "3", "0"}}},
            "move/alder.txt", 11, "crosses from nation 1 into nation 2"},
        {"route crosses knowingly",
            {{"move/alder.txt", {"t", "3", "[END]", "0", "[START]", "Border", "2", "10", "", "3", "2"}}}, "", 0, ""},
        {"route to a destination not listed",
            {{"move/alder.txt",
                {"t", "2", "[END]", "0", "[START]", "Road", "2", "10", "", "2", "0", "[START]", "Lane", "2", "5", "",
                    "1", "0"}}},
            "move/alder.txt", 17, "which no destination line lists"},
        {"listed destination without a route", {{"move/cedar.txt", {"t", "2", "[END]", "0"}}}, "move/cedar.txt", 2,
            "no route leads to destination 2"},
        {"route destination beyond the map",
            {{"move/alder.txt", {"t", "2", "[END]", "0", "[START]", "Road", "2", "10", "", "7", "0"}}},
            "move/alder.txt", 10, "route destination 7 is not a city"},
        {"character number without its date events",
            {{"chrstat1.txt", {"2500", "3", "5", "chr\\hero1.adv", "chr\\golist.txt", "chr\\gocity.txt"}}},
            "chrstat1.txt", 3, "'dateevn\\dateevn5.evn' does not exist"},
        {"character without its description", {{"chrname1.txt", {"Sera"}}}, "chrname1.txt", 0,
            "needs a name, a sex and a location line"},
        {"dungeon level names a missing monster file",
            {{"dungeonlist.txt",
                 {"lists\\pits.txt", "lists\\pitopen.txt", "lists\\none.txt", "lists\\noneopen.txt", "lists\\none.txt",
                     "lists\\noneopen.txt"}},
                {"lists/pits.txt", {"1", "Pit", "dungeon\\pit.dgn"}}, {"lists/pitopen.txt", {"[START]", "1", "0"}},
                {"dungeon/pit.dgn", {"1", "[START]", "1", "50", "monster\\rats.txt", "dungeon\\pit1.scn"}},
                {"dungeon/pit1.scn", {}}},
            "dungeon/pit.dgn", 5, "'monster\\rats.txt' does not exist"},
        {"dungeon repeat pay beyond 100",
            {{"dungeonlist.txt",
                 {"lists\\pits.txt", "lists\\pitopen.txt", "lists\\none.txt", "lists\\noneopen.txt", "lists\\none.txt",
                     "lists\\noneopen.txt"}},
                {"lists/pits.txt", {"1", "Pit", "dungeon\\pit.dgn"}}, {"lists/pitopen.txt", {"[START]", "1", "0"}},
                {"dungeon/pit.dgn",
                    {"1", ":repeatpay", "150", "[START]", "1", "50", "monster\\rats.txt", "dungeon\\pit1.scn"}},
                {"dungeon/pit1.scn", {}}, {"monster/rats.txt", {"1", "Rats", "10", "10", "1"}}},
            "dungeon/pit.dgn", 3, "Repeat pay 150 is outside 0..100"},
        {"monster file shorter than its count",
            {{"dungeonlist.txt",
                 {"lists\\pits.txt", "lists\\pitopen.txt", "lists\\none.txt", "lists\\noneopen.txt", "lists\\none.txt",
                     "lists\\noneopen.txt"}},
                {"lists/pits.txt", {"1", "Pit", "dungeon\\pit.dgn"}}, {"lists/pitopen.txt", {"[START]", "1", "0"}},
                {"dungeon/pit.dgn", {"1", "[START]", "1", "50", "monster\\rats.txt", "dungeon\\pit1.scn"}},
                {"dungeon/pit1.scn", {}}, {"monster/rats.txt", {"2", "Rats", "10", "10", "1"}}},
            "monster/rats.txt", 1, "the count says 2 groups but the file holds 1"},
        {"search spot without -startopt",
            {{"searchcity.txt",
                 {"lists\\spots.txt", "lists\\spotopen.txt", "lists\\none.txt", "lists\\noneopen.txt",
                     "lists\\none.txt", "lists\\noneopen.txt"}},
                {"lists/spots.txt", {"1", "Cellar", "search\\cellar.txt"}},
                {"lists/spotopen.txt", {"[START]", "1", "0"}},
                {"search/cellar.txt", {"[START]", "Cellar", ":per", "5", "-optend-", "[END]"}}},
            "search/cellar.txt", 1, "[START] has no -startopt"},
        {"war section without :end",
            {{"wars/warlist.txt", {"1", "Siege", "wars\\siege.txt"}},
                {"wars/siege.txt",
                    {"[onjoin]", ":addpiptovar100", "1", "[onend]", "-optend-", ":endthewar", "1", ":end"}}},
            "wars/siege.txt", 1, "no :end before the [onend] of line 4"},
        {"open-list opens what its list does not hold", {{"quests/questbool.txt", {"[START]", "3", "0"}}},
            "quests/questbool.txt", 2, "opens an entry that its list does not hold"},
        {"trade section without -opt-",
            {{"trade/alder.txt", {"[START]", ":addcarry", "1", "Grain", "1", "1", "1", "1", "[END]"}}},
            "trade/alder.txt", 1, "no -opt-"},
        {"city count above the names", {{"city.txt", {"4", "Alder", "Birch", "Cedar"}}}, "city.txt", 1,
            "city 4 has no name"},
        {"city count above the per-city lists", {{"city.txt", {"4", "Alder", "Birch", "Cedar", "Dunmore"}}},
            "common/movefile.txt", 4, "The file ends before the route file of city 4 (city.txt counts 4 cities)"},
        {"start city beyond the city list",
            {{"chrstat1.txt", {"2500", "9", "1", "chr\\hero1.adv", "chr\\golist.txt", "chr\\gocity.txt"}}},
            "chrstat1.txt", 2, "Start city 9 is not a city (1..3)"},
        {"visit city beyond the city list", {{"chr/gocity.txt", {"[START]", "5", "[END]"}}}, "chr/gocity.txt", 2,
            "city 5 is not on the city list"},
        {"negative trade fee", tradejob("-10", "1"), "trade/alder.txt", 7, ":addcarry: fee -10 is below 0"},
        {"negative trade duration", tradejob("10", "-2"), "trade/alder.txt", 10, ":addcarry: duration -2 is below 0"},
        {"negative quest timer",
            scenario({":onquest", "1", "-1"})
                + Files{{"quests/questlist.txt", {"1", "Escort", "quests\\escort.scn"}}, {"quests/escort.scn", {}}},
            "scenario/scenario1.scn", 5, ":onquest: quest timer -1 is below 0"},
        {"route of 0 turns", road("0", "10"), "move/alder.txt", 7, "route time 0 is below 1"},
        {"route of negative cost", road("2", "-10"), "move/alder.txt", 8, "route cost -10 is below 0"},
        {"negative monster attack", pit + Files{{"monster/rats.txt", {"1", "Rats", "-5", "10", "1"}}},
            "monster/rats.txt", 3, "'Rats': attack -5 is below 0"},
        {"negative attack of a scripted fight", scenario({":fight", "Wolves", "-5", "10", "1"}),
            "scenario/scenario1.scn", 5, ":fight: attack -5 is below 0"},
        {"negative starting gold",
            {{"chrstat1.txt", {"-100", "3", "1", "chr\\hero1.adv", "chr\\golist.txt", "chr\\gocity.txt"}}},
            "chrstat1.txt", 1, "starting gold -100 is below 0"},
        {"zeros the game runs as meant: a free job or route, a job or quest timer of 0 (run as 1), a harmless "
         "group, no starting gold",
            pit + tradejob("0", "0") + road("1", "0")
                + Files{{"quests/questlist.txt", {"1", "Escort", "quests\\escort.scn"}}, {"quests/escort.scn", {}},
                    {"scenario/scenario1.scn",
                        {"[START]", "-optend-", ":onquest", "1", "0", ":fight", "Moths", "0", "0", "0", "[END]"}},
                    {"monster/rats.txt", {"1", "Rats", "0", "10", "1"}},
                    {"chrstat1.txt", {"0", "3", "1", "chr\\hero1.adv", "chr\\golist.txt", "chr\\gocity.txt"}}},
            "", 0, ""},
        {"content version that is no number", {{"contentversion.txt", {"content version", "one"}}},
            "contentversion.txt", 2, "'one' is not a content version"},
        {"content version line missing", {{"contentversion.txt", {"content version"}}}, "contentversion.txt", 2,
            "'' is not a content version"},
        {"content version beyond the newest upgrade step", {{"contentversion.txt", {"content version", "9999"}}},
            "contentversion.txt", 2, "content version 9999 has no upgrade step"},
        {"unlisted scenario file is read too", {{"scenario/spare.scn", {"[START]", "-optend-", ":gpp", "[END]"}}},
            "scenario/spare.scn", 3, "unknown command ':gpp'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew inside the loop, so the broken files of one row are gone before the next row
        // runs.
        CheckWorld w;
        // Comes after the constructor has written the sound files, so a row that names one of
        // them, such as move/alder.txt, takes its place.
        w.write(c.files);
        auto problems = w.check();
        // Scripts and lists name files with backslashes, while a problem must name its file as a
        // path in the data folder with forward slashes. A backslash here would mean that a name
        // was passed on as a script spells it. This is asked of each problem in the list, not just
        // of the expected one.
        for (const auto& p : problems)
            EXPECT_EQ(p.file.find('\\'), std::string::npos) << "not a file of the folder: " << problemline(p);
        // An empty name asks for silence: even a warning fails the row. There is no problem to
        // look for afterwards, so the search is skipped.
        if (c.file.empty()) {
            EXPECT_TRUE(problems.empty()) << listing(problems);
            continue;
        }
        // One match is enough. Further problems do not fail the row, since a single fault can be
        // felt in more than one place; exact counts are held in the tests further down.
        bool found = false;
        for (const auto& p : problems)
            found = found || (p.file == c.file && p.line == c.line && p.what.find(c.says) != std::string::npos);
        EXPECT_TRUE(found) << "expected " << c.file << ":" << c.line << ": ..." << c.says << "\ngot:\n"
                           << listing(problems);
    }
}

// A dungeon may have as many levels as the game reads, not one more.
TEST_F(DataCheck, TheLevelCountStopsAtTheLargestAllowed)
{
    // The two counts stand on either side of the limit: the largest must pass and one more must
    // fail, which catches a comparison that is off by one.
    for (int levels : {maxlevels, maxlevels + 1}) {
        SCOPED_TRACE(levels);
        // The braces make a list of one string, the level count that heads the dungeon file.
        Lines dungeon{std::to_string(levels)};
        // Five lines for each level, so 100 levels make a file of 501 lines and 101 levels one of
        // 506. The blocks agree with the stated count in both runs, which leaves the limit as the
        // only thing to complain about.
        for (int level = 1; level <= levels; ++level)
            dungeon.insert(dungeon.end(), {"[START]", std::to_string(level), "50", "monster\\rats.txt", ""});
        CheckWorld w;
        // The dungeon list names two files for each city in city order, a list and its open-list.
        // Alder gets the pit, and the other two cities share the pair named none.
        w.write({{"dungeonlist.txt",
                     {"lists\\pits.txt", "lists\\pitopen.txt", "lists\\none.txt", "lists\\noneopen.txt",
                         "lists\\none.txt", "lists\\noneopen.txt"}},
            {"lists/pits.txt", {"1", "Pit", "dungeon\\pit.dgn"}}, {"lists/pitopen.txt", {"[START]", "1", "0"}},
            {"dungeon/pit.dgn", dungeon}, {"monster/rats.txt", {"1", "Rats", "10", "10", "1"}}});
        auto problems = w.check();
        if (levels == maxlevels) {
            EXPECT_TRUE(problems.empty()) << listing(problems);
            continue;
        }
        // Stops the test before problems[0] is read from a list that may be empty. The count of
        // one also shows that the surplus level brings no second complaint.
        ASSERT_EQ(problems.size(), 1u) << listing(problems);
        // Both numbers are spelled out in the text, so a new value of maxlevels has to be carried
        // over to this line.
        EXPECT_EQ(problemline(problems[0]), "dungeon/pit.dgn:1: Level count 101 is more than 100");
    }
}

// The world is sound but for the one file taken away, so a count of one shows that the loss is
// named by the check for fixed names and not a second time by a check that wanted to read the
// file.
TEST_F(DataCheck, MissingFixedFileIsReportedOnce)
{
    CheckWorld w;
    // For a path that is not there, remove returns false without an error, so a misspelled path
    // here would show up as an empty list below.
    std::filesystem::remove(w.root.path() / "data" / "wars" / "warbool.txt");
    auto problems = w.check();
    ASSERT_EQ(problems.size(), 1u) << listing(problems);
    // No line number stands between the file name and the text, as there is no line to point at.
    EXPECT_EQ(problemline(problems[0]), "wars/warbool.txt: missing; the game opens it by this name");
}

// Each row spoils the bytes of one extra file and leaves the rest of the world sound, so the one
// problem expected can only come from that text.
TEST_F(DataCheck, TextMustBeCp949WithCrLf)
{
    struct TextCase {
        const char* what;
        // Written as they stand, with no line ends added, which is why the rows spell out each CR
        // and LF.
        std::string bytes;
        int line;
        std::string says;
    };
    // The line is where the fault stands: in the first row "one" ends properly and "two" ends with
    // LF alone, hence 2. Take care with text after a hex escape: the letter after \xBF is an o,
    // but a hex digit there, such as a or e, would be taken into the escape.
    const std::vector<TextCase> cases = {
        {"LF line ends", "one\r\ntwo\nthree\r\n", 2, "ends with LF"},
        {"bytes CP949 cannot hold", "one\r\n\xFF\xFE\r\n", 2, "not CP949"},
        {"UTF-8 byte order mark", "\xEF\xBB\xBFone\r\n", 1, "byte order mark"},
        {"no line end at the end", "one\r\ntwo", 2, "no CR LF"},
        {"a lone CR", "one\rtwo\r\n", 1, "lone CR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CheckWorld w;
        // Goes through root because write takes lines, and these bytes must reach the disk
        // unchanged. The path is then counted from the temporary root and needs the data/ that
        // names given to write leave out.
        w.root.write("data/notes/readme.txt", c.bytes);
        auto problems = w.check();
        // Exactly one: a fault must not set off a second text check, such as a byte order mark
        // that is also reported as bytes outside CP949.
        ASSERT_EQ(problems.size(), 1u) << listing(problems);
        EXPECT_EQ(problems[0].file, "notes/readme.txt");
        EXPECT_EQ(problems[0].line, c.line);
        EXPECT_NE(problems[0].what.find(c.says), std::string::npos) << problems[0].what;
    }
}

// The file go/tower.evn is written first, yet contact/margo.evn must lead the result, so the order
// has to come from the file names, and within a file from the lines, not from the order of
// writing.
TEST_F(DataCheck, ProblemsAreSortedAndSummedUp)
{
    CheckWorld w;
    // The unknown commands of the first file are its third and seventh strings and stand in two
    // blocks, so the test also shows that a problem in one block does not keep the checker from
    // reading the next.
    w.write({{"go/tower.evn", {"[START]", "-optend-", ":dgl", "[END]", "[START]", "-optend-", ":gpp", "[END]"}},
        {"contact/margo.evn", {"[START]", "-optend-", ":talkk", "[END]"}}});
    auto problems = w.check();
    // Guards the indexes 0 to 2 used below.
    ASSERT_EQ(problems.size(), 3u) << listing(problems);
    EXPECT_EQ(problemline(problems[0]), "contact/margo.evn:3: unknown command ':talkk'; the runner ignores it");
    EXPECT_EQ(problems[1].file, "go/tower.evn");
    EXPECT_EQ(problems[1].line, 3);
    EXPECT_EQ(problems[2].line, 7);
    // A file counts once however many problems it has: two of the three are in go/tower.evn, which
    // makes 2 files.
    EXPECT_EQ(problemsummary(problems), "3 problems in 2 files");
}

// Each keyword's function reads exactly the arguments its table lists: after
// a keyword and arguments of those shapes the next line is the one after them.
class KeywordShapes : public ::testing::Test {
protected:
    // The keyword functions are really run, so they need a world to act on, with cities, a current
    // city and a main character. The values are set after initworld, so they stand whatever it
    // fills in.
    void SetUp() override
    {
        initworld();
        // The plain number that arglines hands out is 1, which is a city of the map when it is
        // read as one.
        citycount = 3;
        curcity = 1;
        mainchrnum = 1000;
        // The same number as mainchrnum, so the main character has an entry with a name.
        adv(1000).name = "Hero";
        // Each of the three lists is a count followed by that many names; a further name needs the
        // count raised with it.
        root.write("data/malename.txt", crlf({"1", "Bram"}));
        root.write("data/fmlname.txt", crlf({"1", "Wenna"}));
        root.write("data/fnames.txt", crlf({"1", "Holt"}));
    }
    // Pairs with the initworld of SetUp, and runs even if an assertion has ended the test.
    void TearDown() override { clearworld(); }

    // Turns a keyword's listed arguments into lines that its function can read, with a marker
    // behind them. A list of a plain number and a text block, for example, gives five lines: 1,
    // &start, a text line, &end and NEXT LINE. The lines follow word.args alone, so a table that
    // lists one argument too many or too few puts the marker in the wrong place.
    static Lines arglines(const scriptrules::Keyword& word)
    {
        using scriptrules::Arg;
        Lines lines;
        for (Arg a : word.args) {
            switch (a) {
            case Arg::text: lines.push_back("some words"); break;
            case Arg::onoff: lines.push_back("&on"); break;
            // One listed argument but three lines, as a text block runs from &start to &end.
            case Arg::textblock: lines.insert(lines.end(), {"&start", "a text line", "&end"}); break;
            case Arg::scenariofile:
            // The name is there to fill its line; this fixture writes no such file.
            case Arg::eventfile: lines.push_back("scenario\\next.scn"); break;
            case Arg::scenarioslot: lines.push_back("2"); break;
            // Takes in each shape that has no case of its own. A new shape that cannot be read as
            // a single line holding 1 needs its own case, or the function is handed text of the
            // wrong kind.
            default: lines.push_back("1"); break;
            }
        }
        // Shows where reading stopped: a function that takes too little leaves one of its own
        // arguments as the next line, and one that takes too much has already used up this one.
        lines.push_back("NEXT LINE");
        return lines;
    }

    // The lines as a file, positioned after the keyword line.
    TextFile file(const scriptrules::Keyword& word)
    {
        Lines lines = {word.name};
        for (const auto& l : arglines(word))
            lines.push_back(l);
        std::string text;
        for (const auto& l : lines)
            text += l + "\r\n";
        // Each call writes the same file anew, so the TextFile of an earlier call must be done
        // with by then. The loops of the test see to that by keeping each one inside a single
        // pass.
        TextFile f(root.write("data/keyword.txt", text));
        // Steps past the keyword itself, since its function expects to find the first argument
        // next.
        readline(f);
        return f;
    }

    TempRoot root;
    ScriptedDialogs port{false};
    // Built from port and declared after it, so it is destroyed before port is.
    DialogScope scope{port};
};

// The keywords of both languages run in one test and so share one world and one port: a command
// meets whatever the ones before it have changed. As the tables are the runners' own, a keyword
// added there is tried here too, provided arglines can make lines for its arguments.
TEST_F(KeywordShapes, EveryKeywordReadsItsListedArguments)
{
    struct Language {
        const char* name;
        // A reference, like commands below, so the loops walk the tables that the runners'
        // functions return.
        const scriptrules::OptionList& options;
        const scriptrules::CommandList& commands;
    };
    const Language languages[]
        = {{"scenario", scenariooptions(), scenariocommands()}, {"event", eventoptions(), eventcommands()}};
    for (const auto& lang : languages) {
        for (const auto& option : lang.options) {
            SCOPED_TRACE(std::string(lang.name) + " option " + option.word.name);
            TextFile f = file(option.word);
            // New for each option, so what one option stores does not reach the next. Its contents
            // are not looked at after the run; what counts is the place reached in the file.
            scriptrules::OptionState state;
            option.run(f, state);
            // EXPECT lets the loop go on after a mismatch, so the remaining keywords are still
            // tried in the same run.
            EXPECT_EQ(readline(f), "NEXT LINE");
        }
        // A command is given the file alone, with no state object to collect its result, so what
        // it changes in the world stays for the commands after it.
        for (const auto& command : lang.commands) {
            SCOPED_TRACE(std::string(lang.name) + " command " + command.word.name);
            TextFile f = file(command.word);
            command.run(f);
            EXPECT_EQ(readline(f), "NEXT LINE");
        }
    }
}

} // namespace
