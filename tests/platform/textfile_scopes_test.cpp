// The two scopes of the text file layer: reading a file once while a turn
// end runs, and writing straight into a folder that is not yet in use.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/errors.h"
#include "platform/textfile.h"
#include "testutil.h"

namespace {

std::string firstline(const std::filesystem::path& path)
{
    TextFile f(path);
    return readline(f);
}

} // namespace

TEST(ReadCache, GivesTheFirstReadUntilAWriteOrTheScopeEnds)
{
    TempRoot root;
    auto path = root.write("data/script.txt", "first\r\n");
    auto other = root.write("data/other.txt", "x\r\n");
    {
        ReadCache cache;
        EXPECT_EQ(firstline(path), "first");
        root.write("data/script.txt", "second\r\n"); // behind the game's back
        EXPECT_EQ(firstline(path), "first");
        {
            ReadCache inner; // a nested scope keeps what the outer one read
            EXPECT_EQ(firstline(path), "first");
        }
        EXPECT_EQ(firstline(path), "first");
        // Any file the game writes empties the cache, not only the one read.
        TextWriter w(other);
        w.writeline("y");
        w.close();
        EXPECT_EQ(firstline(path), "second");
        root.write("data/script.txt", "third\r\n");
        EXPECT_EQ(firstline(path), "second");
    }
    EXPECT_EQ(firstline(path), "third");
    // Outside a scope nothing is kept: every opening reads the disk.
    root.write("data/script.txt", "fourth\r\n");
    EXPECT_EQ(firstline(path), "fourth");
    // A file that is missing is still an error inside a scope.
    ReadCache cache;
    EXPECT_THROW(TextFile(root.path() / "data/missing.txt"), EInOutError);
}

TEST(WriteInPlace, WritesTheTargetItselfAndRemovesItWhenDropped)
{
    TempRoot root;
    auto folder = root.path() / "data/new";
    std::filesystem::create_directories(folder);
    WriteInPlace inplace;
    {
        TextWriter w(folder / "a.txt");
        w.writeline("a");
        EXPECT_TRUE(std::filesystem::exists(folder / "a.txt"));
        EXPECT_FALSE(std::filesystem::exists(folder / "a.txt.tmp"));
        w.close();
    }
    EXPECT_EQ(root.read("data/new/a.txt"), "a\r\n");
    {
        TextWriter dropped(folder / "b.txt");
        dropped.writeline("half");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "b.txt"));
    // A failing write still reports and leaves no file behind.
    beforefilewrite = [](const std::filesystem::path&) { throwinout("disk full", "test"); };
    {
        TextWriter failing(folder / "c.txt");
        failing.writeline("c");
        EXPECT_THROW(failing.close(), EInOutError);
    }
    beforefilewrite = nullptr;
    EXPECT_FALSE(std::filesystem::exists(folder / "c.txt"));
    EXPECT_THROW(TextWriter(root.path() / "data/nofolder/x.txt"), EInOutError);
}
