// The description file: its blocks give each target its facts, notes between
// them are skipped, and a damaged line is named at its own line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expeditions/describe.h"
#include "expeditions/expedition.h"
#include "platform/errors.h"
#include "testutil.h"

namespace {

// Each block runs marker, number, text, reward, danger, length and party size. A quest has one
// number, a dungeon its city and spot on one line, with extra blanks allowed. Reward and length
// take a single figure or a range written with "~". The tests below refer to these lines by
// number, so adding or moving one means adjusting them.
const std::vector<std::string> sound = {
    "Descriptions of the small world", // 1: a note
    ":quest",                          // 2
    "3",                               // 3
    "Guard the grain carts.",          // 4
    "300",                             // 5
    "낮음",                            // 6
    "6~8",                             // 7
    "4",                               // 8
    "",                                // 9: a note
    ":dungeon",                        // 10
    "  2   5",                         // 11
    "A deep pit.",                     // 12
    "0~2600",                          // 13
    "매우 높음",                       // 14
    "2~15",                            // 15
    "6",                               // 16
};

// Every entry becomes one CRLF line, so entry i of the vector is line i + 1 of the file.
std::string joined(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& l : lines)
        bytes += l + "\r\n";
    return bytes;
}

TEST(DescriptionFile, BlocksGiveEachTargetItsFacts)
{
    TempRoot root;
    auto path = root.write("data/describe.txt", joined(sound));
    auto found = readdescriptions(path);
    ASSERT_EQ(found.size(), 2u);
    const TargetDescription& quest = found[0];
    EXPECT_EQ(quest.kind, questkind);
    // A quest belongs to no city, so its city stays 0 and its number goes into k.
    EXPECT_EQ(quest.city, 0);
    EXPECT_EQ(quest.k, 3);
    // The line kept is that of the block's marker, not of its first value.
    EXPECT_EQ(quest.line, 2);
    EXPECT_EQ(quest.text, "Guard the grain carts.");
    // A single figure is stored as a range with equal ends, and the window text then shows it as
    // one number.
    EXPECT_EQ(quest.reward.lo, 300);
    EXPECT_EQ(quest.reward.hi, 300);
    EXPECT_EQ(quest.danger, "낮음");
    EXPECT_EQ(quest.length.lo, 6);
    EXPECT_EQ(quest.length.hi, 8);
    EXPECT_EQ(quest.party, 4);
    const TargetDescription& pit = found[1];
    EXPECT_EQ(pit.kind, dungeonkind);
    EXPECT_EQ(pit.city, 2);
    EXPECT_EQ(pit.k, 5);
    EXPECT_EQ(pit.line, 10);
    EXPECT_EQ(pit.reward.hi, 2600);
    EXPECT_EQ(pit.danger, "매우 높음");

    // The window's lines: the description, then the figures; nothing for a
    // target the file does not describe, or for a quest asked as a war.
    EXPECT_EQ(targetdescription(questkind, 7, 3), "Guard the grain carts.\n보상 300 GP, 위험 낮음, 6~8턴, 권장 4명");
    EXPECT_EQ(targetdescription(dungeonkind, 2, 5), "A deep pit.\n보상 0~2600 GP, 위험 매우 높음, 2~15턴, 권장 6명");
    EXPECT_EQ(targetdescription(warkind, 0, 3), "");
    EXPECT_EQ(targetdescription(dungeonkind, 1, 5), "");
}

TEST(DescriptionFile, NoFileDescribesNothing)
{
    TempRoot root;
    // Puts some other file into the data folder, so that only the description file is absent; that
    // must give an empty text and no error.
    root.write("data/city.txt", "1\r\nAlder\r\n");
    EXPECT_EQ(targetdescription(questkind, 1, 3), "");
}

TEST(DescriptionFile, ADamagedLineIsNamedAtItsLine)
{
    struct Case {
        const char* what;
        int line; // of sound, replaced
        std::string text;
        int at; // where the error is named
        std::string says;
    };
    const Case cases[] = {
        {"number that is no number", 3, "three", 3, "Invalid numeric input 'three'"},
        {"empty description", 4, "", 4, "the description line is empty"},
        {"reward that is no figure", 5, "lots", 5, "'lots' is not a valid integer value"},
        {"reward range the wrong way round", 5, "300~200", 5, "reward '300~200' is not a figure or a range"},
        {"negative reward", 5, "-5", 5, "reward '-5' is not a figure or a range"},
        {"danger word not on the list", 6, "위험", 6, "danger '위험' is none of"},
        {"length with a bad end", 7, "6~x", 7, "'x' is not a valid integer value"},
        {"party of nobody", 8, "0", 8, "party size 0 is below 1"},
        {"party size that is no number", 8, "four", 8, "'four' is not a valid integer value"},
        {"the dungeon's spot number missing", 11, "2", 12, "Invalid numeric input 'A'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempRoot root;
        std::vector<std::string> lines = sound;
        // Case lines count from 1 like the file's, the vector from 0.
        lines[static_cast<size_t>(c.line - 1)] = c.text;
        auto path = root.write("data/describe.txt", joined(lines));
        try {
            readdescriptions(path);
            // Reached only if the damaged file was read without an exception.
            ADD_FAILURE() << "no error";
        } catch (const EFileError& e) {
            EXPECT_EQ(e.line, c.at) << e.what();
            // The reason only has to contain the expected words, so a case can give just the start
            // of a longer message.
            EXPECT_NE(e.reason.find(c.says), std::string::npos) << e.reason;
        }
    }
}

} // namespace
