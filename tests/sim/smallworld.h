#pragma once
// A tiny world in a temporary game root, enough to create a new game and end
// turns: three cities, two playable characters (0 and 1), short name lists,
// empty target lists, a trade file that adds one job to the first city at
// every reload, prologues, empty date events and one contact. Tests
// overwrite single files where they need more.
#include <string>
#include <vector>

#include "adventurers/adven.h"
#include "testutil.h"
#include "world/world.h"

class SmallWorld {
public:
    explicit SmallWorld(const TempRoot& root) : root_(root)
    {
        write("city.txt", {"3", "Alder", "Birch", "Cedar"});
        write("citylocs.txt", {"10 50 10 50", "60 100 10 50", "110 150 10 50"});
        write("common/movefile.txt", {"move\\alder.txt", "move\\birch.txt", "move\\cedar.txt"});
        write("common/citynat.txt", {"1", "1", "2"});
        write("common/commongo.txt", {"common places", ":city", "1", "Inn", "go\\inn.evn"});
        write("common/commoncity.txt", {"[START]", "1", "[END]"});
        write("chr/golist.txt", {"hero places", ":city", "2", "Tower", "go\\tower.evn"});
        write("chr/gocity.txt", {"[START]", "2", "[END]"});

        for (const char* index : {"searchcity.txt", "dungeonlist.txt"})
            write(index,
                {"lists\\none.txt", "lists\\noneopen.txt", "lists\\none.txt", "lists\\noneopen.txt", "lists\\none.txt",
                    "lists\\noneopen.txt"});
        write("lists/none.txt", {"0"});
        write("lists/noneopen.txt", {"[START]", "0"});
        write("wars/warlist.txt", {"0"});
        write("wars/warbool.txt", {"[START]", "0"});
        write("quests/questlist.txt", {"0"});
        write("quests/questbool.txt", {"[START]", "0"});

        write("common/trade.txt", {"trade\\alder.txt", "trade\\none.txt", "trade\\none.txt"});
        write("trade/alder.txt",
            {"[START]", "-opt-", "-optend-", ":addcarry", "1", tradejob, "10", "1", "1", "1", "[END]"});
        write("trade/none.txt", {});

        write("malename.txt", {"2", "Bram", "Cole"});
        write("fmlname.txt", {"2", "Wenna", "Ida"});
        write("fnames.txt", {"2", "Holt", "Vane"});

        character(0, "2000", "2", "Alfric");
        character(1, "2500", "3", "Sera");

        for (int part = 1; part <= 4; ++part)
            write(prologuefile(part), {"&start", "Prologue part " + std::to_string(part), "&end"});
        write("prologue/common.txt", {"&start", "A guild begins", "&end"});
        for (const char* chr : {"0", "1", "200"})
            write(std::string("dateevn/dateevn") + chr + ".evn", {});

        write("contact/list.txt", {"Margo", "contact\\margo.evn"});
        write("contact/margo.evn", {"[START]", "-optend-", ":dlg", "Margo whispers", "[END]"});
    }

    static constexpr const char* tradejob = "Grain run";

    // Writes a file of the data folder (name with slashes, relative to data/).
    void write(const std::string& name, const std::vector<std::string>& lines) const
    {
        std::string bytes;
        for (const auto& line : lines)
            bytes += line + "\r\n";
        root_.write("data/" + name, bytes);
    }

    // The prologue files of character 0, part 1..4.
    static std::string prologuefile(int part)
    {
        return part == 1 ? "prologue/alfred.txt" : "prologue/alfred" + std::to_string(part) + ".txt";
    }

    // Character n: money, start city, its number n and its adventurer file.
    void character(int n, const std::string& money, const std::string& city, const std::string& hero) const
    {
        std::string num = std::to_string(n);
        write("chrstat" + num + ".txt",
            {money, city, num, "chr\\hero" + num + ".adv", "chr\\golist.txt", "chr\\gocity.txt"});
        TAdven a;
        a.name = hero;
        a.fname = "Hartwin";
        a.sex = 1;
        a.race = 1;
        a.job = 1;
        a.align = 2;
        a.stats = {5, 5, 5, 5, 5, 5};
        a.writefile(root_.path() / "data" / "chr" / ("hero" + num + ".adv"));
    }

    // Trading post jobs of a city that are taken.
    static int jobsin(int city)
    {
        int count = 0;
        for (int j = 1; j <= maxjobs; ++j)
            if (carrynames[city][j] != "None")
                ++count;
        return count;
    }

private:
    const TempRoot& root_;
};
