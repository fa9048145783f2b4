/*
 * Fills the world's tables from the text files under the data directory: cities, routes, places to
 * visit, spots, dungeons, wars and quests. loadcitylist has to come first, because it sets
 * citycount, which bounds the loops of the other per-city loaders. Spots, dungeons, wars and
 * quests share one pattern: a counted list of name and file pairs, then a zero-terminated list of
 * the entries that are open. Numbers used to select an entry are checked before the write, and a
 * bad one stops the load with the file and line.
 */
#include "world/loaders.h"

#include <cctype>

#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "world/world.h"

// Null means no tracing. While it is set, the loaders call the object for file names, city numbers
// and opened entries as they read them, so it must outlive the loads.
LoadTrace* loadtrace = nullptr;

namespace {
void tracefile(const TextFile& f, int line, const std::string& name, Listed kind)
{
    if (loadtrace)
        loadtrace->namedfile(f, line, name, kind);
}

void tracecity(const TextFile& f, int line, int city)
{
    if (loadtrace)
        loadtrace->citynumber(f, line, city);
}

// Reads a line that names a file, for a loader that may be traced.
std::string readfileline(TextFile& f, Listed kind, const std::string& what)
{
    // Taken before the read, which moves the file on, so that the trace points at the line with
    // the name.
    int line = f.line();
    std::string name = readfilename(f, what);
    tracefile(f, line, name, kind);
    return name;
}

// Stops the load when a number from the file selects no entry of its table,
// before anything is written outside the table.
void checkrange(const std::string& what, int value, int low, int high, const TextFile& f, int line)
{
    if (value < low || value > high)
        throwinout(
            what + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." + std::to_string(high),
            f.name(), line);
}

// A number token and the line it stands on (blank lines before it skipped).
int readnumberat(TextFile& f, int& line)
{
    int value = readnumber(f);
    // Asked after the read, since skipped blank lines move the number down, and before the
    // caller's nextline leaves that line.
    line = f.line();
    return value;
}

// Reads a zero-terminated list of entry numbers behind "[START]" and opens
// each entry. Without "[START]" the file is at its end and nothing opens.
template <class OpenFlag, class Entry>
void readopenlist(TextFile& f, const std::string& what, int size, OpenFlag open, Entry entry)
{
    readtoline("[START]", f);
    for (;;) {
        int line = 0;
        int k = readnumberat(f, line);
        nextline(f);
        // The end mark is tested before the range, because 0 lies outside 1..size and would stop
        // the load as an error. The numbers 3, 1, 0 open entries 3 and 1.
        if (k == 0)
            break;
        checkrange(what + " number", k, 1, size, f, line);
        open(k);
        if (loadtrace)
            loadtrace->opened(f, line, entry(k));
    }
}

// A count line followed by that many name/file pairs, into entries 1..count.
template <class Entry>
void readnamefiles(TextFile& f, const std::string& what, int size, Listed kind, Entry entry)
{
    int line = 0;
    int count = readnumberat(f, line);
    nextline(f);
    // Checked before the first pair is read, so a count that is too large leaves the table
    // untouched. A count of zero or less passes and reads no pairs.
    if (count > size)
        throwinout(what + " count " + std::to_string(count) + " is more than " + std::to_string(size), f.name(), line);
    std::string entryname = what;
    // Only the error text uses this form: "Spot" becomes "the file of spot 3".
    entryname[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(entryname[0])));
    for (int j = 1; j <= count; ++j) {
        namefile& slot = entry(j);
        slot.name = content(readline(f));
        // A list that breaks off after a name stops here, with the entry's number in the message.
        slot.file = readfileline(f, kind, "the file of " + entryname + " " + std::to_string(j));
    }
}

// Spot or dungeon lists: per city a list file and an open-list file.
struct PlaceKinds {
    Listed list, open, entry;
};

void loadplaces(const char* indexname, const std::string& what, PlaceKinds kinds, PlaceTable<namefile>& list,
    PlaceTable<bool>& open)
{
    for (auto& row : list)
        row.fill(namefile{});
    for (auto& row : open)
        row.fill(false);
    TextFile index(datapath(indexname));
    for (int c = 1; c <= citycount; ++c) {
        auto row = [&](int j) -> namefile& { return list[c][j]; };
        TextFile places(datafile(readfileline(index, kinds.list, "the list file of " + ofcity(c))));
        readnamefiles(places, what, maxplaces, kinds.entry, row);
        TextFile openlist(datafile(readfileline(index, kinds.open, "the open-list file of " + ofcity(c))));
        readopenlist(
            openlist, what, maxplaces, [&](int k) { open[c][k] = true; }, row);
    }
}

// Wars or quests: a list file and its open-list file.
template <int N>
void loadtargets(const char* listname, const char* openname, const std::string& what, Listed kind,
    Table<namefile, N>& list, Table<bool, N>& open)
{
    list.fill(namefile{});
    open.fill(false);
    {
        TextFile f(datapath(listname));
        readnamefiles(f, what, N, kind, [&](int j) -> namefile& { return list[j]; });
    }
    TextFile f(datapath(openname));
    readopenlist(
        f, what, N, [&](int k) { open[k] = true; }, [&](int k) -> namefile& { return list[k]; });
}
} // namespace

std::string readfilename(TextFile& f, const std::string& what)
{
    // Tested before the read so that a file that is too short is reported as such, with what was
    // expected, and not taken for an empty file name.
    if (endoffile(f))
        throwinout("The file ends before " + what, f.name(), f.line());
    return readline(f);
}

std::string ofcity(int city)
{
    return "city " + std::to_string(city) + " (city.txt counts " + std::to_string(citycount) + " cities)";
}

// Both limits count: citycount is the number of cities in this world, maxcities the size of the
// tables. With 12 cities loaded, 13 is refused even if the tables have room for it.
void checkcity(const std::string& what, int city, const TextFile& f, int line)
{
    if (city < 1 || city > citycount || city > maxcities)
        throwinout(what + " " + std::to_string(city) + " is not a city (1.." + std::to_string(citycount) + ")",
            f.name(), line);
}

void loadcitylist()
{
    TextFile f(datapath("data\\city.txt"));
    int line = f.line();
    int n = readintline(f);
    checkrange("City count", n, 1, maxcities, f, line);
    // Stored only after the range check, since the other loaders use it as a table bound. If the
    // file has fewer names than the count, citycount still keeps the count and the remaining names
    // are left as they were.
    citycount = n;
    for (int k = 1; k <= n && !endoffile(f); ++k)
        citynames[k] = content(readline(f));
}

void loadcitylocs()
{
    TextFile f(datapath("data\\citylocs.txt"));
    for (int k = 1; k <= citycount; ++k) {
        cityrect& r = citylocs[k];
        // The file gives both horizontal edges first and then both vertical ones, so the order of
        // these reads matters.
        r.left = readnumber(f);
        r.right = readnumber(f);
        r.top = readnumber(f);
        r.bottom = readnumberline(f);
    }
}

void loadmovefiles()
{
    TextFile f(datapath("data\\common\\movefile.txt"));
    for (int k = 1; k <= citycount; ++k)
        movefiles[k] = readfileline(f, Listed::routes, "the route file of " + ofcity(k));
}

void loadcitynat(const std::string& name)
{
    TextFile f(datafile(name));
    for (int k = 1; k <= citycount; ++k) {
        citynat[k] = readnumberline(f);
    }
}

// Reads pairs of lines, a place name and its event file, under ":city" headings. The first line of
// the file is skipped, and pairs ahead of any heading go to city 1, counted from place 1.
void loadgolist(const std::string& name)
{
    TextFile f(datafile(name));
    int c = 1;
    int n = 0;
    readline(f);
    while (!endoffile(f)) {
        int line = f.line();
        std::string text = readline(f);
        if (text == "[END]")
            break;
        if (text == ":city") {
            // Also moves line from the heading to the number below it, so that errors and the
            // trace point at the number.
            c = readnumberat(f, line);
            nextline(f);
            checkrange("City number", c, 1, maxcities, f, line);
            tracecity(f, line, c);
            // Counting goes on from what the city already has, so a second block for the same city
            // appends: with gocount at 2, the next place becomes number 3.
            n = gocount[c];
            continue;
        }
        std::string file = readfileline(f, Listed::placeevent, "the event file of place '" + text + "'");
        ++n;
        checkrange("Place number", n, 1, maxplaces, f, line);
        golist[c][n] = namefile{content(text), file};
        gocount[c] = n;
    }
}

// All flags are cleared first, so the cities named between "[START]" and "[END]" are the only ones
// set afterwards. Without "[START]" none is set.
void loadgocities(const std::string& name)
{
    gocities.fill(false);
    TextFile f(datafile(name));
    readtoline("[START]", f);
    while (!endoffile(f)) {
        int line = f.line();
        std::string text = readline(f);
        if (text == "[END]")
            break;
        int city = strtoint(text, f.name(), line);
        checkrange("City number", city, 1, maxcities, f, line);
        tracecity(f, line, city);
        gocities[city] = true;
    }
}

void loadsearch()
{
    loadplaces(
        "data\\searchcity.txt", "Spot", {Listed::spotlist, Listed::spotopen, Listed::spot}, searchlist, searchbool);
}

void loaddungeons()
{
    // loadplaces resets only the two tables it is given; the depths have to be cleared here, or
    // those of an earlier game would stay with the new dungeons.
    for (auto& row : dungeondepth)
        row.fill(0);
    loadplaces("data\\dungeonlist.txt", "Dungeon", {Listed::dungeonlist, Listed::dungeonopen, Listed::dungeon},
        dungeonlist, dungeonbool);
}

void loadwars()
{
    // The list is read before the open flags, so a trace of an opened war already finds its name
    // and file.
    loadtargets("data\\wars\\warlist.txt", "data\\wars\\warbool.txt", "War", Listed::war, warlist, warbool);
}

void loadquests()
{
    loadtargets(
        "data\\quests\\questlist.txt", "data\\quests\\questbool.txt", "Quest", Listed::quest, questlist, questbool);
}
