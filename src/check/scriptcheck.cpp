// Reads script files the way the runners do, but every block whether or not
// its options would pass, and reports lines the runners would silently pass
// over: misspelled keywords, missing markers, arguments out of range.
#include <string>

#include "adventurers/adven.h"
#include "check/checker.h"
#include "platform/datapath.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "script/eventrunner.h"
#include "script/expeditionscripts.h"
#include "script/scenariorunner.h"
#include "world/world.h"

namespace datacheck {

using scriptrules::Arg;
using scriptrules::CommandList;
using scriptrules::findkeyword;
using scriptrules::Keyword;
using scriptrules::OptionList;

namespace {

// Walks one script file from front to back and records in the Checker its problems, its blocks,
// the keywords used with their arguments, the texts shown and the files it names. checkscript
// picks the keyword tables and the walk by the kind of file; the walk looks for the line that
// opens a section and passes it on to the readers of options and commands. Lines are consumed as
// they are read, so a part that runs into the opening of the next block returns that line's number
// and the walk carries on from there.
bool blank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

std::string inquotes(const std::string& text) { return "'" + text + "'"; }

// The language a file is written in, and the other runner's, so that a
// keyword of the wrong runner is named as such.
struct Language {
    const OptionList* options;
    const CommandList* commands;
    const OptionList* otheroptions;
    const CommandList* othercommands;
    // warlanguage sets a third value, "war", and options() compares this text to decide which
    // marker lines open a new section.
    const char* kind;      // "scenario" or "event"
    const char* otherkind; // the other runner's files
};

Language scenariolanguage()
{
    return {&scenariooptions(), &scenariocommands(), &eventoptions(), &eventcommands(), "scenario", "event"};
}

Language warlanguage()
{
    // War files use the scenario tables unchanged; only the name differs, in the messages and in
    // the choice of section markers.
    Language l = scenariolanguage();
    l.kind = "war";
    return l;
}

Language eventlanguage()
{
    return {&eventoptions(), &eventcommands(), &scenariooptions(), &scenariocommands(), "event", "scenario"};
}

// An object serves one file and one walk: the public methods read f_ onwards and never go back,
// and the state below carries over from line to line.
class ScriptWalk {
public:
    ScriptWalk(Checker& c, const std::string& name, Language language)
        : c_(c)
        , f_(datafile(name))
        , rel_(c.relname(name))
        , lang_(language)
    {
    }

    void layoutA();
    void trade();
    void search();
    void war();
    void story();

private:
    void add(int line, const std::string& what) { c_.add(rel_, line, what); }

    // Block parts. Each returns the line of a "[START]" met where the part
    // should have ended (a new block begins there), or 0.
    int block(int startline);
    // ended tells the two meanings of a returned 0 apart: "-optend-" was read and commands follow,
    // or the block is over without it.
    int options(int startline, bool& ended);
    int commands(int startline, const char* endmark, const Keyword* own);
    int blockfrom(int startline, int (ScriptWalk::*opening)(int));
    int tradeopening(int startline);
    int searchopening(int startline);

    void args(const Keyword& word, bool check, bool option = false);
    void beginblock(int line, const std::string& marker);
    bool arg(Arg kind, const std::string& keyword, bool check);
    void number(Arg kind, const std::string& keyword, bool check);
    void textblock(const std::string& keyword, bool check);
    void unknown(int line, const std::string& text, bool inoptions);

    Checker& c_;
    TextFile f_;
    std::string rel_;
    Language lang_;
    // The city named by the current keyword, kept so that a dungeon number after it can be looked
    // up in that city's list. 0 means no city within range was read.
    int lastcity_ = 0;
    std::string marker_; // the marker line at which a part stopped early
    bool tradefile_ = false;
    bool afterunknown_ = false; // the last keyword line read was unknown
    int block_ = 0;             // the opening line of the block being read
    // The current keyword's arguments as text, one entry for each argument read. A number that
    // cannot be read or a text block leaves an empty entry, so the later ones keep their
    // positions.
    std::vector<std::string> argvalues_;
};

// Reads a keyword's arguments; one the runner reads here (check) is kept
// with them for the story map.
void ScriptWalk::args(const Keyword& word, bool check, bool option)
{
    int line = f_.line() - 1;
    lastcity_ = 0;
    afterunknown_ = false;
    argvalues_.clear();
    // arg() gives false only at the end of the file, where no further argument can follow. A wrong
    // value is reported and the reading goes on.
    for (Arg kind : word.args)
        if (!arg(kind, word.name, check))
            break;
    // Without check the argument lines have been consumed, which is all unknown() needs, and
    // nothing is kept for the story map.
    if (!check)
        return;
    // A keyword cut short by the end of the file is kept too, so whoever reads the uses must test
    // how many arguments there are.
    c_.story.uses.push_back({rel_, line, block_, option, word.name, argvalues_});
    // Only the story's own slot runs: another slot's file is kept, never run.
    if (word.name == ":change" && argvalues_.size() == 2 && argvalues_[0] != "1")
        for (Lead& lead : c_.story.leads[c_.relname(argvalues_[1])])
            if (lead.from == rel_ && lead.line == line + 2)
                lead.runs = false;
}

void ScriptWalk::beginblock(int line, const std::string& marker)
{
    // Has to happen before any keyword of the block is read, since args() stores block_ with each
    // use to tie it to its block.
    block_ = line;
    c_.story.blocks.push_back({rel_, line, marker});
}

bool ScriptWalk::arg(Arg kind, const std::string& keyword, bool check)
{
    if (endoffile(f_)) {
        add(f_.line(), keyword + ": an argument is missing at the end of the file");
        return false;
    }
    // Taken before the reading, which moves the file on to the next line.
    int line = f_.line();
    switch (kind) {
    case Arg::text:
        argvalues_.push_back(readline(f_));
        if (check)
            c_.shown.push_back({rel_, line, argvalues_.back()});
        return true;
    case Arg::onoff: {
        std::string word = readline(f_);
        argvalues_.push_back(word);
        if (check && word != "&on" && word != "&off")
            add(line, keyword + ": " + inquotes(word) + " is neither &on nor &off");
        return true;
    }
    case Arg::textblock:
        // The empty entry only holds the place; the text itself goes to c_.shown.
        argvalues_.push_back("");
        textblock(keyword, check);
        return true;
    case Arg::scenariofile:
    case Arg::eventfile: {
        std::string name = readline(f_);
        argvalues_.push_back(name);
        if (check)
            c_.need(name, kind == Arg::scenariofile ? Kind::scenario : Kind::event, rel_, line);
        return true;
    }
    // Every kind not named above is a number on a line of its own.
    default: number(kind, keyword, check); return true;
    }
}

// A number argument, and the table entry it selects when it selects one.
void ScriptWalk::number(Arg kind, const std::string& keyword, bool check)
{
    int value = 0;
    int line = f_.line();
    try {
        value = readnumber(f_);
        // Taken again between readnumber and nextline, so that a report names the line where the
        // number was read.
        line = f_.line();
        nextline(f_);
    } catch (const EFileError& e) {
        argvalues_.push_back("");
        if (check)
            add(e.line ? e.line : line, keyword + ": " + e.reason);
        // The bad line is left behind here as well, so that the next argument does not start on
        // it.
        nextline(f_);
        return;
    }
    argvalues_.push_back(std::to_string(value));
    if (!check)
        return;
    // Reports a value outside 1..high and returns false. The cases that index a table test this
    // first, and && keeps them from reading beyond the table.
    auto range = [&](const std::string& what, int high) {
        if (value >= 1 && value <= high)
            return true;
        add(line, keyword + ": " + what + " " + std::to_string(value) + " is outside 1.." + std::to_string(high));
        return false;
    };
    switch (kind) {
    case Arg::switchno: range("switch", maxswitches); break;
    case Arg::varno: range("variable", maxswitches); break;
    case Arg::fame: range("fame", 3); break;
    case Arg::scenarioslot: range("scenario slot", scenarios.size); break;
    case Arg::turn: range("turn", 5); break;
    case Arg::week: range("week", 4); break;
    case Arg::month: range("month", 12); break;
    case Arg::item: range("item code", lastitemcode()); break;
    case Arg::city:
        // Remembered only when within range, so the dungeon case can use it as an index.
        if (range("city", c_.citybound()))
            lastcity_ = value;
        break;
    case Arg::branchcity:
        // Unlike the city case, 0 is accepted here.
        if (value < 0 || value > c_.citybound())
            add(line, keyword + ": city " + std::to_string(value) + " is outside 0.." + std::to_string(c_.citybound()));
        break;
    case Arg::quest:
        if (range("quest", maxquests) && questlist[value].isempty())
            add(line, keyword + ": quest " + std::to_string(value) + " is not on the quest list");
        break;
    case Arg::war:
        if (range("war", maxwars) && warlist[value].isempty())
            add(line, keyword + ": war " + std::to_string(value) + " is not on the war list");
        break;
    case Arg::dungeon:
        // Without a usable city only the range is checked, because there is no list to look the
        // dungeon up in.
        if (range("dungeon", maxplaces) && lastcity_ != 0 && dungeonlist[lastcity_][value].isempty())
            add(line, keyword + ": city " + std::to_string(lastcity_) + " has no dungeon " + std::to_string(value));
        break;
    case Arg::fee: c_.atleast(rel_, line, value, jobfee, keyword); break;
    case Arg::duration: c_.atleast(rel_, line, value, jobturns, keyword); break;
    case Arg::questtimer: c_.atleast(rel_, line, value, questturns, keyword); break;
    case Arg::attack: c_.atleast(rel_, line, value, groupattack, keyword); break;
    case Arg::amount8: {
        // The low 8 bits are read as a signed number: 200 becomes 200 - 256 = -56 and 300 becomes
        // 300 - 256 = 44, while 100 stays 100 and is not reported.
        int used = scriptrules::signed8(value);
        if (used != value)
            add(line,
                keyword + ": only the low 8 bits of " + std::to_string(value) + " count, so it adds "
                    + std::to_string(used) + " (use -128..127)");
        break;
    }
    // The remaining number kinds only have to be readable as numbers.
    default: break;
    }
}

// Lines up to "&start" are passed over, then text up to "&end".
void ScriptWalk::textblock(const std::string& keyword, bool check)
{
    int keyline = f_.line() - 1;
    // Only the first stray line before "&start" is reported, however many there are.
    bool skipped = false;
    for (;;) {
        if (endoffile(f_)) {
            add(keyline, keyword + ": no &start follows, so the text block takes the rest of the file");
            return;
        }
        int line = f_.line();
        std::string text = readline(f_);
        if (text == "&start")
            break;
        if (!blank(text) && !skipped) {
            add(line, keyword + ": " + inquotes(text) + " stands before &start and is never shown");
            skipped = true;
        }
    }
    // The line of "&start", named when "&end" is missing; the text itself starts one line below.
    int startline = f_.line() - 1;
    std::string text;
    bool ended = false;
    // first, rather than an empty text, decides about the line break, so a block that opens with
    // an empty line keeps it: "" and "b" give "\nb".
    for (bool first = true; !ended && !endoffile(f_); first = false) {
        std::string line = readline(f_);
        ended = line == "&end";
        if (!ended)
            text += (first ? "" : "\n") + line;
    }
    // A text without "&end" is kept as well, with all that was read up to the end of the file.
    if (check)
        c_.shown.push_back({rel_, startline + 1, text});
    if (ended)
        return;
    add(startline, keyword + ": the text block has no &end and runs to the end of the file");
}

// Finds the most telling reason for a line that is no keyword of this part: first a keyword of the
// file's other part, then one of the other runner, and only then an unknown word.
void ScriptWalk::unknown(int line, const std::string& text, bool inoptions)
{
    std::string kind = inoptions ? "option" : "command";
    if (inoptions ? findkeyword(*lang_.commands, text) != nullptr : findkeyword(*lang_.options, text) != nullptr) {
        add(line,
            inquotes(text) + " is a " + (inoptions ? "command" : "option") + " but stands among the " + kind
                + "s; the runner ignores it there");
        return;
    }
    const Keyword* other = nullptr;
    if (inoptions) {
        if (auto* o = findkeyword(*lang_.otheroptions, text))
            other = &o->word;
    } else if (auto* o = findkeyword(*lang_.othercommands, text)) {
        other = &o->word;
    }
    if (other) {
        add(line,
            inquotes(text) + " is no " + kind + " of " + lang_.kind + " files (only of " + lang_.otherkind
                + " files); the runner ignores it here");
        // Read without check: otherwise each argument line would come back here and be reported as
        // unknown.
        args(*other, false); // its argument lines are no keywords
        return;
    }
    // The lines after an unknown keyword are most likely its arguments:
    // only the first of a run is reported.
    if (!afterunknown_)
        add(line, "unknown " + kind + " " + inquotes(text) + "; the runner ignores it");
    afterunknown_ = true;
}

// The options part up to "-optend-". ended is false when it never ends.
int ScriptWalk::options(int startline, bool& ended)
{
    // Set first because the callers test it on every way out, and only "-optend-" makes it true.
    ended = false;
    int confirmline = 0; // the line of a ":confirm" read in this part
    for (;;) {
        if (endoffile(f_)) {
            add(startline, "the block has no -optend-, so its commands never run");
            return 0;
        }
        int line = f_.line();
        std::string text = readline(f_);
        if (text == "-optend-") {
            ended = true;
            afterunknown_ = false;
            return 0;
        }
        if (blank(text)) {
            afterunknown_ = false;
            continue;
        }
        bool war = std::string(lang_.kind) == "war";
        // The sections of a war file open with their own two markers, so "[START]" does not count
        // as a new block there.
        bool next = war ? text == "[onjoin]" || text == "[onend]" : text == "[START]";
        if (next || text == "[END]" || text == ":end") {
            add(startline, "the block has no -optend- before the " + text + " of line " + std::to_string(line));
            marker_ = text;
            // "[END]" and ":end" close the block and give 0, so the walk looks for the next
            // opening itself. A new block's marker has already been consumed, so its line has to
            // be handed back.
            return next ? line : 0;
        }
        if (auto* option = findkeyword(*lang_.options, text)) {
            // Each option after a ":confirm" is reported, not just the first. A second ":confirm"
            // is reported too and then becomes the line named for those after it.
            if (confirmline != 0)
                add(line,
                    "'" + text + "' after the ':confirm' of line " + std::to_string(confirmline)
                        + " is read after the player said Yes and may still refuse; put ':confirm' last");
            args(option->word, true, true);
            if (text == ":confirm") {
                confirmline = line;
                // argvalues_ still holds what args() has just read; it is empty when the file
                // ended before the question.
                if (!argvalues_.empty() && blank(argvalues_[0]))
                    add(line, "':confirm' asks no question: its line is empty");
            }
        } else {
            unknown(line, text, true);
        }
    }
}

// Command lines up to endmark; own is a keyword the section has besides
// the runner's commands.
int ScriptWalk::commands(int startline, const char* endmark, const Keyword* own)
{
    // own is given only for war sections, so it also tells which markers open a new section here.
    for (;;) {
        if (endoffile(f_)) {
            add(startline, std::string("the block has no ") + endmark + " and runs to the end of the file");
            return 0;
        }
        int line = f_.line();
        std::string text = readline(f_);
        if (text == endmark) {
            afterunknown_ = false;
            return 0;
        }
        if (blank(text)) {
            afterunknown_ = false;
            continue;
        }
        bool next = own ? text == "[onjoin]" || text == "[onend]" : text == "[START]";
        if (next) {
            add(startline,
                std::string("the block has no ") + endmark + " before the " + text + " of line "
                    + std::to_string(line));
            marker_ = text;
            return line;
        }
        if (text == "-opt-" && tradefile_) {
            // A trade section may decide again for the command lines after it.
            bool ended = false;
            // The block's own startline is passed on, so a missing "-optend-" is reported at the
            // block and not at this "-opt-". If the options do not end properly, the block is over
            // and their result goes straight to the caller.
            int newblock = options(startline, ended);
            if (!ended)
                return newblock;
            continue;
        }
        // The section's own keyword is tried before the table, so it wins if the table holds the
        // same name.
        if (own && text == own->name)
            args(*own, true);
        else if (auto* command = findkeyword(*lang_.commands, text))
            args(command->word, true);
        else
            unknown(line, text, false);
    }
}

int ScriptWalk::block(int startline)
{
    beginblock(startline, "[START]");
    bool ended = false;
    int next = options(startline, ended);
    // Without "-optend-" the commands are not read; next is the line of the "[START]" that cut the
    // options short, or 0.
    if (!ended)
        return next;
    return commands(startline, "[END]", nullptr);
}

// Blocks that need an opening line after "[START]" before their options.
int ScriptWalk::blockfrom(int startline, int (ScriptWalk::*opening)(int))
{
    int next = (this->*opening)(startline);
    // -1 becomes 0, which stops the caller's inner loop, and a positive value is the "[START]" to
    // go on with. In both cases block() is not called, so an unopened section is not recorded as a
    // block.
    if (next != 0)
        return next < 0 ? 0 : next;
    return block(startline);
}

// "[START]", any lines, "-opt-". Returns 0 when "-opt-" was found, the line
// of a new "[START]", or -1 when the section ends without one.
int ScriptWalk::tradeopening(int startline)
{
    for (;;) {
        if (endoffile(f_)) {
            add(startline, "the section has no -opt-, so it adds nothing");
            return -1;
        }
        int line = f_.line();
        std::string text = readline(f_);
        if (text == "-opt-")
            return 0;
        if (text == "[START]" || text == "[END]") {
            add(startline,
                "the section has no -opt- before the " + text + " of line " + std::to_string(line)
                    + ", so it adds nothing");
            return text == "[START]" ? line : -1;
        }
    }
}

// Gives the same results as tradeopening: 0 at "-startopt", the line of a new "[START]", or -1
// when the section ends without one.
int ScriptWalk::searchopening(int startline)
{
    for (;;) {
        if (endoffile(f_)) {
            add(startline, "[START] has no -startopt");
            return -1;
        }
        int line = f_.line();
        std::string text = readline(f_);
        if (text == "-startopt")
            return 0;
        if (text == "[START]" || text == "[END]") {
            add(startline, "[START] has no -startopt before the " + text + " of line " + std::to_string(line));
            return text == "[START]" ? line : -1;
        }
    }
}

void ScriptWalk::layoutA()
{
    while (!endoffile(f_)) {
        int line = f_.line();
        // Lines outside the blocks are passed over without a report.
        if (readline(f_) != "[START]")
            continue;
        while (line != 0)
            line = block(line);
    }
}

void ScriptWalk::trade()
{
    // Has to be set before the first block, since commands() accepts a second "-opt-" only with
    // it.
    tradefile_ = true;
    while (!endoffile(f_)) {
        int line = f_.line();
        if (readline(f_) != "[START]")
            continue;
        while (line != 0)
            line = blockfrom(line, &ScriptWalk::tradeopening);
    }
}

void ScriptWalk::search()
{
    while (!endoffile(f_)) {
        int line = f_.line();
        if (readline(f_) != "[START]")
            continue;
        while (line != 0)
            line = blockfrom(line, &ScriptWalk::searchopening);
    }
}

// "[onjoin]" (only the first is read): commands up to ":end". "[onend]":
// options, "-optend-", commands up to ":end".
void ScriptWalk::war()
{
    int joins = 0;
    int ends = 0;
    int line = 0;
    for (;;) {
        // A line other than 0 means that the section before stopped at a marker it had already
        // consumed, so the text comes from marker_ and nothing new is read.
        std::string text = marker_;
        if (line == 0) {
            if (endoffile(f_))
                break;
            line = f_.line();
            text = readline(f_);
        }
        int at = line;
        // Cleared so that a line outside the sections leads to a fresh read; the section readers
        // below set it again when they run into a new marker.
        line = 0;
        if (text == "[onjoin]" || text == "[onend]")
            beginblock(at, text);
        if (text == "[onjoin]") {
            // Reported once, at the second one, even if more follow; their commands are still
            // checked.
            if (++joins == 2)
                add(at, "only the first [onjoin] of a war file is read");
            line = commands(at, ":end", &warjoinkeyword());
        } else if (text == "[onend]") {
            ++ends;
            bool ended = false;
            line = options(at, ended);
            // Skipped when the options did not end, so that the marker line they returned is kept
            // for the next round.
            if (ended)
                line = commands(at, ":end", &warendkeyword());
        }
    }
    if (ends == 0)
        add(0, "the war file has no [onend] section, so the war never ends");
}

void ScriptWalk::story()
{
    // Only a "&start" before the first "&end" counts, because the reading stops there: a file
    // whose "&end" comes first is reported.
    int starts = 0;
    while (!endoffile(f_)) {
        std::string text = readline(f_);
        if (text == "&start")
            ++starts;
        if (text == "&end")
            break;
    }
    if (starts == 0)
        add(0, "no &start line, so nothing of the text is shown");
}

} // namespace

void checkscript(Checker& c, const std::string& name, Kind kind)
{
    // The constructor, which sets up the TextFile, stands inside the try as well, so an EFileError
    // from there or from the walk becomes a problem of this file. What was recorded before it
    // stays.
    try {
        switch (kind) {
        case Kind::scenario: ScriptWalk(c, name, scenariolanguage()).layoutA(); break;
        case Kind::event: ScriptWalk(c, name, eventlanguage()).layoutA(); break;
        case Kind::trade: ScriptWalk(c, name, scenariolanguage()).trade(); break;
        case Kind::search: ScriptWalk(c, name, scenariolanguage()).search(); break;
        case Kind::war: ScriptWalk(c, name, warlanguage()).war(); break;
        case Kind::story: ScriptWalk(c, name, scenariolanguage()).story(); break;
        // Kinds without a walk here are passed over silently.
        default: break;
        }
    } catch (const EFileError& e) {
        c.adderror(e, c.relname(name));
    }
}

} // namespace datacheck
