#include "shell/turncycle.h"

#include <exception>

#include "adventurers/makerandom.h"
#include "expeditions/expedition.h"
#include "expeditions/travel.h"
#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "script/eventrunner.h"
#include "script/scenariorunner.h"
#include "script/tradeloader.h"
#include "world/story.h"
#include "world/world.h"

std::function<void(TParty&)> partymovestep = movestep;
std::function<void(TParty&)> partyexpeditionstep = advstep;

namespace {

// The churn sends adventurers to the first eleven cities, whatever the city count.
constexpr int churncities = 11;
constexpr int churngenerations = 20;

// A fresh random adventurer in the slot, in a random city of the churn.
void wander(TAdven& a)
{
    for (int i = 0; i < churngenerations; ++i) {
        int city = Random(churncities) + 1;
        makerandom(a);
        a.city = city;
    }
}

// The journey and expedition steps of every party, in slot order. A party
// whose step fails on a broken file stops there, but the parties after it
// still travel and progress: one bad file must not freeze the whole guild.
// The first failure is returned, to be reported once the turn end is done.
std::exception_ptr stepparties()
{
    std::exception_ptr first;
    auto step = [&first](const std::function<void(TParty&)>& run, TParty& party) {
        try {
            run(party);
        } catch (const std::exception&) {
            if (!first)
                first = std::current_exception();
        }
    };
    // Once the main character has died nothing more of the turn end runs.
    for (int p = 1; p <= maxparties && !gameover; ++p) {
        if (parties[p] && parties[p]->moving && partymovestep)
            step(partymovestep, *parties[p]);
        if (!gameover && parties[p] && parties[p]->onadven && partyexpeditionstep)
            step(partyexpeditionstep, *parties[p]);
    }
    return first;
}

bool mainchraway()
{
    return !gameover && Table<int, maxadvs>::inrange(mainchrnum) && advs[mainchrnum] && advs[mainchrnum]->onadven;
}

} // namespace

int turnindex() { return ((year * monthsperyear + month - 1) * weekspermonth + week - 1) * turnsperweek + turn - 1; }

void advancetime(int n)
{
    // Every party on a quest or a search runs its script file each turn;
    // the files are read from the disk once per turn end.
    ReadCache readonce;
    turn += n;
    if (turn > turnsperweek) {
        turn = 1;
        ++week;
        weeklychurn();
    }
    // The trade files run on the new month's date, after the year has turned
    // too, so that January's jobs and messages are dated January.
    bool newmonth = week > weekspermonth;
    if (newmonth) {
        week = 1;
        ++month;
    }
    if (month > monthsperyear) {
        month = 1;
        ++year;
    }
    if (newmonth)
        loadtrade();
    runevent(dateeventfile(chrnum));
    runscenario(scenarios[1]);
    if (gameover)
        return;
    countquests();
    std::exception_ptr failed = stepparties();
    if (!gameover)
        dialogs().refreshstatus();
    if (failed)
        std::rethrow_exception(failed);
}

void weeklychurn()
{
    int r = Random(100) + 1;
    if (r < 50)
        return;
    for (int n = 1; n <= maxadvs; ++n) {
        TAdven& a = adv(n);
        if (a.inguild || a.fixed || a.onadven)
            continue;
        int s = Random(1000) + 1;
        if (a.isempty()) {
            if (s > 990)
                wander(a);
        } else if (s >= 900) {
            retireadv(a);
        } else if (s > 700) {
            wander(a);
        }
    }
}

void countquests()
{
    for (int k = 1; k <= maxquests; ++k) {
        if (questtimer[k] != 0 && questbool[k])
            --questtimer[k];
        if (questtimer[k] == 0 && questbool[k])
            questbool[k] = false;
    }
}

int endturn()
{
    if (!mainchraway()) {
        advancetime(1);
        return 1;
    }
    int turns = 0;
    do {
        advancetime(1);
        ++turns;
    } while (mainchraway() && turns < maxawayturns);
    // The press ran turns the player never saw one by one: say how many.
    if (turns > 1)
        dialogs().notice(fill(tx("주인공이 자리를 비운 동안 %1턴이 지났습니다."), {std::to_string(turns)}));
    if (mainchraway())
        dialogs().message(
            tx("주인공이 너무 오랫동안 자리를 비웠습니다. 직접 명령을 내리실 수 있도록 시간의 흐름을 멈춥니다."));
    return turns;
}

bool guildbuttonrule()
{
    if (branches[curcity])
        return true;
    if (!dialogs().confirm(tx("이 곳에는 길드 지부가 존재하지 않습니다. 지부를 개설하시겠습니까?")))
        return false;
    if (200 * countbranches() + 100 > fame[2]) {
        dialogs().message(tx("국가에서 길드 지부의 제작을 거부했습니다."));
        return false;
    }
    branches[curcity] = true;
    dialogs().message(fill(tx("%1에 새로운 길드 지부가 생겼습니다."), {citynames[curcity]}));
    return false;
}

void contactrule()
{
    std::string name = dialogs().input(tx("접선할 상대의 이름을 적어 주세요."), tx("접선"), "");
    std::string event;
    bool found = false;
    {
        TextFile list(datapath("data\\contact\\list.txt"));
        while (!found && !endoffile(list)) {
            std::string contact = readline(list);
            std::string file = readline(list);
            // The name as the data file writes it, or in the chosen language.
            if (contact == name || content(contact) == name) {
                found = true;
                event = file;
            }
        }
    }
    if (found)
        runevent(event);
    else
        dialogs().message(tx("그런 사람과는 접선할 수 없었습니다."));
}
