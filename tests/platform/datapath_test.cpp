/*
 * Checks how game names written with backslashes become paths below the data folder, and which
 * names are refused. Each test makes a TempRoot first and builds its expected paths from it. The
 * mapping tests create no files, while the tests of existence write theirs before asking.
 */
#include <gtest/gtest.h>

#include "platform/datapath.h"
#include "platform/errors.h"
#include "testutil.h"

TEST(DataPath, GameNamesMapBelowTheDataFolder)
{
    TempRoot root;
    const auto data = root.path() / "data";
    struct Case {
        std::string name;
        std::filesystem::path expected;
    };
    // Folder a is never created, so its ".." must be resolved in the name alone. Single dots,
    // doubled backslashes and a leading one drop out, and the data prefix matches in either case.
    const Case cases[] = {
        {"data\\city.txt", data / "city.txt"},
        {"data\\common\\commongo.txt", data / "common" / "commongo.txt"},
        {"\\data\\endless_rain[1].mid", data / "endless_rain[1].mid"},
        {"data\\a\\..\\b.txt", data / "b.txt"},
        {"data\\.\\save\\\\save1\\adv3.adv", data / "save" / "save1" / "adv3.adv"},
        {"DATA\\x.txt", data / "x.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(datapath(c.name), c.expected) << c.name;
    EXPECT_EQ(datafile("common\\commongo.txt"), data / "common" / "commongo.txt");
}

TEST(DataPath, NamesThatLeaveTheDataFolderAreRefused)
{
    TempRoot root;
    // Climbing is judged by where the whole name ends: data\a\..\..\x goes down one folder and up
    // two, so it leaves. The last name ends in data2\x, which a plain comparison of leading
    // letters would take for data.
    for (const std::string name : {"data\\..\\secret.txt", "data\\a\\..\\..\\x", "city.txt", "c:\\windows\\x.txt",
             "other\\x.txt", "data", "data\\..", "/etc/passwd", "data\\..\\data2\\x"}) {
        EXPECT_THROW(datapath(name), EInOutError) << name;
    }
    // The name given to datafile starts inside the data folder, so the first ".." already leaves
    // it.
    EXPECT_THROW(datafile("..\\..\\etc\\passwd"), EInOutError);
}

TEST(DataPath, FileExistsOnlyForFiles)
{
    TempRoot root;
    root.write("data/here.txt", "x");
    EXPECT_TRUE(fileexists(datapath("data\\here.txt")));
    EXPECT_FALSE(fileexists(datapath("data\\gone.txt")));
    EXPECT_FALSE(fileexists(root.path() / "data"));
}

TEST(DataPath, AnOptionalFileIsThereOnlyWhenItIsAFileBelowTheDataFolder)
{
    TempRoot root;
    root.write("data/monster/rats.txt", "1");
    root.write("data/monster/den/inner.txt", "1");
    EXPECT_EQ(existingdatafile("monster\\rats.txt"), root.path() / "data" / "monster" / "rats.txt");
    // Missing, a folder, or the data folder itself however it is spelled:
    // nothing is there, and that is no error.
    for (const std::string name : {"", ".", "monster\\..", "\\", "monster\\gone.txt", "monster", "monster\\den"})
        EXPECT_EQ(existingdatafile(name), std::nullopt) << "'" << name << "'";
    // Leaving the data folder is still refused.
    for (const std::string name : {"..", "..\\data\\monster\\rats.txt", "c:\\x.txt"})
        EXPECT_THROW(existingdatafile(name), EInOutError) << name;
}
