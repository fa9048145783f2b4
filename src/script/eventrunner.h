#pragma once
// The event runner: date, pub, place and contact events. Its language is a
// smaller cousin of the scenario runner's, with ":talkchr" of its own.
#include <string>

#include "script/scenariorunner.h"

class TextFile;

// Runs "data\" + name; a missing file raises EInOutError. ":exitfile" ends
// the run after its block.
void runevent(const std::string& name);
// ":switch", ":aftertime" (two dates, eight numbers), ":chrnum", ":gold",
// ":nocarry", ":members", ":branch", ":nobranch", ":incity" and ":confirm";
// other lines up to "-optend-" are ignored. True when none failed.
bool readevoptions(TextFile& f);
// Carries out an event command: ":dlg", ":talk", ":talkchr", ":switch",
// ":exitfile", ":gp", ":addgoto", ":addrandom", ":openguild", ":famadd",
// ":ondungeon", ":offwar" and ":storeitem". Other lines, the scenario's
// ":additem" among them, do nothing.
void doevcommand(const std::string& line, TextFile& f);

// The language of event files: fewer options and commands than the scenario
// runner's, and ":talkchr" of its own.
const scriptrules::OptionList& eventoptions();
const scriptrules::CommandList& eventcommands();
