/*
 * Runs small event files through runevent and checks what they leave in the world and on the
 * recording dialog port. Option tests put a command in the block that turns on switch 1000, so
 * that switch tells whether the options passed. Command tests run a block without options and
 * inspect the state afterwards. Where events and scenarios should agree, the same block goes
 * through both runners; elsewhere the tests pin down how events differ. Table cases share one
 * fixture, so each starts with reset() before its own set-up.
 */
#include "script/eventrunner.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/random.h"
#include "script/scenariorunner.h"
#include "scriptfixture.h"

namespace {

using Setup = std::function<void(ScriptTest&)>;
using Check = std::function<void(ScriptTest&)>;

// Keeps only the text of each recorded call, in call order, so a whole run can be compared with
// one list. The lines of a talk or an announcement are dropped and have to be checked separately.
std::vector<std::string> texts(const std::vector<DialogCall>& calls)
{
    std::vector<std::string> result;
    for (const auto& call : calls)
        result.push_back(call.text);
    return result;
}

// The options are the raw lines between the block's opening marker and -optend-. A null setup
// means the world is used just as reset() leaves it.
struct OptionCase {
    const char* name;
    Setup setup;
    std::vector<std::string> options;
    bool passes;
};

using EventOptions = ScriptTest;

TEST_F(EventOptions, EachOptionDecidesItsBlock)
{
    // In an event :aftertime reads two dates, each as turn, week, month and year, and both must
    // have been reached. Here they are the first turn of month 4 and of month 5 in year 200. On
    // turn 5 of week 4 in month 4 the first has passed but the second has not, so the block fails.
    const std::vector<std::string> months45 = {":aftertime", "1", "1", "4", "200", "1", "1", "5", "200"};
    // An option the event runner does not know is passed over together with its argument lines, so
    // :per with 0 and :pervar on 101 do not stop the block here, though both fail a scenario
    // block. An empty word behind :switch keeps the state expected before it, and :aftertime
    // leaves that at on, so switch 9, which is off, fails.
    const OptionCase cases[] = {
        {"switch on", [](ScriptTest&) { switches[9] = true; }, {":switch", "&on", "9"}, true},
        {"switch on, switch off", nullptr, {":switch", "&on", "9"}, false},
        {"switch off", nullptr, {":switch", "&off", "9"}, true},
        {"chrnum equal", [](ScriptTest&) { chrnum = 200; }, {":chrnum", "200"}, true},
        {"chrnum differs", nullptr, {":chrnum", "1"}, false},
        {"aftertime months 4/5 during month 4",
            [](ScriptTest&) {
                week = 4;
                turn = 5;
            },
            months45, false},
        {"aftertime months 4/5 from month 5", [](ScriptTest&) { month = 5; }, months45, true},
        {"aftertime months 4/5 in a later year",
            [](ScriptTest&) {
                year = 201;
                month = 1;
            },
            months45, true},
        {"aftertime fails when the first date fails", nullptr,
            {":aftertime", "2", "1", "4", "200", "1", "1", "4", "200"}, false},
        {"a switch after aftertime expects on", nullptr,
            {":aftertime", "1", "1", "4", "200", "1", "1", "4", "200", ":switch", "", "9"}, false},
        {"per is no event option", nullptr, {":per", "0"}, true},
        {"samevar and its lines are ignored", nullptr, {":samevar", "7", "1"}, true},
        {"pervar is ignored", [](ScriptTest&) { vars[8] = 101; }, {":pervar", "8"}, true},
        {"location and fam are ignored", nullptr, {":location", "3", ":fam", "1", "100"}, true},
        {"gold reaches the sum", [](ScriptTest&) { gold = 1200; }, {":gold", "1200"}, true},
        {"gold below the sum", [](ScriptTest&) { gold = 1199; }, {":gold", "1200"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears switch 1000 as well. Without this a passed case would make each later failing
        // case look passed.
        reset();
        if (c.setup)
            c.setup(*this);
        write("test.evn", block(c.options, {":switch", "&on", "1000"}));
        // A fixed seed keeps the run repeatable, should an option that is meant to be ignored draw
        // a number after all.
        setrandseed(3);
        runevent("test.evn");
        // The block's only command turns this switch on, so it is on exactly when the options let
        // the commands run.
        EXPECT_EQ(switches[1000], c.passes);
    }
}

// Where the guild stands: ":branch" and ":nobranch" test the branch of a
// city, 0 meaning the main character's; ":incity" the main character's city.
// Both runners know them alike, so a pub event and the story can ask.
TEST_F(EventOptions, TheBranchAndCityOptionsDecideAlikeInBothRunners)
{
    // Builds a setup that puts the main character in a city and opens branches in the listed ones.
    // The inner function copies both values, because it is called long after standing() has
    // returned.
    const auto standing = [](int city, std::vector<int> withbranch) {
        return [=](ScriptTest&) {
            curcity = city;
            for (int c : withbranch)
                branches[c] = true;
        };
    };
    // City 0 in the option stands for curcity. With curcity 3 and branches in 1 and 3, :branch 0
    // looks at city 3 and passes; with a branch in 1 only it fails. When curcity is itself 0 there
    // is no branch to find, so :nobranch 0 passes even though city 1 has one. The last case needs
    // three options to hold together.
    const OptionCase cases[] = {
        {"branch here, in a city with one", standing(3, {1, 3}), {":branch", "0"}, true},
        {"branch here, in a city without one", standing(3, {1}), {":branch", "0"}, false},
        {"nobranch here, in a city without one", standing(3, {1}), {":nobranch", "0"}, true},
        {"nobranch here, in a city with one", standing(3, {3}), {":nobranch", "0"}, false},
        {"branch of a named city, standing elsewhere", standing(3, {4}), {":branch", "4"}, true},
        {"nobranch of a named city that has one", standing(3, {4}), {":nobranch", "4"}, false},
        {"the last city", standing(1, {maxcities}), {":branch", std::to_string(maxcities)}, true},
        {"here is nowhere before the guild stands anywhere", standing(0, {1}), {":nobranch", "0"}, true},
        {"incity is the main character's city", standing(5, {}), {":incity", "5"}, true},
        {"incity is another city", standing(5, {}), {":incity", "6"}, false},
        {"stranded: in city 5, no branch here, the home branch open", standing(5, {1}),
            {":incity", "5", ":nobranch", "0", ":branch", "1"}, true},
    };
    // The whole table is run once for each runner, so an option that is known to one of them only
    // fails here.
    for (bool event : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (event ? " (event)" : " (scenario)"));
            reset();
            c.setup(*this);
            if (event) {
                write("test.evn", block(c.options, {":switch", "&on", "1000"}));
                runevent("test.evn");
            } else {
                write("test.scn", block(c.options, {":switch", "&on", "1000"}));
                runscenario("test.scn");
            }
            EXPECT_EQ(switches[1000], c.passes);
        }
        // 0 is a valid argument, meaning the current city, so the first wrong number below the
        // table is -1. A wrong city is an error and not merely a failed option, and the commands
        // must not have run.
        for (const char* city : {"-1", "999"}) {
            SCOPED_TRACE(std::string("branch of city ") + city + (event ? " (event)" : " (scenario)"));
            reset();
            write("test.any", block({":branch", city}, {":switch", "&on", "1000"}));
            // The extension plays no part: the function called decides how the file is read, so
            // one name serves both runners.
            EXPECT_THROW(event ? runevent("test.any") : runscenario("test.any"), EInOutError);
            EXPECT_FALSE(switches[1000]);
        }
    }
}

// ":confirm" asks the question through the caution box only when every
// option read before it passed, so a shop does not offer what the guild
// cannot pay; No fails the block. Both runners know it alike.
TEST_F(EventOptions, ConfirmAsksOnlyWhenTheOptionsBeforeItPassed)
{
    // answers holds the replies the caution box will give in order, and asked the questions it
    // should have been shown. An empty asked list means the box must not appear at all.
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::deque<bool> answers;
        std::vector<std::string> asked;
        bool passes;
    };
    // With 500 gold the sum 500 is just reached and 501 is just missed, so the two prices differ
    // only in whether the option before the question passes.
    const std::vector<std::string> ask = {":confirm", "500 GP에 사시겠습니까?"};
    const std::vector<std::string> afford = {":gold", "500"};
    const std::vector<std::string> toodear = {":gold", "501"};
    // Options are read in file order. In the last case nothing has failed when :confirm is
    // reached, so the question is asked and answered Yes, and the price of 501 fails the block
    // afterwards.
    const Case cases[] = {
        {"alone, Yes", ask, {true}, {ask[1]}, true},
        {"alone, No", ask, {false}, {ask[1]}, false},
        {"after a passed option, Yes", afford + ask, {true}, {ask[1]}, true},
        {"after a passed option, No", afford + ask, {false}, {ask[1]}, false},
        {"after a failed option: not asked", toodear + ask, {}, {}, false},
        {"a failed option after it still fails the block", ask + toodear, {true}, {ask[1]}, false},
    };
    for (const char* runner : {"test.evn", "test.scn"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(runner) + ": " + c.name);
            reset();
            // The questions and the replies are set anew for each case, so that neither an old
            // question nor an unused reply can reach the next one.
            port.cautions.clear();
            port.cautionanswers = c.answers;
            gold = 500;
            write(runner, block(c.options, {":switch", "&on", "1000"}));
            if (std::string(runner).ends_with(".evn"))
                runevent(runner);
            else
                runscenario(runner);
            EXPECT_EQ(port.cautions, c.asked);
            EXPECT_EQ(switches[1000], c.passes);
            EXPECT_TRUE(port.calls.empty()); // the question is the only thing shown
        }
    }
}

// The event form of :aftertime needs eight numbers. With only four given, the fifth read meets
// -optend-, which is no number. The error comes before any command, so the dialog stays unseen.
// The scenario form is content with four.
TEST_F(EventOptions, AftertimeWithFourNumbersReadsOptendAsANumber)
{
    write("test.evn", block({":aftertime", "1", "1", "4", "200"}, {":dlg", "x"}));
    EXPECT_THROW(runevent("test.evn"), EInOutError);
    EXPECT_TRUE(port.calls.empty());
}

// The check is called after the file has run and gets the fixture, so it can look at the recorded
// dialogs as well as at the global world state.
struct CommandCase {
    const char* name;
    Setup setup;
    std::vector<std::string> commands;
    Check check;
};

using EventCommands = ScriptTest;

TEST_F(EventCommands, EachCommandWorksAsInScenarios)
{
    // The amount of :gp is taken as a signed 8-bit number, so 300 becomes 300 - 256 = 44. An
    // argument line is taken as it stands, even if it reads [END], which is why :addgoto can store
    // that as a name. A command the event runner does not know is skipped as a single line, and
    // the lines behind it are looked at in their turn.
    const CommandCase cases[] = {
        {"dlg", nullptr, {":dlg", "문이 잠겨 있다."},
            [](ScriptTest& t) { EXPECT_EQ(texts(t.port.of("message")), std::vector<std::string>{"문이 잠겨 있다."}); }},
        {"talk", nullptr, {":talk", "토비", "&start", "쉿!", "&end"},
            [](ScriptTest& t) {
                auto calls = t.port.of("talk");
                ASSERT_EQ(calls.size(), 1u);
                EXPECT_EQ(calls[0].text, "토비");
                EXPECT_EQ(calls[0].lines, std::vector<std::string>{"쉿!"});
            }},
        {"talkchr speaks as the main character",
            [](ScriptTest& t) {
                t.adventurer(12, "알프레드", {10, 10, 10, 10, 10, 10});
                mainchrnum = 12;
            },
            {":talkchr", "&start", "내가 가 보지.", "&end"},
            [](ScriptTest& t) {
                auto calls = t.port.of("talk");
                ASSERT_EQ(calls.size(), 1u);
                EXPECT_EQ(calls[0].text, "알프레드");
                EXPECT_EQ(calls[0].lines, std::vector<std::string>{"내가 가 보지."});
            }},
        {"switch", nullptr, {":switch", "&on", "4", ":switch", "&off", "5"},
            [](ScriptTest&) {
                EXPECT_TRUE(switches[4]);
                EXPECT_FALSE(switches[5]);
            }},
        {"gp 300 adds 44", nullptr, {":gp", "300"}, [](ScriptTest&) { EXPECT_EQ(gold, 44); }},
        {"addgoto", nullptr, {":addgoto", "3", "[END]", "go\\x.evn", ":addgoto", "3", "[END]", "go\\y.evn"},
            [](ScriptTest&) {
                // Places are counted from 1, so the second :addgoto lands in entry 2, and an equal
                // name does not replace the first entry.
                EXPECT_EQ(gocount[3], 2);
                EXPECT_EQ(golist[3][2].name, "[END]");
                EXPECT_EQ(golist[3][2].file, "go\\y.evn");
            }},
        {"addrandom", [](ScriptTest& t) { t.namelists(); }, {":addrandom"},
            [](ScriptTest&) {
                // The recruit takes the highest free slot, which is 1000 in a fresh world, and the
                // same place in the guild's list. The city is the one the main character is in,
                // here 1.
                EXPECT_FALSE(adv(1000).isempty());
                EXPECT_EQ(adv(1000).inguild, 1);
                EXPECT_EQ(adv(1000).city, 1);
                EXPECT_EQ(guildmembers[1][1000], 1000);
            }},
        {"openguild", [](ScriptTest&) { curcity = 3; }, {":openguild"}, [](ScriptTest&) { EXPECT_TRUE(branches[3]); }},
        {"famadd 2 then -10", nullptr, {":famadd", "2", "-10"}, [](ScriptTest&) { EXPECT_EQ(fame[2], -10); }},
        {"ondungeon", nullptr, {":ondungeon", "2", "100"}, [](ScriptTest&) { EXPECT_TRUE(dungeonbool[2][100]); }},
        {"announce shows nothing", nullptr, {":announce", "&start", "이야기", "&end"},
            [](ScriptTest& t) { EXPECT_TRUE(t.port.calls.empty()); }},
        {"scenario commands are ignored with their lines",
            [](ScriptTest& t) {
                t.adventurer(1, "Ansel", {10, 10, 10, 10, 10, 10});
                // There has to be a party on an expedition, or :stopquest and :killone would have
                // nothing to change and the case would pass even if the event runner obeyed them.
                curparty = &t.awayparty(1, {1});
            },
            {":setvar", "1", "5", ":addvar", "1", "5", ":change", "1", "x.scn", ":stopquest", ":killone", ":onquest",
                "2", "3", ":offquest", "2", ":changequest", "2", "x.scn"},
            [](ScriptTest& t) {
                EXPECT_EQ(vars[1], 0);
                EXPECT_EQ(scenarios[1], "scenario\\scenario1.scn");
                EXPECT_TRUE(party(1).onadven);
                EXPECT_EQ(party(1).membercount(), 1);
                EXPECT_FALSE(questbool[2]);
                EXPECT_EQ(questlist[2].file, "None");
                // :killone shows a message when it works in a scenario, so an empty record is a
                // second sign that it was passed over.
                EXPECT_TRUE(t.port.calls.empty());
            }},
        {"offwar closes a war, as in the story", [](ScriptTest&) { warbool[2] = true; }, {":offwar", "2"},
            [](ScriptTest&) { EXPECT_FALSE(warbool[2]); }},
        {"storeitem stores into the first free place, as additem does in the story", [](ScriptTest&) { items[1] = 3; },
            {":storeitem", "7"},
            [](ScriptTest&) {
                EXPECT_EQ(items[1], 3);
                EXPECT_EQ(items[2], 7);
                EXPECT_EQ(items[3], 0);
            }},
        {"storeitem fills the only free place when it is the last",
            [](ScriptTest&) {
                items.fill(2);
                // The table is counted from 1, so items.size is the last valid place. This catches
                // a search that stops one place too early.
                items[items.size] = 0;
            },
            {":storeitem", "7"},
            [](ScriptTest&) {
                EXPECT_EQ(items[items.size], 7);
                EXPECT_EQ(items[items.size - 1], 2);
            }},
        {"storeitem with a full storage leaves its code line as a line", [](ScriptTest&) { items.fill(2); },
            {":storeitem", ":gp", "20"},
            [](ScriptTest&) {
                // With no free place the command does not read its code. The next line is then
                // :gp, which runs as a command and adds 20. Had the code been read, gold would
                // have stayed at 0.
                EXPECT_EQ(gold, 20);
                for (int code : items)
                    EXPECT_EQ(code, 2);
            }},
        {"additem is no event command: nothing is stored and its code is a line", [](ScriptTest&) { items[1] = 3; },
            {":additem", "7", ":additem", ":gp", "20"},
            [](ScriptTest&) {
                // The first :additem leaves a harmless 7 behind. After the second comes :gp, which
                // runs, so the gold shows that the command took no argument.
                EXPECT_EQ(gold, 20);
                EXPECT_EQ(items[1], 3);
                EXPECT_EQ(items[2], 0);
            }},
        {"an ignored command's line can be a command", nullptr, {":onwar", ":gp", "20"},
            [](ScriptTest&) {
                // :onwar is passed over by itself, so :gp takes the 20. The war with that number
                // must stay closed.
                EXPECT_EQ(gold, 20);
                EXPECT_FALSE(warbool[20]);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        if (c.setup)
            c.setup(*this);
        write("test.evn", block({}, c.commands));
        runevent("test.evn");
        c.check(*this);
    }
}

using EventFiles = ScriptTest;

// In an event :exitfile lets the rest of its own block run and only keeps later blocks from
// starting. In a scenario the same command stops at once, so the commands behind it are lost.
TEST_F(EventFiles, ExitfileFinishesItsBlockAndNoLaterBlockRuns)
{
    write("test.evn", block({}, {":exitfile", ":dlg", "still shown"}) + block({}, {":dlg", "never"}));
    runevent("test.evn");
    EXPECT_EQ(texts(port.of("message")), std::vector<std::string>{"still shown"});
}

TEST_F(EventFiles, TheTwoRunnersDoNotShareAStopRequest)
{
    write("test.evn", block({}, {":dlg", "one"}) + block({}, {":dlg", "two"}));
    write("stop.evn", block({}, {":exitfile"}));
    write("test.scn", block({}, {":dlg", "scenario"}) + block({}, {":dlg", "more"}));
    write("stop.scn", block({}, {":exitfile"}));

    // A scenario that stopped does not stop the event run after it.
    runscenario("stop.scn");
    runevent("test.evn");
    // The count is a running total over the whole test. The stop files show no message, so each
    // full run adds two: 2 here, then 4 after the scenario and 6 after the second event.
    EXPECT_EQ(port.of("message").size(), 2u);

    // An event that stopped stops neither the scenario after it nor the next
    // event run.
    runevent("stop.evn");
    runscenario("test.scn");
    EXPECT_EQ(port.of("message").size(), 4u);
    runevent("test.evn");
    EXPECT_EQ(port.of("message").size(), 6u);
}

// A missing event file is reported, whereas runscenario quietly does nothing for a missing
// scenario file.
TEST_F(EventFiles, AMissingFileIsAnError) { EXPECT_THROW(runevent("go\\nothere.evn"), EInOutError); }

TEST_F(EventFiles, ABlockWithoutEndRunsToTheEndOfTheFile)
{
    // The file has no [END] at all, yet both amounts arrive: 10 + 5 = 15.
    write("test.evn", {"[START]", "-optend-", ":gp", "10", "[START]", "-optend-", ":gp", "5"});
    runevent("test.evn");
    EXPECT_EQ(gold, 15);
}

TEST_F(EventFiles, NumbersOutsideTheirTableStopWithFileAndLine)
{
    // line is the line the error must name, counted from 1 at the top of the file.
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        int line;
    };
    const Case cases[] = {
        {"switch option", block({":switch", "&on", "1001"}, {}), 4},
        {"switch command", block({}, {":switch", "&on", "0"}), 5},
        {"famadd", block({}, {":famadd", "4", "1"}), 4},
        {"addgoto", block({}, {":addgoto", "0", "a", "b"}), 4},
        {"ondungeon", block({}, {":ondungeon", "1", "0"}), 5},
        {"talkchr without a main character", block({}, {":talkchr", "&start", "x", "&end"}), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        write("bad.evn", c.lines);
        // The error is caught by hand because its text has to be checked too. A run without an
        // error is recorded without leaving the loop, so the remaining cases still run.
        try {
            runevent("bad.evn");
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find("bad.evn, line " + std::to_string(c.line) + ")"), std::string::npos) << message;
        }
    }
}

} // namespace
