/*
 * Runs the script side of a party's search or war turn on top of the scenario interpreter. Both
 * runners point curparty at the party before options are read, because handlers such as those of
 * ":perspip" and ":fight" find it there, and both stop once gameover is set. A war file is read
 * twice, first for joining and then for ending.
 */
#include "script/expeditionscripts.h"

#include "parties/partyunit.h"
#include "parties/strength.h"
#include "platform/datapath.h"
#include "platform/textfile.h"
#include "script/coverage.h"
#include "script/scenariorunner.h"
#include "world/world.h"

using scriptrules::addtovariable;
using scriptrules::Arg;
using scriptrules::readindex;

const scriptrules::Keyword& warjoinkeyword()
{
    static const scriptrules::Keyword word{":addpiptovar100", {Arg::varno}};
    return word;
}

const scriptrules::Keyword& warendkeyword()
{
    static const scriptrules::Keyword word{":endthewar", {Arg::war}};
    return word;
}

void runsearchfile(TParty& party, const std::string& file)
{
    TextFile f(datafile(file));
    while (!endoffile(f) && !gameover) {
        int start = readtomarker("[START]", f);
        readtoline("-startopt", f);
        curparty = &party;
        if (!readoptions(f))
            continue;
        blockbegins(file, start);
        while (!endoffile(f) && !gameover) {
            std::string line = readline(f);
            if (line == "[END]")
                break;
            docommand(line, f);
        }
    }
}

namespace {
// Lines up to ":end" (or the end of the file): the section's own command
// first, every other line to the scenario interpreter.
template <class OwnCommand>
void warsection(TextFile& f, const char* keyword, OwnCommand own)
{
    while (!endoffile(f) && !gameover) {
        std::string line = readline(f);
        if (line == ":end")
            return;
        if (line == keyword)
            own();
        else
            docommand(line, f);
    }
}
} // namespace

void runwarfile(TParty& party, const std::string& file)
{
    {
        TextFile f(datafile(file));
        // Without such a section the search runs to the end of the file, so no block is reported
        // and warsection has nothing to read.
        blockbegins(file, readtomarker("[onjoin]", f));
        warsection(f, warjoinkeyword().name, [&] {
            int line = 0;
            int k = readindex(f, "Variable", maxswitches, line);
            // A pip of 250 adds 2: the fraction is dropped.
            addtovariable(k, pip(party) / 100, f, line);
        });
    }
    // Opened afresh, so "[onend]" sections standing before "[onjoin]" are found too.
    TextFile f(datafile(file));
    while (!endoffile(f) && !gameover) {
        int start = readtomarker("[onend]", f);
        curparty = &party;
        if (!readoptions(f))
            continue;
        blockbegins(file, start);
        warsection(f, warendkeyword().name, [&] {
            // The war number is checked first; a bad one raises before the war or the party
            // changes.
            warbool[readindex(f, "War", maxwars)] = false;
            party.setonadven(false);
        });
    }
}
