// The record files and the files a party's turn reads: an adventurer, a
// party (then its turn step), a city's route file, a monster file (then a
// fight), a dungeon file (then the dungeon steps to its end) and the rumours.
#include <string>

#include "fuzzground.h"
#include "expeditions/dungeon.h"
#include "expeditions/expedition.h"
#include "parties/strength.h"
#include "expeditions/travel.h"
#include "platform/datapath.h"
#include "town/pub.h"
#include "world/world.h"

namespace {

// What the windows and the turn end do with a party after it is read.
void strengthof(const TParty& p)
{
    pip(p);
    spip(p);
    tpip(p);
    pap(p);
    pdp(p);
}

const FuzzTarget targets[] = {
    {"chr/fuzz.adv",
        [] {
            adv(2).readfile(datafile("chr\\fuzz.adv"));
            statsum(adv(2));
            strengthof(party(1));
        }},
    {"save/fuzz.prt",
        [] {
            TParty& p = party(2);
            p.readparty(datafile("save\\fuzz.prt"));
            strengthof(p);
            if (p.moving)
                movestep(p);
            else if (p.onadven)
                advstep(p);
        }},
    {"move/fuzz.txt",
        [] {
            movefiles[1] = "move\\fuzz.txt";
            RouteChoice choice = preparemove(1, 1);
            for (int dest : destinationentries(choice))
                for (int way : routeentries(choice, choice.destcities[dest])) {
                    costtext(choice, way);
                    timetext(choice, way);
                }
        }},
    {"monster/fuzz.txt",
        [] {
            TMonster group;
            group.loadmonster("monster\\fuzz.txt");
            fight(party(1), group);
        }},
    {"dungeon/fuzz.dgn",
        [] {
            dungeonlist[1][1] = {"Fuzz", "dungeon\\fuzz.dgn"};
            dungeonbool[1][1] = true;
            TParty& p = party(1);
            startdungeon(p, "dungeon\\fuzz.dgn", deepestorder, 1, 1);
            // A party leaves a dungeon by its last level at the latest.
            for (int step = 0; step < 2 * deepestorder + 2 && p.onadven && !gameover; ++step)
                dungeonstep(p);
        }},
    {"gossip/gossip.txt", [] { tellgossip(); }},
};
constexpr int targetcount = sizeof(targets) / sizeof(targets[0]);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzfile(targets, targetcount, data, size);
    return 0;
}
