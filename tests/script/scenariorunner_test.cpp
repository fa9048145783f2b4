/*
 * Runs small scenario files through runscenario and checks which blocks pass, what each command
 * does to the world and how the runner treats broken files. Option tests let the block set
 * variable 1000, and repeat each case under several random seeds so that no verdict hangs on luck.
 * Command tests use a block without options, then look at the global tables and the recorded
 * dialogs. File tests cover block borders, missing markers, changes of file and the line named in
 * an error. The world is global, so table cases call reset() first and apply their own set-up
 * after it.
 */
#include "script/scenariorunner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "dice.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "scriptfixture.h"

namespace {

using Setup = std::function<void(ScriptTest&)>;
using Check = std::function<void(ScriptTest&)>;

// Five starting states of the random generator, with both ends of the 32-bit range among them. An
// option case has to give the same verdict for each one.
const std::uint32_t seeds[] = {0u, 1u, 4242u, 0x9e3779b9u, 0xffffffffu};

// The options are the lines between [START] and -optend-. A null setup leaves the world as reset()
// made it, and passes must hold whatever the seed.
struct OptionCase {
    const char* name;
    Setup setup;
    std::vector<std::string> options;
    bool passes;
};

// The block's commands mark variable 1000 when its options pass.
const std::vector<std::string> markcommand = {":setvar", "1000", "1"};

using ScenarioOptions = ScriptTest;

TEST_F(ScenarioOptions, EachOptionDecidesItsBlock)
{
    // Returns a setup that makes a party of one adventurer and hands it to the scripts as
    // curparty. Only the intelligence and the job matter to :perspip, so the other abilities are
    // fixed. The values are copied, since the setup runs after this call is over.
    auto party = [](int intelligence, int job) {
        return [=](ScriptTest& t) {
            t.adventurer(1, "Ansel", {10, intelligence, 10, 10, 10, 10}, job);
            curparty = &t.awayparty(1, {1});
        };
    };
    // The word behind :switch sets the expected state only when it is exactly &on or &off; any
    // other keeps the state from before, which begins as off and is on after :aftertime. So &On
    // with switch 5 off passes. :aftertime reads turn, week, month and year, and the larger unit
    // decides: turn 5 of week 4 in month 3 has passed on the first turn of month 4.
    const OptionCase cases[] = {
        {"switch on, switch on", [](ScriptTest&) { switches[5] = true; }, {":switch", "&on", "5"}, true},
        {"switch on, switch off", nullptr, {":switch", "&on", "5"}, false},
        {"switch off, switch off", nullptr, {":switch", "&off", "5"}, true},
        {"switch off, switch on", [](ScriptTest&) { switches[5] = true; }, {":switch", "&off", "5"}, false},
        {"other word keeps the off start state", nullptr, {":switch", "&On", "5"}, true},
        {"other word keeps the previous switch's state", [](ScriptTest&) { switches[5] = switches[6] = true; },
            {":switch", "&on", "5", ":switch", "", "6"}, true},
        {"other word after aftertime expects on", [](ScriptTest&) { switches[6] = true; },
            {":aftertime", "1", "1", "4", "200", ":switch", "x", "6"}, true},
        {"samevar equal", [](ScriptTest&) { vars[7] = 3; }, {":samevar", "7", "3"}, true},
        {"samevar differs", [](ScriptTest&) { vars[7] = 4; }, {":samevar", "7", "3"}, false},
        {"location is the current city", [](ScriptTest&) { curcity = 2; }, {":location", "2"}, true},
        {"location is another city", nullptr, {":location", "2"}, false},
        {"chrnum equal", [](ScriptTest&) { chrnum = 1; }, {":chrnum", "1"}, true},
        {"chrnum differs", nullptr, {":chrnum", "1"}, false},
        {"fam reaches the value", [](ScriptTest&) { fame[2] = 50; }, {":fam", "2", "50"}, true},
        {"fam below the value", [](ScriptTest&) { fame[2] = 49; }, {":fam", "2", "50"}, false},
        {"gold reaches the sum", [](ScriptTest&) { gold = 600; }, {":gold", "600"}, true},
        {"gold below the sum", [](ScriptTest&) { gold = 599; }, {":gold", "600"}, false},
        {"gold in debt against a sum of 0", [](ScriptTest&) { gold = -1; }, {":gold", "0"}, false},
        // The guild's members sit anywhere in its list, the last place too;
        // an entry whose adventurer died, or a second entry for one, does not count.
        {"members reaches the count",
            [](ScriptTest& t) {
                t.adventurer(4, "Ash", {5, 5, 5, 5, 5, 5});
                t.adventurer(9, "Birch", {5, 5, 5, 5, 5, 5});
                guildmembers[1][1] = 4;
                // The last place of the list, so that a count which stops one short finds only one
                // member and fails the case.
                guildmembers[1][guildmembers[1].size] = 9;
            },
            {":members", "2"}, true},
        {"members below the count",
            [](ScriptTest& t) {
                t.adventurer(4, "Ash", {5, 5, 5, 5, 5, 5});
                guildmembers[1][3] = 4;
            },
            {":members", "2"}, false},
        {"a dead member's entry and a doubled entry are not members",
            [](ScriptTest& t) {
                t.adventurer(4, "Ash", {5, 5, 5, 5, 5, 5});
                // Three places are filled but only one living adventurer is behind them: slot 4 is
                // listed twice and slot 7 is empty. The count is therefore 1, below the 2 asked
                // for.
                guildmembers[1][1] = 4;
                guildmembers[1][2] = 4;
                guildmembers[1][3] = 7; // slot 7 holds nobody: its adventurer died
            },
            {":members", "2"}, false},
        {"members of an empty guild against 0", nullptr, {":members", "0"}, true},
        {"per 100 always", nullptr, {":per", "100"}, true},
        {"per 0 never", nullptr, {":per", "0"}, false},
        {"pervar on 0 always", nullptr, {":pervar", "8"}, true},
        {"pervar on 1 always", [](ScriptTest&) { vars[8] = 1; }, {":pervar", "8"}, true},
        {"pervar on 101 never", [](ScriptTest&) { vars[8] = 101; }, {":pervar", "8"}, false},
        {"perspip without a party fails", nullptr, {":perspip", "1"}, false},
        {"perspip up to the party's spip", party(10, 1), {":perspip", "20"}, true},
        {"perspip with spip 0", party(0, 1), {":perspip", "1"}, false},
        {"perspip counts 5 for a thief", party(0, 4), {":perspip", "5"}, true},
        {"aftertime on the start date", nullptr, {":aftertime", "1", "1", "4", "200"}, true},
        {"aftertime one turn later", nullptr, {":aftertime", "2", "1", "4", "200"}, false},
        {"aftertime later turn of an earlier month", nullptr, {":aftertime", "5", "4", "3", "200"}, true},
        {"aftertime earlier month of the next year", nullptr, {":aftertime", "1", "1", "1", "201"}, false},
        {"aftertime later turn of an earlier week",
            [](ScriptTest&) {
                // Turn 2 of week 3 comes after turn 3 of week 2, though its turn number is lower.
                // Comparing the turns without regard to the week would fail here.
                week = 3;
                turn = 2;
            },
            {":aftertime", "3", "2", "4", "200"}, true},
        {"all options must hold", [](ScriptTest&) { switches[5] = true; },
            {":switch", "&on", "5", ":samevar", "7", "1"}, false},
        {"a failed option is not undone by a later one", nullptr, {":samevar", "7", "1", ":per", "100"}, false},
        {"empty options part", nullptr, {}, true},
        {"remarks, blanks and a keyword behind a blank are no options", nullptr,
            {"# remark", "", " :per", "0", ":per ", "0"}, true},
        {"number after empty lines, remark behind it", [](ScriptTest&) { vars[7] = 12; },
            {":samevar", "", "", "7", "  12  twelve"}, true},
        {"argument lines are never keywords", [](ScriptTest&) { switches[5] = true; }, {":switch", ":per", "5"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto seed : seeds) {
            // Done for each seed and not just for each case, because a passed run leaves variable
            // 1000 set.
            reset();
            if (c.setup)
                c.setup(*this);
            write("test.scn", block(c.options, markcommand));
            // Set last before the run, so that nothing drawn while the world was prepared can
            // shift the numbers the options see.
            setrandseed(seed);
            runscenario("test.scn");
            // Variable 1000 is 0 after the reset and becomes 1 only through the block's command,
            // so it shows whether the options passed.
            EXPECT_EQ(vars[1000] == 1, c.passes) << "seed " << seed;
        }
    }
}

// The options are not cut short at the first failure. This matters to the random sequence: a block
// uses up the same draws whether or not an earlier option failed, so what follows it stays
// repeatable.
TEST_F(ScenarioOptions, EveryOptionIsEvaluatedAfterAFailedOne)
{
    vars[8] = 50;
    write("test.scn", block({":samevar", "7", "1", ":per", "50", ":pervar", "8"}, markcommand));
    setrandseed(77);
    // :samevar fails and draws nothing, while :per and :pervar should draw once each from 100.
    // These two calls move the generator by the same amount, and their results are not needed.
    Random(100);
    Random(100);
    std::uint32_t aftertwodraws = randseed();

    setrandseed(77);
    runscenario("test.scn");
    // Equal states mean that exactly as many numbers were drawn. Had the runner stopped at the
    // failed :samevar, the state would still be that of seed 77.
    EXPECT_EQ(randseed(), aftertwodraws);
    EXPECT_EQ(vars[1000], 0);
}

TEST_F(ScenarioOptions, PerPassesAboutItsPercentage)
{
    // Each passed run adds 1 to variable 1. The world is not reset between runs, so the variable
    // ends up as the number of passes.
    write("test.scn", block({":per", "30"}, {":addvar", "1", "1"}));
    setrandseed(2024);
    for (int run = 0; run < 1000; ++run)
        runscenario("test.scn");
    // About 300 of 1000 runs should pass, with a standard deviation of about 14.5. The limits lie
    // 60 away on either side, roughly four deviations, and the fixed seed gives the same count
    // each time.
    EXPECT_GT(vars[1], 240);
    EXPECT_LT(vars[1], 360);
}

// The percentage options at the exact edge of their die.
TEST_F(ScenarioOptions, PercentagesPassAtTheirEdge)
{
    // die is the value from 1 to 100 that the option compares, one more than the number drawn.
    struct Case {
        const char* option;
        int die; // R(100) + 1
        bool passes;
    };
    const Case cases[] = {
        {":per", 40, true},                          // die <= 40
        {":per", 41, false}, {":pervar", 40, true},  // die >= vars[8] = 40
        {":pervar", 39, false}, {":per", 100, true}, // with 100 the die always passes
    };
    // Only :pervar looks at this. The loop does not call reset(), which would clear it, and so
    // puts back variable 1000 by hand.
    vars[8] = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.option) + " " + std::to_string(c.die));
        vars[1000] = 0;
        // The two options take different arguments: :per the percentage itself, :pervar the number
        // of the variable that holds the limit, here 8.
        const std::string argument = std::string(c.option) == ":per" ? (c.die == 100 ? "100" : "40") : "8";
        write("test.scn", block({c.option, argument}, markcommand));
        // Fixes the next draw from 100 instead of relying on a seed. For a die of 40 the draw is
        // 39, which :per 40 just lets through; a draw of 40 makes the die 41 and fails.
        setdraws({{100, c.die - 1}});
        runscenario("test.scn");
        EXPECT_EQ(vars[1000], c.passes ? 1 : 0);
    }
}

// The commands run in a block with no options. The check sees the world afterwards, and through
// the fixture the dialogs that were shown.
struct CommandCase {
    const char* name;
    Setup setup;
    std::vector<std::string> commands;
    Check check;
};

using ScenarioCommands = ScriptTest;

// Reduces recorded calls to their texts in the order they were shown, so that one comparison
// covers content, number and order.
std::vector<std::string> texts(const std::vector<DialogCall>& calls)
{
    std::vector<std::string> result;
    for (const auto& call : calls)
        result.push_back(call.text);
    return result;
}

TEST_F(ScenarioCommands, EachCommandChangesTheWorldOrShowsItsText)
{
    // Gives each job slot of city 3 a name. A free slot is one named None, so the city then has no
    // room for another job.
    auto fullcity3 = [](ScriptTest&) {
        for (int j = 1; j <= maxjobs; ++j)
            carrynames[3][j] = "Taken";
    };
    // A party of two on an expedition, set as curparty, for the commands that act on the party.
    // Without such a setup curparty is empty and those commands must leave the world alone.
    auto twomembers = [](ScriptTest& t) {
        t.adventurer(1, "Ansel", {60, 60, 60, 60, 60, 60});
        t.adventurer(2, "Berit", {60, 60, 60, 60, 60, 60});
        curparty = &t.awayparty(1, {1, 2});
    };
    // Many cases end in :setvar 1 1. It shows that the command before it took exactly its own
    // argument lines: one line too many would swallow :setvar, and a stopped file would never
    // reach it.
    const CommandCase cases[] = {
        {"dlg shows its line", nullptr, {":dlg", " Hello, guild "},
            [](ScriptTest& t) { EXPECT_EQ(texts(t.port.of("message")), std::vector<std::string>{" Hello, guild "}); }},
        {"dlg behind a blank is no command", nullptr, {" :dlg", "Hello"},
            [](ScriptTest& t) { EXPECT_TRUE(t.port.calls.empty()); }},
        {"announce rolls its text block", nullptr,
            {":announce", "not shown", "&start", "첫 줄", "[END]", "", "&start", "&end", ":setvar", "1", "1"},
            [](ScriptTest& t) {
                auto calls = t.port.of("announce");
                ASSERT_EQ(calls.size(), 1u);
                EXPECT_EQ(calls[0].text, "시나리오");
                EXPECT_EQ(calls[0].number, 50);
                // The text starts behind the first &start and ends at the first &end. The line
                // before it is skipped, while [END], an empty line and a second &start inside it
                // are plain text.
                EXPECT_EQ(calls[0].lines, (std::vector<std::string>{"첫 줄", "[END]", "", "&start"}));
                // The stop used for this text is kept in anstop. The next case relies on that: an
                // announcement with no lines has no stop of its own and is shown with the last
                // one, -350.
                EXPECT_EQ(anstop, 50);
                EXPECT_EQ(vars[1], 1);
            }},
        {"announce without text keeps the last stop", [](ScriptTest&) { anstop = -350; },
            {":announce", "&start", "&end"},
            [](ScriptTest& t) {
                auto calls = t.port.of("announce");
                ASSERT_EQ(calls.size(), 1u);
                EXPECT_TRUE(calls[0].lines.empty());
                EXPECT_EQ(calls[0].number, -350);
                EXPECT_EQ(anstop, -350);
            }},
        {"talk names its speaker", nullptr, {":talk", "마렌", "&start", "어서 오게.", "&end"},
            [](ScriptTest& t) {
                auto calls = t.port.of("talk");
                ASSERT_EQ(calls.size(), 1u);
                EXPECT_EQ(calls[0].text, "마렌");
                EXPECT_EQ(calls[0].lines, std::vector<std::string>{"어서 오게."});
            }},
        {"switch on", nullptr, {":switch", "&on", "3"}, [](ScriptTest&) { EXPECT_TRUE(switches[3]); }},
        {"switch with any other word turns off", [](ScriptTest&) { switches[3] = true; }, {":switch", "&On", "3"},
            [](ScriptTest&) { EXPECT_FALSE(switches[3]); }},
        {"exitfile stops at once", nullptr, {":setvar", "1", "1", ":exitfile", ":setvar", "2", "1"},
            [](ScriptTest&) {
                // The :setvar before the command has run and the one in the same block behind it
                // has not. An event would have finished the block first.
                EXPECT_EQ(vars[1], 1);
                EXPECT_EQ(vars[2], 0);
            }},
        {"addgoto appends a place", [](ScriptTest&) { gocount[2] = 3; }, {":addgoto", "2", "시장", "go\\market.evn"},
            [](ScriptTest&) {
                // The place goes behind the three already counted, in entry 4, and the count moves
                // with it.
                EXPECT_EQ(gocount[2], 4);
                EXPECT_EQ(golist[2][4].name, "시장");
                EXPECT_EQ(golist[2][4].file, "go\\market.evn");
            }},
        {"two addgoto of one name add two places", nullptr,
            {":addgoto", "2", "시장", "a.evn", ":addgoto", "2", "시장", "b.evn"},
            [](ScriptTest&) {
                // The name is not a key. Both places stay in the list, each with its own file, in
                // the order they were added.
                EXPECT_EQ(gocount[2], 2);
                EXPECT_EQ(golist[2][1].file, "a.evn");
                EXPECT_EQ(golist[2][2].name, "시장");
                EXPECT_EQ(golist[2][2].file, "b.evn");
            }},
        {"addcarry fills the first free slot; a name [END] is text", [](ScriptTest&) { carrynames[3][1] = "Taken"; },
            {":addcarry", "3", "[END]", "370", "2", "3", "4", ":setvar", "1", "1"},
            [](ScriptTest&) {
                // Slot 1 is taken, so the job goes to slot 2, and slot 3 must stay free. The lines
                // behind the name are read as fee, danger, difficulty and duration, in that order.
                EXPECT_EQ(carrynames[3][2], "[END]");
                EXPECT_EQ(carryjobs[3][2].fee, 370);
                EXPECT_EQ(carryjobs[3][2].danger, 2);
                EXPECT_EQ(carryjobs[3][2].difficulty, 3);
                EXPECT_EQ(carryjobs[3][2].duration, 4);
                EXPECT_EQ(carrynames[3][3], "None");
                EXPECT_EQ(vars[1], 1);
            }},
        {"addcarry into a full city reads only the city", fullcity3, {":addcarry", "3", ":gp", "50", "2", "3", "4"},
            [](ScriptTest&) {
                EXPECT_EQ(gold, 50); // the job's name line ran as a command
                // The job must not have pushed out one already there. The numbers 2, 3 and 4 left
                // over in the file are no commands and have no effect.
                for (int j = 1; j <= maxjobs; ++j)
                    EXPECT_EQ(carrynames[3][j], "Taken");
            }},
        {"change replaces a scenario entry", nullptr, {":change", "1", "scenario\\chapter2.scn"},
            [](ScriptTest&) { EXPECT_EQ(scenarios[1], "scenario\\chapter2.scn"); }},
        {"onwar opens a war", nullptr, {":onwar", "4"}, [](ScriptTest&) { EXPECT_TRUE(warbool[4]); }},
        {"offwar closes only its war", [](ScriptTest&) { warbool[4] = warbool[5] = true; }, {":offwar", "4"},
            [](ScriptTest&) {
                EXPECT_FALSE(warbool[4]);
                EXPECT_TRUE(warbool[5]);
            }},
        {"stopquest ends the party's expedition", twomembers, {":stopquest"},
            [](ScriptTest&) {
                // Both sides of the expedition have to be cleared, the party's own flag and that
                // of each member, or the adventurers would still count as away.
                EXPECT_FALSE(party(1).onadven);
                EXPECT_EQ(adv(1).onadven, 0);
                EXPECT_EQ(adv(2).onadven, 0);
            }},
        {"stopquest without a party does nothing", nullptr, {":stopquest", ":setvar", "1", "1"},
            [](ScriptTest&) { EXPECT_EQ(vars[1], 1); }},
        {"famadd 2 then -10 lowers politics fame", [](ScriptTest&) { fame[2] = 5; }, {":famadd", "2", "-10"},
            [](ScriptTest&) {
                // Only the fame named by the index moves, and it may fall below zero: 5 - 10 = -5.
                EXPECT_EQ(fame[2], -5);
                EXPECT_EQ(fame[1], 0);
            }},
        {"famadd takes a signed 8-bit amount", nullptr, {":famadd", "3", "300", ":famadd", "1", "200"},
            [](ScriptTest&) {
                // The amount keeps its lowest 8 bits and is read with a sign. 300 becomes 300 -
                // 256 = 44 and 200 becomes 200 - 256 = -56.
                EXPECT_EQ(fame[3], 44);
                EXPECT_EQ(fame[1], -56);
            }},
        {"ondungeon opens a dungeon", nullptr, {":ondungeon", "3", "7"},
            [](ScriptTest&) { EXPECT_TRUE(dungeonbool[3][7]); }},
        {"fight won against a weak group", twomembers, {":fight", "들쥐 떼", "0", "0", "5", ":setvar", "1", "1"},
            [](ScriptTest&) {
                // The last argument is the fame for winning, added to fame 1. Both members
                // survive, and the file goes on behind the fight.
                EXPECT_EQ(fame[1], 5);
                EXPECT_EQ(party(1).membercount(), 2);
                EXPECT_EQ(vars[1], 1);
            }},
        {"fight that wipes out the party stops the file", twomembers,
            {":fight", "용", "100000", "100000", "50", ":setvar", "1", "1"},
            [](ScriptTest&) {
                // Once nobody is left the rest of the file is dropped, so the :setvar behind the
                // fight must not run. Compare the case without a party, where the file does go on.
                EXPECT_EQ(party(1).membercount(), 0);
                EXPECT_EQ(vars[1], 0);
            }},
        {"fight without a party reads its arguments only", nullptr,
            {":fight", "용", "100000", "100000", "50", ":setvar", "1", "1"},
            [](ScriptTest& t) {
                EXPECT_TRUE(t.port.calls.empty());
                // The four arguments are still read, so they cannot be taken for commands, and the
                // file continues behind them.
                EXPECT_EQ(vars[1], 1);
            }},
        {"additem fills the first free place", [](ScriptTest&) { items[1] = 7; }, {":additem", "250"},
            [](ScriptTest&) {
                // Place 1 is in use, so the code goes to place 2, and only one place is filled.
                EXPECT_EQ(items[2], 250);
                EXPECT_EQ(items[3], 0);
            }},
        {"additem fills the only free place when it is the last",
            [](ScriptTest&) {
                items.fill(9);
                // items is counted from 1, so this is its last valid place. A search that ends too
                // soon would find the storage full.
                items[items.size] = 0;
            },
            {":additem", "250"},
            [](ScriptTest&) {
                EXPECT_EQ(items[items.size], 250);
                EXPECT_EQ(items[items.size - 1], 9);
            }},
        {"storeitem is additem's twin in the story", [](ScriptTest&) { items[1] = 7; }, {":storeitem", "250"},
            [](ScriptTest&) {
                EXPECT_EQ(items[2], 250);
                EXPECT_EQ(items[3], 0);
            }},
        {"additem with no free place leaves its code as a line", [](ScriptTest&) { items.fill(9); },
            {":additem", ":gp", "20"},
            [](ScriptTest&) {
                // The code is read only when there is room. Here there is none, so the line :gp is
                // met as the next command and adds 20.
                EXPECT_EQ(gold, 20);
                for (int code : items)
                    EXPECT_EQ(code, 9);
            }},
        {"addvar adds", [](ScriptTest&) { vars[3] = 5; }, {":addvar", "3", "-7"},
            [](ScriptTest&) { EXPECT_EQ(vars[3], -2); }},
        {"setvar sets", [](ScriptTest&) { vars[3] = 5; }, {":setvar", "3", "1000"},
            [](ScriptTest&) { EXPECT_EQ(vars[3], 1000); }},
        {"killone kills one member", twomembers, {":killone"},
            [](ScriptTest& t) {
                // One death brings one message. Which of the two dies is left to chance, so only
                // the number of members is checked.
                EXPECT_EQ(party(1).membercount(), 1);
                EXPECT_EQ(t.port.of("message").size(), 1u);
            }},
        {"killone without a party does nothing", nullptr, {":killone", ":setvar", "1", "1"},
            [](ScriptTest& t) {
                EXPECT_TRUE(t.port.calls.empty());
                EXPECT_EQ(vars[1], 1);
            }},
        {"addrandom recruits into the highest free slots",
            [](ScriptTest& t) {
                t.namelists();
                curcity = 2;
                // The highest place of the guild's list and the highest adventurer slot are both
                // made unavailable, so the search for the recruit has to step down to 999 in each.
                guildmembers[1][1000] = 5;
                adv(1000).name = "Kept";
            },
            {":addrandom"},
            [](ScriptTest& t) {
                TAdven& recruit = adv(999);
                // The first name is drawn from the test's name lists, so either one is right. The
                // family name has a single outcome.
                EXPECT_TRUE(recruit.name == "Bram" || recruit.name == "Wenna") << recruit.name;
                EXPECT_EQ(recruit.fname, "Holt");
                EXPECT_EQ(recruit.city, 2);
                EXPECT_EQ(recruit.inguild, 1);
                EXPECT_EQ(guildmembers[1][999], 999);
                EXPECT_EQ(guildmembers[1][1000], 5);
                EXPECT_EQ(adv(1000).name, "Kept");
                EXPECT_TRUE(t.port.calls.empty());
            }},
        {"addrandom with every slot taken adds nobody",
            [](ScriptTest& t) {
                t.namelists();
                // Slots count as taken by their name alone, so naming each one leaves no room. The
                // command then does nothing and the file continues.
                for (int n = 1; n <= maxadvs; ++n)
                    adv(n).name = "Taken";
            },
            {":addrandom", ":setvar", "1", "1"},
            [](ScriptTest&) {
                EXPECT_EQ(adv(1000).name, "Taken");
                EXPECT_EQ(guildmembers[1][1000], 0);
                EXPECT_EQ(vars[1], 1);
            }},
        {"openguild opens the current city's branch", [](ScriptTest&) { curcity = 2; }, {":openguild"},
            [](ScriptTest& t) {
                EXPECT_TRUE(branches[2]);
                EXPECT_FALSE(branches[1]);
                EXPECT_TRUE(t.port.calls.empty());
            }},
        {"gp 100 adds 100", nullptr, {":gp", "100"}, [](ScriptTest&) { EXPECT_EQ(gold, 100); }},
        {"gp 300 adds 44", nullptr, {":gp", "300"}, [](ScriptTest&) { EXPECT_EQ(gold, 44); }},
        {"gp 200 subtracts 56, gold may go below 0", nullptr, {":gp", "200"},
            [](ScriptTest&) { EXPECT_EQ(gold, -56); }},
        {"gp -1 subtracts 1", [](ScriptTest&) { gold = 10; }, {":gp", "-1"}, [](ScriptTest&) { EXPECT_EQ(gold, 9); }},
        {"changequest replaces the file only",
            [](ScriptTest&) {
                // Only the file may change. The name is set too, so that a command which overwrote
                // the whole entry would be noticed.
                questlist[3] = {"Wolves", "quests\\q3.scn"};
            },
            {":changequest", "3", "quests\\q3b.scn"},
            [](ScriptTest&) {
                EXPECT_EQ(questlist[3].name, "Wolves");
                EXPECT_EQ(questlist[3].file, "quests\\q3b.scn");
            }},
        {"onquest opens with a timer", nullptr, {":onquest", "500", "12"},
            [](ScriptTest&) {
                // 500 is the last quest in the table, so this also checks the upper edge that the
                // range test goes one beyond.
                EXPECT_TRUE(questbool[500]);
                EXPECT_EQ(questtimer[500], 12);
            }},
        {"offquest closes", [](ScriptTest&) { questbool[3] = true; }, {":offquest", "3"},
            [](ScriptTest&) { EXPECT_FALSE(questbool[3]); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        if (c.setup)
            c.setup(*this);
        write("test.scn", block({}, c.commands));
        runscenario("test.scn");
        c.check(*this);
    }
}

// The hook is called for each :openguild, even if the branch is already open: two commands for the
// same city give two calls.
TEST_F(ScenarioCommands, OpenguildCallsTheEnableHook)
{
    int calls = 0;
    onenablecommands = [&] { ++calls; };
    write("test.scn", block({}, {":openguild", ":openguild"}));
    runscenario("test.scn");
    EXPECT_EQ(calls, 2);
}

TEST_F(ScenarioCommands, APartyOfAReplacedWorldIsNoLongerTheScriptParty)
{
    // Abilities of 60 would let the old party pass :perspip 1. If the runner still used it, the
    // first block would set variable 1 and the test would notice.
    adventurer(1, "Ansel", {60, 60, 60, 60, 60, 60});
    adventurer(2, "Berit", {60, 60, 60, 60, 60, 60});
    curparty = &awayparty(1, {1, 2});
    auto keep = parties[1]; // the old object stays readable, so a wrong use shows
    // Replaces the world while curparty was set from the old one. The runner has to treat this as
    // having no party at all.
    initworld();
    // Two blocks are used because the first is expected to fail at its option. :killone and
    // :stopquest need a block that surely runs.
    write("test.scn", block({":perspip", "1"}, {":setvar", "1", "1"}) + block({}, {":killone", ":stopquest"}));
    runscenario("test.scn");
    EXPECT_EQ(vars[1], 0);
    // The old party has lost no member and is still on its expedition, so neither command reached
    // it.
    EXPECT_EQ(keep->membercount(), 2);
    EXPECT_TRUE(keep->onadven);
    EXPECT_TRUE(port.calls.empty());
}

using ScenarioFiles = ScriptTest;

// The usual way to tell something once. The first run finds switch 1 off, shows the text and turns
// it on; the next two fail at the option. There is no reset between the runs, since the switch
// must last.
TEST_F(ScenarioFiles, ABlockThatTurnsOnItsOwnSwitchRunsOnce)
{
    write("scenario/scenario1.scn", block({":switch", "&off", "1"}, {":switch", "&on", "1", ":dlg", "환영합니다"}));
    runscenario(scenarios[1]);
    runscenario(scenarios[1]);
    runscenario(scenarios[1]);
    EXPECT_EQ(texts(port.of("message")), std::vector<std::string>{"환영합니다"});
}

TEST_F(ScenarioFiles, BlocksRunInFileOrderAndOnlyLinesInsideBlocksCount)
{
    // The :gp before the first block and the :dlg between blocks are real keywords placed where no
    // block is open. They must be read as remarks, so the gold stays at 0.
    write("test.scn",
        std::vector<std::string>{":gp", "50", "remark"} + block({}, {":dlg", "one"})
            + std::vector<std::string>{":dlg", "between"} + block({":per", "0"}, {":dlg", "skipped"})
            + block({}, {":dlg", "two"}));
    runscenario("test.scn");
    EXPECT_EQ(texts(port.of("message")), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(gold, 0);
}

TEST_F(ScenarioFiles, ABlockWithoutOptendRunsNoCommandsAndEndsTheFile)
{
    // Options are read until -optend-, and no line here is one. The search runs over [END] and the
    // second [START] to the end of the file, so there is no later block left to begin.
    write("test.scn",
        {"[START]", ":switch", "&off", "1", ":dlg", "never", "[END]", "[START]", ":dlg", "nor this", "[END]"});
    runscenario("test.scn");
    EXPECT_TRUE(port.calls.empty());
}

TEST_F(ScenarioFiles, ABlockWithoutEndRunsItsCommandsToTheEndOfTheFile)
{
    // The second [START] falls into the first block's commands and means nothing there, and nor do
    // :per and its 0. If it did open a new block, :per 0 would fail it and variable 2 would stay
    // 0.
    write("test.scn",
        {"[START]", "-optend-", ":setvar", "1", "1", "[START]", ":per", "0", "-optend-", ":setvar", "2", "1"});
    runscenario("test.scn");
    EXPECT_EQ(vars[1], 1);
    EXPECT_EQ(vars[2], 1);
}

TEST_F(ScenarioFiles, ATextBlockWithoutEndTakesTheRestOfTheFile)
{
    // There is no &end, so the [END] that would close the block is taken as a line of the text.
    // The announcement is still shown when the file runs out.
    write("test.scn", {"[START]", "-optend-", ":announce", "&start", "끝까지", "[END]"});
    runscenario("test.scn");
    auto calls = port.of("announce");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].lines, (std::vector<std::string>{"끝까지", "[END]"}));
}

TEST_F(ScenarioFiles, ChangeThenExitfileEndsTheRunAndTheNewFileRunsNextTime)
{
    // :change only replaces the entry in scenarios and does not touch the file being read.
    // :exitfile is what keeps the rest of the old chapter from running, both its own block and the
    // next one.
    write("scenario/scenario1.scn",
        block({}, {":change", "1", "scenario\\chapter2.scn", ":exitfile", ":dlg", "no"})
            + block({}, {":dlg", "nor this"}));
    write("scenario/chapter2.scn", block({}, {":dlg", "chapter 2"}));
    runscenario(scenarios[1]);
    EXPECT_TRUE(port.calls.empty());
    // scenarios[1] is looked up again for this call and now names the second chapter.
    runscenario(scenarios[1]);
    EXPECT_EQ(texts(port.of("message")), std::vector<std::string>{"chapter 2"});
}

TEST_F(ScenarioFiles, AMissingFileDoesNothing)
{
    EXPECT_NO_THROW(runscenario("scenario\\nothere.scn"));
    // A cleared scenario slot names no file either.
    EXPECT_NO_THROW(runscenario(""));
    EXPECT_TRUE(port.calls.empty());
}

TEST_F(ScenarioFiles, AMalformedNumberStopsTheRunKeepingEarlierChanges)
{
    write("test.scn", block({}, {":gp", "20", ":gp", "lots", ":gp", "30"}));
    try {
        runscenario("test.scn");
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("line 6"), std::string::npos) << e.what();
    }
    EXPECT_EQ(gold, 20);
}

// Unlike the other tables this one holds complete files, because the line in the error is counted
// from the top of the file.
struct RangeCase {
    const char* name;
    Setup setup;
    std::vector<std::string> lines; // the whole file
    int line;                       // the line the error names
};

TEST_F(ScenarioFiles, NumbersOutsideTheirTableStopWithFileAndLine)
{
    auto command = [](std::vector<std::string> commands) { return block({}, commands); };
    const RangeCase cases[] = {
        {"switch option 0", nullptr, block({":switch", "&on", "0"}, {}), 4},
        {"switch option 1001", nullptr, block({":switch", "&on", "1001"}, {}), 4},
        {"samevar 1001", nullptr, block({":samevar", "", "1001", "0"}, {}), 4},
        {"pervar 0", nullptr, block({":pervar", "0"}, {}), 3},
        {"fam index 4", nullptr, block({":fam", "4", "0"}, {}), 3},
        {"switch command 1001", nullptr, command({":switch", "&on", "1001"}), 5},
        {"setvar 0", nullptr, command({":setvar", "0", "1"}), 4},
        {"addvar 1001", nullptr, command({":addvar", "1001", "1"}), 4},
        {"famadd 4", nullptr, command({":famadd", "4", "1"}), 4},
        {"famadd 0", nullptr, command({":famadd", "0", "1"}), 4},
        {"ondungeon city 101", nullptr, command({":ondungeon", "101", "1"}), 4},
        {"ondungeon dungeon 101", nullptr, command({":ondungeon", "1", "101"}), 5},
        {"onquest 501", nullptr, command({":onquest", "501", "5"}), 4},
        {"offquest 0", nullptr, command({":offquest", "0"}), 4},
        {"changequest 501", nullptr, command({":changequest", "501", "x.scn"}), 4},
        {"onwar 101", nullptr, command({":onwar", "101"}), 4},
        {"offwar 0", nullptr, command({":offwar", "0"}), 4},
        {"change slot 101", nullptr, command({":change", "101", "x.scn"}), 4},
        {"addcarry city 0", nullptr, command({":addcarry", "0", "job", "1", "1", "1", "1"}), 4},
        {"addgoto city 101", nullptr, command({":addgoto", "101", "place", "x.evn"}), 4},
        {"a 101st place", [](ScriptTest&) { gocount[2] = 100; }, command({":addgoto", "2", "place", "x.evn"}), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        if (c.setup)
            c.setup(*this);
        write("scenario/bad.scn", c.lines);
        try {
            runscenario("scenario\\bad.scn");
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            std::string message = e.what();
            // Looking for the closing bracket as well keeps a short line number from matching the
            // start of a longer one.
            EXPECT_NE(message.find("bad.scn, line " + std::to_string(c.line) + ")"), std::string::npos) << message;
        }
    }
    // Relies on the full list being the last case, since a reset after it would clear the count.
    // The refused place must not have been counted.
    EXPECT_EQ(gocount[2], 100);
}

TEST_F(ScenarioFiles, AnAddvarPastThe32BitRangeStopsAndLeavesTheVariable)
{
    // Both directions are tried, as a check against the upper limit alone would miss a sum that
    // falls below the lower one.
    for (int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        reset();
        vars[1] = sign * 2000000000;
        write("scenario/sum.scn", block({}, {":addvar", "1", std::to_string(sign * 2000000000), ":setvar", "2", "1"}));
        try {
            runscenario("scenario\\sum.scn");
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find("sum.scn, line 5)"), std::string::npos) << e.what();
        }
        EXPECT_EQ(vars[1], sign * 2000000000);
        // The error ends the run, so the command behind the sum is not carried out. Gold and fame
        // behave differently at their limits, as the next test shows.
        EXPECT_EQ(vars[2], 0);
    }
}

// Gold and fame may already stand at the ends of their range (capped fight
// rewards, a saved game): :gp and :famadd stop there instead of wrapping.
TEST_F(ScenarioFiles, GpAndFamaddStopAtTheEndsOfTheIntegerRange)
{
    const int top = std::numeric_limits<int>::max();
    const int bottom = std::numeric_limits<int>::min();
    struct Case {
        const char* keyword;
        int start;
        const char* amount;
        int expected;
    };
    // The amounts are small enough to pass through the 8-bit reading unchanged. The third case
    // starts 2 below the top and takes 6 away, giving top - 8, so it checks that ordinary sums
    // near the limit are still exact.
    for (const Case& c :
        {Case{":gp", top, "6", top}, Case{":gp", bottom, "-6", bottom}, Case{":gp", top - 2, "-6", top - 8},
            Case{":famadd", top, "6", top}, Case{":famadd", bottom, "-6", bottom}}) {
        SCOPED_TRACE(std::string(c.keyword) + " " + c.amount);
        reset();
        // Both values get the start number and only the one named by the keyword is compared,
        // which spares a separate set-up for each.
        gold = c.start;
        fame[1] = c.start;
        if (std::string(c.keyword) == ":gp")
            write("scenario/sum.scn", block({}, {":gp", c.amount}));
        else
            write("scenario/sum.scn", block({}, {":famadd", "1", c.amount}));
        runscenario("scenario\\sum.scn");
        EXPECT_EQ(std::string(c.keyword) == ":gp" ? gold : fame[1], c.expected);
    }
}

} // namespace
