#include "sim/storyplay.h"

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <vector>

#include "expeditions/commandwindow.h"
#include "expeditions/expedition.h"
#include "parties/partysetup.h"
#include "parties/partyunit.h"
#include "platform/cp949.h"
#include "platform/datapath.h"
#include "platform/random.h"
#include "platform/textfile.h"
#include "shell/turncycle.h"
#include "sim/playfile.h"
#include "sim/simulator.h"
#include "town/talk.h"
#include "town/tradingpost.h"
#include "world/world.h"

const char* const storystylewords = "envoy|fort|wars|homebody|late|eager";

bool storystylenamed(const std::string& word, StoryStyle& style)
{
    static const std::pair<const char*, StoryStyle> names[]
        = {{"envoy", StoryStyle::envoy}, {"fort", StoryStyle::fort}, {"wars", StoryStyle::wars},
            {"homebody", StoryStyle::homebody}, {"late", StoryStyle::late}, {"eager", StoryStyle::eager}};
    for (const auto& [name, s] : names)
        if (word == name) {
            style = s;
            return true;
        }
    return false;
}

namespace {

// The shipped story's numbers (docs/numbers.md): its quests, the envoy's
// quest and the border fort's war of the last chapter, the switches that
// are on once the envoy's quest is done and once a war is over, and the
// anniversary that opens the epilogue.
const std::set<int> storyquests = {5, 6, 7, 8, 9};
constexpr int firststoryquest = 5; // a party of four fresh recruits comes home from it
constexpr int envoyquest = 8;
constexpr int fortwar = 1;
constexpr int envoydoneswitch = 69;
constexpr int warover = 550; // + the war's number
constexpr int epiloguebegun = 82;

constexpr int fullparty = 6;
constexpr int sideparty = 4;
constexpr int tradeparty = 4;
// Trade jobs cost members (the weakest go on them): taken only while the
// purse is below this.
constexpr int tradebelow = 3000;
// Turns a posted story job waits for a party of six before a smaller one goes.
constexpr int patience = 40;
// Turns the late player leaves a story job on the board.
constexpr int latewait = 40;

const std::string broker = "토비";

std::string utf8word(const std::string& cp949) { return cp949toutf8(cp949); }
std::string number(int n) { return std::to_string(n); }

// Whether the contact list names the person (a name line, then a file line).
bool incontactlist(const std::string& name)
{
    TextFile list(datapath("data\\contact\\list.txt"));
    while (!endoffile(list)) {
        if (readline(list) == name)
            return true;
        readline(list);
    }
    return false;
}

// What a member adds to a party's attack and defence: the two abilities of
// his calling's attack, dexterity and health.
int worth(int a)
{
    const TAdven& m = adv(a);
    const auto& s = m.stats;
    enum { str, intl, wis, dex, cha, hlt };
    int attack = 0;
    switch (m.job) {
    case 1: attack = s[str] + s[hlt]; break;
    case 2: attack = s[intl] + s[wis]; break;
    case 3: attack = s[str] + s[wis]; break;
    case 4: attack = s[wis] + s[dex]; break;
    default: break;
    }
    return attack + s[dex] + s[hlt];
}

struct Job {
    enum Kind { quest, war, trade } kind;
    int k;    // quest or war number, or the trading post's line
    int need; // fewest members sent
};

class StoryPlayer {
public:
    StoryPlayer(SimDialogs& port, std::ostream& out, StoryStyle style) : port_(port), out_(out), style_(style) {}

    StoryplayResult run(int turns);

private:
    SimDialogs& port_;
    std::ostream& out_;
    StoryStyle style_;
    StoryplayResult result_;
    int named_ = 0;             // parties formed, for their names
    int storywaiting_ = 0;      // turns a story job has waited for a full party
    std::map<int, int> posted_; // story quest -> turns it has been on the board

    bool press(const std::string& line)
    {
        ++result_.actions;
        bool done = playline(line, port_, out_);
        if (!done)
            ++result_.refused;
        return done;
    }
    static bool athome() { return CityTable<bool>::inrange(curcity) && branches[curcity]; }
    int membercap() const
    {
        switch (style_) {
        case StoryStyle::homebody: return fullparty;
        case StoryStyle::wars: return 4 * fullparty;
        default: return 2 * fullparty + 2;
        }
    }
    bool offered(int kind, int k) const
    {
        for (const AdventureTarget& t : adventuretargets(kind, curcity))
            if (t.k == k)
                return true;
        return false;
    }
    static bool onjob(int advtype, int k);
    bool warsinprogress() const
    {
        for (const AdventureTarget& t : adventuretargets(warkind, curcity))
            if (!switches[warover + t.k])
                return true;
        return false;
    }

    void recruit();
    std::vector<Job> jobs();
    void sendparties();
};

// Whether a party is away on quest or war k (its file is the listed one).
bool StoryPlayer::onjob(int advtype, int k)
{
    const std::string& file = advtype == questkind ? questlist[k].file : warlist[k].file;
    for (int n : partiesinuse())
        if (party(n).onadven && party(n).advtype == advtype && party(n).advfile == file)
            return true;
    return false;
}

// Everyone in the pub whose abilities the guild's fame can draw, up to the
// style's number of members. Who sits there is drawn anew at every paint of
// the list, so each paint is looked at and rewound for the click to see it.
void StoryPlayer::recruit()
{
    if (!athome())
        return;
    bool inpub = false;
    // A paint shows a handful of adventurers; a few paints a turn are enough.
    for (int paint = 0; paint < 12 && countmembers() < membercap() + 1 && !gameover; ++paint) {
        std::uint32_t seed = randseed();
        std::vector<int> present = buildtalklist();
        setrandseed(seed);
        long long famesum = static_cast<long long>(fame[1]) + fame[2] + fame[3];
        auto wanted = std::find_if(present.begin(), present.end(),
            [famesum](int a) { return caninvite(a) && statsum(adv(a)) * 10LL <= famesum; });
        if (wanted == present.end())
            return;
        // The pub's events draw too: the list is looked at again inside.
        if (!inpub) {
            inpub = press("pub");
            continue;
        }
        if (press("talk " + number(*wanted)))
            press("join");
    }
}

// The jobs open this turn, most wanted first, each with the fewest members
// it is sent with.
std::vector<Job> StoryPlayer::jobs()
{
    std::vector<Job> found;
    bool envoydone = switches[envoydoneswitch];
    bool fortover = switches[warover + fortwar];
    bool envoyfirst = style_ != StoryStyle::fort && style_ != StoryStyle::wars && style_ != StoryStyle::eager;
    bool fortfirst = style_ == StoryStyle::fort || style_ == StoryStyle::wars;
    bool nowar = style_ == StoryStyle::homebody || style_ == StoryStyle::late;
    int storyneed = storywaiting_ >= patience ? sideparty : fullparty;
    bool storyposted = false;
    for (int k : storyquests) {
        if (!offered(questkind, k)) {
            posted_[k] = 0;
            continue;
        }
        storyposted = true;
        if (style_ == StoryStyle::late && ++posted_[k] <= latewait)
            continue;
        // The envoy's quest waits for the fort in the styles that hold it first,
        // and the war player's later story jobs wait for every war in progress.
        if (k == envoyquest && fortfirst && !fortover)
            continue;
        if (k >= envoyquest && style_ == StoryStyle::wars && warsinprogress())
            continue;
        found.push_back({Job::quest, k, k == firststoryquest ? sideparty : storyneed});
    }
    storywaiting_ = storyposted ? storywaiting_ + 1 : 0;
    if (!nowar && offered(warkind, fortwar) && !onjob(warkind, fortwar) && (!envoyfirst || envoydone))
        found.push_back({Job::war, fortwar, storyneed});
    if (style_ == StoryStyle::wars)
        for (const AdventureTarget& t : adventuretargets(warkind, curcity))
            if (t.k != fortwar && !onjob(warkind, t.k))
                found.push_back({Job::war, t.k, fullparty});
    // Side quests, and while a story job waits for its party none of them
    // takes the homebody's only party.
    if (style_ != StoryStyle::homebody || !storyposted)
        for (const AdventureTarget& t : adventuretargets(questkind, curcity))
            if (!storyquests.count(t.k))
                found.push_back({Job::quest, t.k, sideparty});
    // One trade job, the safest of the best paid, while gold is short.
    std::vector<int> slots = loadjobs();
    int best = -1;
    for (size_t i = 0; i < slots.size(); ++i) {
        const carryjob& j = carryjobs[curcity][slots[i]];
        const carryjob* b = best < 0 ? nullptr : &carryjobs[curcity][slots[static_cast<size_t>(best)]];
        if (!b || j.danger < b->danger || (j.danger == b->danger && j.fee > b->fee))
            best = static_cast<int>(i);
    }
    if (best >= 0 && style_ != StoryStyle::homebody && gold < tradebelow)
        found.push_back({Job::trade, best + 1, tradeparty});
    return found;
}

// Breaks up the parties at home and sends the strongest members, six at a
// time, on the jobs in order; the most charismatic of each party leads.
void StoryPlayer::sendparties()
{
    if (!athome())
        return;
    std::vector<Job> open = jobs();
    if (open.empty())
        return;
    for (int n : partiesinuse()) {
        TParty& p = party(n);
        if (p.city == curcity && !p.onadven && !p.moving && !partylocked(p))
            press("disband " + number(n));
    }
    std::vector<int> pool = pickadvoffer(curcity, 1, 1).numbers;
    pool.erase(std::remove(pool.begin(), pool.end(), mainchrnum), pool.end());
    std::stable_sort(pool.begin(), pool.end(), [](int a, int b) { return worth(a) > worth(b); });
    int away = static_cast<int>(partiesinuse().size());
    for (const Job& job : open) {
        if (style_ == StoryStyle::homebody && away >= 1)
            break;
        if (static_cast<int>(pool.size()) < job.need || gameover)
            continue;
        int size = job.kind == Job::trade ? job.need : std::min<int>(fullparty, static_cast<int>(pool.size()));
        std::vector<int> members(pool.begin(), pool.begin() + size);
        pool.erase(pool.begin(), pool.begin() + size);
        std::stable_sort(
            members.begin(), members.end(), [](int a, int b) { return adv(a).stats[4] > adv(b).stats[4]; });
        std::string name = "S" + number(++named_);
        std::string line = "party " + name;
        for (int a : members)
            line += " " + number(a);
        if (!press(line))
            continue;
        ++away;
        switch (job.kind) {
        case Job::quest: press("quest " + name + " " + number(job.k)); break;
        case Job::war: press("war " + name + " " + number(job.k)); break;
        case Job::trade: press("trade " + number(job.k) + " " + name); break;
        }
        if (job.kind == Job::quest && storyquests.count(job.k))
            storywaiting_ = 0;
    }
}

StoryplayResult StoryPlayer::run(int turns)
{
    forgettalk();
    // The broker's first tip opens a side job, as every walkthrough asks him.
    if (incontactlist(broker))
        press("contact " + utf8word(broker));
    while (result_.turns < turns && !gameover && !switches[epiloguebegun]) {
        try {
            recruit();
            sendparties();
        } catch (const std::exception& e) {
            // Looking at the world read a broken file: the window would
            // have shown the same error box.
            port_.error(e.what());
            break;
        }
        int before = turnindex();
        if (!gameover)
            press("end");
        result_.turns += std::max(1, turnindex() - before);
    }
    result_.epilogue = switches[epiloguebegun];
    out_ << simdate() << " STORYPLAY turns=" << result_.turns << " epilogue=" << (result_.epilogue ? "yes" : "no")
         << " actions=" << result_.actions << " refused=" << result_.refused << '\n';
    return result_;
}

} // namespace

StoryplayResult storyplay(SimDialogs& port, std::ostream& out, StoryStyle style, int turns)
{
    return StoryPlayer(port, out, style).run(turns);
}
