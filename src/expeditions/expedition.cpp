/*
 * Lists the expeditions on offer, checks and gives the orders, and plays one turn of an
 * expedition. giveorder first asks orderverdict, which accepts just the targets adventuretargets
 * lists; then a start function writes the order into the party's adv fields. advstep later reads
 * advtype from there to pick the step. The fields change meaning with the kind: advcount is the
 * quest number of a quest, the turns left of a search or trade, and the ordered depth of a
 * dungeon. Trades start through starttrade, not through giveorder.
 */
#include "expeditions/expedition.h"

#include "expeditions/dungeon.h"
#include "parties/partyunit.h"
#include "parties/strength.h"
#include "platform/catalog.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "script/expeditionscripts.h"
#include "script/scenariorunner.h"
#include "world/world.h"

namespace {

// An entry counts as unused when either its name or its file is the word None.
bool isopen(const namefile& entry) { return entry.name != "None" && entry.file != "None"; }

template <class Entry, class Open>
void addopen(std::vector<AdventureTarget>& targets, int count, Entry entry, Open open)
{
    for (int k = 1; k <= count; ++k)
        if (isopen(entry(k)) && open(k))
            targets.push_back({k, entry(k).name});
}

// told is the whole message, with %1 for the party's name.
void comehome(TParty& party, const std::string& told)
{
    party.setonadven(false);
    dialogs().message(fill(told, {party.name}));
}

// A party that lost its last member, or whose main character died, has
// nothing left to do this turn.
bool finished(const TParty& party) { return !party.inuse || gameover; }

} // namespace

std::vector<AdventureTarget> adventuretargets(int kind, int city)
{
    std::vector<AdventureTarget> targets;
    switch (kind) {
    case questkind:
        addopen(
            targets, offeredquests, [](int k) -> namefile& { return questlist[k]; },
            [](int k) { return questbool[k]; });
        break;
    case searchkind:
        addopen(
            targets, maxplaces, [city](int k) -> namefile& { return searchlist[city][k]; },
            [city](int k) { return searchbool[city][k]; });
        break;
    case warkind:
        addopen(
            targets, maxwars, [](int k) -> namefile& { return warlist[k]; }, [](int k) { return warbool[k]; });
        break;
    case dungeonkind:
        addopen(
            targets, maxplaces, [city](int k) -> namefile& { return dungeonlist[city][k]; },
            [city](int k) { return dungeonbool[city][k]; });
        break;
    default: break;
    }
    return targets;
}

std::string adventurelabel(int kind)
{
    switch (kind) {
    case searchkind: return tx("턴");
    case dungeonkind: return tx("깊이");
    default: return "";
    }
}

bool adventurenumberused(int kind) { return kind == searchkind || kind == dungeonkind; }

namespace {
// The order window passes kind -1 when none is chosen, so a kind outside the table must get a word
// too.
const char* kindword(int kind)
{
    static const char* const words[adventurekinds] = {"quest", "search", "war", "dungeon"};
    return kind >= 0 && kind < adventurekinds ? words[kind] : "order";
}
} // namespace

// Changes nothing, so it can be asked without giving an order. The first failed check supplies the
// reason, and the party number is range checked before party() is called with it.
Verdict orderverdict(int partynum, int city, int kind, int k, int number)
{
    if (adventurenumberused(kind) && (number < 0 || number > 100))
        return Verdict::no("the number box takes 0..100");
    if (!Table<int, maxparties>::inrange(partynum) || !party(partynum).inuse)
        return Verdict::no("no party is selected");
    const TParty& p = party(partynum);
    if (p.moving || p.city != city)
        return Verdict::no("the party is travelling, so no party command window lists it");
    if (p.onadven)
        return Verdict::no("the party is away, so its order buttons are disabled");
    // The open flags are read again here, so a target closed after the window listed it is
    // refused.
    for (const AdventureTarget& target : adventuretargets(kind, city))
        if (target.k == k)
            return Verdict::yes();
    return Verdict::no(std::string("the order window does not offer ") + kindword(kind) + " " + std::to_string(k)
        + " in the party's city");
}

Verdict giveorder(int partynum, int city, int kind, int k, int number)
{
    Verdict verdict = orderverdict(partynum, city, kind, k, number);
    if (!verdict.allowed())
        return verdict;
    TParty& p = party(partynum);
    std::string told;
    switch (kind) {
    case questkind:
        startquest(p, k);
        told = fill(tx("%1: '%2' 퀘스트"), {p.name, questlist[k].name});
        break;
    case searchkind:
        startsearch(p, searchlist[city][k].file, number);
        told = fill(tx("%1: '%2' 탐색, %3턴, 한 턴에 %4 GP"),
            {p.name, searchlist[city][k].name, std::to_string(number), std::to_string(searchupkeep(p))});
        break;
    case warkind:
        startwar(p, warlist[k].file);
        told = fill(tx("%1: '%2' 전쟁"), {p.name, warlist[k].name});
        break;
    case dungeonkind:
        startdungeon(p, dungeonlist[city][k].file, number, k, city);
        told = fill(tx("%1: '%2' 던젼, 깊이 %3"), {p.name, dungeonlist[city][k].name, std::to_string(number)});
        break;
    default: break;
    }
    // Which party went where: the game's own line beside the order's messages.
    dialogs().notice(told);
    return verdict;
}

void startquest(TParty& party, int quest)
{
    party.advtype = 0;
    party.advcount = quest;
    // Takes the quest off the offered list, so no second party can be sent on it while the flag
    // stays false.
    questbool[quest] = false;
    party.setonadven(true);
}

void startsearch(TParty& party, const std::string& file, int turns)
{
    party.advtype = 1;
    party.advfile = file;
    party.advcount = turns;
    party.setonadven(true);
}

void startwar(TParty& party, const std::string& file)
{
    party.advtype = 2;
    party.advfile = file;
    party.setonadven(true);
}

void starttrade(TParty& party, const std::string& name, int fee, int danger, int difficulty, int duration)
{
    party.advtype = 100;
    party.advcount = duration;
    party.advfile = name;
    party.advgold = fee;
    party.advrisk = danger;
    // For a trade advlevel is no depth: it is the difficulty tradestep rolls against and the fame
    // a success adds.
    party.advlevel = difficulty;
    party.advok = true;
    party.setonadven(true);
}

void advstep(TParty& party)
{
    switch (party.advtype) {
    case 0: queststep(party); break;
    case 1: searchstep(party); break;
    case 2: warstep(party); break;
    case 3: dungeonstep(party); break;
    case 100: tradestep(party); break;
    default: break;
    }
}

void queststep(TParty& party)
{
    if (!Table<namefile, maxquests>::inrange(party.advcount))
        throw EInOutError("Party \"" + party.name + "\" is on quest " + std::to_string(party.advcount)
            + ", which is outside 1.." + std::to_string(maxquests));
    curparty = &party;
    runscenario(questlist[party.advcount].file);
}

int searchupkeep(const TParty& party) { return party.membercount() * 10; }

void searchstep(TParty& party)
{
    // The script may empty the party or end the game, after which no upkeep is charged.
    runsearchfile(party, party.advfile);
    if (finished(party))
        return;
    int upkeep = searchupkeep(party);
    // The gold must be above the upkeep, not equal to it: three members cost 30, so 31 GP leaves
    // 1, while 30 GP sends the party home without a charge.
    if (upkeep < gold) {
        gold -= upkeep;
        dialogs().notice(fill(tx("%1: 탐색 유지비 %2 GP"), {party.name, std::to_string(upkeep)}));
    } else
        comehome(party, tx("파티 %1이(가) 자금 부족으로 귀환했습니다."));
    if (party.advcount > 1)
        --party.advcount;
    else
        comehome(party, tx("파티 %1이(가) 모험을 마치고 귀환했습니다."));
}

void warstep(TParty& party) { runwarfile(party, party.advfile); }

void tradestep(TParty& party)
{
    if (!party.inuse)
        return;
    int d = Random(10);
    // d is 0..9. With risk 5 the limit is d + 1, so a party with tpip 6 loses a member for d 6..9,
    // four draws in ten, and one with tpip 10 loses none. The sum is made in long long so that a
    // large risk cannot overflow it.
    if (tpip(party) < static_cast<long long>(d) + party.advrisk - 4) {
        killone(party);
        if (finished(party))
            return;
    }
    int e = Random(10);
    // A second, separate draw, against the difficulty. One failure on any turn costs the fee for
    // the whole trip, as the later steps never set advok back.
    if (tpip(party) < static_cast<long long>(e) + party.advlevel - 4) {
        party.advgold = 0;
        party.advok = false;
    }
    // A duration of 3 leaves 2, then 1, and the third step brings the party home.
    if (party.advcount >= 2) {
        --party.advcount;
        return;
    }
    if (party.advok) {
        // %1 is filled with itself, so the text keeps a place for the party's name, which comehome
        // fills in.
        comehome(party, fill(tx("파티 %1이(가) 수송 %2을 성공적으로 마치고 귀환했습니다."), {"%1", party.advfile}));
        fame[1] = addcapped(fame[1], party.advlevel);
        gold = addcapped(gold, party.advgold);
    } else {
        comehome(party, fill(tx("파티 %1이(가) 수송 %2을 실패하고 귀환했습니다."), {"%1", party.advfile}));
    }
    dialogs().refreshstatus();
}
