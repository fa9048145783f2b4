/*
 * Turns a city's route file into a RouteChoice, answers what that choice offers and costs, and
 * starts and ends the journey. preparemove builds the choice, the list and text functions read it
 * by entry, and confirmmove checks it against the party's present state before it takes the fare
 * and calls startmove. From then on movestep counts the turns down and puts the party and its
 * members in the destination city. Entries are table indices counted from 1, which leaves 0 free
 * to mean that nothing is chosen.
 */
#include "expeditions/travel.h"

#include "parties/partyunit.h"
#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "script/scenariorunner.h"
#include "world/loaders.h"
#include "world/world.h"

namespace {

// A city number of the route file must name a city of the world, or the
// journey would end in a city that does not exist.
void readdestinations(TextFile& f, Table<int, maxroutes>& destcities, RouteLines* lines)
{
    int count = 0;
    while (!endoffile(f)) {
        int line = f.line();
        std::string text = readline(f);
        if (text == "[END]")
            break;
        int city = strtoint(text, f.name(), line);
        if (++count > maxroutes)
            throwinout("more than " + std::to_string(maxroutes) + " destinations", f.name(), line);
        checkcity("destination city", city, f, line);
        destcities[count] = city;
        if (lines)
            lines->dest[count] = line;
    }
}

// Lines before a "[START]" are skipped, so text between records does no harm. After it the fields
// must follow in this fixed order: name, time, cost, note, destination, extra.
void readroutes(TextFile& f, Table<TWay, maxroutes>& ways, RouteLines* lines)
{
    int count = 0;
    while (!endoffile(f)) {
        int line = f.line();
        if (readline(f) != "[START]")
            continue;
        if (++count > maxroutes)
            throwinout("more than " + std::to_string(maxroutes) + " routes", f.name(), line);
        TWay& way = ways[count];
        way.wayused = true;
        way.wayname = content(readline(f));
        // Each line number is taken before its read, so that it names the line about to be read
        // and not the one after it.
        int timeline = f.line();
        way.waytime = readnumberline(f);
        int costline = f.line();
        way.waycost = readnumberline(f);
        way.waynote = content(readline(f));
        // A record cut short by the end of the file is no error; its
        // destination reads as 0 and no destination line leads to it.
        bool cutshort = endoffile(f);
        int destline = f.line();
        way.waydest = readnumberline(f);
        way.wayextra = readnumberline(f);
        if (!cutshort)
            checkcity("route destination", way.waydest, f, destline);
        if (lines) {
            lines->way[count] = line;
            lines->time[count] = timeline;
            lines->cost[count] = costline;
            lines->waydest[count] = destline;
        }
    }
}

} // namespace

// The calls follow the layout of the file: one line, the destinations up to "[END]", a number,
// then the route records. The line and the number are read just to get past them. Both tables are
// emptied first, or a choice loaded before would keep old entries beyond the new file's last one.
void loadroutes(RouteChoice& choice, RouteLines* lines)
{
    choice.destcities.fill(0);
    TextFile f(datapath("data\\" + movefiles[choice.from]));
    readline(f);
    readdestinations(f, choice.destcities, lines);
    readnumber(f);
    choice.ways.fill(TWay{});
    readroutes(f, choice.ways, lines);
}

RouteChoice preparemove(int party, int city)
{
    RouteChoice choice;
    choice.party = party;
    choice.from = city;
    loadroutes(choice);
    return choice;
}

// Gives indices and not city numbers, because confirmmove expects an entry. A city listed twice
// yields two entries.
std::vector<int> destinationentries(const RouteChoice& choice)
{
    std::vector<int> entries;
    for (int k = 1; k <= maxroutes; ++k)
        if (choice.destcities[k] != 0)
            entries.push_back(k);
    return entries;
}

// If ways 2 and 5 lead to city 7, the result for 7 is {2, 5}. The order is that of the file, and a
// city without routes gives an empty list.
std::vector<int> routeentries(const RouteChoice& choice, int destcity)
{
    std::vector<int> entries;
    for (int k = 1; k <= maxroutes; ++k)
        if (choice.ways[k].wayused && choice.ways[k].waydest == destcity)
            entries.push_back(k);
    return entries;
}

std::string costtext(const RouteChoice& choice, int wayentry)
{
    return fill(tx("소요 금액(1인): %1"), {std::to_string(choice.ways[wayentry].waycost)});
}
std::string timetext(const RouteChoice& choice, int wayentry)
{
    return fill(tx("소요 시간: %1"), {std::to_string(choice.ways[wayentry].waytime)});
}

long long journeyfare(const RouteChoice& choice, int wayentry)
{
    // The member count is widened before the multiplication, so a product beyond the range of int
    // stays exact. Four members at 50 GP make 200.
    return static_cast<long long>(party(choice.party).membercount()) * choice.ways[wayentry].waycost;
}

std::string faretotaltext(const RouteChoice& choice, int wayentry)
{
    return fill(tx("파티 전체(%1명): %2 GP"),
        {std::to_string(party(choice.party).membercount()), std::to_string(journeyfare(choice, wayentry))});
}

// Every check comes before the first change, so a refusal leaves gold and party as they were. If
// either entry is 0 the choice counts as none, and the window may close without a journey.
bool confirmmove(const RouteChoice& choice, int destentry, int wayentry)
{
    bool chosen = destentry != 0 && wayentry != 0;
    // Only what the window offers can be chosen: a listed destination, a
    // route that leads to it, for a party that stands in the route file's city.
    if (chosen) {
        // The range is tested first because the entry is then used as an index.
        if (!Table<int, maxroutes>::inrange(destentry) || choice.destcities[destentry] == 0)
            return false;
        bool offered = false;
        for (int entry : routeentries(choice, choice.destcities[destentry]))
            offered = offered || entry == wayentry;
        if (!offered || !Table<int, maxparties>::inrange(choice.party))
            return false;
        const TParty& p = party(choice.party);
        if (!p.inuse || p.moving || p.onadven || p.city != choice.from)
            return false;
    }
    if (chosen && citynat[choice.ways[wayentry].waydest] != guildnat) {
        dialogs().message(tx("적국으로의 이동은 불가능합니다."));
        return false;
    }
    if (!chosen)
        return true;
    const TWay& way = choice.ways[wayentry];
    TParty& p = party(choice.party);
    long long cost = journeyfare(choice, wayentry);
    // The fare must be below the guild's gold, so at least 1 GP stays: with 200 GP a fare of 199
    // is paid and one of 200 is refused.
    if (cost >= gold) {
        dialogs().message(tx("돈이 모자랍니다."));
        return false;
    }
    gold -= static_cast<int>(cost);
    // The status window shows the fare paid at once, not at the next turn end.
    dialogs().refreshstatus();
    p.startmove(way.waytime, way.waydest);
    dialogs().message(fill(tx("이동에는 %1턴이 걸립니다."), {std::to_string(way.waytime)}));
    dialogs().notice(fill(tx("%1: %2(으)로 이동, %3턴"), {p.name, citynames[way.waydest], std::to_string(way.waytime)}));
    return true;
}

// With three turns left, two calls bring the count to 2 and 1 and return, and the third reaches 0
// and arrives. A journey of 0 turns arrives at its first step.
void movestep(TParty& p)
{
    if (p.moveturns > 0)
        --p.moveturns;
    // A negative count (only a hand-edited save holds one) arrives too,
    // instead of travelling for ever.
    if (p.moveturns > 0)
        return;
    p.moveturns = 0;
    p.moving = false;
    p.city = p.movedest;
    for (int place = 1; place <= 9; ++place) {
        int number = p.members[place];
        // An empty place is skipped and does not end the loop, since members may stand behind a
        // gap.
        if (number == 0)
            continue;
        TAdven& a = adv(number);
        a.onadven = 0;
        a.city = p.city;
        // The player's current city follows the main character, so it changes just when that
        // member's party arrives. The hook may be unset and is tested before the call.
        if (number == mainchrnum) {
            curcity = p.city;
            if (onenablecommands)
                onenablecommands();
        }
    }
    dialogs().message(fill(tx("%1이(가) %2으로의 이동을 완료하였습니다."), {p.name, citynames[p.city]}));
}
