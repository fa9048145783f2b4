#pragma once
// The script parts of search and war turns: the expedition step calls these
// once per turn for a party; upkeep, turn counting and messages stay with it.
#include <string>

#include "script/scenariorunner.h"

class TParty;

// The commands a war file has besides the scenario commands: one in its
// "[onjoin]" section, one in its "[onend]" sections.
const scriptrules::Keyword& warjoinkeyword(); // ":addpiptovar100" k
const scriptrules::Keyword& warendkeyword();  // ":endthewar" k

// One turn of a search file ("data\" + file): every "[START]" block, after
// "-startopt", sets curparty to the party, reads its options and, when they
// pass, carries out its commands up to "[END]".
void runsearchfile(TParty& party, const std::string& file);

// One turn of a war file ("data\" + file): the commands of the first
// "[onjoin]" section up to ":end" (":addpiptovar100 k" adds the party's
// pip / 100 to vars[k]; curparty is left alone), then every "[onend]"
// section from the start of the file: curparty set to the party, options,
// and when they pass its commands up to ":end" (":endthewar k" closes war k
// and ends the party's expedition).
void runwarfile(TParty& party, const std::string& file);
