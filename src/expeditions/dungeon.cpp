#include "expeditions/dungeon.h"

#include <algorithm>
#include <cstdint>

#include "parties/partyunit.h"
#include "parties/strength.h"
#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "script/scenariorunner.h"
#include "world/world.h"

int readlevelcount(TextFile& f)
{
    int countline = f.line();
    int levels = readnumberline(f);
    if (levels > maxlevels)
        throwinout("Level count " + std::to_string(levels) + " is more than " + std::to_string(maxlevels), f.name(),
            countline);
    return levels;
}

LevelRecord readlevelrecord(TextFile& f)
{
    LevelRecord record;
    record.encounter = readnumberline(f);
    record.monster = readline(f);
    record.scenario = readline(f);
    return record;
}

int readrepeatpay(const std::string& file)
{
    TextFile f(datafile(file));
    readlevelcount(f);
    while (!endoffile(f)) {
        std::string line = readline(f);
        if (line == "[START]")
            break;
        if (line != ":repeatpay")
            continue;
        int valueline = f.line();
        int pay = readnumberline(f);
        if (pay < 0 || pay > mostrepeatpay)
            throwinout("Repeat pay " + std::to_string(pay) + " is outside 0.." + std::to_string(mostrepeatpay),
                f.name(), valueline);
        return pay;
    }
    return 0;
}

namespace {

// The dungeon's entry in the world tables; a party record (from a save)
// that names none raises the input/output error instead of reaching past them.
int& recorddepth(const TParty& party)
{
    if (!PlaceTable<int>::inrange(party.dgcity) || !Table<int, maxplaces>::inrange(party.dgnum))
        throw EInOutError("Party \"" + party.name + "\" explores dungeon " + std::to_string(party.dgnum) + " of city "
            + std::to_string(party.dgcity) + ", which is outside the dungeon tables (1.." + std::to_string(maxcities)
            + ", 1.." + std::to_string(maxplaces) + ")");
    return dungeondepth[party.dgcity][party.dgnum];
}

struct LevelTurn {
    bool held = true;      // no fight of the level was lost
    bool wipedout = false; // the party (or the main character) is gone
    std::string scenario;  // the last scenario file named for the level
};

// The encounters of the party's level, every record of the level in file
// order. Returns the level count L.
int meetlevel(TParty& party, const std::string& file, LevelTurn& turn)
{
    TextFile f(datafile(file));
    int levels = readlevelcount(f);
    while (!endoffile(f)) {
        if (readtoline("[START]", f) != "[START]")
            break;
        if (readnumberline(f) != party.advlevel)
            continue;
        LevelRecord record = readlevelrecord(f);
        int r = Random(100) + 1;
        if (recorddepth(party) <= party.advlevel)
            r = 100;
        TMonster group;
        group.loadmonster(record.monster);
        turn.scenario = record.scenario;
        if (record.encounter < r)
            continue;
        if (!monsterstrikes(party, group)) {
            turn.wipedout = true;
            return levels;
        }
        if (partystrikes(party, group)) {
            dialogs().message(fill(tx("파티 %1이 모험 도중 %2들을 격퇴했다는 소문입니다."), {party.name, group.name}));
            fame[1] = addcapped(fame[1], group.fame);
        } else {
            turn.held = false;
        }
    }
    return levels;
}

} // namespace

void startdungeon(TParty& party, const std::string& file, int depth, int k, int city)
{
    party.advtype = 3;
    party.advfile = file;
    party.advgold = 0;
    party.advlevel = 1;
    party.advcount = depth;
    party.setonadven(true);
    party.dgcity = city;
    party.dgnum = k;
}

void dungeonstep(TParty& party)
{
    LevelTurn turn;
    recorddepth(party);
    int levels = meetlevel(party, party.advfile, turn);
    if (turn.wipedout || !party.inuse || gameover)
        return;
    int g = Random(100) + 1;
    if (!turn.held || g <= std::int64_t{party.advlevel} * 5 + 50)
        return;
    ++party.advlevel;
    if (recorddepth(party) < party.advlevel) {
        recorddepth(party) = party.advlevel;
        party.advgold = addcapped(party.advgold, randomreward(party.advlevel));
        curparty = &party;
        runscenario(turn.scenario);
        if (!party.inuse || gameover)
            return;
    } else if (int share = readrepeatpay(party.advfile); share > 0) {
        std::int64_t found = std::int64_t{randomreward(party.advlevel)} * share / 100;
        party.advgold = addcapped(party.advgold, static_cast<int>(found));
    }
    // An order deeper than any party can go would keep the party below for
    // ever: it ends at the deepest depth that can be reached.
    int ordered = std::min(party.advcount, deepestorder);
    if (party.advlevel > levels || party.advlevel > ordered) {
        party.setonadven(false);
        dialogs().message(fill(tx("파티 %1이(가) 모험을 마치고 귀환했습니다."), {party.name}));
        dialogs().message(fill(tx("파티 %1은 던전 탐험 동안에 %2gp를 획득했습니다(탐험한 깊이: %3)."),
            {party.name, std::to_string(party.advgold), std::to_string(party.advlevel - 1)}));
        gold = addcapped(gold, party.advgold);
    }
}
