/*
 * Runs the pub's event file behind a flag that stops nested runs, and shows one randomly picked
 * block of the gossip file in a message box.
 */
#include "town/pub.h"

#include <string>
#include <vector>

#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "script/eventrunner.h"
#include "script/scenariorunner.h"
#include "world/story.h"
#include "world/world.h"

namespace {
bool pubeventrunning = false;

class RunningFlag {
public:
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& flag_;
};
} // namespace

void runpubevent()
{
    if (pubeventrunning)
        return;
    // The guard clears the flag on every way out, an exception from the event file included; a
    // flag left set would keep the pub's events from ever running again.
    RunningFlag running(pubeventrunning);
    runevent(pubeventfile(chrnum));
}

void tellgossip()
{
    std::string text;
    {
        TextFile f(datapath("data\\gossip\\gossip.txt"));
        int n = scriptrules::readnum(f);
        // k counts the ":start" markers to pass: with k = 3 the search stops behind the third one,
        // and the lines up to the fourth are the rumour.
        int k = Random(n) + 1;
        // The count may promise more rumours than the file holds: the search
        // stops at the end of the file, and the box is empty.
        for (int i = 0; i < k && !endoffile(f); ++i)
            readtoline(":start", f);
        std::vector<std::string> lines;
        while (!endoffile(f)) {
            std::string line = readline(f);
            if (line == ":start")
                break;
            lines.push_back(line);
        }
        for (const std::string& line : contentblock(lines))
            text += line + "\r\n";
    }
    dialogs().message(text);
}
