/*
 * Interprets scenario files and supplies the option tests and commands that the event, search and
 * war runners use as well. runscenario finds a "[START]" marker, has readoptions test the options
 * and, when they pass, gives the block's lines to docommand, which looks up the keyword and lets
 * its handler read the argument lines that follow. Handlers change the world's global tables
 * directly. Those that need a party take it from curparty, which a runner has to set beforehand,
 * and go through scriptparty to reach it.
 */
#include "script/scenariorunner.h"

#include <cstdint>
#include <utility>

#include "parties/partyunit.h"
#include "parties/strength.h"
#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "script/coverage.h"
#include "world/story.h"
#include "world/world.h"

// Borrowed, not owned: the world's party table holds the object, so go through scriptparty before
// following it.
TParty* curparty = nullptr;
std::function<void()> onenablecommands;

namespace scriptrules {

namespace {
using ScenarioRun = scriptrules::RunScope<struct ScenarioTag>;
void stopscenario() { ScenarioRun::stop(); }
} // namespace

namespace {
// Callers go on to use the value as an index, so this must not return. hasbranch words its own
// error because its range starts at 0.
[[noreturn]] void outofrange(const std::string& what, int value, int high, const TextFile& f, int line)
{
    throwinout(what + " " + std::to_string(value) + " is outside 1.." + std::to_string(high), f.name(), line);
}

// A number argument and the line it stood on.
int readnumat(TextFile& f, int& line)
{
    int value = readnumber(f);
    // Taken before nextline moves the reader on, so that an error names the argument's own line.
    line = f.line();
    nextline(f);
    return value;
}

// A line "&on" means on, "&off" off; anything else leaves the state.
void readexpected(TextFile& f, OptionState& state)
{
    std::string word = readline(f);
    if (word == "&on")
        state.expected = true;
    else if (word == "&off")
        state.expected = false;
}

// Compares one given date part with the current one; equal leaves the state.
void datepart(int given, int current, OptionState& state)
{
    if (given > current)
        state.expected = false;
    else if (given < current)
        state.expected = true;
}
} // namespace

// A failed option does not end the loop: the remaining ones are still run, so their arguments are
// used up and the reader stops behind "-optend-", where the commands begin. One OptionState serves
// the whole part, so what one option leaves as expected is seen by the next. If "-optend-" is
// missing, reading goes on to the end of the file and no command is left to run.
bool readoptionpart(TextFile& f, const OptionList& options)
{
    OptionState state;
    while (!endoffile(f)) {
        std::string line = readline(f);
        if (line == "-optend-")
            break;
        if (const OptionKeyword* option = findkeyword(options, line))
            if (!option->run(f, state))
                state.passed = false;
    }
    return state.passed;
}

int readnum(TextFile& f)
{
    int line = 0;
    return readnumat(f, line);
}

int readindex(TextFile& f, const std::string& what, int high)
{
    int line = 0;
    return readindex(f, what, high, line);
}

// Refuses 0 as well as anything above high, since the script tables count from 1. The error is
// raised before the caller has touched its table.
int readindex(TextFile& f, const std::string& what, int high, int& line)
{
    int value = readnumat(f, line);
    if (value < 1 || value > high)
        outofrange(what, value, high, f, line);
    return value;
}

void addtovariable(int k, int n, const TextFile& f, int line)
{
    // A sum past the 32-bit range is refused, never wrapped into a wrong value.
    int sum = 0;
    if (__builtin_add_overflow(vars[k], n, &sum))
        throwinout("Variable " + std::to_string(k) + " plus " + std::to_string(n) + " is outside the 32-bit range",
            f.name(), line);
    // Reached only with a sum that fits, so a refused addition leaves the variable as it was.
    vars[k] = sum;
}

// Keeps the low byte and reads it as signed, giving -128..127: 100 stays 100, 200 becomes -56 and
// 300 becomes 44.
int signed8(int n) { return static_cast<std::int8_t>(static_cast<std::uint8_t>(n & 0xff)); }

// The first line is used up even when it is neither "&on" nor "&off". The switch is then compared
// with what earlier options left as expected, and a date test among them changes that too.
bool switchoption(TextFile& f, OptionState& state)
{
    readexpected(f, state);
    int k = readindex(f, "Switch", maxswitches);
    return switches[k] == state.expected;
}

bool confirmoption(TextFile& f, OptionState& state)
{
    std::string question = readtext(f);
    // The question is read in any case, but the player is asked only while the options before it
    // have passed. An option after it can still refuse the block.
    return state.passed && dialogs().caution(question);
}

// Passes when the current date is the given one or later. The parts are compared from the least to
// the most significant, so the last one that differs decides. Given turn 3, week 2 and the current
// month and year, at turn 1 of week 4 the turn sets false, the week sets true, and month and year
// leave it: the test passes.
bool dateoption(TextFile& f, OptionState& state)
{
    int t = readnum(f);
    int w = readnum(f);
    int m = readnum(f);
    int y = readnum(f);
    state.expected = true;
    datepart(t, turn, state);
    datepart(w, week, state);
    datepart(m, month, state);
    datepart(y, year, state);
    return state.expected;
}

bool chrnumoption(TextFile& f, OptionState&) { return readnum(f) == chrnum; }

void dlgcommand(TextFile& f) { dialogs().message(readtext(f)); }

void talkcommand(TextFile& f)
{
    std::string speaker = readtext(f);
    auto lines = readtextblock(f);
    dialogs().talk(speaker, lines);
}

void switchcommand(TextFile& f)
{
    // Unlike in the option, any word other than "&on" turns the switch off.
    bool on = readline(f) == "&on";
    switches[readindex(f, "Switch", maxswitches)] = on;
}

// The amount goes through signed8, so a script takes gold away either with a negative number or
// with 128..255.
void gpcommand(TextFile& f) { gold = addcapped(gold, signed8(readnum(f))); }

void addgotocommand(TextFile& f)
{
    int line = 0;
    int c = readnumat(f, line);
    if (c < 1 || c > maxcities)
        outofrange("City", c, maxcities, f, line);
    namefile place;
    place.name = readtext(f);
    place.file = readline(f);
    // Tested before the count rises, so a full city keeps its list; the error names the line of
    // the city number.
    if (gocount[c] >= maxplaces)
        outofrange("Place", gocount[c] + 1, maxplaces, f, line);
    // The count is also the index of the last entry: with 3 places, the new one goes to slot 4.
    gocount[c] += 1;
    golist[c][gocount[c]] = place;
}

// A full adventurer table or member list adds nobody: the last slot is
// never overwritten.
void addrandomcommand(TextFile&)
{
    int a = findfreeadv();
    int place = findfreemember();
    // Both slots are tested before anything is written, so a recruit never stands in only one of
    // the two tables.
    if (!adv(a).isempty() || guildmembers[1][place] != 0)
        return;
    TAdven& recruit = adv(a);
    recruit.makerandom();
    recruit.city = curcity;
    recruit.inguild = 1;
    guildmembers[1][place] = a;
}

void openguildcommand(TextFile&)
{
    branches[curcity] = true;
    // The hook may be unset; the branch is open either way.
    if (onenablecommands)
        onenablecommands();
}

void famaddcommand(TextFile& f)
{
    // Fame has three slots, numbered from 1.
    int i = readindex(f, "Fame", 3);
    fame[i] = addcapped(fame[i], signed8(readnum(f)));
}

void ondungeoncommand(TextFile& f)
{
    int c = readindex(f, "City", maxcities);
    int d = readindex(f, "Dungeon", maxplaces);
    dungeonbool[c][d] = true;
}

// Closes a war for good, as a war file's ":endthewar" does, but from the story:
// the war leaves the order window; parties already in it are sent home by its
// own file (the shipped wars do so when their end switch is on).
void offwarcommand(TextFile& f) { warbool[readindex(f, "War", maxwars)] = false; }

bool goldoption(TextFile& f, OptionState&) { return gold >= readnum(f); }

bool membersoption(TextFile& f, OptionState&) { return countmembers() >= readnum(f); }

namespace {

bool hasbranch(TextFile& f)
{
    int line = 0;
    int c = readnumat(f, line);
    // 0 stands for curcity, which is why the error gives a range from 0.
    if (c == 0)
        c = curcity;
    else if (c < 1 || c > maxcities)
        throwinout("City " + std::to_string(c) + " is outside 0.." + std::to_string(maxcities), f.name(), line);
    // curcity has not been checked so far, so the range is tested again before indexing. Outside
    // it there is no branch, and ":nobranch" passes.
    return c >= 1 && c <= maxcities && branches[c];
}

} // namespace

bool branchoption(TextFile& f, OptionState&) { return hasbranch(f); }

bool nobranchoption(TextFile& f, OptionState&) { return !hasbranch(f); }

bool locationoption(TextFile& f, OptionState&) { return readnum(f) == curcity; }

// Passes when none of the city's job slots bears the name, so a block can avoid offering the same
// job twice.
bool nocarryoption(TextFile& f, OptionState&)
{
    int c = readindex(f, "City", maxcities);
    std::string name = readtext(f);
    for (int j = 1; j <= maxjobs; ++j)
        if (carrynames[c][j] == name)
            return false;
    return true;
}

void additemcommand(TextFile& f)
{
    for (int j = 1; j <= items.size; ++j)
        if (items[j] == 0) {
            items[j] = readnum(f);
            return;
        }
}

} // namespace scriptrules

using namespace scriptrules;

namespace {

// curparty, while it still is one of the world's party objects: a new or
// loaded world replaces them all, and an old pointer must not be followed.
TParty* scriptparty()
{
    // A null result means that there is no party to act on: ":perspip" then fails, while
    // ":stopquest", ":fight" and ":killone" change nothing.
    if (!curparty)
        return nullptr;
    for (int n = 1; n <= maxparties; ++n)
        if (parties[n].get() == curparty)
            return curparty;
    return nullptr;
}

bool sameoption(TextFile& f, OptionState&)
{
    int k = readindex(f, "Variable", maxswitches);
    return vars[k] == readnum(f);
}


bool peroption(TextFile& f, OptionState&)
{
    int p = readnum(f);
    // The + 1 makes the draw count from 1, so that 0 never passes and 100 always does; 30 passes
    // on draws 1 to 30.
    return Random(100) + 1 <= p;
}

bool perspipoption(TextFile& f, OptionState&)
{
    // Read before the party is looked up, so the argument is used up even when there is none.
    int n = readnum(f);
    TParty* p = scriptparty();
    if (!p)
        return false;
    // The chance is the party's spip out of n: with n 200 and an spip of 50, draws 1 to 50 pass.
    return Random(n) + 1 <= spip(*p);
}

bool famoption(TextFile& f, OptionState&)
{
    int i = readindex(f, "Fame", 3);
    return fame[i] >= readnum(f);
}

bool pervaroption(TextFile& f, OptionState&)
{
    int k = readindex(f, "Variable", maxswitches);
    // Works the other way round from ":per": a higher variable makes passing rarer. At 30 the
    // draws 30 to 100 pass, at 1 or less every draw does, and above 100 none.
    return Random(100) + 1 >= vars[k];
}

// The scrolling window stops where the last text left anstop: a block
// without text does not set it.
void announcecommand(TextFile& f)
{
    auto lines = readtextblock(f);
    if (!lines.empty())
        anstop = 50;
    dialogs().announce(tx("시나리오"), anstop, lines);
}

// runscenario tests for the stop after each command, so the rest of the block is dropped, whereas
// an event's ":exitfile" lets its block finish.
void exitfilecommand(TextFile&) { stopscenario(); }

// With all 20 job slots of the city taken only the city is read; the rest
// of the job's lines then pass as ordinary lines.
void addcarrycommand(TextFile& f)
{
    int c = readindex(f, "City", maxcities);
    for (int j = 1; j <= maxjobs; ++j) {
        // The name "None" marks a free slot.
        if (carrynames[c][j] != "None")
            continue;
        carrynames[c][j] = readtext(f);
        carryjob& job = carryjobs[c][j];
        job.fee = readnum(f);
        job.danger = readnum(f);
        job.difficulty = readnum(f);
        job.duration = readnum(f);
        return;
    }
}

void changecommand(TextFile& f)
{
    int k = readindex(f, "Scenario slot", 100);
    // The name is stored as read, without a look at whether such a file exists.
    scenarios[k] = readline(f);
}

void onwarcommand(TextFile& f) { warbool[readindex(f, "War", maxwars)] = true; }

void stopquestcommand(TextFile&)
{
    if (TParty* p = scriptparty())
        p->setonadven(false);
}

void fightcommand(TextFile& f)
{
    std::string name = readtext(f);
    int attack = readnum(f);
    int defense = readnum(f);
    int famevalue = readnum(f);
    // Looked up only after the four arguments are read; otherwise, without a party, they would be
    // left to pass as command lines.
    TParty* p = scriptparty();
    if (!p)
        return;
    // A lost fight (the party wiped out, or the main character dead) stops the file.
    if (!fight(*p, name, attack, defense, famevalue))
        stopscenario();
}

// With no free item place the code line passes as an ordinary line.
void addvarcommand(TextFile& f)
{
    int k = readindex(f, "Variable", maxswitches);
    int line = 0;
    int n = readnumat(f, line);
    // The line passed on is that of the amount, so an overflow is reported there.
    addtovariable(k, n, f, line);
}

void killonecommand(TextFile&)
{
    if (TParty* p = scriptparty())
        killone(*p);
}

void setvarcommand(TextFile& f)
{
    int k = readindex(f, "Variable", maxswitches);
    vars[k] = readnum(f);
}

void changequestcommand(TextFile& f)
{
    int k = readindex(f, "Quest", maxquests);
    // Only the file is replaced; the quest's open flag and timer stay as they are.
    questlist[k].file = readline(f);
}

void onquestcommand(TextFile& f)
{
    int k = readindex(f, "Quest", maxquests);
    questbool[k] = true;
    questtimer[k] = readnum(f);
}

// The timer keeps its value; ":onquest" sets it anew when the quest is opened again.
void offquestcommand(TextFile& f) { questbool[readindex(f, "Quest", maxquests)] = false; }

} // namespace

// Takes the list by value and returns it with the shared tests at its end, so scenario and event
// files understand the same ones. A test added here reaches both languages.
OptionList scriptrules::withouroptions(OptionList options)
{
    static const OptionList ours = {
        {{":gold", {Arg::number}}, goldoption},
        {{":nocarry", {Arg::city, Arg::text}}, nocarryoption},
        {{":members", {Arg::number}}, membersoption},
        {{":branch", {Arg::branchcity}}, branchoption},
        {{":nobranch", {Arg::branchcity}}, nobranchoption},
        {{":incity", {Arg::city}}, locationoption},
        {{":confirm", {Arg::text}}, confirmoption},
    };
    options.insert(options.end(), ours.begin(), ours.end());
    return options;
}

const OptionList& scenariooptions()
{
    // ":location" here and ":incity" from the shared list run the same test.
    static const OptionList options = withouroptions({
        {{":switch", {Arg::onoff, Arg::switchno}}, switchoption},
        {{":samevar", {Arg::varno, Arg::number}}, sameoption},
        {{":location", {Arg::city}}, locationoption},
        {{":per", {Arg::number}}, peroption},
        {{":perspip", {Arg::number}}, perspipoption},
        {{":chrnum", {Arg::number}}, chrnumoption},
        {{":fam", {Arg::fame, Arg::number}}, famoption},
        {{":pervar", {Arg::varno}}, pervaroption},
        {{":aftertime", {Arg::turn, Arg::week, Arg::month, Arg::number}}, dateoption},
    });
    return options;
}

// The argument kinds beside a keyword do not steer the reading: its handler reads its lines by
// itself, so a change to one needs the same change to the other.
const CommandList& scenariocommands()
{
    static const CommandList commands = {
        {{":dlg", {Arg::text}}, dlgcommand},
        {{":announce", {Arg::textblock}}, announcecommand},
        {{":talk", {Arg::text, Arg::textblock}}, talkcommand},
        {{":switch", {Arg::onoff, Arg::switchno}}, switchcommand},
        {{":exitfile", {}}, exitfilecommand},
        {{":addgoto", {Arg::city, Arg::text, Arg::eventfile}}, addgotocommand},
        {{":addcarry", {Arg::city, Arg::text, Arg::fee, Arg::number, Arg::number, Arg::duration}}, addcarrycommand},
        {{":change", {Arg::scenarioslot, Arg::scenariofile}}, changecommand},
        {{":onwar", {Arg::war}}, onwarcommand},
        {{":offwar", {Arg::war}}, offwarcommand},
        {{":stopquest", {}}, stopquestcommand},
        {{":famadd", {Arg::fame, Arg::amount8}}, famaddcommand},
        {{":ondungeon", {Arg::city, Arg::dungeon}}, ondungeoncommand},
        {{":fight", {Arg::text, Arg::attack, Arg::number, Arg::number}}, fightcommand},
        {{":additem", {Arg::item}}, additemcommand},
        {{":storeitem", {Arg::item}}, additemcommand},
        {{":addvar", {Arg::varno, Arg::number}}, addvarcommand},
        {{":killone", {}}, killonecommand},
        {{":setvar", {Arg::varno, Arg::number}}, setvarcommand},
        {{":addrandom", {}}, addrandomcommand},
        {{":openguild", {}}, openguildcommand},
        {{":gp", {Arg::amount8}}, gpcommand},
        {{":changequest", {Arg::quest, Arg::scenariofile}}, changequestcommand},
        {{":onquest", {Arg::quest, Arg::questtimer}}, onquestcommand},
        {{":offquest", {Arg::quest}}, offquestcommand},
    };
    return commands;
}

bool readoptions(TextFile& f) { return readoptionpart(f, scenariooptions()); }

// A line that is no keyword does nothing, which lets "[END]", blank lines and arguments left
// unread pass through here.
void docommand(const std::string& line, TextFile& f)
{
    if (const CommandKeyword* command = findkeyword(scenariocommands(), line))
        command->run(f);
}

void runscenario(const std::string& name)
{
    auto path = existingdatafile(name);
    // A missing file is passed over silently, whereas runevent raises an error.
    if (!path)
        return;
    TextFile f(*path);
    ScenarioRun run;
    while (!endoffile(f) && !run.stopped() && !gameover) {
        int start = readtomarker("[START]", f);
        if (!readoptions(f))
            continue;
        blockbegins(name, start);
        std::string line;
        while (!endoffile(f) && line != "[END]") {
            line = readline(f);
            docommand(line, f);
            // Tested after each command, so nothing more of the file runs once a command has
            // stopped it or ended the game.
            if (run.stopped() || gameover)
                return;
        }
    }
}
