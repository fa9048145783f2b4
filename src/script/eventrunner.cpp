#include "script/eventrunner.h"

#include <utility>

#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "script/scenariorunner.h"
#include "script/story.h"
#include "world/world.h"

bool evexitfile = false;

using namespace scriptrules;

namespace {

// Two date tests in a row; both are read and both must pass.
bool twodatesoption(TextFile& f, OptionState& state)
{
    bool first = dateoption(f, state);
    bool second = dateoption(f, state);
    return first && second;
}

Option eventoption(const std::string& keyword)
{
    static const std::pair<const char*, Option> options[] = {
        {":switch", switchoption},
        {":aftertime", twodatesoption},
        {":chrnum", chrnumoption},
    };
    for (const auto& [name, option] : options)
        if (keyword == name)
            return option;
    return nullptr;
}

// Like ":talk", with the main character as the speaker.
void talkchrcommand(TextFile& f)
{
    int line = f.line() - 1; // the keyword's line
    if (mainchrnum < 1 || mainchrnum > maxadvs)
        throwinout("Main character " + std::to_string(mainchrnum) + " is outside 1.." + std::to_string(maxadvs),
                   f.name(), line);
    std::string speaker = adv(mainchrnum).name;
    auto lines = readtextblock(f);
    dialogs().talk(speaker, lines);
}

void evexitfilecommand(TextFile&) { evexitfile = true; }

Command eventcommand(const std::string& keyword)
{
    static const std::pair<const char*, Command> commands[] = {
        {":dlg", dlgcommand},
        {":talk", talkcommand},
        {":talkchr", talkchrcommand},
        {":switch", switchcommand},
        {":exitfile", evexitfilecommand},
        {":gp", gpcommand},
        {":addgoto", addgotocommand},
        {":addrandom", addrandomcommand},
        {":openguild", openguildcommand},
        {":famadd", famaddcommand},
        {":ondungeon", ondungeoncommand},
    };
    for (const auto& [name, command] : commands)
        if (keyword == name)
            return command;
    return nullptr;
}

} // namespace

bool readevoptions(TextFile& f) { return readoptionpart(f, eventoption); }

void doevcommand(const std::string& line, TextFile& f)
{
    if (Command command = eventcommand(line))
        command(f);
}

void runevent(const std::string& name)
{
    TextFile f(datafile(name));
    evexitfile = false;
    while (!endoffile(f) && !evexitfile) {
        readtoline("[START]", f);
        if (!readevoptions(f))
            continue;
        // ":exitfile" lets the rest of the block run.
        while (!endoffile(f)) {
            std::string line = readline(f);
            if (line == "[END]")
                break;
            doevcommand(line, f);
        }
    }
}
