/*
 * Checks a whole data folder by running the game's own loaders over it and gathering what they
 * reject, together with rules the loaders do not test. checkdata points the game root at the
 * folder and drives the passes, which share one Checker. Each file name met goes through
 * Checker::need, which reports a missing file or queues it once per kind, and drainqueue reads the
 * queue until no file names another. The loaders fill global world tables and call back into the
 * Checker through loadtrace, so the world lists must be read before the passes that use cities,
 * routes or quests. The problems are finally sorted by file and line and stripped of repeats.
 */
#include "check/datacheck.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "adventurers/adven.h"
#include "check/checker.h"
#include "expeditions/dungeon.h"
#include "expeditions/travel.h"
#include "parties/strength.h"
#include "platform/cp949.h"
#include "platform/datapath.h"
#include "platform/textfile.h"
#include "saves/saveversion.h"
#include "saves/upgrade.h"
#include "script/tradeloader.h"
#include "shell/newgame.h"
#include "world/loaders.h"
#include "world/story.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace datacheck {

// Each rule gives the value's name, its lowest allowed number and the consequence that ends the
// message. The extern declaration in checker.h is what lets these constants be used from other
// source files.
const Lowest jobfee{"fee", 0, "the guild would pay it at the end of the job"};
const Lowest jobturns{"duration", 0, "the job would end at the first turn end, as a job of 1 turn does"};
const Lowest questturns{"quest timer", 0, "the timer would count away from 0 and the quest never close"};
// The lowest here is 1, so a time of 0 is already reported, while a route cost of 0 passes.
const Lowest routetime{"route time", 1, "the party would still take a turn, whatever the travel window says"};
const Lowest routecost{"route cost", 0, "the fare would add to the guild's gold"};
const Lowest groupattack{"attack", 0, "the group would be as harmless as one of attack 0"};
const Lowest startgold{"starting gold", 0, "the guild would start in debt and could pay no fare"};

std::string Checker::relpath(const fs::path& path) const
{
    fs::path rel = path.lexically_normal().lexically_relative(data_.lexically_normal());
    // With the data folder at /g/data, /g/data/quests/x.scn becomes quests/x.scn. A path such as
    // /g/other/y would become ../other/y, and is given back in full instead.
    if (rel.empty() || *rel.begin() == "..")
        return path.generic_string();
    return rel.generic_string();
}

std::string Checker::relname(const std::string& gamename) const
{
    try {
        return relpath(datafile(gamename));
    } catch (const EFileError&) {
        // A name that datafile refuses still has to appear in a message, so it is kept as written
        // with forward slashes.
        std::string name = gamename;
        std::replace(name.begin(), name.end(), '\\', '/');
        return name;
    }
}

void Checker::add(const std::string& file, int line, const std::string& what)
{
    problems.push_back({file, line, what});
}

void Checker::warn(const std::string& file, int line, const std::string& what)
{
    problems.push_back({file, line, what, true});
}

void Checker::atleast(const std::string& file, int line, int value, const Lowest& rule, const std::string& about)
{
    if (value >= rule.lowest)
        return;
    // For a group named Wolf with attack -1 this builds "'Wolf': attack -1 is below 0; the group
    // would be as harmless as one of attack 0".
    add(file, line,
        (about.empty() ? "" : about + ": ") + rule.what + " " + std::to_string(value) + " is below "
            + std::to_string(rule.lowest) + "; " + rule.otherwise);
}

void Checker::adderror(const EFileError& error, const std::string& fallback)
{
    if (error.file.empty()) {
        add(fallback, 0, error.reason);
        return;
    }
    // need and needfixed store missing paths in this same normalized form. A reader that later
    // fails to open such a file adds no second problem.
    if (missing_.count(fs::path(error.file).lexically_normal().string()))
        return;
    add(relpath(error.file), error.line, error.reason);
}

// The checks run from the name to the disk: an empty name or "None", then a name outside the data
// folder, then a file that is not there. Only a file that passes all three is recorded and queued.
bool Checker::need(const std::string& name, Kind kind, const std::string& from, int line)
{
    if (name.empty() || name == "None") {
        add(from, line, "names no file (" + (name.empty() ? std::string("an empty line") : name) + ")");
        return false;
    }
    fs::path path;
    try {
        path = datafile(name);
    } catch (const EFileError&) {
        add(from, line, "'" + name + "' is a file name outside the data folder");
        return false;
    }
    if (!fileexists(path)) {
        add(from, line, "'" + name + "' does not exist");
        missing_.insert(path.lexically_normal().string());
        return false;
    }
    std::string rel = relpath(path);
    if (line != 0 || from != rel)
        story.leads[rel].push_back({from, line});
    static const std::map<Kind, const char*> scriptkinds = {{Kind::scenario, "scenario"}, {Kind::event, "event"},
        {Kind::trade, "trade"}, {Kind::search, "search"}, {Kind::war, "war"}};
    // emplace keeps the first kind under which a script was named, even if it is later queued as
    // another kind too.
    if (auto it = scriptkinds.find(kind); it != scriptkinds.end())
        story.scripts.emplace(rel, it->second);
    // Files and kinds are remembered as pairs, so a file named as two kinds is read once as each.
    // This also ends the reading when scripts name each other in a circle.
    if (seen_.insert({rel, kind}).second)
        queue_.push_back({name, kind});
    return true;
}

void Checker::needunlisted(const std::string& name, Kind kind, const std::string& rel) { need(name, kind, rel, 0); }

void Checker::needfixed(const std::string& name, Kind kind, const std::string& why)
{
    fs::path path = datafile(name);
    if (fileexists(path)) {
        story.leads[relpath(path)].push_back({"", 0});
        need(name, kind, relpath(path), 0);
        return;
    }
    add(relpath(path), 0, "missing; " + why);
    missing_.insert(path.lexically_normal().string());
}

bool Checker::nextqueued(std::string& name, Kind& kind)
{
    if (queue_.empty())
        return false;
    name = queue_.front().first;
    kind = queue_.front().second;
    queue_.erase(queue_.begin());
    // Marked when taken from the queue, before it is read, so a file whose reading fails still
    // counts as checked and unlisted does not queue it again.
    checkedfiles_.insert(relname(name));
    return true;
}

bool Checker::checked(const std::string& rel) const { return checkedfiles_.count(rel) > 0; }

void Checker::namedfile(const TextFile& f, int line, const std::string& name, Listed kind)
{
    static const std::map<Listed, Kind> kinds = {
        {Listed::routes, Kind::routes},
        {Listed::placeevent, Kind::event},
        {Listed::spotlist, Kind::list},
        {Listed::spotopen, Kind::list},
        {Listed::spot, Kind::search},
        {Listed::dungeonlist, Kind::list},
        {Listed::dungeonopen, Kind::list},
        {Listed::dungeon, Kind::dungeon},
        {Listed::war, Kind::war},
        {Listed::quest, Kind::scenario},
    };
    // at throws std::out_of_range for a value without a row in the table, so a new Listed value
    // needs one here.
    need(name, kinds.at(kind), relpath(f.name()), line);
}

void Checker::citynumber(const TextFile& f, int line, int city)
{
    // Silent until worldlists has set the city count, as there is no upper bound to compare with
    // before. Only numbers above the count are reported here.
    if (cities > 0 && city > cities)
        add(relpath(f.name()), line,
            "city " + std::to_string(city) + " is not on the city list (1.." + std::to_string(cities) + ")");
}

void Checker::opened(const TextFile& f, int line, const namefile& entry)
{
    if (entry.isempty())
        add(relpath(f.name()), line, "opens an entry that its list does not hold");
}

namespace {

std::string slurp(const fs::path& path)
{
    // Binary mode keeps the CR and Ctrl-Z bytes that checktext looks for, which text mode may
    // change on Windows. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ismedia(const fs::path& path)
{
    static const std::set<std::string> media
        = {".jpg", ".jpeg", ".png", ".bmp", ".mid", ".midi", ".sf2", ".wav", ".ogg"};
    std::string ext = path.extension().string();
    // The extension is lowered first, so .JPG counts as .jpg. The unsigned char matters because
    // tolower is undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
    return media.count(ext) > 0;
}

// Runs a reading step; an error it raises becomes a problem. False then.
bool attempt(Checker& c, const std::string& fallback, const std::function<void()>& step)
{
    // Only EFileError is turned into a problem; other exceptions pass through. The step stops at
    // its first error, so checks that should survive each other need an attempt of their own.
    try {
        step();
        return true;
    } catch (const EFileError& e) {
        c.adderror(e, fallback);
        return false;
    }
}

// Files the game opens by their fixed names.
void fixedfiles(Checker& c)
{
    const std::pair<const char*, Kind> fixed[] = {
        {"city.txt", Kind::list},
        {"citylocs.txt", Kind::list},
        {"common\\movefile.txt", Kind::list},
        {"common\\citynat.txt", Kind::list},
        {"common\\commongo.txt", Kind::list},
        {"common\\commoncity.txt", Kind::list},
        {"searchcity.txt", Kind::list},
        {"dungeonlist.txt", Kind::list},
        {"wars\\warlist.txt", Kind::list},
        {"wars\\warbool.txt", Kind::list},
        {"quests\\questlist.txt", Kind::list},
        {"quests\\questbool.txt", Kind::list},
        {"common\\trade.txt", Kind::list},
        {"contact\\list.txt", Kind::list},
        {"gossip\\gossip.txt", Kind::list},
        {"malename.txt", Kind::list},
        {"fmlname.txt", Kind::list},
        {"fnames.txt", Kind::list},
        {"richard.txt", Kind::adventurer},
        {firstscenario, Kind::scenario},
        {deathending, Kind::story},
        {randomprologue, Kind::story},
    };
    // Entries of kind list are only tested for being there, since drainqueue does not read that
    // kind. The others are read from the queue.
    for (const auto& [name, kind] : fixed)
        c.needfixed(name, kind, "the game opens it by this name");
    // Random play's story files.
    for (const std::string& name : {dateeventfile(200), pubeventfile(200)})
        c.needfixed(name, Kind::event, "random play runs it");
}

// The world lists, read by the game's loaders with the checker watching.
void worldlists(Checker& c)
{
    // While this is set, the loaders report each file name, city number and opened entry to the
    // checker, which queues or checks them.
    loadtrace = &c;
    if (attempt(c, "city.txt", loadcitylist)) {
        // Set only after the list has read without error. A count of 0 makes later passes skip
        // what depends on cities, instead of repeating one fault for each of them.
        c.cities = citycount;
        for (int k = 1; k <= citycount; ++k)
            if (citynames[k].empty()) {
                c.add("city.txt", 1,
                    "the count says " + std::to_string(citycount) + " cities, but city " + std::to_string(k)
                        + " has no name");
                // One nameless city is enough to show that the count is wrong; a count far too
                // high would otherwise give a problem for each number.
                break;
            }
    }
    if (c.cities > 0) {
        attempt(c, "citylocs.txt", loadcitylocs);
        attempt(c, "common/movefile.txt", loadmovefiles);
        // The result is kept because routes compares nations only when this table was read in
        // full.
        c.nationsread = attempt(c, "common/citynat.txt", [] { loadcitynat("common\\citynat.txt"); });
        attempt(c, "searchcity.txt", loadsearch);
        attempt(c, "dungeonlist.txt", loaddungeons);
    }
    attempt(c, "wars/warlist.txt", loadwars);
    attempt(c, "quests/questlist.txt", loadquests);
    // The counts are global and character fills the same lists again for each start, so each round
    // begins from zero.
    gocount.fill(0);
    attempt(c, "common/commongo.txt", [] { loadgolist("common\\commongo.txt"); });
    attempt(c, "common/commoncity.txt", [] { loadgocities("common\\commoncity.txt"); });
    // Every save and load reads the content version; one that does not read
    // would stop them all.
    int version = 0;
    if (attempt(c, "contentversion.txt", [&version] { version = datacontentversion(); })) {
        // The last step's target is taken as the newest version, and 0 when there are no steps.
        // With a last step to 3, content version 4 is reported and 3 is not.
        int newest = upgradesteps().empty() ? 0 : upgradesteps().back().to;
        if (version > newest)
            c.add("contentversion.txt", 2,
                "content version " + std::to_string(version) + " has no upgrade step (the newest is "
                    + std::to_string(newest) + "): older saves could not be brought up to it");
    }
    // The checker is a local of checkdata, so the global pointer must not outlive it, and later
    // loads must not report to it unasked.
    loadtrace = nullptr;
}

// A playable character: its description, its start values and the files
// that its character number and its stat file name.
void character(Checker& c, int chr)
{
    std::string number = std::to_string(chr);
    std::string namefile = "chrname" + number + ".txt";
    std::string statfile = "chrstat" + number + ".txt";
    c.needfixed(namefile, Kind::list, "playable character " + number + " needs it");
    if (fileexists(datafile(namefile)))
        attempt(c, namefile, [&] {
            TextFile f(datafile(namefile));
            int lines = 0;
            // Only lines with text count, and reading stops at the third. Blank lines between them
            // do no harm, and what follows is not looked at.
            while (!endoffile(f) && lines < 3)
                lines += readline(f).empty() ? 0 : 1;
            if (lines < 3)
                c.add(namefile, 0, "needs a name, a sex and a location line");
        });
    c.needfixed(statfile, Kind::list, "playable character " + number + " needs it");
    if (!fileexists(datafile(statfile)))
        return;
    attempt(c, statfile, [&] {
        TextFile f(datafile(statfile));
        // The line number is taken before each read, because reading moves the file on and the
        // problem would point at the next line.
        int line = f.line();
        c.atleast(statfile, line, readintline(f), startgold);
        line = f.line();
        int city = readintline(f);
        // This has its own attempt so that a bad start city is reported and the rest of the file
        // is still checked. In the outer one it would end the reading here.
        if (c.cities > 0)
            attempt(c, statfile, [&] { checkcity("Start city", city, f, line); });
        line = f.line();
        // The number is cut to 16 bits before the file names are built from it, so 65537 in the
        // file looks for the files of 1.
        int chrnum = static_cast<std::int16_t>(readintline(f));
        c.need(dateeventfile(chrnum), Kind::event, statfile, line);
        c.need(pubeventfile(chrnum), Kind::event, statfile, line);
        for (const auto& prologue : prologuefiles(chrnum))
            c.need(prologue, Kind::story, statfile, line);
        line = f.line();
        c.need(readline(f), Kind::adventurer, statfile, line);
        // Both names are read before either list is loaded, which keeps the two reads in file
        // order whatever happens to the first list.
        int golistline = f.line();
        std::string golistname = readline(f);
        int gocityline = f.line();
        std::string gocityname = readline(f);
        // The character's own list is loaded after the common one, into the same table, so the two
        // are checked together. This is skipped when the file is missing, which need has already
        // reported.
        if (c.need(golistname, Kind::list, statfile, golistline)) {
            gocount.fill(0);
            loadtrace = &c;
            attempt(c, statfile, [&] {
                loadgolist("common\\commongo.txt");
                loadgolist(golistname);
            });
            loadtrace = nullptr;
        }
        if (c.need(gocityname, Kind::list, statfile, gocityline)) {
            // The trace is on only around the load itself, so the reads of the stat file do not
            // pass through it.
            loadtrace = &c;
            attempt(c, statfile, [&] { loadgocities(gocityname); });
            loadtrace = nullptr;
        }
    });
}

// Route files: destinations and routes lead to other cities of the map, each
// listed destination has a route, and a route that crosses into another
// nation says so with that nation's number in its last line.
void routes(Checker& c)
{
    for (int city = 1; city <= c.cities; ++city) {
        if (movefiles[city].empty() || !fileexists(datafile(movefiles[city])))
            continue; // reported where the list names it
        std::string rel = c.relname(movefiles[city]);
        // Holds, for each slot of the choice, the line its values came from, so that the problems
        // below can name a line after the file is closed.
        RouteLines lines;
        RouteChoice choice;
        choice.from = city;
        if (!attempt(c, rel, [&] { loadroutes(choice, &lines); }))
            continue;
        const Table<int, maxroutes>& destcities = choice.destcities;
        const Table<TWay, maxroutes>& ways = choice.ways;
        std::set<int> listed;
        std::set<int> routed;
        // All route targets are gathered first, because a destination may be served by a route in
        // any slot.
        for (int k = 1; k <= maxroutes; ++k)
            if (ways[k].wayused)
                routed.insert(ways[k].waydest);
        for (int k = 1; k <= maxroutes; ++k) {
            int dest = destcities[k];
            // A 0 marks a slot without a destination.
            if (dest == 0)
                continue;
            listed.insert(dest);
            if (dest == city)
                c.add(rel, lines.dest[k], "destination " + std::to_string(dest) + " is the city itself");
            else if (!routed.count(dest))
                c.add(rel, lines.dest[k], "no route leads to destination " + std::to_string(dest));
        }
        for (int k = 1; k <= maxroutes; ++k) {
            const TWay& way = ways[k];
            if (!way.wayused)
                continue;
            int dest = way.waydest;
            if (way.wayname.empty())
                c.add(rel, lines.way[k], "the route has no name");
            c.atleast(rel, lines.time[k], way.waytime, routetime);
            c.atleast(rel, lines.cost[k], way.waycost, routecost);
            // This must come before the nation test, which uses the destination as an index into
            // citynat.
            if (dest < 1 || dest > c.cities)
                continue; // the reader has reported it
            if (!listed.count(dest))
                c.add(rel, lines.waydest[k],
                    "the route leads to city " + std::to_string(dest) + ", which no destination line lists");
            if (!c.nationsread || citynat[dest] == citynat[city])
                continue;
            // From a city of nation 1 to one of nation 3 the route's last line must hold 3; any
            // other value is reported one line below the route's destination. Routes within a
            // nation were skipped above.
            if (way.wayextra != citynat[dest])
                c.add(rel, lines.waydest[k] + 1,
                    "the route to city " + std::to_string(dest) + " crosses from nation "
                        + std::to_string(citynat[city]) + " into nation " + std::to_string(citynat[dest])
                        + "; if that is meant, write " + std::to_string(citynat[dest]) + " on this line");
        }
    }
}

// The trade files of the trade list, one per city.
void tradefiles(Checker& c)
{
    // There is one file per city, so without a city count the list cannot be walked.
    if (c.cities == 0)
        return;
    attempt(c, "common/trade.txt", [&] {
        fortradefiles([&](const std::string& name, int line) { c.need(name, Kind::trade, "common/trade.txt", line); });
    });
}

// Pairs of lines, a contact's name and its event file.
void contacts(Checker& c)
{
    const std::string list = "contact\\list.txt";
    if (!fileexists(datafile(list)))
        return;
    attempt(c, c.relname(list), [&] {
        TextFile f(datafile(list));
        while (!endoffile(f)) {
            readline(f);
            // Taken after the name has been read, so a missing event file is reported at its own
            // line and not at the contact's name.
            int line = f.line();
            c.need(readline(f), Kind::event, c.relname(list), line);
        }
    });
}

// A count on the first line, then at least that many entries.
void countedlist(
    Checker& c, const std::string& name, const char* entry, const std::function<bool(const std::string&)>& counts)
{
    if (!fileexists(datafile(name)))
        return;
    attempt(c, c.relname(name), [&] {
        TextFile f(datafile(name));
        int line = f.line();
        int count = readnumberline(f);
        int found = 0;
        while (!endoffile(f))
            found += counts(readline(f)) ? 1 : 0;
        // More entries than the count are accepted: a count of 5 with 7 entries passes, while 5
        // with 4 is reported. A count below 1 is reported whatever the file holds.
        if (count < 1 || found < count)
            c.add(c.relname(name), line,
                "the count says " + std::to_string(count) + " but the file holds " + std::to_string(found) + " "
                    + entry);
    });
}

// A dungeon file: the level count, an optional repeat pay, then records of
// "[START]", the level, the encounter value, the monster file and the
// level's scenario file.
void dungeonfile(Checker& c, const std::string& name)
{
    std::string rel = c.relname(name);
    attempt(c, rel, [&] {
        TextFile f(datafile(name));
        int levels = readlevelcount(f);
        if (levels < 1)
            c.add(rel, 1, "the level count is " + std::to_string(levels));
        std::set<int> recorded;
        // readtoline gives back the marker when it finds it; anything else means there are no more
        // records.
        while (readtoline("[START]", f) == "[START]") {
            int line = f.line();
            int level = readnumberline(f);
            int monsterline = f.line() + 1;
            LevelRecord record = readlevelrecord(f);
            if (level < 1 || level > levels)
                c.add(rel, line, "level " + std::to_string(level) + " is outside 1.." + std::to_string(levels));
            // Numbers outside the range go in as well, but the search for missing levels asks only
            // for 1 to the level count.
            recorded.insert(level);
            c.need(record.monster, Kind::monster, rel, monsterline);
            if (!record.scenario.empty())
                c.need(record.scenario, Kind::scenario, rel, monsterline + 1);
        }
        for (int level = 1; level <= levels; ++level)
            if (!recorded.count(level))
                c.add(rel, 0, "level " + std::to_string(level) + " has no record");
        // The repeat pay line: its range is the reader's, named at its line.
        readrepeatpay(name);
    });
}

// A monster file: the count, then that many groups of four lines.
void monsterfile(Checker& c, const std::string& name)
{
    std::string rel = c.relname(name);
    attempt(c, rel, [&] {
        TextFile f(datafile(name));
        int count = readgroupcount(f);
        if (count < 1)
            c.add(rel, 1, "the group count is " + std::to_string(count));
        for (int k = 1; k <= count; ++k) {
            // Tested before each group, so exactly k - 1 have been read: a count of 4 in a file of
            // 3 groups stops at k = 4 and reports 3.
            if (endoffile(f)) {
                c.add(rel, 1,
                    "the count says " + std::to_string(count) + " groups but the file holds " + std::to_string(k - 1));
                return;
            }
            // The line of the group's name; the attack stands on the next one, hence the + 1
            // below.
            int line = f.line();
            TMonster group;
            readgroup(f, group);
            c.atleast(rel, line + 1, group.attack, groupattack, "'" + group.name + "'");
        }
    });
}

// The adventurer is read into a throwaway object, so the only problems found are those the reader
// itself raises.
void adventurer(Checker& c, const std::string& name)
{
    attempt(c, c.relname(name), [&] {
        TAdven a;
        a.readfile(datafile(name));
    });
}

// Reads every queued file as its kind, including the files those name.
void drainqueue(Checker& c)
{
    std::string name;
    Kind kind;
    // Reading a file may append more to the queue, so the loop runs until nothing is left and not
    // over a fixed range. The name is a copy, which stays valid while the queue grows.
    while (c.nextqueued(name, kind)) {
        switch (kind) {
        case Kind::dungeon: dungeonfile(c, name); break;
        case Kind::monster: monsterfile(c, name); break;
        case Kind::adventurer: adventurer(c, name); break;
        // Nothing to do for these: the lists are read by the passes before the queue is drained,
        // and the route files by routes.
        case Kind::routes:
        case Kind::list: break;
        default: checkscript(c, name, kind); break;
        }
    }
}

std::vector<fs::path> folderfiles(const fs::path& data)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
        // Only a save folder directly under the data folder is passed over; one deeper down is
        // read like any other.
        if (it->is_directory() && it.depth() == 0 && it->path().filename() == "save") {
            it.disable_recursion_pending(); // saved games are the player's, not content
            continue;
        }
        if (it->is_regular_file() && !ismedia(it->path()))
            files.push_back(it->path());
    }
    // Sorted because the walk's order is unspecified and would otherwise decide the order of the
    // checks.
    std::sort(files.begin(), files.end());
    return files;
}

// Scripts that no list or script names are still read, by their kind of name.
void unlisted(Checker& c, const std::vector<fs::path>& files)
{
    for (const auto& path : files) {
        std::string rel = c.relpath(path);
        // This works only after the first drainqueue. Before it, files still waiting in the queue
        // would be taken for unlisted ones.
        if (c.checked(rel))
            continue;
        std::string ext = path.extension().string();
        std::string name = rel;
        std::replace(name.begin(), name.end(), '/', '\\');
        if (ext == ".scn")
            c.needunlisted(name, Kind::scenario, rel);
        else if (ext == ".evn")
            c.needunlisted(name, Kind::event, rel);
        else if (ext == ".trd")
            c.needunlisted(name, Kind::trade, rel);
    }
    // Scripts found this way may name others, which are read here too. A file already read as the
    // same kind is not queued again.
    drainqueue(c);
}

} // namespace

// Line ends and code page of one text file.
void checktext(Checker& c, const fs::path& path)
{
    std::string rel = c.relpath(path);
    std::string bytes = slurp(path);
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        c.add(rel, 1, "starts with a UTF-8 byte order mark");
    if (bytes.find('\x1a') != std::string::npos)
        c.add(rel, 0, "holds a Ctrl-Z byte, which ends the file early for the game");
    int line = 1;
    bool lonelf = false;
    bool lonecr = false;
    bool badbytes = false;
    size_t start = 0;
    for (size_t i = 0; i <= bytes.size(); ++i) {
        // The three flags limit each kind of fault to its first line, as a file saved with the
        // wrong line ends would otherwise give a problem on every line.
        if (i < bytes.size() && bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n') && !lonecr) {
            c.add(rel, line, "a line ends with a lone CR");
            lonecr = true;
        }
        if (i < bytes.size() && bytes[i] != '\n')
            continue;
        if (i < bytes.size() && (i == 0 || bytes[i - 1] != '\r') && !lonelf) {
            c.add(rel, line, "the line ends with LF, not CR LF");
            lonelf = true;
        }
        // The three bytes are U+FFFD in UTF-8, the character that stands in for bytes that do not
        // convert. Converting line by line is what gives the problem its line number.
        if (!badbytes && cp949toutf8(bytes.substr(start, i - start)).find("\xEF\xBF\xBD") != std::string::npos) {
            c.add(rel, line, "bytes that are not CP949");
            badbytes = true;
        }
        start = i + 1;
        ++line;
    }
    if (!bytes.empty() && bytes.back() != '\n')
        c.add(rel, line - 1, "the last line has no CR LF");
}

} // namespace datacheck

using namespace datacheck;

namespace {

// The numbered entries of the world lists, for the story map and its checks.
void storyentries(Checker& c)
{
    auto entry = [&](const namefile& listed, bool open) {
        // A listed entry without a file keeps its name and number in the map, with an empty file
        // name.
        std::string file = listed.file.empty() || listed.file == "None" ? "" : c.relname(listed.file);
        return NumberedEntry{listed.name, file, open};
    };
    // The key is the slot's number on the list, so gaps left by empty slots do not shift the
    // entries after them.
    for (int k = 1; k <= maxquests; ++k)
        if (!questlist[k].isempty())
            c.story.quests[k] = entry(questlist[k], questbool[k]);
    for (int k = 1; k <= maxwars; ++k)
        if (!warlist[k].isempty())
            c.story.wars[k] = entry(warlist[k], warbool[k]);
    for (int city = 1; city <= c.cities; ++city)
        for (int d = 1; d <= maxplaces; ++d)
            if (!dungeonlist[city][d].isempty())
                c.story.dungeons[{city, d}] = entry(dungeonlist[city][d], dungeonbool[city][d]);
    c.story.firstscenario = c.relname(firstscenario);
}

} // namespace

std::vector<DataProblem> checkdata(const fs::path& datafolder, StoryFacts* story, const std::string& language)
{
    fs::path data = fs::absolute(datafolder).lexically_normal();
    // A path given as /g/data/ has an empty last part after normalizing, and its parent is
    // /g/data. Without this step the game root below would be /g/data instead of /g.
    if (data.filename().empty())
        data = data.parent_path();
    // The root is global, so the caller's is kept and put back once the checks are done.
    fs::path oldroot = gameroot();
    setgameroot(data.parent_path());
    initworld();

    Checker c(data);
    auto files = folderfiles(data);
    for (const auto& path : files)
        if (c.relpath(path).rfind("po/", 0) != 0) // the catalogs are UTF-8, as gettext keeps them
            checktext(c, path);
    // Comes before the readers so that missing fixed files are already noted, and adderror can
    // drop the errors the loaders then raise about them.
    fixedfiles(c);
    // Sets the city count and fills the tables of route files, nations and quests that the passes
    // below read.
    worldlists(c);
    for (int chr = 0; chr <= chrlast; ++chr)
        character(c, chr);
    routes(c);
    tradefiles(c);
    contacts(c);
    countedlist(c, "malename.txt", "names", [](const std::string&) { return true; });
    countedlist(c, "fmlname.txt", "names", [](const std::string&) { return true; });
    countedlist(c, "fnames.txt", "names", [](const std::string&) { return true; });
    countedlist(c, "gossip\\gossip.txt", "\":start\" lines", [](const std::string& l) { return l == ":start"; });
    drainqueue(c);
    unlisted(c, files);
    // Compares the texts gathered from the scripts with the catalogs, so both rounds of script
    // reading must be over.
    checkcatalogs(c, language);
    checkdescriptions(c);
    storyentries(c);
    findunreachable(c);
    if (story)
        *story = std::move(c.story);

    setgameroot(oldroot);
    auto problems = std::move(c.problems);
    // The stable sort keeps problems of one line in the order they were found. It also brings
    // repeats together, as unique compares only neighbours.
    std::stable_sort(problems.begin(), problems.end(), [](const DataProblem& a, const DataProblem& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    problems.erase(std::unique(problems.begin(), problems.end(),
                       [](const DataProblem& a, const DataProblem& b) {
                           // The warning mark is not compared, so of an error and a warning with
                           // the same place and text the first one found stays.
                           return a.file == b.file && a.line == b.line && a.what == b.what;
                       }),
        problems.end());
    return problems;
}

std::string problemline(const DataProblem& p)
{
    std::string where = p.file;
    if (p.line > 0)
        where += ":" + std::to_string(p.line);
    return cp949toutf8(where + ": " + (p.warning ? "warning: " : "") + p.what);
}

std::string problemsummary(const std::vector<DataProblem>& problems)
{
    size_t errors = 0;
    std::set<std::string> files;
    for (const auto& p : problems)
        if (!p.warning) {
            ++errors;
            files.insert(p.file);
        }
    size_t warnings = problems.size() - errors;
    // Two errors in one file and three warnings give "2 problems in 1 file, 3 warnings". Files
    // that have only warnings are not counted, and warnings alone still begin with "no problems".
    std::string summary = errors == 0 ? "no problems"
                                      : std::to_string(errors) + (errors == 1 ? " problem in " : " problems in ")
            + std::to_string(files.size()) + (files.size() == 1 ? " file" : " files");
    if (warnings > 0)
        summary += ", " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings");
    return summary;
}

// False for an empty list and for one that holds only warnings.
bool anyerror(const std::vector<DataProblem>& problems)
{
    return std::any_of(problems.begin(), problems.end(), [](const DataProblem& p) { return !p.warning; });
}
