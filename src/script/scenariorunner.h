#pragma once
// The scenario runner: the story files run at every turn end, the quest and
// dungeon scripts of parties, and the option reader and command interpreter
// that the trade, search and war readers use directly.
#include <functional>
#include <string>
#include <vector>

class TextFile;
class TParty;

// The party that ":perspip", ":stopquest", ":killone" and ":fight" act on.
// Null until a party's script first runs; nothing clears it. Without a party
// ":perspip" fails and the party commands read their arguments and do nothing.
extern TParty* curparty;
// Called by ":openguild" so the command window can enable its guild buttons.
extern std::function<void()> onenablecommands;

// Runs "data\" + name; a missing file (or an empty name, or a folder) does
// nothing. ":exitfile" and a lost ":fight" stop the run.
void runscenario(const std::string& name);
// Reads options up to and including "-optend-" (or the end of the file);
// true when none failed. Every option is evaluated.
bool readoptions(TextFile& f);
// Carries out the command that line names, reading its arguments from f.
// A line that names no command does nothing.
void docommand(const std::string& line, TextFile& f);

// The rules both runners share: the event runner builds its smaller language
// from these, so each rule exists once.
namespace scriptrules {

// The file a runner is running, innermost first: ":exitfile" (and in a
// scenario a lost ":fight") stops that run and no other, and nothing of it
// outlives the run. Each runner has its own Tag, so the two never share a
// stop request.
template <class Tag>
class RunScope {
public:
    RunScope() : outer_(current) { current = this; }
    ~RunScope() { current = outer_; }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

    bool stopped() const { return stopped_; }
    // Stops the run in progress; outside a run (a search or war file read
    // directly) there is nothing to stop.
    static void stop()
    {
        if (current)
            current->stopped_ = true;
    }

private:
    static inline RunScope* current = nullptr;
    RunScope* outer_;
    bool stopped_ = false;
};

// The expected state that ":switch" and ":aftertime" share within one
// options part; it starts off. passed tells an option whether every option
// read before it in the part passed.
struct OptionState {
    bool expected = false;
    bool passed = true;
};

using Option = bool (*)(TextFile&, OptionState&);
using Command = void (*)(TextFile&);

// One argument line (or lines) of an option or command: how it is read and
// which table entry, if any, it selects. Each keyword's function reads exactly
// its arguments, so a reviewer can read a script without running it.
enum class Arg {
    text,         // a whole line, verbatim
    number,       // a number argument
    onoff,        // a line "&on" or "&off"
    textblock,    // lines up to "&start", then text up to "&end"
    switchno,     // switch 1..1000
    varno,        // variable 1..1000
    city,         // a city number
    branchcity,   // 0 for the main character's city, or a city number
    fame,         // fame 1..3
    scenarioslot, // entry 1..100 of the scenario list
    quest,        // quest 1..500
    war,          // war 1..100
    dungeon,      // dungeon of the city read just before
    item,         // an item code
    amount8,      // a number of which only the low 8 bits count, signed
    fee,          // the pay of a trading post job
    duration,     // the turns of a trading post job
    questtimer,   // the turns a quest stays open
    attack,       // the attack of a monster group
    turn,         // a date: turn 1..5, week 1..4, month 1..12
    week,
    month,
    scenariofile, // a line naming a scenario file
    eventfile,    // a line naming an event file
};

struct Keyword {
    const char* name;
    std::vector<Arg> args;
};
struct OptionKeyword {
    Keyword word;
    Option run;
};
struct CommandKeyword {
    Keyword word;
    Command run;
};
using OptionList = std::vector<OptionKeyword>;
using CommandList = std::vector<CommandKeyword>;

// The entry of a list whose keyword is exactly line, or null.
template <class List>
const typename List::value_type* findkeyword(const List& list, const std::string& line)
{
    for (const auto& entry : list)
        if (line == entry.word.name)
            return &entry;
    return nullptr;
}

// The runner's own options with the options of our own added, which both
// runners read alike (:gold, :nocarry, :members, :branch, :nobranch,
// :incity, :confirm): a new one of ours goes there once.
OptionList withouroptions(OptionList options);

// Reads an options part with the options of a list; other lines are ignored.
bool readoptionpart(TextFile& f, const OptionList& options);

// A number argument (the rest of its line is dropped).
int readnum(TextFile& f);
// A number argument that selects entry 1..high of a table; outside it the
// run stops with EInOutError naming the file and the line.
int readindex(TextFile& f, const std::string& what, int high);
// The same, also giving the line the number stood on.
int readindex(TextFile& f, const std::string& what, int high, int& line);
// Adds n to variable k; a sum outside the 32-bit range stops the run with
// EInOutError naming the file and line instead of wrapping round.
void addtovariable(int k, int n, const TextFile& f, int line);
// Low 8 bits of n as a signed amount.
int signed8(int n);

// Options
bool switchoption(TextFile& f, OptionState& state);
// Asks its question (the caution box, default No) when every option before
// it passed, and passes on Yes; after a failed option it is not asked and
// fails. An option after it is still read and may fail the block, so a
// script puts it last.
bool confirmoption(TextFile& f, OptionState& state);
// One date test on turn, week, month, year: passes on or after that date.
bool dateoption(TextFile& f, OptionState& state);
bool chrnumoption(TextFile& f, OptionState& state);
// The guild holds at least N GP.
bool goldoption(TextFile& f, OptionState& state);
// The guild has at least N members.
bool membersoption(TextFile& f, OptionState& state);
// City c's trading post holds no job of that name: a monthly job is not
// posted again while the last one still waits on the board.
bool nocarryoption(TextFile& f, OptionState& state);
// The guild has (":branch") or has not (":nobranch") a branch in city c; c 0
// is the city the main character stands in.
bool branchoption(TextFile& f, OptionState& state);
bool nobranchoption(TextFile& f, OptionState& state);
// The main character stands in city c: ":location", and ":incity", the same
// test under a name the event runner knows too.
bool locationoption(TextFile& f, OptionState& state);

// Commands
void dlgcommand(TextFile& f);
void talkcommand(TextFile& f);
void switchcommand(TextFile& f);
void gpcommand(TextFile& f);
void addgotocommand(TextFile& f);
void addrandomcommand(TextFile& f);
void openguildcommand(TextFile& f);
void famaddcommand(TextFile& f);
void ondungeoncommand(TextFile& f);
void offwarcommand(TextFile& f);
// The item into the first empty storage place; with none free its code line
// is left to be read as an ordinary line. ":additem" in story, quest, dungeon,
// search and war files; ":storeitem", its twin of our own, in those and in
// event files (where ":additem" is not a command).
void additemcommand(TextFile& f);

} // namespace scriptrules

// The language of scenario, quest, dungeon level, trade, search and war files.
const scriptrules::OptionList& scenariooptions();
const scriptrules::CommandList& scenariocommands();
