/*
 * Lists guild members, parties and member places as plain numbers for the windows, and carries out
 * the player's commands on the world's parties. Commands that change members, leader or formation
 * ask changeverdict first, while renaming and showing the defence value do not. Questions to the
 * player go through pickadv and dialogs(), and the arrays of a party are changed mostly through
 * TParty's own methods.
 */
#include "parties/partysetup.h"

#include "parties/partyunit.h"
#include "parties/strength.h"
#include "platform/catalog.h"
#include "platform/dialogs.h"
#include "world/world.h"

namespace {
constexpr int places = 9;
constexpr int cells = 9;

bool isplace(int place) { return place >= 1 && place <= places; }
} // namespace

std::vector<GuildLine> guildmembersin(int city)
{
    std::vector<GuildLine> lines;
    for (int k = 1; k <= maxadvs; ++k) {
        int number = guildmembers[1][k];
        if (number != 0 && adv(number).city == city)
            lines.push_back({k, number});
    }
    return lines;
}

std::vector<int> partiesinuse()
{
    std::vector<int> numbers;
    for (int n = 1; n <= maxparties; ++n)
        if (parties[n] && parties[n]->inuse)
            numbers.push_back(n);
    return numbers;
}

std::vector<int> memberplaces(const TParty& p)
{
    std::vector<int> found;
    for (int place = 1; place <= places; ++place)
        if (p.members[place] != 0)
            found.push_back(place);
    return found;
}

std::string memberline(int number)
{
    const std::string& name = adv(number).name;
    return number == mainchrnum ? name + "(*)" : name;
}

bool partylocked(const TParty& p) { return p.moving || p.onadven; }

int newparty(int city)
{
    dialogs().message(tx("새로운 파티의 리더가 될 캐릭터를 선택해 주십시오."));
    int leader = pickadv(city, 1, 1);
    if (leader <= 0)
        return 0;
    // The first free slot from 1 up is used and the search stops there; when all are in use the
    // loop runs out and 0 is returned.
    for (int n = 1; n <= maxparties; ++n) {
        TParty& p = party(n);
        if (p.inuse)
            continue;
        p.inuse = true;
        p.leader = leader;
        // On an empty slot this puts the leader in place 1 and on cell 1.
        p.addmember(leader);
        p.city = city;
        return n;
    }
    return 0;
}

Verdict changeverdict(int partynum)
{
    // The range test comes first, so that party() is never asked for a number outside the table.
    if (!Table<int, maxparties>::inrange(partynum) || !party(partynum).inuse)
        return Verdict::no("no party is selected");
    if (partylocked(party(partynum)))
        return Verdict::no("the party is travelling or away, so its members cannot be changed");
    return Verdict::yes();
}

bool addtoparty(int partynum, int city)
{
    // Without a selection the list is still shown, and nobody joins.
    if (partynum != 0 && !changeverdict(partynum).allowed())
        return false;
    int picked = pickadv(city, 1, 1);
    if (picked <= 0 || partynum == 0)
        return false;
    // addmember gives the place, 1 to 9, or -1 for someone already in the party or when no place
    // or cell is free.
    return party(partynum).addmember(picked) > 0;
}

bool removefromparty(int partynum, int place)
{
    if (!changeverdict(partynum).allowed())
        return false;
    TParty& p = party(partynum);
    if (!isplace(place) || p.members[place] == 0)
        return false;
    // removemember wants the adventurer's number, not the place, and also clears the cell.
    p.removemember(p.members[place]);
    if (p.membercount() > 0)
        return false;
    p.disband();
    return true;
}

void disbandparty(int partynum)
{
    if (changeverdict(partynum).allowed())
        party(partynum).disband();
}

void makeleader(int partynum, int place)
{
    if (!changeverdict(partynum).allowed())
        return;
    TParty& p = party(partynum);
    if (isplace(place) && p.members[place] != 0)
        p.leader = p.members[place];
}

void renameparty(int partynum)
{
    TParty& p = party(partynum);
    std::string name
        = dialogs().input(tx("파티명명"), tx("파티의 이름을 새롭게 정합니다. 새로운 파티의 이름을 지어주세요."), p.name);
    p.name = name.empty() ? noname : name;
}

void movetocell(int partynum, int place, int cell)
{
    if (!changeverdict(partynum).allowed())
        return;
    TParty& p = party(partynum);
    if (cell < 1 || cell > cells)
        return;
    // Place 0, for no selection, and a member on no cell both give -1 and end here.
    int from = p.cellof(place);
    if (from < 0)
        return;
    // The other cell's content must be copied before it is overwritten. With place 2 on cell 5 and
    // place 4 on cell 1, moving 2 to cell 1 puts 4 on cell 5. An empty target hands over its 0,
    // which frees the old cell.
    p.formation[from] = p.formation[cell];
    p.formation[cell] = place;
}

void showdefence(int partynum) { dialogs().message("Pdp값은요: " + std::to_string(pdp(party(partynum)))); }
