/*
 * Pulls story text out of marked files and shows it in the scrolling window. Two readers share the
 * work: one takes the next block from a file that a script is already reading and leaves it just
 * past that block, the other reads a story file from its top. Both hand their lines to
 * contentblock together, and the display path sets anstop before it announces them.
 */
#include "world/story.h"

#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/textfile.h"

int anstop = 0;

std::vector<std::string> readtextblock(TextFile& f)
{
    readtoline("&start", f);
    std::vector<std::string> lines;
    while (!endoffile(f)) {
        std::string line = readline(f);
        if (line == "&end")
            break;
        lines.push_back(line);
    }
    return contentblock(lines);
}

std::string readtext(TextFile& f) { return content(readline(f)); }

namespace {
// A story file is read from its top up to "&end"; only the lines after
// "&start" are shown, so an "&end" before any "&start" leaves nothing.
std::vector<std::string> readstory(TextFile& f)
{
    std::vector<std::string> lines;
    bool started = false;
    while (!endoffile(f)) {
        std::string line = readline(f);
        if (line == "&end")
            break;
        // The first "&start" only flips the flag and is not kept; a second one would count as
        // text.
        if (started)
            lines.push_back(line);
        else
            started = line == "&start";
    }
    return contentblock(lines);
}

void showstory(const std::string& name, const std::string& caption, int stop)
{
    TextFile f(datafile(name));
    auto lines = readstory(f);
    anstop = stop;
    dialogs().announce(caption, anstop, lines);
}
} // namespace

void showprologue(const std::string& name) { showstory(name, tx("프롤로그"), -350); }

void showending(const std::string& name) { showstory(name, tx("엔딩"), -500); }

const char* const randomprologue = "prologue\\common.txt";
const char* const deathending = "\\common\\death.txt";
const char* const firstscenario = "scenario\\scenario1.scn";

std::vector<std::string> prologuefiles(int chrnum)
{
    // Only character 0 has prologue files; another number gives an empty list, so a loop over it
    // rolls nothing.
    if (chrnum != 0)
        return {};
    return {"prologue\\alfred.txt", "prologue\\alfred2.txt", "prologue\\alfred3.txt", "prologue\\alfred4.txt"};
}

std::string dateeventfile(int chrnum) { return "dateevn\\dateevn" + std::to_string(chrnum) + ".evn"; }
std::string pubeventfile(int chrnum) { return "pubevent" + std::to_string(chrnum) + ".evn"; }
