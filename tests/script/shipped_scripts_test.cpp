// Runs every script of the staged shipped world through its reader, each from
// a fresh world and with a few random seeds, and lists every error raised.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "parties/partyunit.h"
#include "platform/cp949.h"
#include "platform/datapath.h"
#include "platform/random.h"
#include "platform/scripted_dialogs.h"
#include "script/eventrunner.h"
#include "script/expeditionscripts.h"
#include "script/scenariorunner.h"
#include "script/tradeloader.h"
#include "shippedfixture.h"
#include "world/loaders.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

// Each script runs once per seed. The values are fixed, so a failure can be repeated with the seed
// named in its message.
const std::uint32_t seeds[] = {1u, 20240401u, 0xc0ffeeu};

// Script names as the game writes them: relative to the data folder, with backslashes.
std::vector<std::string> scriptsnamed(const std::string& extension)
{
    // A directory error ends the walk instead of throwing, so the callers check that the list is
    // not empty.
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(stageddata, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != extension)
            continue;
        // generic_string() joins with forward slashes on any platform, so one replace is enough:
        // quests/quest5.scn becomes quests\quest5.scn.
        std::string name = fs::relative(it->path(), stageddata).generic_string();
        std::replace(name.begin(), name.end(), '/', '\\');
        names.push_back(name);
    }
    // The directory walk has no defined order; sorting keeps the runs and the failure list the
    // same from one machine to the next.
    std::sort(names.begin(), names.end());
    return names;
}

// With a start position of 0, rfind can match only at the beginning, so a prefix found deeper in
// the path does not count.
bool startswith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// Tests hand each script to attempt(), which collects errors in problems_, and finish with
// expectclean(), the one place where those errors fail the test.
class ShippedScripts : public ShippedDataTest {
protected:
    // A new world as world creation builds it, with the main character in
    // the guild and a party of four ready for party scripts.
    void freshworld()
    {
        initworld();
        loadcitylist();
        loadcitylocs();
        loadmovefiles();
        loadgolist("common\\commongo.txt");
        loadgocities("common\\commoncity.txt");
        loadsearch();
        loadwars();
        loadquests();
        loaddungeons();
        loadcitynat("common\\citynat.txt");
        gold = 1000;
        curcity = 1;
        chrnum = 0;

        mainchrnum = findfreeadv();
        TAdven& chief = adv(mainchrnum);
        chief.name = "길드장";
        chief.stats = {12, 12, 12, 12, 12, 12};
        chief.job = 1;
        chief.city = curcity;
        chief.inguild = 1;
        mainchr = advs[mainchrnum];
        guildmembers[1][findfreemember()] = mainchrnum;

        TParty& p = party(1);
        p.inuse = true;
        p.city = curcity;
        p.name = "시험대";
        for (int n = 1; n <= 4; ++n) {
            TAdven& a = adv(n);
            a.name = "대원" + std::to_string(n);
            a.job = static_cast<std::uint8_t>(n);
            a.stats = {14, 14, 14, 14, 14, 14};
            a.city = curcity;
            a.inguild = 1;
            guildmembers[1][findfreemember()] = n;
            p.addmember(n);
        }
        p.leader = 1;
        p.setonadven(true);
        curparty = nullptr;
    }

    // Runs one script from a fresh world for every seed; errors become problems.
    void attempt(const std::string& what, const std::function<void()>& run)
    {
        // The world is built inside the try, so a loader error is reported as well. The seed is
        // set after the build, so random numbers drawn there cannot shift the sequence the script
        // sees.
        for (auto seed : seeds) {
            try {
                freshworld();
                setrandseed(seed);
                run();
            } catch (const std::exception& e) {
                // The first failing seed ends the attempt, so a script adds at most one problem:
                // if the second seed fails, the third is not run.
                problems_.push_back(what + " (seed " + std::to_string(seed) + "): " + e.what());
                return;
            }
        }
    }

    void expectclean() const
    {
        std::string text;
        for (const auto& problem : problems_)
            text += "  " + cp949toutf8(problem) + "\n";
        EXPECT_TRUE(problems_.empty()) << problems_.size() << " script(s) failed:\n" << text;
    }

    // port is declared before scope, which refers to it, so scope is destroyed first.
    ScriptedDialogs port{false};
    DialogScope scope{port};

private:
    // Gathered over all attempts of a test, so one run lists every broken script rather than
    // stopping at the first.
    std::vector<std::string> problems_;
};

TEST_F(ShippedScripts, EveryScenarioFileRuns)
{
    auto names = scriptsnamed(".scn");
    EXPECT_FALSE(names.empty());
    for (const auto& name : names) {
        bool partyscript = startswith(name, "quests\\") || startswith(name, "dungeon\\");
        EXPECT_TRUE(fileexists(datafile(name))) << name; // a missing file would run silently
        // curparty is set inside the callback because freshworld() clears it before each seed's
        // run.
        attempt(name, [&] {
            if (partyscript)
                curparty = &party(1);
            runscenario(name);
        });
    }
    expectclean();
}

TEST_F(ShippedScripts, EveryEventFileRuns)
{
    auto names = scriptsnamed(".evn");
    EXPECT_FALSE(names.empty());
    for (const auto& name : names)
        attempt(name, [&] { runevent(name); });
    // The port keeps its calls across all attempts, so this shows that at least one event got as
    // far as a dialog.
    EXPECT_FALSE(port.calls.empty());
    expectclean();
}

// Each shop asks its price before it takes the money: No leaves the guild as
// it was and says nothing more, not even that the money is short; Yes buys.
// A guild that cannot pay is not asked and hears what the shop costs. The
// poorhouse and the annex sell fame and a switch that stays on (the month's
// gift given, the annex built) instead of an item or a member.
TEST_F(ShippedScripts, TheShopsAskBeforeTheyTakeTheMoney)
{
    struct Shop {
        const char* file;
        int price;
        int needs; // a switch the shop needs on, or 0
        int keeps = 0; // a switch a sale leaves on, or 0
    };
    const Shop shops[] = {{"go\\shop\\temple.evn", 500, 0}, {"go\\shop\\library.evn", 400, 0},
        {"go\\shop\\mercenary.evn", 300, 0}, {"go\\shop\\forge.evn", 1200, 25},
        {"go\\shop\\patron.evn", 600, 0, 962}, {"go\\shop\\annex.evn", 8000, 88, 961}};
    for (const Shop& shop : shops) {
        for (int funds : {shop.price, shop.price - 1}) {
            for (bool yes : {false, true}) {
                SCOPED_TRACE(
                    std::string(shop.file) + " with " + std::to_string(funds) + (yes ? " GP, Yes" : " GP, No"));
                freshworld();
                if (shop.needs)
                    switches[shop.needs] = true;
                gold = funds;
                auto itemsbefore = items;
                auto famebefore = fame;
                auto switchesbefore = switches;
                int membersbefore = countmembers();
                port.calls.clear();
                port.cautions.clear();
                port.cautionanswers = {yes};
                runevent(shop.file);
                bool affordable = funds >= shop.price;
                ASSERT_EQ(port.cautions.size(), affordable ? 1u : 0u);
                if (affordable)
                    EXPECT_NE(port.cautions[0].find(std::to_string(shop.price) + " GP"), std::string::npos);
                bool bought = affordable && yes;
                if (bought && shop.keeps)
                    switchesbefore[shop.keeps] = true;
                EXPECT_EQ(switches, switchesbefore); // the shop's own switch is off again
                EXPECT_EQ(gold, bought ? funds - shop.price : funds);
                EXPECT_EQ(items != itemsbefore || countmembers() != membersbefore || fame != famebefore, bought);
                // Bought: the shop says what was handed over; declined: nothing;
                // short: the shop says the price.
                ASSERT_EQ(port.of("message").size(), affordable && !yes ? 0u : 1u);
                if (!bought && !affordable)
                    EXPECT_NE(port.of("message")[0].text.find(std::to_string(shop.price) + " GP"), std::string::npos);
            }
        }
    }
}

TEST_F(ShippedScripts, TheTradeFilesLoadForAYearOfMonths)
{
    // Summed over all seeds and all thirteen loads; it proves that jobs were really added, since a
    // load that adds nothing would raise no error.
    int jobs = 0;
    attempt("loadtrade", [&] {
        for (int reload = 0; reload < 13; ++reload) {
            loadtrade();
            for (int c = 1; c <= maxcities; ++c)
                for (int j = 1; j <= maxjobs; ++j)
                    jobs += carrynames[c][j] != "None";
            // Emptying the slots makes room for the next load; a city with no free slot drops new
            // jobs, and their commands would then go untested.
            for (int c = 1; c <= maxcities; ++c)
                for (int j = 1; j <= maxjobs; ++j)
                    carrynames[c][j] = "None"; // every job taken in between
        }
    });
    EXPECT_GT(jobs, 0);
    expectclean();
}

TEST_F(ShippedScripts, EverySearchAndWarFileRuns)
{
    // Built here once just to read the file names. They are copied out because attempt() rebuilds
    // both tables before each run.
    freshworld();
    std::vector<std::string> searches;
    for (int c = 1; c <= citycount; ++c)
        for (int j = 1; j <= maxplaces; ++j)
            if (searchlist[c][j].file != "None")
                searches.push_back(searchlist[c][j].file);
    std::vector<std::string> wars;
    for (int k = 1; k <= maxwars; ++k)
        if (warlist[k].file != "None")
            wars.push_back(warlist[k].file);
    EXPECT_FALSE(searches.empty());
    EXPECT_FALSE(wars.empty());

    for (const auto& name : searches)
        attempt(name, [&] { runsearchfile(party(1), name); });
    for (const auto& name : wars)
        attempt(name, [&] {
            // a few turns of the war, as long as the party stays
            for (int t = 0; t < 5 && party(1).onadven; ++t)
                runwarfile(party(1), name);
        });
    expectclean();
}

} // namespace
