/*
 * Answers which cities have places and which places the current city has, and runs the event file
 * of a place chosen by its name.
 */
#include "town/visit.h"

#include <algorithm>

#include "platform/catalog.h"
#include "platform/dialogs.h"
#include "script/eventrunner.h"
#include "world/world.h"

std::vector<int> loadcities()
{
    std::vector<int> cities;
    for (int c = 1; c <= maxcities; ++c)
        if (gocities[c])
            cities.push_back(c);
    return cities;
}

std::vector<std::string> placesofcity()
{
    std::vector<std::string> names;
    if (!CityTable<int>::inrange(curcity))
        return names;
    int count = std::min(gocount[curcity], maxplaces);
    for (int k = 1; k <= count; ++k)
        names.push_back(golist[curcity][k].name);
    return names;
}

int findplace(const std::string& name)
{
    int found = 0;
    // The search goes on after a match, so the last of several equal names wins: if places 2 and 5
    // share a name, choosing either line runs the event file of place 5.
    for (int k = 1; k <= maxplaces; ++k)
        if (golist[curcity][k].name == name)
            found = k;
    return found;
}

void visitplace(const std::string& name)
{
    if (name.empty()) {
        dialogs().message(tx("이동할 곳을 선택하지 않으셨습니다."));
        return;
    }
    // A name chosen from the list always names a place.
    int k = findplace(name);
    if (k != 0)
        runevent(golist[curcity][k].file);
}
