#include <gtest/gtest.h>

#include <sys/stat.h>

#include "pipeguard.h"
#include "platform/datapath.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "testutil.h"

namespace {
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
    EXPECT_EQ(readline(f), "");
}

TEST(TextFileReading, CtrlZEndsTheFile)
{
    TempRoot root;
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

    auto blank = openfixture(root, " [START]\r\n[START] \r\n[start]\r\nx\r\n");
    EXPECT_EQ(readtoline("[START]", blank), "x");
    EXPECT_TRUE(endoffile(blank));

    auto empty = openfixture(root, "");
    EXPECT_EQ(readtoline("[START]", empty), "");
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
