/*
 * Builds a data folder in a temporary root that the checker accepts, so that a test can spoil a
 * file and see what checkdata makes of it. The constructor writes the sound files, write puts a
 * test's own files on top of them, and check runs checkdata on the folder afresh at each call. The
 * list that comes back is turned into text for failure messages by listing. Files therefore have
 * to be written before the check that is meant to see them.
 */
#pragma once
// The small world of the simulator's tests, made complete for the data
// checker: every file the game opens by name, the route files, the place
// events and the character descriptions.
#include <string>
#include <utility>
#include <vector>

#include "adventurers/adven.h"
#include "check/datacheck.h"
#include "platform/cp949.h"
#include "sim/smallworld.h"
#include "testutil.h"

namespace {

using Lines = std::vector<std::string>;
using Files = std::vector<std::pair<std::string, Lines>>;

// Takes a by value, so the caller's list is left alone. A name found in both lists stays in twice,
// and the entry of b is then written last.
Files operator+(Files a, const Files& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class CheckWorld {
public:
    CheckWorld() : world(root)
    {
        world.write("move/alder.txt", {"from Alder", "2", "[END]", "0", "[START]", "Road", "2", "10", "", "2", "0"});
        world.write("move/birch.txt", {"from Birch", "1", "[END]", "0", "[START]", "Road", "2", "10", "", "1", "0"});
        world.write("move/cedar.txt", {"from Cedar", "[END]", "0"});
        world.write("scenario/scenario1.scn",
            {"[START]", ":switch", "&off", "1", "-optend-", ":switch", "&on", "1", ":announce", "&start",
                "The story begins", "&end", "[END]"});
        world.write("common/death.txt", {"&start", "The end", "&end"});
        for (const char* chr : {"0", "1", "200"})
            world.write(std::string("pubevent") + chr + ".evn", {"[START]", ":chrnum", chr, "-optend-", "[END]"});
        world.write("go/inn.evn", {"[START]", "-optend-", ":talkchr", "&start", "Ale!", "&end", "[END]"});
        world.write("go/tower.evn", {"[START]", "-optend-", ":dlg", "A tower", "[END]"});
        world.write("gossip/gossip.txt", {"1", ":start", "A rumour"});
        world.write("chrname0.txt", {"Alfric", "male", "Birch"});
        world.write("chrname1.txt", {"Sera", "female", "Cedar"});
        TAdven richard;
        richard.name = "Richard";
        richard.writefile(root.path() / "data" / "richard.txt");
    }

    void write(const Files& files) const
    {
        for (const auto& [name, lines] : files)
            world.write(name, lines);
    }

    std::vector<DataProblem> check() const { return checkdata(root.path() / "data"); }

    // Declared before world, which the constructor builds from it; members are set up in this
    // order and torn down in reverse.
    TempRoot root;
    SmallWorld world;
};

std::string listing(const std::vector<DataProblem>& problems)
{
    std::string text;
    for (const auto& p : problems)
        text += "  " + problemline(p) + "\n";
    return text.empty() ? "  (none)\n" : text;
}

} // namespace
