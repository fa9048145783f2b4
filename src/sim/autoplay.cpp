/*
 * Plays the game by itself with random actions. For each turn playturn() draws moves by weight; a
 * move looks at the world and returns play-file lines, or none when it has nothing to offer, and
 * press() hands each line to playline() and counts the refusals. run() repeats this, presses "end"
 * after each turn's actions and asks for a new game when one is over too early. The choices made
 * here are drawn through the port's below(), apart from the game's own random seed.
 */
#include "sim/autoplay.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <set>
#include <stdexcept>

#include "expeditions/commandwindow.h"
#include "expeditions/expedition.h"
#include "expeditions/travel.h"
#include "parties/equipment.h"
#include "parties/partysetup.h"
#include "parties/partyunit.h"
#include "platform/cp949.h"
#include "platform/datapath.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "saves/savefile.h"
#include "shell/turncycle.h"
#include "sim/playfile.h"
#include "town/talk.h"
#include "town/tradingpost.h"
#include "town/visit.h"
#include "world/world.h"

bool AutoDialogs::confirm(const std::string& text)
{
    // The base class still gets the question, but its answer is not used: below(2) gives 0 for yes
    // or 1 for no.
    SimDialogs::confirm(text);
    return below(2) == 0;
}

// Adds a random answer only when none is queued, then lets the base class answer. With 3 lines,
// below(4) - 1 gives -1 to 2: -1 cancels, the others are line indexes.
int AutoDialogs::pick(const std::vector<std::string>& lines)
{
    // One chance in the number of lines plus one to cancel.
    if (picks.empty() && !lines.empty())
        picks.push_back(below(static_cast<int>(lines.size()) + 1) - 1);
    return SimDialogs::pick(lines);
}

// The check on n comes first because a remainder by zero is undefined and a negative n would
// become a huge unsigned divisor. With n = 3, a draw of 10 gives 1.
int AutoDialogs::below(int n) { return n < 1 ? 0 : static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }

namespace {

// Peak and current resident memory of this process in kB from the kernel's
// status file; false where there is none.
bool readmemory(long& peak, long& rss)
{
    std::ifstream status("/proc/self/status");
    // -1 marks a value not found, so a file that cannot be opened or lacks one of the two lines
    // ends in false.
    peak = rss = -1;
    for (std::string line; std::getline(status, line);) {
        // Matches only at the start of the line. Both labels are 6 characters long, and stol skips
        // the blanks before the number and stops at the unit after it.
        if (line.rfind("VmHWM:", 0) == 0)
            peak = std::stol(line.substr(6));
        else if (line.rfind("VmRSS:", 0) == 0)
            rss = std::stol(line.substr(6));
    }
    return peak >= 0 && rss >= 0;
}

// A word of an action line: in double quotes when it holds a blank. Names
// that hold a double quote cannot be written and come back empty.
std::string word(const std::string& cp949)
{
    std::string text = cp949toutf8(cp949);
    if (text.find('"') != std::string::npos)
        return "";
    // An empty name becomes a pair of quotes, so it still counts as a word and differs from the
    // empty result for a name that cannot be written.
    if (text.empty() || text.find_first_of(" \t") != std::string::npos)
        return '"' + text + '"';
    return text;
}

std::string number(int n) { return std::to_string(n); }

// The state of one run: the counters and the slots saved so far. The port and the stream are held
// by reference and must outlive it.
class Autoplayer {
public:
    Autoplayer(AutoDialogs& port, std::ostream& out) : port_(port), out_(out) {}

    AutoplayResult run(int turns, const std::function<void()>& newgame, const std::function<void()>& afterturn);

private:
    using Lines = std::vector<std::string>;
    using Move = Lines (Autoplayer::*)();

    AutoDialogs& port_;
    std::ostream& out_;
    AutoplayResult result_;
    std::set<int> savedslots_;

    int below(int n) { return port_.below(n); }
    template <class T>
    const T& oneof(const std::vector<T>& list)
    {
        // The list must not be empty: below(0) gives 0, which would then index past the end.
        // Callers check for this first. The result refers into the list.
        return list[static_cast<size_t>(below(static_cast<int>(list.size())))];
    }
    // True for draws below percent: chance(30) holds for 0 to 29 out of 0 to 99.
    bool chance(int percent) { return below(100) < percent; }

    void press(const std::string& line);
    void playturn();
    void reportmemory(int year);

    // The range check must come first, as it guards the index into branches.
    static bool setupopen() { return CityTable<bool>::inrange(curcity) && branches[curcity]; }
    static std::vector<int> partieswhere(bool (*fits)(const TParty&));

    // Each move returns the lines of one action. An empty result means that the world offers
    // nothing for it now, and playturn() draws another move.
    Lines guild();
    Lines formparty();
    Lines addmember();
    Lines changemember();
    Lines renameparty();
    Lines disband();
    Lines travel();
    Lines expedition();
    Lines equip();
    Lines unequip();
    Lines discard();
    Lines pub();
    Lines talk();
    Lines listen();
    Lines visit();
    Lines trade();
    Lines contact();
    Lines saves();
};

// Collects party numbers, not parties, since the play lines name a party by its number.
std::vector<int> Autoplayer::partieswhere(bool (*fits)(const TParty&))
{
    std::vector<int> found;
    for (int n : partiesinuse())
        if (fits(party(n)))
            found.push_back(n);
    return found;
}

bool unlocked(const TParty& p) { return !partylocked(p); }
// A party holds at most nine members, the same limit that formparty() keeps.
bool withroom(const TParty& p) { return !partylocked(p) && p.membercount() < 9; }
bool anyparty(const TParty&) { return true; }
// Filter for travel() and expedition(): a party already on the move gets no new order.
bool ordered(const TParty& p) { return !p.moving && ordersenabled(p); }

// Counts the line as an action whether or not it is accepted, so refused is a part of actions. The
// "end" line of run() is counted here too.
void Autoplayer::press(const std::string& line)
{
    ++result_.actions;
    if (!playline(line, port_, out_))
        ++result_.refused;
}

// With a branch in the city the button is pressed about one time in ten; without one, each time
// this move is drawn.
Autoplayer::Lines Autoplayer::guild()
{
    // Where there is no branch the button offers to open one.
    if (setupopen() && !chance(10))
        return {};
    return {"guild"};
}

Autoplayer::Lines Autoplayer::formparty()
{
    if (!setupopen())
        return {};
    std::vector<int> free = pickadvoffer(curcity, 1, 1).numbers;
    if (free.empty())
        return {};
    // Shuffles from the back: each place swaps with a random one at or before it. The first
    // numbers of the list are then a random choice in which nobody is taken twice.
    for (size_t i = free.size(); i > 1; --i)
        std::swap(free[i - 1], free[static_cast<size_t>(below(static_cast<int>(i)))]);
    // One to nine members, limited by who is free: with 4 free, below(4) + 1 gives 1 to 4.
    size_t size = static_cast<size_t>(below(static_cast<int>(std::min<size_t>(free.size(), 9))) + 1);
    // One name holds a blank, so word() has to quote it. The bound in below(5) must follow the
    // length of this list.
    static const char* const names[] = {"선봉대", "Royal Guard", "밤의 까마귀", "은빛 방패", "X"};
    std::string line = "party " + word(names[below(5)]);
    for (size_t i = 0; i < size; ++i)
        line += " " + number(free[i]);
    return {line};
}

Autoplayer::Lines Autoplayer::addmember()
{
    if (!setupopen())
        return {};
    std::vector<int> free = pickadvoffer(curcity, 1, 1).numbers;
    std::vector<int> open = partieswhere(withroom);
    if (free.empty() || open.empty())
        return {};
    return {"add " + number(oneof(open)) + " " + number(oneof(free))};
}

// "탈퇴", "리더" or a formation button for a member of an unlocked party.
Autoplayer::Lines Autoplayer::changemember()
{
    std::vector<int> open = partieswhere(unlocked);
    if (!setupopen() || open.empty())
        return {};
    int n = oneof(open);
    // These are indexes into members, not adventurer numbers; the next lookup turns the chosen one
    // into the number the play line needs.
    std::vector<int> places = memberplaces(party(n));
    if (places.empty())
        return {};
    std::string adv = number(party(n).members[static_cast<size_t>(oneof(places))]);
    switch (below(3)) {
    case 0: return {"remove " + number(n) + " " + adv};
    case 1: return {"leader " + number(n) + " " + adv};
    // Formation cells count from 1, so below(9) + 1 covers 1 to 9.
    default: return {"cell " + number(n) + " " + adv + " " + number(below(9) + 1)};
    }
}

Autoplayer::Lines Autoplayer::renameparty()
{
    // Locked parties are included here, unlike in the moves that change members or disband.
    std::vector<int> all = partieswhere(anyparty);
    if (!setupopen() || all.empty())
        return {};
    static const char* const names[] = {"새 이름", "Wanderers", "파티"};
    return {"rename " + number(oneof(all)) + " " + word(names[below(3)])};
}

Autoplayer::Lines Autoplayer::disband()
{
    std::vector<int> open = partieswhere(unlocked);
    if (!setupopen() || open.empty())
        return {};
    return {"disband " + number(oneof(open))};
}

// A journey to a destination of the party's city whose nation is the
// guild's and whose fare the guild can pay.
Autoplayer::Lines Autoplayer::travel()
{
    std::vector<int> idle = partieswhere(ordered);
    if (idle.empty())
        return {};
    int n = oneof(idle);
    TParty& p = party(n);
    RouteChoice routes = preparemove(n, p.city);
    std::vector<std::string> choices;
    std::set<int> seen;
    for (int entry : destinationentries(routes)) {
        int city = routes.destcities[entry];
        // Several entries may lead to the same city. insert() reports false for a city already
        // seen, so its routes are offered only once.
        if (!seen.insert(city).second)
            continue;
        std::vector<int> lines = routeentries(routes, city);
        for (size_t line = 0; line < lines.size(); ++line) {
            const TWay& way = routes.ways[lines[line]];
            // Widened before the multiplication, so that a large fare cannot overflow int.
            long long fare = static_cast<long long>(p.membercount()) * way.waycost;
            // The fare must be below the guild's gold, not equal to it: 5 members at 20 each need
            // at least 101. The play line counts a city's routes from 1, hence line + 1.
            if (citynat[way.waydest] == guildnat && fare < gold)
                choices.push_back("move " + number(n) + " " + number(city) + " " + number(static_cast<int>(line) + 1));
        }
    }
    if (choices.empty())
        return {};
    return {oneof(choices)};
}

// A quest, search, war or dungeon the order window offers the party.
Autoplayer::Lines Autoplayer::expedition()
{
    std::vector<int> idle = partieswhere(ordered);
    if (idle.empty())
        return {};
    int n = oneof(idle);
    int kind = below(adventurekinds);
    int city = party(n).city;
    std::vector<AdventureTarget> targets = adventuretargets(kind, city);
    if (targets.empty())
        return {};
    int k = oneof(targets).k;
    // Indexed by kind, so the words must stand in the order of the kind numbers.
    static const char* const kinds[] = {"quest", "search", "war", "dungeon"};
    std::string line = std::string(kinds[kind]) + " " + number(n) + " " + number(k);
    // Searches and dungeons take one more number. It is 0 about five times in a hundred; otherwise
    // a search gets 1 to 10 and a dungeon 1 to three more than its dungeondepth value: with 5,
    // below(8) + 1 gives 1 to 8.
    if (kind == searchkind)
        line += " " + number(chance(5) ? 0 : below(10) + 1);
    else if (kind == dungeonkind)
        line += " " + number(chance(5) ? 0 : below(dungeondepth[city][k] + 3) + 1);
    return {line};
}

Autoplayer::Lines Autoplayer::equip()
{
    std::vector<int> idle = equipparties(curcity);
    std::vector<int> stored = storedplaces();
    if (idle.empty() || stored.empty())
        return {};
    return {"equip " + number(oneof(idle)) + " " + number(oneof(stored))};
}

Autoplayer::Lines Autoplayer::unequip()
{
    std::vector<int> carrying;
    for (int n : equipparties(curcity))
        if (party(n).item != 0)
            carrying.push_back(n);
    // Taking an item back needs a free place in the store, so a full store rules this move out as
    // well.
    if (carrying.empty() || static_cast<int>(storedplaces().size()) >= items.size)
        return {};
    return {"unequip " + number(oneof(carrying))};
}

Autoplayer::Lines Autoplayer::discard()
{
    std::vector<int> stored = storedplaces();
    if (stored.empty())
        return {};
    return {"discard " + number(oneof(stored))};
}

Autoplayer::Lines Autoplayer::pub() { return {"pub"}; }

// Who sits in the pub is drawn anew at every paint of the list; the player
// sees the paint the click lands on, so the draw is looked at and then
// rewound for the click to draw the same list.
Autoplayer::Lines Autoplayer::talk()
{
    std::uint32_t seed = randseed();
    std::vector<int> present = buildtalklist();
    setrandseed(seed);
    if (present.empty())
        return {};
    int adv = oneof(present);
    // "talk" must come first, since the lines after it carry on that conversation. Up to four
    // lines make one action for playturn(), though press() counts each of them.
    Lines lines{"talk " + number(adv)};
    if (chance(50))
        lines.push_back("job");
    if (chance(50))
        lines.push_back("drink");
    // Asked before any of these lines is played, so it reflects the world as it was before the
    // talk.
    if (caninvite(adv) && chance(60))
        lines.push_back("join");
    return lines;
}

Autoplayer::Lines Autoplayer::listen() { return {chance(50) ? "gossip" : "fame"}; }

Autoplayer::Lines Autoplayer::visit()
{
    std::vector<std::string> names;
    // Places whose names word() cannot write are left out.
    for (const std::string& place : placesofcity())
        if (!word(place).empty())
            names.push_back(word(place));
    if (names.empty())
        return {};
    return {"visit " + oneof(names)};
}

Autoplayer::Lines Autoplayer::trade()
{
    std::vector<int> jobs = loadjobs();
    std::vector<int> idle = pickpartyoffer(curcity).numbers;
    if (jobs.empty() || idle.empty())
        return {};
    // The job is named by its position in the list, counted from 1, not by the value stored there.
    return {"trade " + number(below(static_cast<int>(jobs.size())) + 1) + " " + number(oneof(idle))};
}

// A name of the contact list, or now and then one nobody answers to.
Autoplayer::Lines Autoplayer::contact()
{
    std::vector<std::string> names;
    TextFile list(datapath("data\\contact\\list.txt"));
    while (!endoffile(list)) {
        // The list alternates a name and its event file; the second readline skips the file, so
        // that the next round starts on a name again.
        std::string name = word(readline(list));
        readline(list);
        if (!name.empty())
            names.push_back(name);
    }
    if (names.empty() || chance(20))
        return {chance(50) ? "contact" : "contact nobody"};
    return {"contact " + oneof(names)};
}

// Saves into a random slot; loads only slots this run saved, so a run does
// not depend on what earlier runs left in the save folder.
Autoplayer::Lines Autoplayer::saves()
{
    if (!savedslots_.empty() && chance(30)) {
        // A set has no access by index, so the slots are copied into a vector for oneof().
        std::vector<int> slots(savedslots_.begin(), savedslots_.end());
        return {"load " + number(oneof(slots))};
    }
    if (chance(10))
        return {"slots"};
    int slot = below(saveslots) + 1;
    savedslots_.insert(slot);
    return {"save " + number(slot)};
}

void Autoplayer::playturn()
{
    struct Choice {
        Move move;
        int weight;
    };
    // A move's chance is its weight over the sum of all weights, so weights can be changed or rows
    // added without touching the draw below.
    static const Choice choices[] = {
        {&Autoplayer::guild, 4},
        {&Autoplayer::formparty, 8},
        {&Autoplayer::addmember, 4},
        {&Autoplayer::changemember, 6},
        {&Autoplayer::renameparty, 1},
        {&Autoplayer::disband, 1},
        {&Autoplayer::travel, 8},
        {&Autoplayer::expedition, 14},
        {&Autoplayer::equip, 4},
        {&Autoplayer::unequip, 2},
        {&Autoplayer::discard, 1},
        {&Autoplayer::pub, 3},
        {&Autoplayer::talk, 6},
        {&Autoplayer::listen, 3},
        {&Autoplayer::visit, 6},
        {&Autoplayer::trade, 6},
        {&Autoplayer::contact, 3},
        {&Autoplayer::saves, 2},
    };
    int total = 0;
    for (const Choice& c : choices)
        total += c.weight;
    int actions = below(4);
    // An empty or failed move uses up a try but not an action. The limit of 8 tries ends the loop
    // when the world offers hardly anything to do.
    for (int tries = 0; actions > 0 && tries < 8 && !gameover; ++tries) {
        int draw = below(total);
        const Choice* chosen = choices;
        // Walks the table until the draw falls inside a weight: 13 passes guild (4) and formparty
        // (8), and the remaining 1 lands on addmember. As the draw is below the total, the walk
        // cannot leave the table.
        while (draw >= chosen->weight)
            draw -= (chosen++)->weight;
        Lines lines;
        try {
            lines = (this->*chosen->move)();
        } catch (const std::exception& e) {
            // Looking at the world read a broken file: the window would
            // have shown the same error box.
            port_.error(e.what());
            continue;
        }
        if (lines.empty())
            continue;
        --actions;
        for (const std::string& line : lines)
            if (!gameover)
                press(line);
    }
}

void Autoplayer::reportmemory(int year)
{
    long peak = 0, rss = 0;
    if (readmemory(peak, rss))
        out_ << simdate() << " MEMORY year=" << year << " peak_kb=" << peak << " rss_kb=" << rss << '\n';
}

AutoplayResult Autoplayer::run(int turns, const std::function<void()>& newgame, const std::function<void()>& afterturn)
{
    forgettalk();
    while (result_.turns < turns) {
        playturn();
        // Taken after playturn(), because a "load" line there can change the date; only the turns
        // passed by "end" are to be measured.
        int before = turnindex();
        if (!gameover)
            press("end");
        if (!gameover && afterturn)
            afterturn();
        int years = result_.turns / turnsperyear;
        // One press can pass many turns while the main character is away. Counting at least 1
        // keeps the loop finite when the date has not moved forward, as after a game over during
        // playturn().
        result_.turns += std::max(1, turnindex() - before);
        // Reports each year boundary crossed, even several at once: with 100 turns a year, going
        // from 95 to 310 would report years 1, 2 and 3.
        for (int year = years + 1; year <= result_.turns / turnsperyear; ++year)
            reportmemory(year);
        // A game over that comes with the last turn asked for starts no new game.
        if (gameover && result_.turns < turns) {
            out_ << simdate() << " GAMEOVER\n";
            newgame();
            forgettalk();
            ++result_.games;
            // A new game that cannot be played would pass the remaining
            // turns without a single turn end: say so, as an error.
            if (gameover)
                port_.error("The new game after the game over is over before it began");
        }
    }
    out_ << simdate() << " AUTOPLAY turns=" << result_.turns << " games=" << result_.games
         << " actions=" << result_.actions << " refused=" << result_.refused << '\n';
    return result_;
}

} // namespace

AutoplayResult autoplay(AutoDialogs& port, std::ostream& out, int turns, const std::function<void()>& newgame,
    const std::function<void()>& afterturn)
{
    // The player lives for this call only, so each run starts with no saved slots and fresh
    // counters.
    return Autoplayer(port, out).run(turns, newgame, afterturn);
}
