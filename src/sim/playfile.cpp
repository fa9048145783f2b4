/*
 * Plays a script of text actions against the running game. A line is split into words, the first
 * word finds a row of the action table, and that row's handler runs once the word count fits.
 * Handlers repeat the checks a window makes and throw Refused when one fails; otherwise they queue
 * answers in the port's picks and inputs and call the rule that asks for them. playline turns
 * Refused into a REFUSED line and other exceptions into an error of the port, then empties both
 * queues. The adventurer talked with is kept from line to line, so talk must come before job,
 * drink and join.
 */
#include "sim/playfile.h"

#include <istream>
#include <ostream>
#include <stdexcept>

#include "expeditions/commandwindow.h"
#include "expeditions/expedition.h"
#include "expeditions/travel.h"
#include "parties/equipment.h"
#include "parties/partysetup.h"
#include "parties/partyunit.h"
#include "platform/catalog.h"
#include "platform/cp949.h"
#include "platform/errors.h"
#include "saves/savefile.h"
#include "shell/turncycle.h"
#include "sim/simulator.h"
#include "town/fame.h"
#include "town/pub.h"
#include "town/talk.h"
#include "town/tradingpost.h"
#include "town/visit.h"
#include "world/world.h"

namespace {

// An action the windows would not allow; its message says why, in English.
class Refused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Words = std::vector<std::string>;

// Play files are UTF-8 and the game's names are CP949, so a word that becomes a name or is
// compared with one passes through here first. A character without a CP949 form refuses the whole
// action instead of being dropped or replaced.
std::string tocp949(const std::string& utf8)
{
    std::string text, bad;
    if (!utf8tocp949(utf8, text, &bad))
        throw Refused("the character " + bad + " cannot be written in the game's code page");
    return text;
}

// Checks only that the word is a number; the range is left to the caller. The text in what is the
// placeholder of the usage line, so the refusal points at the right word.
int tonumber(const std::string& word, const char* what)
{
    int value = 0;
    if (!parseint(word, value))
        throw Refused(std::string(what) + " must be a number: " + word);
    return value;
}

// The counts include the action word w[0]. Handlers index w without testing its size for their
// required words, so this must run before any of them.
void needwords(const Words& w, size_t low, size_t high, const char* usage)
{
    if (w.size() < low || w.size() > high)
        throw Refused(std::string("usage: ") + usage);
}

// A party of the setup window's list: by number, or by name (the
// lowest-numbered party in use with that name).
int findparty(const std::string& word)
{
    int number = 0;
    // A word that reads as a number is taken as a party number and never tried as a name, so a
    // party named "12" can be reached only by its own number.
    if (parseint(word, number)) {
        if (!Table<int, maxparties>::inrange(number) || !party(number).inuse)
            throw Refused("party " + word + " is not in use");
        return number;
    }
    std::string name = tocp949(word);
    for (int n : partiesinuse())
        if (party(n).name == name)
            return n;
    throw Refused("no party in use is named " + word);
}

// The setup window is reached through the guild window, which opens only
// where the guild has a branch.
void needsetupwindow()
{
    // The range test comes first so that branches is never indexed with a curcity outside the
    // table.
    if (!CityTable<bool>::inrange(curcity) || !branches[curcity])
        throw Refused("the guild has no branch in the current city, so the party windows do not open");
}

// The member buttons are disabled while the party may not change.
void needunlocked(int partynum)
{
    Verdict verdict = changeverdict(partynum);
    if (!verdict.allowed())
        throw Refused(verdict.why);
}

// Turns an adventurer's number into the place inside the party, which is what the removing, leader
// and cell rules take. If members[3] holds 17, the word "17" gives 3.
int memberplace(int partynum, const std::string& word)
{
    int number = tonumber(word, "ADV");
    for (int place : memberplaces(party(partynum)))
        if (party(partynum).members[place] == number)
            return place;
    throw Refused("adventurer " + word + " is not a member of the party");
}

// Answers the next pick list with the line of the adventurer, when the pick
// list of the current city offers it.
void pickfree(SimDialogs& port, const std::string& word)
{
    int number = tonumber(word, "ADV");
    // A pick is answered with a line counted from 0, not with the adventurer's number: if the
    // offer is 4, 9, 12, the word "9" queues 1. The answer fits only while the list stays the
    // same, so nothing that changes the offer may run between this call and the rule that shows
    // the list.
    PickOffer offer = pickadvoffer(curcity, 1, 1);
    for (size_t line = 0; line < offer.numbers.size(); ++line) {
        if (offer.numbers[line] == number) {
            port.picks.push_back(static_cast<int>(line));
            return;
        }
    }
    throw Refused(
        "adventurer " + word + " is not offered: not a guild member in the current city, or already in a party");
}

// "파티명명" with the name (CP949) typed into its box.
void rename(SimDialogs& port, int partynum, const std::string& name)
{
    // Queued before the call, because the box is answered from this queue while renameparty runs.
    port.inputs.push_back(name);
    renameparty(partynum);
}

// The lock and the offer are both checked before addtoparty is called, which is why its false
// result is reported as a lack of room. The pick queued by pickfree is the answer to the list that
// addtoparty shows.
void add(SimDialogs& port, int partynum, const std::string& word)
{
    needunlocked(partynum);
    pickfree(port, word);
    if (!addtoparty(partynum, curcity))
        throw Refused("the party has no room for adventurer " + word);
}

void doend(SimDialogs&, const Words& w)
{
    int times = w.size() == 2 ? tonumber(w[1], "N") : 1;
    if (times < 0)
        throw Refused("N must not be negative");
    // A turn that ends the game also ends the loop, so "end 10" may pass fewer than ten turns;
    // "end 0" passes none.
    for (int i = 0; i < times && !gameover; ++i)
        endturn();
}

void docontact(SimDialogs& port, const Words& w)
{
    // Without NAME nothing is queued, and SimDialogs::input then returns the text the box starts
    // with.
    if (w.size() == 2)
        port.inputs.push_back(tocp949(w[1]));
    contactrule();
}

void doparty(SimDialogs& port, const Words& w)
{
    needsetupwindow();
    // The name and every adventurer are checked first, so a refused one
    // changes nothing.
    std::string name = tocp949(w[1]);
    // Starts at the leader, w[2], and compares each adventurer with those before it. The
    // comparison is by number, so two spellings of one number still count as naming the adventurer
    // twice.
    for (size_t i = 2; i < w.size(); ++i) {
        pickfree(port, w[i]);
        for (size_t j = 2; j < i; ++j)
            if (tonumber(w[j], "ADV") == tonumber(w[i], "ADV"))
                throw Refused("adventurer " + w[i] + " is named twice");
    }
    port.picks.clear();
    pickfree(port, w[2]);
    // The leader's pick is used up here; 0 means that no slot was free.
    int n = newparty(curcity);
    if (n == 0)
        throw Refused("all 1000 party slots are in use");
    rename(port, n, name);
    // Starts at 3 because the leader, w[2], is already in the party.
    for (size_t i = 3; i < w.size(); ++i)
        add(port, n, w[i]);
}

// Handles several words of the table and tells them apart by w[0]. Branches check the window
// first, then the party, and call the rule that changes the party last, so a refusal by these
// checks leaves the party as it was.
void domembers(SimDialogs& port, const Words& w)
{
    const std::string& what = w[0];
    if (what == "add") {
        needsetupwindow();
        add(port, findparty(w[1]), w[2]);
    } else if (what == "remove") {
        needsetupwindow();
        int n = findparty(w[1]);
        needunlocked(n);
        removefromparty(n, memberplace(n, w[2]));
    } else if (what == "leader") {
        needsetupwindow();
        int n = findparty(w[1]);
        needunlocked(n);
        makeleader(n, memberplace(n, w[2]));
    } else if (what == "cell") {
        needsetupwindow();
        int n = findparty(w[1]);
        needunlocked(n);
        int place = memberplace(n, w[2]);
        int cell = tonumber(w[3], "CELL");
        if (cell < 1 || cell > 9)
            throw Refused("CELL must be 1..9");
        movetocell(n, place, cell);
    } else if (what == "rename") {
        needsetupwindow();
        int n = findparty(w[1]);
        rename(port, n, tocp949(w[2]));
    } else {
        // Reached only by "disband", the one word left of those the table sends here. A new table
        // row that uses this handler needs its own branch above, or it would disband the party.
        needsetupwindow();
        int n = findparty(w[1]);
        needunlocked(n);
        disbandparty(n);
    }
}

// The party command window of the party's city with the party selected and
// its order buttons enabled; the window's city.
int opencommandwindowfor(int n)
{
    TParty& p = party(n);
    if (p.moving)
        throw Refused("the party is travelling, so no party command window lists it");
    if (!ordersenabled(p))
        throw Refused("the party is away, so its order buttons are disabled");
    // The window belongs to the party's own city, which need not be curcity; the setup actions
    // above depend on curcity instead.
    return p.city;
}

// "모험" in the party command window of the party's city, the kind, target K
// and the number beside it, "시작".
void doadventure(SimDialogs&, const Words& w)
{
    static const std::pair<const char*, int> kinds[]
        = {{"quest", questkind}, {"search", searchkind}, {"war", warkind}, {"dungeon", dungeonkind}};
    // Stays 0 only for a word that is not in kinds. The table sends just those four words here, so
    // a new kind needs an entry in both places.
    int kind = 0;
    for (const auto& [word, k] : kinds)
        if (w[0] == word)
            kind = k;
    int n = findparty(w[1]);
    int k = tonumber(w[2], "K");
    // Kinds without a number pass 1. The fourth word is read only when adventurenumberused says
    // so, and that must agree with the table: search and dungeon require three words after the
    // action, quest and war allow two, so w[3] does not exist for the latter.
    int number = 1;
    if (adventurenumberused(kind))
        number = tonumber(w[3], kind == searchkind ? "TURNS" : "DEPTH");
    // The party command window of the party's city opens the order window.
    Verdict verdict = giveorder(n, party(n).city, kind, k, number);
    if (!verdict.allowed())
        throw Refused(verdict.why);
}

// The equipment window of the current city.
int equipparty(const std::string& word)
{
    int n = findparty(word);
    Verdict verdict = partyequipverdict(n);
    if (!verdict.allowed())
        throw Refused(verdict.why);
    return n;
}

// The place is a number in the storage, as the STATE items line prints it, not a line of a list.
int storedplace(const std::string& word)
{
    int place = tonumber(word, "PLACE");
    Verdict verdict = placeverdict(place);
    if (!verdict.allowed())
        throw Refused(verdict.why);
    return place;
}

void doequipment(SimDialogs&, const Words& w)
{
    if (w[0] == "equip") {
        // The party is resolved before the storage place, so when both are wrong the refusal
        // speaks of the party.
        int n = equipparty(w[1]);
        equipitem(storedplace(w[2]), n);
    } else if (w[0] == "unequip") {
        if (!unequipitem(equipparty(w[1])))
            throw Refused("the storage has no empty place");
    } else {
        discarditem(storedplace(w[1]));
    }
}

// The adventurer of the conversation opened in this play (0: none), as the
// conversation window keeps it: its buttons act on that adventurer.
int talkedwith = 0;

// Guards the actions that act on an open conversation. The number is set by talk and goes back to
// 0 through forgettalk, which playactions calls at its start, and after a successful load.
int needtalk()
{
    if (talkedwith == 0)
        throw Refused("no conversation: talk with an adventurer first");
    return talkedwith;
}

void dotown(SimDialogs& port, const Words& w)
{
    const std::string& what = w[0];
    if (what == "pub") {
        runpubevent();
    } else if (what == "talk") {
        int number = tonumber(w[1], "ADV");
        bool present = false;
        std::string shown;
        // The list is built once, and the number is checked against that very list, since another
        // call may show other adventurers. The loop runs on after a match because shown must hold
        // the complete list for the refusal.
        for (int n : buildtalklist()) {
            present = present || n == number;
            shown += (shown.empty() ? "" : " ") + std::to_string(n);
        }
        if (!present)
            throw Refused("adventurer " + w[1] + " is not in this paint of the pub's list, which shows: " + shown);
        // The conversation is remembered only after talkwith has returned; if it throws, the
        // earlier partner stays.
        port.print("SAY", talkwith(number));
        talkedwith = number;
    } else if (what == "job") {
        port.print("SAY", jobanswer(needtalk()));
    } else if (what == "drink") {
        port.print("SAY", buydrink(needtalk()));
    } else if (what == "join") {
        int guest = needtalk();
        if (!caninvite(guest))
            throw Refused("adventurer " + std::to_string(guest) + " is a guild member: the button is disabled");
        // The rule fills in the answer; when it leaves it empty, no SAY line is printed.
        std::string answer;
        invite(guest, answer);
        if (!answer.empty())
            port.print("SAY", answer);
    } else if (what == "gossip") {
        tellgossip();
    } else if (what == "gold") {
        port.print("GOLD", std::to_string(gold));
    } else if (what == "fame") {
        auto values = famegauges();
        port.print(
            "FAME", std::to_string(values[0]) + " " + std::to_string(values[1]) + " " + std::to_string(values[2]));
    } else if (what == "visit") {
        // A play file names the place as the data writes it; in another
        // language the place bears its translated name.
        std::string name = content(tocp949(w[1]));
        // The name is compared with the places of the current city before the visit, so a misspelt
        // one is refused here and never reaches visitplace.
        bool listed = false;
        for (const auto& place : placesofcity())
            listed = listed || place == name;
        if (!listed)
            throw Refused("the current city has no place named " + w[1]);
        visitplace(name);
    } else {
        std::vector<int> slots = loadjobs();
        int line = tonumber(w[1], "LINE");
        if (line < 1 || line > static_cast<int>(slots.size()))
            throw Refused("the trading post lists " + std::to_string(slots.size()) + " jobs");
        int n = findparty(w[2]);
        PickOffer offer = pickpartyoffer(curcity);
        // takejob asks for the party with a pick list, so the party's line in that list is
        // searched and queued before the call; -1 means that the list does not offer it.
        int pickline = -1;
        for (size_t i = 0; i < offer.numbers.size(); ++i)
            if (offer.numbers[i] == n)
                pickline = static_cast<int>(i);
        if (pickline < 0)
            throw Refused("the pick list offers only idle parties of the current city");
        port.picks.push_back(pickline);
        takejob(slots[static_cast<size_t>(line - 1)]);
    }
}

// "&Save" and "L&oad Game" with the slot's line chosen in the slot list.
void dosaves(SimDialogs& port, const Words& w)
{
    // Comes first and returns, because "slots" has no SLOT word for the code below to read.
    if (w[0] == "slots") {
        for (int slot = 1; slot <= saveslots; ++slot)
            port.print("SLOT", std::to_string(slot) + " " + slotline(slot));
        return;
    }
    int slot = tonumber(w[1], "SLOT");
    if (slot < 1 || slot > saveslots)
        throw Refused("the slot list has the slots 1.." + std::to_string(saveslots));
    if (w[0] == "save") {
        savegame(slot);
    } else {
        // The conversation is closed only when the load has succeeded; a loadgame that throws
        // leaves it open.
        loadgame(slot);
        talkedwith = 0;
    }
}

// The party command window of the party's city, "이동", the destination,
// the ROUTE-th route line to it, "확인".
void domove(SimDialogs&, const Words& w)
{
    int n = findparty(w[1]);
    int city = tonumber(w[2], "CITY");
    int routeline = w.size() == 4 ? tonumber(w[3], "ROUTE") : 1;
    // The choice works with entry numbers, not city numbers: destinationentries gives indexes into
    // destcities, and CITY is searched among them.
    RouteChoice choice = preparemove(n, opencommandwindowfor(n));
    // Entry 0 stands for no match, so real entries must be numbered from 1. When several entries
    // lead to the city, the first one is kept.
    int destentry = 0;
    for (int k : destinationentries(choice))
        if (choice.destcities[k] == city && destentry == 0)
            destentry = k;
    if (destentry == 0)
        throw Refused("city " + w[2] + " is not a destination from the party's city");
    // ROUTE counts from 1 through the entries that lead to this city; if they are 3 and 7, ROUTE 2
    // confirms entry 7.
    std::vector<int> routes = routeentries(choice, city);
    if (routeline < 1 || routeline > static_cast<int>(routes.size()))
        throw Refused("there is no route line " + std::to_string(routeline) + " to city " + w[2] + " ("
            + std::to_string(routes.size()) + " offered)");
    if (!confirmmove(choice, destentry, routes[static_cast<size_t>(routeline - 1)]))
        throw Refused("the journey was not allowed");
}

// Makes no check of its own and queues no answer: a yes-or-no question goes to the port's confirm,
// which in SimDialogs prints it and says yes.
void doguild(SimDialogs&, const Words&) { guildbuttonrule(); }

} // namespace

// The two counts leave out the action word and are what keeps handlers inside w: a handler may
// read w[1] up to w[minwords] freely, but must test the size before reading further. For party, 10
// is the name, the leader and up to eight more adventurers. Rows may share a handler, which then
// chooses by w[0].
const std::vector<PlayAction>& playactiontable()
{
    static const std::vector<PlayAction> table = {
        {"end", 0, 1, "end [N]", "\"완료\" N times (default 1)", doend},
        {"guild", 0, 0, "guild", "\"길드 관리\" (a question to open a branch is answered Yes)", doguild},
        {"contact", 0, 1, "contact [NAME]", "\"접선\", typing NAME into the box", docontact},
        {"party", 2, 10, "party NAME LEADER [ADV ...]",
            "\"새로운 파티\" with LEADER, \"파티명명\" NAME, \"추가\" each ADV", doparty},
        {"add", 2, 2, "add PARTY ADV", "\"추가\", picking ADV", domembers},
        {"remove", 2, 2, "remove PARTY ADV", "\"탈퇴\" with ADV selected", domembers},
        {"leader", 2, 2, "leader PARTY ADV", "\"리더\" with ADV selected", domembers},
        {"cell", 3, 3, "cell PARTY ADV CELL", "formation button CELL (1..9) with ADV selected", domembers},
        {"rename", 2, 2, "rename PARTY NAME", "\"파티명명\"", domembers},
        {"disband", 1, 1, "disband PARTY", "\"해체\"", domembers},
        {"move", 2, 3, "move PARTY CITY [ROUTE]", "\"이동\" to CITY by the ROUTE-th route (default 1), \"확인\"",
            domove},
        {"quest", 2, 2, "quest PARTY K", "\"모험\", \"퀘스트\", quest K, \"시작\"", doadventure},
        {"search", 3, 3, "search PARTY K TURNS", "\"모험\", \"탐색\", spot K, TURNS, \"시작\"", doadventure},
        {"war", 2, 2, "war PARTY K", "\"모험\", \"전쟁\", war K, \"시작\"", doadventure},
        {"dungeon", 3, 3, "dungeon PARTY K DEPTH", "\"모험\", \"던젼\", dungeon K, DEPTH, \"시작\"", doadventure},
        {"equip", 2, 2, "equip PARTY PLACE", "\"장비\", the item in storage PLACE, \"장착\"", doequipment},
        {"unequip", 1, 1, "unequip PARTY", "\"장비\", the party, \"해제\"", doequipment},
        {"discard", 1, 1, "discard PLACE", "\"장비\", the item in storage PLACE, \"버리다\"", doequipment},
        {"pub", 0, 0, "pub", "\"주점\": the pub event file runs", dotown},
        {"talk", 1, 1, "talk ADV", "\"모험가들과 대화\", ADV's line, \"대화\"", dotown},
        {"job", 0, 0, "job", "the conversation's job question", dotown},
        {"drink", 0, 0, "drink", "\"술을 산다\"", dotown},
        {"join", 0, 0, "join", "the conversation's invitation", dotown},
        {"gossip", 0, 0, "gossip", "\"소문 듣기\"", dotown},
        {"fame", 0, 0, "fame", "\"명성 조사\": prints the three gauges", dotown},
        {"gold", 0, 0, "gold", "prints the gold of the status window", dotown},
        {"visit", 1, 1, "visit NAME", "\"방문\", the place NAME, \"이동\"", dotown},
        {"trade", 2, 2, "trade LINE PARTY", "\"교역소\", the LINE-th job, \"맡다\", PARTY", dotown},
        {"save", 1, 1, "save SLOT", "\"&Save\" into SLOT (1..10)", dosaves},
        {"load", 1, 1, "load SLOT", "\"L&oad Game\" from SLOT (1..10)", dosaves},
        {"slots", 0, 0, "slots", "prints the slot list", dosaves},
    };
    return table;
}

// The match is exact, including case. The pointer leads into the static table, so it stays valid
// for the rest of the program.
const PlayAction* findplayaction(const std::string& word)
{
    for (const PlayAction& action : playactiontable())
        if (word == action.word)
            return &action;
    return nullptr;
}

namespace {

// Expects at least one word, which playline's trimmed, non-empty line gives. One is added to the
// table's counts because w also holds the action word: party's 2 to 10 becomes a size of 3 to 11.
void doaction(SimDialogs& port, const Words& w)
{
    const PlayAction* action = findplayaction(w[0]);
    if (!action)
        throw Refused("unknown action " + w[0]);
    needwords(w, action->minwords + 1, action->maxwords + 1, action->usage);
    action->run(port, w);
}

// The carriage return is stripped as well, since getline leaves it at the end of each line of a
// file with Windows line ends.
std::string trim(const std::string& text)
{
    size_t start = text.find_first_not_of(" \t\r");
    if (start == std::string::npos)
        return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(start, end - start + 1);
}

} // namespace

bool splitwords(const std::string& line, std::vector<std::string>& words, std::string& problem)
{
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string word;
        // A quote opens a quoted word only at the word's start: ab"c d" gives the words ab"c and
        // d". A closing quote ends the word even when no blank follows, and "" gives an empty
        // word.
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                problem = "a quoted name is not closed";
                return false;
            }
            word = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                word += line[i++];
        }
        words.push_back(word);
    }
    return true;
}

bool playline(const std::string& line, SimDialogs& port, std::ostream& out)
{
    // Written before the line is split, so a line with an unclosed quote is echoed too.
    out << simdate() << " DO " << line << '\n';
    bool done = true;
    Words words;
    std::string problem;
    try {
        if (!splitwords(line, words, problem))
            throw Refused(problem);
        doaction(port, words);
    } catch (const Refused& e) {
        // Refused derives from std::exception, so its handler has to stand first. Other exceptions
        // leave done true: they are not counted as refusals but show through the port's error
        // mark.
        done = false;
        out << simdate() << " REFUSED " << line << ": " << e.what() << '\n';
    } catch (const std::exception& e) {
        // The error box of the game: the action stops there, play goes on.
        port.error(e.what());
    }
    // Answers meant for this action's boxes never reach the next one.
    port.picks.clear();
    port.inputs.clear();
    return done;
}

void forgettalk() { talkedwith = 0; }

int playactions(std::istream& in, SimDialogs& port, std::ostream& out)
{
    int refused = 0;
    // The conversation number outlives a game, so one left from an earlier play must not carry
    // over into this one.
    forgettalk();
    for (std::string raw; std::getline(in, raw);) {
        // Trimmed before the test, so an indented # also starts a comment; a # further along
        // belongs to the action.
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#')
            continue;
        if (!playline(line, port, out))
            ++refused;
        if (gameover)
            break; // the main map has closed: nothing more can be pressed
    }
    return refused;
}

void printpartystate(std::ostream& out)
{
    for (int n : partiesinuse()) {
        const TParty& p = party(n);
        // Travelling is tested first, so a party with both marks set is printed as "travel".
        const char* state = p.moving ? "travel" : p.onadven ? "away" : "idle";
        out << "STATE party " << n << " city=" << p.city << " leader=" << p.leader << " state=" << state
            << " item=" << p.item << " members=";
        bool first = true;
        for (int place : memberplaces(p)) {
            out << (first ? "" : ",") << p.members[place];
            first = false;
        }
        // The name comes last because it may hold blanks; everything after "name=" belongs to it.
        out << " name=" << cp949toutf8(p.name) << '\n';
    }
    out << "STATE guild";
    // Empty places hold 0 and may stand between members, so the whole row is read.
    for (int k = 1; k <= maxadvs; ++k)
        if (guildmembers[1][k] != 0)
            out << ' ' << guildmembers[1][k];
    out << '\n';
    out << "STATE items";
    for (int place : storedplaces())
        out << ' ' << place << '=' << items[place];
    out << '\n';
    out << "STATE jobs " << curcity;
    // With curcity outside the table the line still appears, with the number and no jobs; loadjobs
    // is not called then. Each job is printed as its name, then fee, danger, difficulty and
    // duration.
    if (CityTable<int>::inrange(curcity))
        for (int slot : loadjobs()) {
            const carryjob& job = carryjobs[curcity][slot];
            out << ' ' << cp949toutf8(carrynames[curcity][slot]) << '=' << job.fee << ',' << job.danger << ','
                << job.difficulty << ',' << job.duration;
        }
    out << '\n';
    out << "STATE dungeons";
    // Only depths other than 0 are listed, as city-place=depth: a depth of 5 at dungeondepth[3][2]
    // prints 3-2=5.
    for (int c = 1; c <= maxcities; ++c)
        for (int k = 1; k <= maxplaces; ++k)
            if (dungeondepth[c][k] != 0)
                out << ' ' << c << '-' << k << '=' << dungeondepth[c][k];
    out << '\n';
}
