/*
 * Reads the block between "&start" and "&end" of a story file and passes it to the announce dialog
 * with a caption and a stop value, which also stays behind in anstop.
 */
#include "script/story.h"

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
        // The end of the file closes the block too, so without "&end" the lines read so far are
        // returned.
        if (line == "&end")
            break;
        lines.push_back(line);
    }
    return lines;
}

namespace {
void showstory(const std::string& name, const std::string& caption, int stop)
{
    TextFile f(datafile(name));
    auto lines = readtextblock(f);
    anstop = stop;
    dialogs().announce(caption, anstop, lines);
}
} // namespace

void showprologue(const std::string& name) { showstory(name, "프롤로그", -350); }

void showending(const std::string& name) { showstory(name, "엔딩", -500); }
