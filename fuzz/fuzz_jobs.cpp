// The files of jobs and expeditions: the trade index and a city's trade
// file (the monthly reload), a search file and a war file (one turn of a
// party away on them).
#include <string>

#include "fuzzground.h"
#include "script/expeditionscripts.h"
#include "script/tradeloader.h"
#include "world/world.h"

namespace {

const FuzzTarget targets[] = {
    {"common/trade.txt", [] { loadtrade(); }},
    {"trade/alder.txt", [] { loadtrade(); }},
    {"search/fuzz.txt", [] { runsearchfile(party(1), "search\\fuzz.txt"); }},
    {"wars/fuzz.txt", [] { runwarfile(party(1), "wars\\fuzz.txt"); }},
};
constexpr int targetcount = sizeof(targets) / sizeof(targets[0]);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzfile(targets, targetcount, data, size);
    return 0;
}
