#pragma once
// Shared ground for the script tests: a fresh world in a temporary game root,
// a strict scripted dialog port, and helpers that write script files and
// build small parties.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "parties/partyunit.h"
#include "platform/scripted_dialogs.h"
#include "script/eventrunner.h"
#include "script/scenariorunner.h"
#include "testutil.h"
#include "world/story.h"
#include "world/world.h"

// Lines joined with CR LF after each.
inline std::string crlflines(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines)
        out += line + "\r\n";
    return out;
}

// Appends the lines of b to a.
inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One block: its options, "-optend-", its commands, "[END]".
inline std::vector<std::string> block(const std::vector<std::string>& options, const std::vector<std::string>& commands)
{
    return std::vector<std::string>{"[START]"} + options + std::vector<std::string>{"-optend-"} + commands
        + std::vector<std::string>{"[END]"};
}

class ScriptTest : public ::testing::Test {
public:
    void SetUp() override { reset(); }
    void TearDown() override
    {
        curparty = nullptr;
        onenablecommands = nullptr;
        clearworld();
    }

    // A fresh world and an empty call record, for each case of a table.
    void reset()
    {
        port.calls.clear();
        initworld();
        citycount = 3;
        curcity = 1;
        curparty = nullptr;
        anstop = 0;
        onenablecommands = nullptr;
    }

    // Writes a file of the data folder (name with slashes, relative to data/).
    void write(const std::string& name, const std::vector<std::string>& lines)
    {
        root.write("data/" + name, crlflines(lines));
    }

    // The name lists that random adventurers draw from.
    void namelists()
    {
        write("malename.txt", {"1", "Bram"});
        write("fmlname.txt", {"1", "Wenna"});
        write("fnames.txt", {"1", "Holt"});
    }

    // An adventurer in slot n with these six abilities and job.
    TAdven& adventurer(int n, const std::string& name, std::array<int, 6> stats, int job = 1)
    {
        TAdven& a = adv(n);
        a.name = name;
        a.job = static_cast<std::uint8_t>(job);
        for (size_t i = 0; i < stats.size(); ++i)
            a.stats[i] = static_cast<std::uint8_t>(stats[i]);
        a.inguild = 1;
        a.city = curcity;
        return a;
    }

    // Party n in use, away on an expedition, with these adventurers.
    TParty& awayparty(int n, const std::vector<int>& members)
    {
        TParty& p = party(n);
        p.inuse = true;
        p.city = curcity;
        p.name = "Party" + std::to_string(n);
        for (int a : members)
            p.addmember(a);
        if (!members.empty())
            p.leader = members.front();
        p.setonadven(true);
        return p;
    }

    TempRoot root;
    ScriptedDialogs port;
    DialogScope scope{port};
};
