// The story scripts: a scenario file, an event file and a story text, each
// run in a small world with a party away, as the turn end and the pub run them.
#include <string>

#include "fuzzground.h"
#include "script/eventrunner.h"
#include "script/scenariorunner.h"
#include "world/story.h"
#include "world/world.h"

namespace {

const FuzzTarget targets[] = {
    {"scenario/fuzz.scn", [] { runscenario("scenario\\fuzz.scn"); }},
    {"fuzz.evn", [] { runevent("fuzz.evn"); }},
    {"prologue/fuzz.txt", [] { showprologue("prologue\\fuzz.txt"); }},
};
constexpr int targetcount = sizeof(targets) / sizeof(targets[0]);

// The party commands act on the party whose script runs.
void runbyparty1(const FuzzTarget&) { curparty = &party(1); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzfile(targets, targetcount, data, size, runbyparty1);
    return 0;
}
