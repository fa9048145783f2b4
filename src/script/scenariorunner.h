#pragma once
// The scenario runner: the story files run at every turn end, the quest and
// dungeon scripts of parties, and the option reader and command interpreter
// that the trade, search and war readers use directly.
#include <functional>
#include <string>

class TextFile;
class TParty;

// Stop request of runscenario: set by ":exitfile" and by a lost ":fight".
extern bool exitfile;
// The party that ":perspip", ":stopquest", ":killone" and ":fight" act on.
// Null until a party's script first runs; nothing clears it. Without a party
// ":perspip" fails and the party commands read their arguments and do nothing.
extern TParty* curparty;
// Called by ":openguild" so the command window can enable its guild buttons.
extern std::function<void()> onenablecommands;

// Runs "data\" + name; a missing file does nothing.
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

// The expected state that ":switch" and ":aftertime" share within one
// options part; it starts off.
struct OptionState {
    bool expected = false;
};

using Option = bool (*)(TextFile&, OptionState&);
using Command = void (*)(TextFile&);
// Finds the option or command of a keyword line, or null.
using OptionTable = Option (*)(const std::string& keyword);

// Reads an options part with the options a table knows; other lines are ignored.
bool readoptionpart(TextFile& f, OptionTable table);

// A number argument (the rest of its line is dropped).
int readnum(TextFile& f);
// A number argument that selects entry 1..high of a table; outside it the
// run stops with EInOutError naming the file and the line.
int readindex(TextFile& f, const std::string& what, int high);
// Low 8 bits of n as a signed amount.
int signed8(int n);

// Options
bool switchoption(TextFile& f, OptionState& state);
// One date test on turn, week, month, year: passes on or after that date.
bool dateoption(TextFile& f, OptionState& state);
bool chrnumoption(TextFile& f, OptionState& state);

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

} // namespace scriptrules
