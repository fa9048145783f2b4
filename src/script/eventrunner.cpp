/*
 * Plays event files with a keyword set of its own and mostly borrowed handlers. runevent opens the
 * file, finds a "[START]" marker, lets readevoptions test the options and, when they pass, feeds
 * the lines up to "[END]" to doevcommand. Options and commands alike are looked up in a keyword
 * list, and the handler found reads its own argument lines from the same reader, so the reader's
 * position is the state they share.
 */
#include "script/eventrunner.h"

#include <utility>

#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "script/coverage.h"
#include "script/scenariorunner.h"
#include "world/story.h"
#include "world/world.h"

using namespace scriptrules;

namespace {

// Two date tests in a row; both are read and both must pass.
bool twodatesoption(TextFile& f, OptionState& state)
{
    // Both calls stand outside the &&, which would skip the second after a failed first and leave
    // its four numbers unread. Each passes once the current date has reached the one given.
    bool first = dateoption(f, state);
    bool second = dateoption(f, state);
    return first && second;
}

// Like ":talk", with the main character as the speaker.
void talkchrcommand(TextFile& f)
{
    int line = f.line() - 1; // the keyword's line
    // Checked before it is used as an index; the error points at the command, since the number
    // comes from the world and not from an argument.
    if (mainchrnum < 1 || mainchrnum > maxadvs)
        throwinout("Main character " + std::to_string(mainchrnum) + " is outside 1.." + std::to_string(maxadvs),
            f.name(), line);
    std::string speaker = adv(mainchrnum).name;
    auto lines = readtextblock(f);
    dialogs().talk(speaker, lines);
}

using EventRun = RunScope<struct EventTag>;

void evexitfilecommand(TextFile&) { EventRun::stop(); }

} // namespace

const OptionList& eventoptions()
{
    static const OptionList options = withouroptions({
        {{":switch", {Arg::onoff, Arg::switchno}}, switchoption},
        {{":aftertime", {Arg::turn, Arg::week, Arg::month, Arg::number, Arg::turn, Arg::week, Arg::month, Arg::number}},
            twodatesoption},
        {{":chrnum", {Arg::number}}, chrnumoption},
    });
    return options;
}

const CommandList& eventcommands()
{
    static const CommandList commands = {
        {{":dlg", {Arg::text}}, dlgcommand},
        {{":talk", {Arg::text, Arg::textblock}}, talkcommand},
        {{":talkchr", {Arg::textblock}}, talkchrcommand},
        {{":switch", {Arg::onoff, Arg::switchno}}, switchcommand},
        {{":exitfile", {}}, evexitfilecommand},
        {{":gp", {Arg::amount8}}, gpcommand},
        {{":addgoto", {Arg::city, Arg::text, Arg::eventfile}}, addgotocommand},
        {{":addrandom", {}}, addrandomcommand},
        {{":openguild", {}}, openguildcommand},
        {{":famadd", {Arg::fame, Arg::amount8}}, famaddcommand},
        {{":ondungeon", {Arg::city, Arg::dungeon}}, ondungeoncommand},
        {{":offwar", {Arg::war}}, offwarcommand},
        {{":storeitem", {Arg::item}}, additemcommand},
    };
    return commands;
}

bool readevoptions(TextFile& f) { return readoptionpart(f, eventoptions()); }

void doevcommand(const std::string& line, TextFile& f)
{
    if (const CommandKeyword* command = findkeyword(eventcommands(), line))
        command->run(f);
}

void runevent(const std::string& name)
{
    TextFile f(datafile(name));
    EventRun run;
    while (!endoffile(f) && !run.stopped()) {
        int start = readtomarker("[START]", f);
        // A refused block is not skipped here: the next search for "[START]" reads past its
        // commands.
        if (!readevoptions(f))
            continue;
        blockbegins(name, start);
        // ":exitfile" lets the rest of the block run.
        while (!endoffile(f)) {
            std::string line = readline(f);
            if (line == "[END]")
                break;
            doevcommand(line, f);
        }
    }
}
