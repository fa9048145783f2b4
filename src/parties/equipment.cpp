/*
 * Moves items between the storage table and the one item slot of a party. An item number of 0
 * means an empty slot on both sides, so a move is a plain exchange of numbers. Each action checks
 * its place or party again through the verdicts before it writes.
 */
#include "parties/equipment.h"

#include "parties/partyunit.h"
#include "platform/catalog.h"
#include "platform/dialogs.h"
#include "world/world.h"

std::vector<int> equipparties(int city)
{
    std::vector<int> numbers;
    for (int n = 1; n <= maxparties; ++n) {
        const auto& p = parties[n];
        if (p && p->inuse && p->city == city && !p->onadven && !p->moving)
            numbers.push_back(n);
    }
    return numbers;
}

std::vector<int> storedplaces()
{
    std::vector<int> places;
    for (int j = 1; j <= items.size; ++j)
        if (items[j] != 0)
            places.push_back(j);
    return places;
}

// Searches the very list the window shows, so what is offered and what is accepted cannot drift
// apart.
Verdict partyequipverdict(int partynum)
{
    for (int n : equipparties(curcity))
        if (n == partynum)
            return Verdict::yes();
    return Verdict::no("the equipment window lists only idle parties of the current city");
}

Verdict placeverdict(int place)
{
    if (Table<int, 100>::inrange(place) && items[place] != 0)
        return Verdict::yes();
    return Verdict::no("storage place " + std::to_string(place) + " holds no item");
}

bool equipitem(int place, int partynum)
{
    if (place == 0) {
        dialogs().message(tx("먼저 위에서 장착시킬 아이템을 고르십시오."));
        return false;
    }
    if (partynum == 0) {
        dialogs().message(tx("먼저 왼쪽에서 장착시킬 파티를 고르십시오."));
        return false;
    }
    if (!placeverdict(place).allowed() || !partyequipverdict(partynum).allowed())
        return false;
    TParty& p = party(partynum);
    // If place 12 holds item 5 and the party carries 3, the party ends with 5 and the place with
    // 3. A party carrying nothing leaves the place empty.
    int carried = p.item;
    p.item = items[place];
    items[place] = carried;
    return true;
}

bool unequipitem(int partynum)
{
    if (partynum == 0 || !partyequipverdict(partynum).allowed())
        return false;
    TParty& p = party(partynum);
    // The party's slot is cleared only once a free place has been found, so with a full storage
    // the item stays with the party.
    for (int j = 1; j <= items.size; ++j) {
        if (items[j] == 0) {
            items[j] = p.item;
            p.item = 0;
            return true;
        }
    }
    dialogs().message(tx("아이템을 내려놓을 공간이 없습니다."));
    return false;
}

bool discarditem(int place)
{
    if (place == 0) {
        dialogs().message(tx("먼저 위에서 버릴 아이템을 고르십시오."));
        return false;
    }
    if (!placeverdict(place).allowed())
        return false;
    items[place] = 0;
    return true;
}
