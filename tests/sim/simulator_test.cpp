/*
 * Runs the simulator in-process and checks its exit code, its printed lines and the files it
 * writes. Arguments go through sim, which calls runsim with string streams, splits the output into
 * lines and clears the global world so that one run does not colour the next. Some tests play the
 * shipped data; others build a small world in a temporary folder and replace its scripts to
 * provoke one behaviour. Korean literals here are CP949 bytes: they go into scripts unchanged and
 * through cp949toutf8 where UTF-8 is expected. The last test skips sim and drives the dialog port
 * directly.
 */
#include "sim/playfile.h"
#include "sim/simulator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/catalog.h"
#include "platform/cp949.h"
#include "platform/textfile.h"
#include "sim/smallworld.h"
#include "world/story.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

const fs::path stageddata = BRIM_STAGED_DATA;

// The result of one finished run. The lines are split from out alone, so text sent to err is found
// only in err.
struct SimRun {
    int code = 0;
    std::string out;
    std::string err;
    std::vector<std::string> lines;

    // Picks the lines whose second word is the given kind. For "200-4-1-1 MSG hi" and "MSG" the
    // first space is at 9, and the four characters from 10 must equal "MSG ". STATE lines begin
    // with their kind, so asking for "STATE" does not find them.
    std::vector<std::string> withkind(const std::string& kind) const
    {
        std::vector<std::string> found;
        for (const auto& line : lines) {
            auto space = line.find(' ');
            // The added space makes the whole word match, so a longer word that merely begins with
            // the kind is passed over.
            if (space != std::string::npos && line.compare(space + 1, kind.size() + 1, kind + " ") == 0)
                found.push_back(line);
        }
        return found;
    }
};

// Plays one command line from start to finish. Everything a test needs is copied into the result
// before the world is cleared.
SimRun sim(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    SimRun run;
    run.code = runsim(args, out, err);
    run.out = out.str();
    run.err = err.str();
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        run.lines.push_back(line);
    // The world lives in globals, and several tests call sim twice and compare the outputs, so
    // each run has to start from a cleared one.
    clearworld();
    return run;
}

// The text of a shipped story file as the simulator prints it.
std::string storyline(const std::string& relative)
{
    TextFile f(stageddata / relative);
    std::string text;
    // Lines are joined with a backslash and the letter n, not a real line break, because the
    // simulator keeps each event on one output line: "a" and "b" become a\nb.
    for (const auto& line : readtextblock(f))
        text += (text.empty() ? "" : "\\n") + cp949toutf8(line);
    return text;
}

TEST(Simulator, RunsTheShippedWorldForAYearTheSameWayTwice)
{
    // The calendar starts at 200-4-1-1, read as year, month, week and turn. 240 turns over twelve
    // months make 20 a month, which is why the run ends on 201-4-1-1.
    std::vector<std::string> args{"--random", "--turns", "240", "--seed", "1234", "--data", stageddata.string()};
    SimRun first = sim(args);
    EXPECT_EQ(first.code, 0) << first.out;
    EXPECT_TRUE(first.withkind("ERROR").empty()) << first.out;
    EXPECT_FALSE(first.withkind("MSG").empty());
    // The first turn of May: the wages (trading post file), then the month's date event.
    std::string wages = cp949toutf8("[급료일]");
    std::string may = cp949toutf8("[5월]");
    EXPECT_NE(first.out.find("200-5-1-1 MSG " + wages), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("200-5-1-1 MSG " + may), std::string::npos) << first.out;
    // 240 presses of the end-turn button are one year.
    EXPECT_NE(first.out.find("\nSTATE date 201-4-1-1\n"), std::string::npos) << first.out;
    // The line breaks on both sides pin the whole line; without the last one, a count of 160 would
    // pass too.
    EXPECT_NE(first.out.find("\nSTATE members 16\n"), std::string::npos) << first.out;

    // The second run happens in the same process, so equal output also shows that nothing the
    // first run left behind changes the game.
    SimRun second = sim(args);
    EXPECT_EQ(second.out, first.out);
}

// A scenario that tosses a coin every turn: the seed decides the output.
TEST(Simulator, TheSeedDecidesTheRun)
{
    TempRoot root;
    SmallWorld world(root);
    // Lines up to -optend- are the conditions of the block, and those after it are its actions.
    // Here chance alone decides whether the message appears on a turn.
    world.write("scenario/scenario1.scn", {"[START]", ":per", "50", "-optend-", ":dlg", "heads", "[END]"});
    auto run = [&](const char* seed) {
        return sim({"--random", "--turns", "30", "--seed", seed, "--data", (root.path() / "data").string()}).out;
    };
    // Thirty tosses make it very unlikely that two seeds give the same output, and as each seed
    // repeats exactly, the comparison cannot pass one day and fail the next.
    const std::string first = run("11");
    EXPECT_NE(first.find(" MSG heads"), std::string::npos) << first;
    EXPECT_EQ(run("11"), first);
    EXPECT_NE(run("12"), first);
}

TEST(Simulator, ShowsTheFourProloguesOfTheFirstCharacter)
{
    // No --turns is given: the prologues carry the starting date, so they are shown before any
    // turn is played.
    SimRun run = sim({"--chr", "0", "--seed", "9", "--data", stageddata.string()});
    ASSERT_EQ(run.code, 0) << run.out;
    std::vector<std::string> expected;
    for (const char* part : {"alfred.txt", "alfred2.txt", "alfred3.txt", "alfred4.txt"})
        expected.push_back("200-4-1-1 ANNOUNCE " + storyline(std::string("prologue/") + part));
    EXPECT_EQ(run.withkind("ANNOUNCE"), expected);
}

TEST(Simulator, PrintsEveryEventAndTheStateOfTheWorld)
{
    TempRoot root;
    SmallWorld world(root);
    world.write("city.txt", {"3", "Alder", "Birch", "삼나무"});
    // The block needs switch 5 off and then turns it on, so it plays once although the run has two
    // turns. That is why both texts are dated 4-1-2 while the final date is 4-1-3.
    world.write("scenario/scenario1.scn",
        {"[START]", ":switch", "&off", "5", "-optend-", ":switch", "&on", "5", ":setvar", "7", "3", ":famadd", "2",
            "12", ":gp", "50", ":openguild", ":dlg", "안녕하세요", ":talk", "Margo", "&start", "line one", "line two",
            "&end", "[END]"});
    SimRun run = sim({"--chr", "1", "--turns", "2", "--seed", "5", "--data", (root.path() / "data").string()});
    EXPECT_EQ(run.code, 0);
    // Comparing the complete list also fixes the order and catches extra lines. The commands can
    // be traced in it: ":famadd 2 12" fills the second of the three fame numbers, and ":setvar 7
    // 3" gives 7=3. An empty list still prints its name.
    EXPECT_EQ(run.lines,
        (std::vector<std::string>{
            "200-4-1-2 MSG " + cp949toutf8("안녕하세요"),
            "200-4-1-2 TALK Margo: line one\\nline two",
            "STATE date 200-4-1-3",
            "STATE gold 2550",
            "STATE city 3 " + cp949toutf8("삼나무"),
            "STATE fame 0 12 0",
            "STATE members 1",
            "STATE branches 3",
            "STATE switches 5",
            "STATE vars 7=3",
            "STATE guild 1000",
            "STATE items",
            "STATE jobs 3",
            "STATE dungeons",
        }));
}

// One script serves both languages: its texts are looked up as they are read,
// a text without a translation stays Korean, and without --language the run
// is the Korean one.
TEST(Simulator, PlaysTheScriptsInTheChosenLanguage)
{
    TempRoot root;
    SmallWorld world(root);
    world.write("scenario/scenario1.scn",
        {"[START]", ":switch", "&off", "5", "-optend-", ":switch", "&on", "5", ":dlg", "안녕하세요", ":dlg",
            "번역 없는 글", ":talk", "마고", "&start", "첫 줄", "둘째 줄", "&end", ":announce", "&start", "이야기",
            "&end", "[END]"});
    // The catalogue is UTF-8 while the script is CP949, hence the conversion. A block of text is
    // looked up as a whole, with its lines joined by line breaks, so a translation may have fewer
    // lines than the original, as in the talk, or more, as in the story.
    root.write("data/po/story/en.po",
        cp949toutf8("msgid \"안녕하세요\"\nmsgstr \"Hello\"\n\n"
                    "msgid \"마고\"\nmsgstr \"Margo\"\n\n"
                    "msgid \"첫 줄\\n둘째 줄\"\nmsgstr \"One line in English\"\n\n"
                    "msgid \"이야기\"\nmsgstr \"A story\\n\\nin three lines\"\n"));
    const std::string data = (root.path() / "data").string();
    SimRun english = sim({"--chr", "1", "--turns", "1", "--seed", "5", "--language", "en", "--data", data});
    // A refused run prints no lines, so the test must stop here before it takes the first four.
    ASSERT_EQ(english.code, 0) << english.err;
    EXPECT_EQ(std::vector<std::string>(english.lines.begin(), english.lines.begin() + 4),
        (std::vector<std::string>{
            "200-4-1-2 MSG Hello",
            "200-4-1-2 MSG " + cp949toutf8("번역 없는 글"),
            "200-4-1-2 TALK Margo: One line in English",
            "200-4-1-2 ANNOUNCE A story\\n\\nin three lines",
        }));
    SimRun korean = sim({"--chr", "1", "--turns", "1", "--seed", "5", "--data", data});
    EXPECT_EQ(std::vector<std::string>(korean.lines.begin(), korean.lines.begin() + 4),
        (std::vector<std::string>{
            "200-4-1-2 MSG " + cp949toutf8("안녕하세요"),
            "200-4-1-2 MSG " + cp949toutf8("번역 없는 글"),
            "200-4-1-2 TALK " + cp949toutf8("마고: 첫 줄\\n둘째 줄"),
            "200-4-1-2 ANNOUNCE " + cp949toutf8("이야기"),
        }));
    // The language is global too: the English run must not leave its choice behind for a run
    // without --language.
    EXPECT_EQ(language(), "ko");
}

TEST(Simulator, StopsAtAnErrorWithAnErrorLine)
{
    TempRoot root;
    SmallWorld world(root);
    // Without this file the first turn fails, so the run breaks off there although three turns
    // were asked for.
    fs::remove(root.path() / "data" / "dateevn" / "dateevn1.evn");
    SimRun run = sim({"--chr", "1", "--turns", "3", "--data", (root.path() / "data").string()});
    EXPECT_EQ(run.code, 1);
    // One line in all means that no STATE lines follow an error. The check has to stop the test,
    // since lines[0] is read next.
    ASSERT_EQ(run.lines.size(), 1u) << run.out;
    // rfind with position 0 looks only at the start of the text, so a result of 0 means "begins
    // with".
    EXPECT_EQ(run.lines[0].rfind("200-4-1-2 ERROR ", 0), 0u) << run.lines[0];
    EXPECT_NE(run.lines[0].find("dateevn1.evn"), std::string::npos) << run.lines[0];
}

TEST(Simulator, RefusesABadCommandLine)
{
    TempRoot root;
    SmallWorld world(root);
    const std::string data = (root.path() / "data").string();
    // Among the cases are a missing mode, two modes at once, options without their value, and
    // folders that are not a data folder. The seed 4294967296 is 2 to the 32nd, one more than an
    // unsigned 32-bit number can hold.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--data", data},
        {"--random", "--chr", "0", "--data", data},
        {"--chr", "--data", data},
        {"--chr", "x", "--data", data},
        {"--random", "--turns", "-1", "--data", data},
        {"--random", "--seed", "4294967296", "--data", data},
        {"--random", "--loud", "--data", data},
        {"--random", "--data", root.path().string()},
        {"--random", "--data", (root.path() / "other" / "data").string()},
        {"--random", "--data"},
        {"--random", "--story", "slow", "--data", data},
        {"--random", "--story", "envoy", "--autoplay", "--data", data},
        {"--random", "--language", "xx", "--data", data},
        {"--random", "--language", "--data", data},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& arg : args)
            joined += arg + " ";
        // The cases share the same checks, so the joined arguments tell which one failed.
        SCOPED_TRACE(joined);
        SimRun run = sim(args);
        // Code 2 means the command line was refused before play, which is why out must be empty;
        // code 1 is for a run that started and failed.
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("brimwold-sim: ", 0), 0u) << run.err;
    }
}

// The lines of a text file.
std::vector<std::string> filelines(const fs::path& path)
{
    // Binary mode keeps any carriage return in the lines, so a changed line ending shows up in the
    // comparison. A file that cannot be opened gives an empty list.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

const std::string coverageheading = "# brimwold-sim coverage: PATH:LINE of every script block that ran";

// Each run adds the opening lines of the blocks that ran, sorted by path and
// then by line as a number; a block whose options fail is not among them,
// and nothing of it shows in the run's own output.
TEST(Simulator, CoverageMergesTheBlocksThatRanInEachRun)
{
    TempRoot root;
    SmallWorld world(root);
    // The expected coverage names blocks by line number, counted from 1 with the text before the
    // first block included. Adding or removing a line here shifts the 2 and the 18 below.
    world.write("scenario/scenario1.scn",
        {
            "the first chapter", // 1
            "[START]",           // 2: once, for anyone
            ":switch",
            "&off",
            "5",
            "-optend-",
            ":switch",
            "&on",
            "5",
            "[END]",   // 10
            "[START]", // 11: never
            ":per",
            "0",
            "-optend-",
            ":gp",
            "1",
            "[END]",   // 17
            "[START]", // 18: only for character 1
            ":chrnum",
            "1",
            "-optend-",
            "[END]",
        });
    const std::string data = (root.path() / "data").string();
    const fs::path coverage = root.path() / "runs.cov";
    auto run = [&](const char* chr, bool record) {
        std::vector<std::string> args{"--chr", chr, "--turns", "3", "--seed", "5", "--data", data};
        // Leaving the option out gives the plain run, whose output must equal that of the recorded
        // one.
        if (record)
            args.insert(args.end(), {"--coverage", coverage.string()});
        return sim(args);
    };

    SimRun first = run("0", true);
    EXPECT_EQ(first.code, 0) << first.out << first.err;
    EXPECT_EQ(first.out, run("0", false).out);
    EXPECT_EQ(filelines(coverage),
        (std::vector<std::string>{coverageheading, "scenario/scenario1.scn:2", "trade/alder.txt:1"}));

    SimRun second = run("1", true);
    EXPECT_EQ(second.code, 0) << second.out << second.err;
    // Character 1 adds the block at 18 to what the first run stored. Compared as text, 18 would
    // come before 2.
    EXPECT_EQ(filelines(coverage),
        (std::vector<std::string>{
            coverageheading, "scenario/scenario1.scn:2", "scenario/scenario1.scn:18", "trade/alder.txt:1"}));
    // No temporary file may stay beside the coverage file; only the top level of the folder is
    // looked at.
    for (const auto& entry : fs::directory_iterator(root.path()))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

// A run that stops at an error box still adds what ran before it to the
// blocks the file held. A file that is no coverage is refused before the
// run and left as it is; a file that cannot be written fails the run.
TEST(Simulator, CoverageIsWrittenAfterAnErrorAndNeverOverAnotherFile)
{
    TempRoot root;
    SmallWorld world(root);
    fs::remove(root.path() / "data" / "dateevn" / "dateevn1.evn");
    const std::string data = (root.path() / "data").string();
    const fs::path coverage = root.path() / "runs.cov";
    // Neither of these blocks runs below, so finding them afterwards proves that they were carried
    // over. The old comment line and the blank line are accepted when read, but give way to the
    // standard heading when written.
    root.write("runs.cov", "# an earlier run\nwars/war1.txt:3\n\nscenario/scenario1.scn:12\n");

    SimRun failed = sim({"--chr", "1", "--turns", "3", "--data", data, "--coverage", coverage.string()});
    EXPECT_EQ(failed.code, 1) << failed.out;
    EXPECT_EQ(filelines(coverage),
        (std::vector<std::string>{
            coverageheading, "scenario/scenario1.scn:12", "trade/alder.txt:1", "wars/war1.txt:3"}));

    // In turn: no line number, line zero, a bad line after a good one, an empty path, and a number
    // with a letter behind it.
    for (const char* bytes : {"trade/alder.txt\n", "trade/alder.txt:0\n", "x:1\ncity 3\n", ":4\n", "a:4b\n"}) {
        SCOPED_TRACE(bytes);
        root.write("other.txt", bytes);
        SimRun refused = sim({"--chr", "0", "--data", data, "--coverage", (root.path() / "other.txt").string()});
        EXPECT_EQ(refused.code, 2);
        EXPECT_EQ(refused.out, "");
        EXPECT_NE(refused.err.find("is no coverage file"), std::string::npos) << refused.err;
        EXPECT_EQ(root.read("other.txt"), bytes);
    }
    SimRun folder = sim({"--chr", "0", "--data", data, "--coverage", data});
    EXPECT_EQ(folder.code, 2);
    EXPECT_NE(folder.err.find("cannot read the coverage file"), std::string::npos) << folder.err;

    // The parent folder does not exist. That comes to light only when the result is written, so
    // the code is 1 and not 2.
    SimRun unwritable = sim({"--chr", "0", "--data", data, "--coverage", (root.path() / "no" / "runs.cov").string()});
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find("cannot write the coverage file"), std::string::npos) << unwritable.err;
}

// --help prints the usage and one line for every play action of the table,
// whatever else the command line holds, and plays nothing.
TEST(Simulator, HelpListsEveryPlayActionFromTheTable)
{
    // The second list has an unknown option and no --data, and --help still wins. The first
    // element spells out its type so that the compiler can deduce the type of the braced one after
    // it.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"--random", "--help", "--x"}}) {
        SimRun run = sim(args);
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind("usage: brimwold-sim", 0), 0u) << run.out;
        for (const PlayAction& action : playactiontable())
            EXPECT_NE(run.out.find("\n  " + std::string(action.usage) + " "), std::string::npos) << action.word;
        EXPECT_EQ(run.out.find(" DO "), std::string::npos);
    }
    // Each word of the table finds its own action, and a word not in it none.
    for (const PlayAction& action : playactiontable())
        EXPECT_EQ(findplayaction(action.word), &action);
    // The loop above compares addresses, so the lookup must return the entry in the table itself
    // and not a copy, and a word listed twice would fail.
    EXPECT_EQ(findplayaction("fly"), nullptr);
}

TEST(Simulator, AnswersLikeAPlayerWhoAgreesToEverything)
{
    // The port stamps each line with the global date, so it is set by hand here, with four
    // different numbers that would reveal a swapped order.
    year = 201;
    month = 3;
    week = 2;
    turn = 5;
    std::ostringstream out;
    SimDialogs port(out);

    EXPECT_TRUE(port.confirm("Go on?"));
    EXPECT_EQ(port.input("Caption", "Name", "Holt"), "Holt");
    // The choices are printed, but -1 comes back instead of the index of one of them.
    EXPECT_EQ(port.pick({"first", "second"}), -1);
    // A Windows line break is also printed as the two characters \n, so the event stays on one
    // line.
    port.message("one\r\ntwo");
    port.announce("Story", 50, {"a", "b"});
    EXPECT_TRUE(port.caution("Alone?"));
    port.notice("Five turns passed.");
    // The caution and the notice before this must not count as errors; only the error call below
    // sets the flag.
    EXPECT_FALSE(port.erred());
    port.error("broken");
    EXPECT_TRUE(port.erred());

    EXPECT_EQ(out.str(),
        "201-3-2-5 ASK Go on?\n"
        "201-3-2-5 INPUT Name\n"
        "201-3-2-5 PICK first\\nsecond\n"
        "201-3-2-5 MSG one\\ntwo\n"
        "201-3-2-5 ANNOUNCE a\\nb\n"
        "201-3-2-5 CAUTION Alone?\n"
        "201-3-2-5 NOTICE Five turns passed.\n"
        "201-3-2-5 ERROR broken\n");
    // This test does not go through sim, so it has to clear the date it set itself.
    clearworld();
}

} // namespace
