#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

#include "pipeguard.h"
#include "platform/datapath.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "testutil.h"

namespace {
// Each call overwrites the same data/f.txt, so a test with several fixtures finishes with one
// before it makes the next.
TextFile openfixture(const TempRoot& root, const std::string& bytes)
{
    return TextFile(root.write("data/f.txt", bytes));
}
} // namespace

TEST(TextFileReading, LinesEndWithCrLfOrLoneLfAndKeepTheirBlanks)
{
    TempRoot root;
    auto f = openfixture(root, "  one \r\ntwo\nthree");
    EXPECT_EQ(readline(f), "  one ");
    EXPECT_EQ(readline(f), "two");
    EXPECT_FALSE(endoffile(f));
    EXPECT_EQ(readline(f), "three");
    EXPECT_TRUE(endoffile(f));
    // Reading past the end gives an empty line and no error; only endoffile tells it from a blank
    // line.
    EXPECT_EQ(readline(f), "");
}

TEST(TextFileReading, CtrlZEndsTheFile)
{
    TempRoot root;
    // The literal is split because a hex escape takes in all hex digits that follow, and the b
    // would become part of it.
    auto f = openfixture(root,
        "a\r\n\x1a"
        "b\r\n");
    EXPECT_EQ(readline(f), "a");
    EXPECT_TRUE(endoffile(f));
    EXPECT_EQ(readnumber(f), 0);
}

TEST(TextFileReading, NumberThenNextlineSkipsTheRestOfTheLine)
{
    TempRoot root;
    auto f = openfixture(root, "  12  word\r\n7\r\n");
    EXPECT_EQ(readnumber(f), 12);
    nextline(f);
    EXPECT_EQ(readline(f), "7");
}

TEST(TextFileReading, NumbersSkipBlanksTabsAndLineEnds)
{
    TempRoot root;
    auto f = openfixture(root, "\r\n\t -5\r\n\r\n+8 3\r\n");
    EXPECT_EQ(readnumber(f), -5);
    EXPECT_EQ(readnumber(f), 8);
    EXPECT_EQ(readnumber(f), 3);
    EXPECT_EQ(readnumber(f), 0); // end of file gives 0 without an error
    EXPECT_TRUE(endoffile(f));
}

TEST(TextFileReading, ZeroTerminatedListWithoutItsZeroEndsAtEndOfFile)
{
    TempRoot root;
    auto f = openfixture(root, "3\r\n9\r\n");
    std::vector<int> read;
    // The 0 given at the end of the file stops this loop just as a written 0 would: 3, 9, then 0.
    for (int n = readnumber(f); n != 0; n = readnumber(f))
        read.push_back(n);
    EXPECT_EQ(read, (std::vector<int>{3, 9}));
}

TEST(TextFileReading, BadNumberTokenIsAnInOutErrorNamingFileAndLine)
{
    TempRoot root;
    auto f = openfixture(root, "1\r\n\r\n12abc\r\n");
    EXPECT_EQ(readnumber(f), 1);
    try {
        readnumber(f);
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("12abc"), std::string::npos) << message;
        EXPECT_NE(message.find("f.txt"), std::string::npos) << message;
        EXPECT_NE(message.find("line 3"), std::string::npos) << message;
    }
}

TEST(TextFileReading, ReadtolineFindsOnlyWholeLineMarkers)
{
    TempRoot root;
    auto first = openfixture(root, "[START]\r\nsecond\r\n");
    EXPECT_EQ(readtoline("[START]", first), "[START]");
    EXPECT_EQ(readline(first), "second");

    // A blank before or after the marker, or another case, is no match. The search then runs to
    // the end of the file and returns the last line, x.
    auto blank = openfixture(root, " [START]\r\n[START] \r\n[start]\r\nx\r\n");
    EXPECT_EQ(readtoline("[START]", blank), "x");
    EXPECT_TRUE(endoffile(blank));

    auto empty = openfixture(root, "");
    EXPECT_EQ(readtoline("[START]", empty), "");
}

// The readers that look at eight bytes at a time or read a line in one pass
// keep the line rules at every length and position: a line ends at its CR
// or LF and the rest up to the LF is skipped, Ctrl-Z ends the file, a last
// line needs no line end, and Korean bytes (above 127) are text.
TEST(TextFileReading, LongAndShortLinesFollowTheSameRules)
{
    TempRoot root;
    const std::string korean = "\xb0\xa1\xb3\xaa\xb4\xd9\xb6\xf3\xb8\xb6\xb9\xd9\xbb\xe7"; // 14 bytes
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines; // readline, line by line
        int counted;                    // countlines at the start
    };
    const Case cases[] = {
        {"a lone CR inside a long line", "abcdefghij\rrest of it\nnext", {"abcdefghij", "next"}, 2},
        {"CR LF after eight bytes exactly", "12345678\r\n12345678\r\n", {"12345678", "12345678"}, 2},
        {"a line of Korean bytes longer than eight", korean + korean + "\r\n" + korean, {korean + korean, korean}, 2},
        {"a tab and other control bytes are text", "a\tb\x01" "cdefghijkl\r\n", {"a\tb\x01" "cdefghijkl"}, 1},
        {"Ctrl-Z in the middle of a long line", "abcdefghijklmn\x1aopq\r\nmore\r\n", {"abcdefghijklmn"}, 1},
        {"empty lines, eight and more", "\n\n\n\n\n\n\n\n\r\nx", {"", "", "", "", "", "", "", "", "", "x"}, 10},
        {"a CR as the last byte", "abcdefghijklmnop\r", {"abcdefghijklmnop"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = openfixture(root, c.bytes);
        EXPECT_EQ(countlines(f), c.counted);
        auto words = f; // a copy reads on by itself
        for (const std::string& line : c.lines) {
            EXPECT_FALSE(endoffile(f));
            EXPECT_EQ(readline(f), line);
            EXPECT_TRUE(words.readlineis(line));
        }
        EXPECT_TRUE(endoffile(f));
        EXPECT_TRUE(endoffile(words));
    }

    // A word is the whole line's text, not a part of it.
    auto f = openfixture(root, "true\r\ntruex\r\ntru\r\n true\r\ntrue\rjunk\ntrue");
    for (bool is : {true, false, false, false, true, true})
        EXPECT_EQ(f.readlineis("true"), is);
    EXPECT_TRUE(endoffile(f));
}

// A number line read in one pass: blanks and line ends before the number,
// the rest of its line skipped, Ctrl-Z and the end of the file as before,
// and a bad token named whole with its line.
TEST(TextFileReading, NumberLinesReadInOnePass)
{
    TempRoot root;
    auto f = openfixture(root, "\r\n \t-2147483648 tail\r\n+7\n12\x1a" "34\r\n");
    EXPECT_EQ(readnumberline(f), -2147483647 - 1);
    EXPECT_EQ(f.line(), 3);
    EXPECT_EQ(readnumberline(f), 7);
    EXPECT_EQ(readnumberline(f), 12);
    EXPECT_TRUE(endoffile(f));
    EXPECT_EQ(readnumberline(f), 0);
    for (const char* bad : {"2147483648", "+", "12abc", "-x"}) {
        SCOPED_TRACE(bad);
        auto g = openfixture(root, std::string("1\r\n\r\n") + bad + " more\r\n");
        EXPECT_EQ(readnumberline(g), 1);
        try {
            readnumberline(g);
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("'") + bad + "'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
        }
    }
}

TEST(TextFileReading, MissingFileIsAnInOutError)
{
    TempRoot root;
    EXPECT_THROW(TextFile(datapath("data\\nothere.txt")), EInOutError);
    EXPECT_THROW(TextFile(datapath("data")), EInOutError);
}

// A folder, a named pipe or a device where a file should be is an error
// naming it, and never a wait: a pipe without a writer would keep an open
// waiting for ever.
TEST(TextFileReading, OnlyARegularFileIsRead)
{
    TempRoot root;
    const std::filesystem::path data = root.path() / "data";
    std::filesystem::create_directories(data / "folder.txt");
    ASSERT_EQ(::mkfifo((data / "pipe.txt").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/null", data / "device.txt");
    for (const char* name : {"folder.txt", "pipe.txt", "device.txt"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path path = data / name;
        bool refused = false;
        EXPECT_TRUE(endswithoutwriter(data / "pipe.txt", [&] {
            try {
                TextFile f(path);
            } catch (const EInOutError& e) {
                refused = true;
                EXPECT_EQ(e.file, path.string());
            }
        })) << "the open waited for a writer";
        EXPECT_TRUE(refused);
    }
}

TEST(IntegerLines, WholeLineConversion)
{
    struct Case {
        std::string line;
        bool ok;
        int value;
    };
    // Leading spaces and a sign are accepted, but a tab, a trailing blank or a lone sign is not.
    // The range is that of a 32-bit int, whose lowest value is written as a subtraction because
    // 2147483648 does not fit an int.
    const Case cases[] = {
        {"42", true, 42},
        {"  -7", true, -7},
        {"+3", true, 3},
        {"2147483647", true, 2147483647},
        {"", false, 0},
        {"5 ", false, 0},
        {"5x", false, 0},
        {"2147483648", false, 0},
        {"-", false, 0},
        {"\t5", false, 0},
        {"-2147483648", true, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        if (c.ok) {
            EXPECT_EQ(strtoint(c.line, "f", 1), c.value) << c.line;
        } else {
            try {
                strtoint(c.line, "data/f.txt", 4);
                ADD_FAILURE() << "accepted '" << c.line << "'";
            } catch (const EConvertError& e) {
                EXPECT_EQ(std::string(e.what()), "'" + c.line + "' is not a valid integer value (data/f.txt, line 4)");
            }
        }
    }
}

TEST(IntegerLines, ReadintlineNamesTheLineItRead)
{
    TempRoot root;
    auto f = openfixture(root, "1\r\nx\r\n");
    EXPECT_EQ(readintline(f), 1);
    try {
        readintline(f);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_NE(std::string(e.what()).find("'x' is not a valid integer value"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos);
    }
}

TEST(TextFileWriting, WritesCrLfLinesAndReplacesOnlyOnClose)
{
    TempRoot root;
    auto path = root.write("data/out.txt", "old\r\n");
    {
        TextWriter w(path);
        w.writeline("\xc7\xd1"); // CP949 bytes go out unchanged
        w.writeint(-12);
        w.writeint(0);
        // Nothing written so far shows in the target; the old content stands until close.
        EXPECT_EQ(root.read("data/out.txt"), "old\r\n");
        w.close();
    }
    EXPECT_EQ(root.read("data/out.txt"), "\xc7\xd1\r\n-12\r\n0\r\n");
    {
        TextWriter abandoned(path);
        abandoned.writeline("half");
    } // dropped without close: the good file stays
    EXPECT_EQ(root.read("data/out.txt"), "\xc7\xd1\r\n-12\r\n0\r\n");
    EXPECT_FALSE(std::filesystem::exists(root.path() / "data/out.txt.tmp"));
    EXPECT_THROW(TextWriter(root.path() / "data/nofolder/x.txt"), EInOutError);
}
