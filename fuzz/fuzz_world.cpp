// The world loaders and a character's start file: the fuzzed bytes replace
// one file of the small world, then the loaders that read it run as a new
// game runs them.
#include <string>

#include "fuzzground.h"
#include "shell/newgame.h"
#include "world/loaders.h"
#include "world/world.h"

namespace {

const FuzzTarget targets[] = {
    {"city.txt", [] { loadcitylist(); }},
    {"citylocs.txt", [] { loadcitylocs(); }},
    {"common/movefile.txt", [] { loadmovefiles(); }},
    {"common/citynat.txt", [] { loadcitynat("common\\citynat.txt"); }},
    {"common/commongo.txt", [] { loadgolist("common\\commongo.txt"); }},
    {"common/commoncity.txt", [] { loadgocities("common\\commoncity.txt"); }},
    {"searchcity.txt", [] { loadsearch(); }},
    {"lists/none.txt", [] { loadsearch(); }},
    {"lists/noneopen.txt", [] { loaddungeons(); }},
    {"dungeonlist.txt", [] { loaddungeons(); }},
    {"wars/warlist.txt", [] { loadwars(); }},
    {"wars/warbool.txt", [] { loadwars(); }},
    {"quests/questlist.txt", [] { loadquests(); }},
    {"quests/questbool.txt", [] { loadquests(); }},
    {"chrstat0.txt", [] { createchosen(0); }},
};
constexpr int targetcount = sizeof(targets) / sizeof(targets[0]);

// Every loader but the city list's reads with the city count set.
void loadcitiesfirst(const FuzzTarget& target)
{
    if (target.run != targets[0].run)
        loadcitylist();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzfile(targets, targetcount, data, size, loadcitiesfirst);
    return 0;
}
