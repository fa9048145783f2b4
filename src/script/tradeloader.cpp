#include "script/tradeloader.h"

#include "platform/datapath.h"
#include "platform/textfile.h"
#include "script/coverage.h"
#include "script/scenariorunner.h"
#include "world/loaders.h"
#include "world/world.h"

namespace {
// One trade file to its end. While the options last read failed, every line
// is passed over, "[END]" and "[START]" included, up to the next "-opt-":
// commands that run after it belong to the block of the last "[START]".
void readtradefile(const std::string& name, TextFile& f)
{
    while (!endoffile(f)) {
        int start = readtomarker("[START]", f);
        if (endoffile(f))
            return;
        bool passed = false;
        while (!endoffile(f)) {
            int at = f.line();
            std::string line = readline(f);
            if (line == "[START]")
                start = at;
            if (line == "-opt-") {
                passed = readoptions(f);
                if (passed)
                    blockbegins(name, start);
            }
            if (!passed)
                continue;
            docommand(line, f);
            if (line == "[END]")
                break;
        }
    }
}
} // namespace

void fortradefiles(const std::function<void(const std::string& name, int line)>& each)
{
    TextFile list(datapath("data\\common\\trade.txt"));
    for (int pass = 1; pass <= citycount; ++pass) {
        int line = list.line();
        each(readfilename(list, "the trade file of " + ofcity(pass)), line);
    }
}

void loadtrade()
{
    fortradefiles([](const std::string& name, int) {
        TextFile f(datafile(name));
        readtradefile(name, f);
    });
}
