#include "script/tradeloader.h"

#include "platform/datapath.h"
#include "platform/textfile.h"
#include "script/scenariorunner.h"
#include "world/loaders.h"
#include "world/world.h"

namespace {
// One trade file to its end. While the options last read failed, every line
// is passed over, "[END]" and "[START]" included, up to the next "-opt-".
void readtradefile(TextFile& f)
{
    while (!endoffile(f)) {
        readtoline("[START]", f);
        if (endoffile(f))
            return;
        bool passed = false;
        while (!endoffile(f)) {
            std::string line = readline(f);
            if (line == "-opt-")
                passed = readoptions(f);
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
        readtradefile(f);
    });
}
