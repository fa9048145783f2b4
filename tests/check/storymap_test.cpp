// The story checks: each kind of thing that can never happen, planted in the
// small world, is reported at its file and line and nothing else is; the map
// links every use of a switch and marks the blocks a coverage file missed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "check/checkworld.h"
#include "check/storymap.h"
#include "world/world.h"

namespace {

// One problem that a case must produce. The file, line and warning flag have to match exactly,
// while says need only occur somewhere in the message.
struct Expected {
    std::string file;
    int line;
    bool warning;
    std::string says;
};

// Checking a folder leaves the program-wide world lists filled, so each test empties them for the
// next one.
class StoryChecks : public ::testing::Test {
protected:
    void TearDown() override { clearworld(); }
};

// The story's first chapter: block 1 (line 1) waits for a date and moves on;
// the lines given follow as further blocks from line 9.
Lines chapter(const Lines& more)
{
    Lines lines = {
        "[START]", ":aftertime", "1", "1", "6", "200", "-optend-", ":change", "1", "scenario\\chapter2.scn", "[END]"};
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

// The file that the chapter's :change leads to. Each case adds it, so that the target exists.
const Files chaptertwo = {{"scenario/chapter2.scn", {"[START]", "-optend-", ":dlg", "Chapter two", "[END]"}}};

TEST_F(StoryChecks, EachPlantIsReportedAtItsLineAndNothingElse)
{
    struct Case {
        const char* what;
        Files files;
        std::vector<Expected> expected;
    };
    const std::vector<Case> cases = {
        {"the world as it is", chaptertwo + Files{{"scenario/scenario1.scn", chapter({})}}, {}},
        {"a switch tested on that no line turns on",
            chaptertwo
                + Files{{"scenario/scenario1.scn",
                    chapter({"[START]", ":switch", "&on", "7", "-optend-", ":dlg", "never", "[END]"})}},
            {{"scenario/scenario1.scn", 13, false, "switch 7 is tested on, but no line turns it on"}}},
        {"a switch that a visit place turns on",
            chaptertwo
                + Files{{"scenario/scenario1.scn",
                            chapter({"[START]", ":switch", "&on", "7", "-optend-", ":dlg", "then", "[END]"})},
                    {"go/tower.evn", {"[START]", "-optend-", ":switch", "&on", "7", "[END]"}}},
            {}},
        {"a variable tested for a value no line gives",
            chaptertwo
                + Files{{"scenario/scenario1.scn",
                    chapter({"[START]", ":samevar", "3", "2", "-optend-", ":setvar", "3", "1", "[END]"})}},
            {{"scenario/scenario1.scn", 13, false, "variable 3 is tested for 2, but no line sets it to that"}}},
        {"a variable added to may reach any value",
            chaptertwo
                + Files{{"scenario/scenario1.scn",
                    chapter({"[START]", ":samevar", "3", "2", "-optend-", ":addvar", "3", "1", "[END]"})}},
            {}},
        {"a file that nothing leads to",
            chaptertwo
                + Files{{"scenario/scenario1.scn", chapter({})},
                    {"scenario/spare.scn", {"[START]", "-optend-", ":dlg", "lost", "[END]"}}},
            {{"scenario/spare.scn", 0, true, "no line leads to this scenario file"}}},
        {"a file named only by a slot that never runs",
            chaptertwo
                + Files{{"scenario/scenario1.scn",
                            chapter({"[START]", "-optend-", ":change", "2", "scenario\\spare.scn", "[END]"})},
                    {"scenario/spare.scn", {"[START]", "-optend-", ":dlg", "kept", "[END]"}}},
            {{"scenario/spare.scn", 0, true, "no line leads to this scenario file"}}},
        {"a date that cannot come before the chapter moves on",
            chaptertwo
                + Files{{"scenario/scenario1.scn",
                    chapter({"[START]", ":aftertime", "1", "1", "8", "200", "-optend-", ":dlg", "too late", "[END]"})}},
            {{"scenario/scenario1.scn", 13, false, "the date 200-8-1-1 never comes while this file runs"}}},
        {"the chapter's last date still comes",
            chaptertwo
                + Files{{"scenario/scenario1.scn",
                    chapter(
                        {"[START]", ":aftertime", "1", "1", "6", "200", "-optend-", ":dlg", "just in time", "[END]"})}},
            {}},
        {"a chapter that can stop early has no last date",
            chaptertwo
                + Files{{"scenario/scenario1.scn",
                    chapter({"[START]", ":aftertime", "1", "1", "8", "200", "-optend-", ":exitfile", "[END]"})}},
            {}},
        {"dead state: a switch and a variable set and never tested",
            chaptertwo
                + Files{{"scenario/scenario1.scn",
                    chapter({"[START]", "-optend-", ":switch", "&on", "9", ":setvar", "5", "1", "[END]"})}},
            {{"scenario/scenario1.scn", 14, true, "switch 9 is set here"},
                {"scenario/scenario1.scn", 17, true, "variable 5 is set here"}}},
        {"a quest that nothing opens",
            chaptertwo
                + Files{{"scenario/scenario1.scn", chapter({})},
                    {"quests/questlist.txt", {"1", "Escort", "quests\\escort.scn"}},
                    {"quests/escort.scn", {"[START]", "-optend-", ":dlg", "on the road", "[END]"}}},
            {{"quests/questlist.txt", 3, true, "quest 1 is never opened"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CheckWorld w;
        w.write(c.files);
        auto problems = w.check();
        // The equal count together with a match for each expected entry rules out extra problems,
        // as the entries of a case differ in line.
        EXPECT_EQ(problems.size(), c.expected.size()) << listing(problems);
        for (const auto& e : c.expected) {
            bool found = false;
            for (const auto& p : problems)
                found = found
                    || (p.file == e.file && p.line == e.line && p.warning == e.warning
                        && p.what.find(e.says) != std::string::npos);
            EXPECT_TRUE(found) << "expected " << e.file << ":" << e.line << ": " << (e.warning ? "warning: " : "")
                               << e.says << "\ngot:\n"
                               << listing(problems);
        }
        // Warnings alone must not count as an error, so anyerror has to agree with whether some
        // expected entry is no warning.
        EXPECT_EQ(anyerror(problems),
            std::any_of(c.expected.begin(), c.expected.end(), [](const Expected& e) { return !e.warning; }));
    }
}

TEST_F(StoryChecks, WarningsAreCountedApartFromProblems)
{
    // The fourth member marks a warning; the entry added below leaves it out and so counts as a
    // problem.
    std::vector<DataProblem> problems = {{"a.scn", 1, "x", true}};
    EXPECT_EQ(problemsummary(problems), "no problems, 1 warning");
    EXPECT_EQ(problemline(problems[0]), "a.scn:1: warning: x");
    problems.push_back({"b.scn", 2, "y"});
    // Only b.scn counts as a file with a problem: a.scn holds just a warning, so the summary says
    // 1 file, not 2.
    EXPECT_EQ(problemsummary(problems), "1 problem in 1 file, 1 warning");
}

TEST_F(StoryChecks, TheMapLinksEachSwitchToItsLinesAndMarksWhatNeverRan)
{
    CheckWorld w;
    w.write(chaptertwo
        + Files{{"scenario/scenario1.scn",
            chapter({"[START]", ":switch", "&off", "4", "-optend-", ":switch", "&on", "4", "[END]"})}});
    datacheck::StoryFacts story;
    // Besides checking, this call fills story with what the page and the graph are made from.
    checkdata(w.root.path() / "data", &story);
    std::set<std::pair<std::string, int>> covered = {{"scenario/scenario1.scn", 1}};

    std::string page = datacheck::storyhtml(story, &covered);
    // Switch 4's row links to the line that turns it on and the one that tests it.
    size_t row = page.find("<tr id=\"switch-4\">");
    // Stops here when the row is missing, because substr would throw on a start of npos.
    ASSERT_NE(row, std::string::npos) << page;
    // Cut down to the one row, so that links elsewhere on the page cannot satisfy the checks.
    std::string cells = page.substr(row, page.find("</tr>", row) - row);
    EXPECT_NE(cells.find("href=\"#L-scenario/scenario1.scn-17\""), std::string::npos) << cells;
    EXPECT_NE(cells.find("href=\"#L-scenario/scenario1.scn-13\""), std::string::npos) << cells;
    EXPECT_NE(page.find("id=\"L-scenario/scenario1.scn-17\""), std::string::npos);
    // The chapter's first block ran; its second did not.
    EXPECT_NE(page.find("class=\"block\" id=\"L-scenario/scenario1.scn-1\""), std::string::npos);
    EXPECT_NE(page.find("class=\"block unreached\" id=\"L-scenario/scenario1.scn-12\""), std::string::npos);
    EXPECT_EQ(page.find("http"), std::string::npos) << "the page needs no network";

    std::string graph = datacheck::storydot(story, &covered);
    // The :change becomes an arrow between the two files, and the first file hangs on a node that
    // stands for the program itself.
    EXPECT_NE(graph.find("\"scenario/scenario1.scn\" -> \"scenario/chapter2.scn\""), std::string::npos) << graph;
    EXPECT_NE(graph.find("game -> \"scenario/scenario1.scn\""), std::string::npos) << graph;
    EXPECT_NE(graph.find("fillcolor=\"#f4a0a0\""), std::string::npos) << "chapter 2 never ran:\n" << graph;
}

TEST_F(StoryChecks, CoverageFilesMergeAndSkipCommentsAndJunk)
{
    TempRoot root;
    auto a = root.write("a.cov", "# coverage\nscenario/scenario1.scn:1\nscenario/scenario1.scn:12\n");
    // The second file ends its first line with CR LF, repeats a block of the first file, and holds
    // a line without a number and one whose number does not read; only its last line adds
    // something new.
    auto b = root.write("b.cov", "scenario/scenario1.scn:12\r\nnot a line\ngo/inn.evn:x\ngo/inn.evn:1\n");
    auto covered = datacheck::readcoverage({a, b});
    EXPECT_EQ(covered,
        (std::set<std::pair<std::string, int>>{
            {"scenario/scenario1.scn", 1}, {"scenario/scenario1.scn", 12}, {"go/inn.evn", 1}}));
}

} // namespace
