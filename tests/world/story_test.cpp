/*
 * Tests how story texts are cut out of their files and shown. Each test writes small files into
 * the fixture's data folder, runs the reader or the show functions on them, and compares what came
 * out. The block reader is tested directly on an open file; prologues, endings and scenario texts
 * are judged by the "announce" calls that port recorded and by the value left in anstop. Since
 * anstop is shared and each showing overwrites it, it has to be checked before the next one
 * starts.
 */
#include "world/story.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/datapath.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "script/scriptfixture.h"

namespace {

using StoryText = ScriptTest;

TEST_F(StoryText, ATextBlockRunsFromTheFirstStartToEnd)
{
    struct Case {
        const char* name;
        std::vector<std::string> file;
        std::vector<std::string> shown;
        std::string after; // the next line read behind the block
    };
    const Case cases[] = {
        {"lines before &start are skipped", {"title", "&start", "a", "", " b ", "&end", "after"}, {"a", "", " b "},
            "after"},
        {"block markers inside are text", {"&start", "[END]", ":dlg", "[START]", "&end", "after"},
            {"[END]", ":dlg", "[START]"}, "after"},
        {"a later &start is text", {"&start", "&start", "x", "&end"}, {"&start", "x"}, ""},
        {"&end before &start is skipped", {"&end", "&start", "x", "&end", "after"}, {"x"}, "after"},
        {"&end behind a blank is text", {"&start", " &end", "&end ", "&end"}, {" &end", "&end "}, ""},
        {"no &end: to the end of the file", {"&start", "a", "b"}, {"a", "b"}, ""},
        {"no &start: nothing", {"a", "&end", "b"}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write("text.txt", c.file);
        TextFile f(datafile("text.txt"));
        EXPECT_EQ(readtextblock(f), c.shown);
        // The block must end just behind its "&end", neither leaving that line nor taking one
        // more. At the end of the file readline gives an empty string, which the rows without a
        // following line expect.
        EXPECT_EQ(readline(f), c.after);
    }
}

TEST_F(StoryText, PrologueAndEndingRollWithTheirCaptionAndStop)
{
    write("prologue/alfred.txt", {"# 머리말", "&start", "왕국력 200년 봄.", "&end", "뒷말"});
    // This file has no "&end", so the ending runs to the end of the file.
    write("common/death.txt", {"&start", "모든 것이 끝났다."});
    showprologue("prologue\\alfred.txt");
    EXPECT_EQ(anstop, -350);
    showending("common\\death.txt");
    EXPECT_EQ(anstop, -500);

    auto calls = port.of("announce");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "프롤로그");
    EXPECT_EQ(calls[0].number, -350);
    EXPECT_EQ(calls[0].lines, std::vector<std::string>{"왕국력 200년 봄."});
    EXPECT_EQ(calls[1].text, "엔딩");
    EXPECT_EQ(calls[1].number, -500);
    EXPECT_EQ(calls[1].lines, std::vector<std::string>{"모든 것이 끝났다."});
}

// A story file is read from its top: an "&end" there ends it, unlike a
// script's text block, which looks for its "&start" first.
TEST_F(StoryText, AStoryFileEndsAtItsFirstEnd)
{
    // The first line already ends the text, so the announcement is made with no lines.
    // readtextblock would skip that "&end" and find the later block.
    write("prologue/early.txt", {"&end", "&start", "never shown", "&end"});
    write("prologue/twice.txt", {"notes", "&start", "shown", "&start", "&end", "not shown"});
    showprologue("prologue\\early.txt");
    showending("prologue\\twice.txt");
    auto calls = port.of("announce");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[0].lines.empty());
    EXPECT_EQ(calls[1].lines, (std::vector<std::string>{"shown", "&start"}));
}

TEST_F(StoryText, APrologueThenAScenarioTextShowTheirOwnCaptions)
{
    write("prologue/common.txt", {"&start", "옛날 옛적에", "&end"});
    write("test.scn", block({}, {":announce", "&start", "제1장", "&end"}));
    showprologue("prologue\\common.txt");
    runscenario("test.scn");
    auto calls = port.of("announce");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "프롤로그");
    EXPECT_EQ(calls[1].text, "시나리오");
    EXPECT_EQ(calls[1].number, 50);
    EXPECT_EQ(anstop, 50);
}

TEST_F(StoryText, AMissingStoryFileIsAnError)
{
    // The odd starting value shows that a failed call leaves anstop alone; the empty call list
    // shows that nothing was announced before the error.
    anstop = 7;
    EXPECT_THROW(showprologue("prologue\\nothere.txt"), EInOutError);
    EXPECT_THROW(showending("common\\nothere.txt"), EInOutError);
    EXPECT_EQ(anstop, 7);
    EXPECT_TRUE(port.calls.empty());
}

} // namespace
