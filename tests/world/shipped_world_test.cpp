// Checks the shipped world in the staged data folder: every loader reads it,
// every file that a list, a character file or a script names is there, and
// the text is CP949 with CR LF throughout. A failure lists every problem found.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "adventurers/adven.h"
#include "expeditions/travel.h"
#include "platform/cp949.h"
#include "platform/datapath.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "world/loaders.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

// Gathers problems instead of stopping at the first: the tests pass one Findings object through
// the checks, which add to it, and end with expectclean, which fails once with the whole list. The
// fixture points the game root at the staged folder's parent, so the game's own loaders read the
// shipped files and fill the shared world tables. The tests then walk those tables, and the files
// they name, up to bounds such as citycount, so the city list has to be loaded before the rest.
// Steps that can raise an error run inside attempt, so one bad file does not hide problems in the
// others.
const fs::path stageddata = BRIM_STAGED_DATA;

// Problems found in the data; each is listed once, in the order found.
class Findings {
public:
    // The same text may come up twice, for instance when two dungeon entries name one file and
    // checkdungeon reads it twice; the second copy is dropped.
    void add(const std::string& problem)
    {
        // insert reports in second whether the string was new; the set answers that question,
        // while the vector keeps the order the set would lose.
        if (seen_.insert(problem).second)
            list_.push_back(problem);
    }

    // Records a name read from the data that is no file of the data folder.
    void need(const std::string& name, const std::string& namedby)
    {
        // The message includes namedby, so one missing file named in two places gives two
        // findings, one for each place to correct. A name that raises EInOutError is told apart
        // from a name that is merely absent.
        try {
            if (!fileexists(datafile(name)))
                add("missing '" + name + "' (named by " + namedby + ")");
        } catch (const EInOutError&) {
            add("bad file name '" + name + "' (named by " + namedby + ")");
        }
    }

    // Runs one reading step; an error it raises becomes a finding.
    bool attempt(const std::string& step, const std::function<void()>& run)
    {
        // An error ends the step where it was raised, but findings added before it stay. The
        // result lets a caller skip work that depends on the step. Exceptions not derived from
        // std::exception pass through.
        try {
            run();
            return true;
        } catch (const std::exception& e) {
            add(step + ": " + e.what());
            return false;
        }
    }

    bool empty() const { return list_.empty(); }

    // The findings as UTF-8 lines (the data and the messages are CP949).
    std::string report() const
    {
        // Only the findings are converted; the heading is joined as it stands.
        std::string text = std::to_string(list_.size()) + " problem(s) in " + stageddata.string() + ":\n";
        for (const auto& problem : list_)
            text += "  " + cp949toutf8(problem) + "\n";
        return text;
    }

private:
    // Holds the same strings as list_; add is the one place that grows either, which keeps them in
    // step.
    std::set<std::string> seen_;
    std::vector<std::string> list_;
};

std::string at(const std::string& name, int line) { return name + " line " + std::to_string(line); }

// Judges by the extension alone, without opening the file. A file with no extension, or one not in
// the set, counts as text and so must pass the code page and line end checks.
bool isbinary(const fs::path& path)
{
    static const std::set<std::string> media = {".jpg", ".jpeg", ".png", ".bmp", ".mid", ".midi", ".sf2", ".wav"};
    std::string ext = path.extension().string();
    // Folding the case lets ".JPG" match ".jpg". The parameter is unsigned char because tolower is
    // undefined for negative values, which a byte above 127 gives where char is signed.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return media.count(ext) > 0;
}

// Every text file of the staged folder, as its name relative to the data folder.
std::vector<std::string> textfiles()
{
    std::vector<std::string> names;
    std::error_code ec;
    // increment(ec) replaces ++it, which would throw on an error; here an error ends the walk with
    // the names gathered so far.
    for (fs::recursive_directory_iterator it(stageddata, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && !isbinary(it->path()) && it->path().extension() != ".po"
            && it->path().extension() != ".pot") // the catalogs stay UTF-8
            names.push_back(fs::relative(it->path(), stageddata).generic_string());
    // Directory order is unspecified, so sorting keeps the order of findings the same from run to
    // run. The names use forward slashes, unlike the backslashes in the lists.
    std::sort(names.begin(), names.end());
    return names;
}

// Binary mode matters: text mode on Windows would turn CR LF into LF and stop at Ctrl-Z, hiding
// just what checktext looks for. A file that cannot be opened gives an empty string.
std::string slurp(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string chrstat(int chr) { return "chrstat" + std::to_string(chr) + ".txt"; }

// The first six lines of a playable character's stat file.
std::vector<std::string> statlines(int chr)
{
    TextFile f(datafile(chrstat(chr)));
    std::vector<std::string> lines;
    for (int k = 0; k < 6; ++k)
        lines.push_back(readline(f));
    return lines;
}

// Loops run chr from 0 up to but not including this. The fixed file list in
// FixedFilesAndTheFilesTheyNameExist spells out the chrname and chrstat files by number, so a
// change here needs one there too.
constexpr int playables = 2; // characters 0 and 1

// GoogleTest builds a new fixture object for each test, so found starts empty every time. The
// world tables are global and outlive the object, which is why SetUp and TearDown handle them
// explicitly.
class ShippedWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The old root must be saved before setgameroot replaces it. The new root is the parent
        // because stageddata is the data folder itself, not the folder that holds it.
        oldroot_ = gameroot();
        setgameroot(stageddata.parent_path());
        initworld();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so an unstaged folder
        // gives this one hint instead of a long list of missing files. TearDown still runs and
        // restores the root.
        ASSERT_TRUE(fileexists(stageddata / "city.txt"))
            << "the staged data folder " << stageddata << " has no city.txt: is data-src written and staged?";
    }
    void TearDown() override
    {
        clearworld();
        setgameroot(oldroot_);
    }

    // The report is built only when the expectation fails. Each test calls this last, since
    // findings added afterwards would go unnoticed.
    void expectclean() const { EXPECT_TRUE(found.empty()) << found.report(); }

    // The loaders of a new game, except the visit lists (see visitpasses).
    bool loadworld()
    {
        // Nothing else is tried without the city list. Later failures do not stop the remaining
        // loaders, so one run reports them all.
        if (!found.attempt("loadcitylist", loadcitylist))
            return false;
        // From here on attempt stands to the left of && ok. Written the other way round, the first
        // failure would short-circuit and the later loaders would not run.
        bool ok = found.attempt("loadcitylocs", loadcitylocs);
        ok = found.attempt("loadmovefiles", loadmovefiles) && ok;
        ok = found.attempt("loadcitynat", [] { loadcitynat("common\\citynat.txt"); }) && ok;
        ok = found.attempt("loadsearch", loadsearch) && ok;
        ok = found.attempt("loaddungeons", loaddungeons) && ok;
        ok = found.attempt("loadwars", loadwars) && ok;
        ok = found.attempt("loadquests", loadquests) && ok;
        return ok;
    }

    // Loads the visit lists as random play and as each playable character
    // would, and hands each result to check with a name for the pass.
    void visitpasses(const std::function<void(const std::string&)>& check)
    {
        // Pass -1 loads the common lists alone; passes 0 and 1 load the common lists and then the
        // character's own files on top, giving three passes in all.
        for (int chr = -1; chr < playables; ++chr) {
            // Rows and counts are emptied first so that places from the previous character cannot
            // show up under this pass's name.
            for (auto& row : golist)
                row.fill(namefile{});
            gocount.fill(0);
            std::string pass = chr < 0 ? "random play" : "character " + std::to_string(chr);
            bool ok = found.attempt(pass + ": common visit list", [] {
                loadgolist("common\\commongo.txt");
                loadgocities("common\\commoncity.txt");
            });
            if (chr >= 0)
                ok = found.attempt(pass + ": " + chrstat(chr) + " visit files", [&] {
                    auto stat = statlines(chr);
                    loadgolist(stat[4]);
                    loadgocities(stat[5]);
                }) && ok;
            // After a failed load the tables may be half filled, so check is skipped; the failure
            // itself is already a finding.
            if (ok)
                check(pass);
        }
    }

    Findings found;

private:
    // The game root in force before the test, put back by TearDown.
    fs::path oldroot_;
};

// Reports open entries that no list entry stands behind.
template <class Open, class List>
void checkopen(Findings& found, const std::string& what, int count, Open open, List list)
{
    // Entries count from 1, and both callables take that number. With count 3, open(2) true and
    // list(2) empty, the finding is "war 2 is open but not listed". The reverse, listed but not
    // open, is accepted.
    for (int k = 1; k <= count; ++k)
        if (open(k) && list(k).isempty())
            found.add(what + " " + std::to_string(k) + " is open but not listed");
}

// Looks at what the loaders left in the tables, not only at whether they raised errors. The result
// of loadworld can be ignored because its failures are already in found.
TEST_F(ShippedWorld, EveryLoaderReadsTheWorld)
{
    loadworld();
    visitpasses([&](const std::string& pass) {
        // With a citycount of 5, entries from 6 to maxcities must hold no places and no visit
        // flag, as they would belong to a city that does not exist.
        for (int c = citycount + 1; c <= maxcities; ++c) {
            if (gocount[c] > 0)
                found.add(pass + ": places for city " + std::to_string(c) + " beyond the city list");
            if (gocities[c])
                found.add(pass + ": visit flag for city " + std::to_string(c) + " beyond the city list");
        }
    });
    for (int c = 1; c <= citycount; ++c) {
        std::string city = "city " + std::to_string(c);
        // The lambdas capture the loop variable by reference, which holds because checkopen calls
        // them before it returns.
        checkopen(
            found, city + " spot", maxplaces, [&](int k) { return searchbool[c][k]; },
            [&](int k) { return searchlist[c][k]; });
        checkopen(
            found, city + " dungeon", maxplaces, [&](int k) { return dungeonbool[c][k]; },
            [&](int k) { return dungeonlist[c][k]; });
        if (citynames[c].empty())
            found.add(city + " has no name");
    }
    checkopen(
        found, "war", maxwars, [](int k) { return warbool[k]; }, [](int k) { return warlist[k]; });
    checkopen(
        found, "quest", maxquests, [](int k) { return questbool[k]; }, [](int k) { return questlist[k]; });
    expectclean();
}

TEST_F(ShippedWorld, FilesTheWorldListsNameExist)
{
    loadworld();
    // The list has one route file per city, so the city number doubles as the line number in the
    // message.
    for (int c = 1; c <= citycount; ++c)
        found.need(movefiles[c], at("common\\movefile.txt", c));
    visitpasses([&](const std::string& pass) {
        // Runs to maxcities rather than citycount, so places filed under an unlisted city have
        // their files checked as well.
        for (int c = 1; c <= maxcities; ++c)
            for (int j = 1; j <= gocount[c]; ++j)
                found.need(
                    golist[c][j].file, pass + " visit place '" + golist[c][j].name + "' of city " + std::to_string(c));
    });
    for (int c = 1; c <= citycount; ++c)
        for (int j = 1; j <= maxplaces; ++j) {
            std::string where = "city " + std::to_string(c) + " entry " + std::to_string(j);
            // Empty entries are skipped, not treated as the end, so gaps in the numbering are
            // allowed.
            if (!searchlist[c][j].isempty())
                found.need(searchlist[c][j].file, "search spot '" + searchlist[c][j].name + "', " + where);
            if (!dungeonlist[c][j].isempty())
                found.need(dungeonlist[c][j].file, "dungeon '" + dungeonlist[c][j].name + "', " + where);
        }
    for (int k = 1; k <= maxwars; ++k)
        if (!warlist[k].isempty())
            found.need(warlist[k].file, "war " + std::to_string(k) + " '" + warlist[k].name + "'");
    for (int k = 1; k <= maxquests; ++k)
        if (!questlist[k].isempty())
            found.need(questlist[k].file, "quest " + std::to_string(k) + " '" + questlist[k].name + "'");
    expectclean();
}

// Checks the monster and level scenario files of one dungeon file: the
// level count, then records of "[START]", level, encounter value, monster
// file and scenario file.
void checkdungeon(Findings& found, const std::string& name)
{
    // Returning early avoids a second finding for a file that FilesTheWorldListsNameExist reports.
    if (!fileexists(datafile(name)))
        return; // reported with the lists
    found.attempt(name, [&] {
        TextFile f(datafile(name));
        int levels = readnumber(f);
        nextline(f);
        if (levels < 1)
            found.add(name + ": level count " + std::to_string(levels));
        std::set<int> recorded;
        // readtoline skips ahead to the next marker; any other result means no record is left.
        while (readtoline("[START]", f) == "[START]") {
            int line = f.line();
            int level = readnumber(f);
            nextline(f);
            readnumber(f); // encounter value
            nextline(f);
            std::string monster = readline(f);
            std::string scenario = readline(f);
            if (level < 1 || level > levels)
                found.add(
                    at(name, line) + ": level " + std::to_string(level) + " outside 1.." + std::to_string(levels));
            recorded.insert(level);
            found.need(monster, at(name, line + 2));
            found.need(scenario, at(name, line + 3));
        }
        // Several records for one level are fine, since the set merges them; a level from 1 to the
        // count with none is a finding.
        for (int level = 1; level <= levels; ++level)
            if (!recorded.count(level))
                found.add(name + ": level " + std::to_string(level) + " has no record");
    });
}

TEST_F(ShippedWorld, DungeonFilesNameExistingMonsterAndLevelFiles)
{
    if (found.attempt("loadcitylist", loadcitylist) && found.attempt("loaddungeons", loaddungeons)) {
        // Counting keeps the test from passing merely because the list came out empty and the
        // loops had nothing to check.
        int dungeons = 0;
        for (int c = 1; c <= citycount; ++c)
            for (int j = 1; j <= maxplaces; ++j)
                if (!dungeonlist[c][j].isempty()) {
                    checkdungeon(found, dungeonlist[c][j].file);
                    ++dungeons;
                }
        if (dungeons == 0)
            found.add("dungeonlist.txt lists no dungeon");
    }
    expectclean();
}

// Pairs of lines, a name and a file, up to the end of the file.
void checkpairs(Findings& found, const std::string& list)
{
    found.attempt(list, [&] {
        TextFile f(datafile(list));
        while (!endoffile(f)) {
            // Line of the name; the file stands one line below it.
            int line = f.line();
            readline(f);
            found.need(readline(f), at(list, line + 1));
        }
    });
}

// A name list: the count N, then at least N names.
void checknamelist(Findings& found, const std::string& list)
{
    found.attempt(list, [&] {
        TextFile f(datafile(list));
        int count = readnumber(f);
        nextline(f);
        int names = 0;
        // Reading stops once N names are found, so extra lines are accepted. A count of 3 with two
        // lines behind it gives "count 3 but 2 names".
        while (!endoffile(f) && names < count) {
            readline(f);
            ++names;
        }
        if (count < 1 || names < count)
            found.add(list + ": count " + std::to_string(count) + " but " + std::to_string(names) + " names");
    });
}

// The rumour file: the count N, then N rumours each behind a ":start" line.
void checkgossip(Findings& found)
{
    const std::string name = "gossip\\gossip.txt";
    found.attempt(name, [&] {
        TextFile f(datafile(name));
        int count = readnumber(f);
        nextline(f);
        int starts = 0;
        // The comparison adds 1 for a marker line and 0 otherwise. The whole file is read, so more
        // markers than N are accepted and only fewer are reported.
        while (!endoffile(f))
            starts += readline(f) == ":start";
        if (count < 1 || starts < count)
            found.add(
                name + ": count " + std::to_string(count) + " but " + std::to_string(starts) + " \":start\" lines");
    });
}

TEST_F(ShippedWorld, FixedFilesAndTheFilesTheyNameExist)
{
    // Names that no list supplies, kept here by hand.
    const std::vector<std::string> fixed = {
        "city.txt",
        "citylocs.txt",
        "common\\movefile.txt",
        "common\\citynat.txt",
        "common\\commongo.txt",
        "common\\commoncity.txt",
        "searchcity.txt",
        "dungeonlist.txt",
        "wars\\warlist.txt",
        "wars\\warbool.txt",
        "quests\\questlist.txt",
        "quests\\questbool.txt",
        "common\\trade.txt",
        "chrname0.txt",
        "chrname1.txt",
        "chrstat0.txt",
        "chrstat1.txt",
        "prologue\\alfred.txt",
        "prologue\\alfred2.txt",
        "prologue\\alfred3.txt",
        "prologue\\alfred4.txt",
        "prologue\\common.txt",
        "common\\death.txt",
        "scenario\\scenario1.scn",
        "dateevn\\dateevn0.evn",
        "dateevn\\dateevn1.evn",
        "dateevn\\dateevn200.evn",
        "pubevent0.evn",
        "pubevent1.evn",
        "pubevent200.evn",
        "gossip\\gossip.txt",
        "contact\\list.txt",
        "richard.txt",
        "malename.txt",
        "fmlname.txt",
        "fnames.txt",
    };
    for (const auto& name : fixed)
        found.need(name, "the game");

    for (int chr = 0; chr < playables; ++chr)
        found.attempt(chrstat(chr), [&] {
            auto stat = statlines(chr);
            // The loop counts file lines, hence the index of line - 1.
            for (int line = 4; line <= 6; ++line)
                found.need(stat[line - 1], at(chrstat(chr), line));
        });

    // One trade file per city line of the trade list, as the monthly reload reads it.
    if (found.attempt("loadcitylist", loadcitylist))
        found.attempt("common\\trade.txt", [&] {
            TextFile f(datafile("common\\trade.txt"));
            for (int k = 1; k <= citycount; ++k)
                found.need(readline(f), at("common\\trade.txt", k));
        });

    // An absent file was already reported by the loop over fixed; the checks below that open one
    // test for it first to avoid a second, vaguer finding.
    if (fileexists(datafile("contact\\list.txt")))
        checkpairs(found, "contact\\list.txt");
    for (const char* list : {"malename.txt", "fmlname.txt", "fnames.txt"})
        if (fileexists(datafile(list)))
            checknamelist(found, list);
    if (fileexists(datafile("gossip\\gossip.txt")))
        checkgossip(found);
    expectclean();
}

TEST_F(ShippedWorld, CharacterFilesRead)
{
    found.attempt("loadcitylist", loadcitylist);
    for (int chr = 0; chr < playables; ++chr)
        found.attempt(chrstat(chr), [&] {
            TextFile f(datafile(chrstat(chr)));
            // Each read consumes one line, so the order of these calls is the file's layout:
            // money, start city, event number, adventurer file.
            readintline(f); // starting money
            int line = f.line();
            int city = readintline(f);
            if (city < 1 || city > citycount)
                found.add(at(chrstat(chr), line) + ": start city " + std::to_string(city) + " not on the map");
            std::string number = std::to_string(readintline(f));
            found.need("dateevn\\dateevn" + number + ".evn", at(chrstat(chr), 3));
            found.need("pubevent" + number + ".evn", at(chrstat(chr), 3));
            TAdven main;
            // Only the reading is tested; the object is dropped, and an error becomes a finding
            // under the stat file's name.
            main.readfile(datafile(readline(f)));
        });
    found.attempt("richard.txt", [] {
        TAdven richard;
        richard.readfile(datafile("richard.txt"));
    });
    expectclean();
}

// Finds the script commands that name files and checks those files:
// ":change" k file, ":changequest" k file, ":addgoto" c name file.
void scanscript(Findings& found, const std::string& name, int cities)
{
    // Works on any text file: lines that are not exactly one of the three commands are passed
    // over, so callers need not know which files are scripts.
    found.attempt(name, [&] {
        TextFile f(datafile(name));
        // Reads the argument from the current position, so it must be called before the file name
        // is read. The line passed in is the command's own, and all findings for a command point
        // there.
        auto number = [&](const std::string& what, int line, int high) {
            int value = readnumber(f);
            nextline(f);
            if (value < 1 || value > high)
                found.add(
                    at(name, line) + ": " + what + " " + std::to_string(value) + " outside 1.." + std::to_string(high));
        };
        while (!endoffile(f)) {
            int line = f.line();
            std::string command = readline(f);
            if (command == ":change") {
                number("scenario slot", line, 100);
                found.need(readline(f), at(name, line));
            } else if (command == ":changequest") {
                number("quest", line, maxquests);
                found.need(readline(f), at(name, line));
            } else if (command == ":addgoto") {
                number("city", line, cities);
                // Must be read even though it is unused, or the place's name would be taken for
                // the file.
                readline(f); // the place's name
                found.need(readline(f), at(name, line));
            }
        }
    });
}

TEST_F(ShippedWorld, ScriptCommandsNameExistingFiles)
{
    // If the city list cannot be read, the upper limit falls back to maxcities, so the scripts are
    // still scanned with a looser check.
    int cities = found.attempt("loadcitylist", loadcitylist) ? citycount : maxcities;
    for (const auto& name : textfiles())
        scanscript(found, name, cities);
    expectclean();
}

// A route file: a title line, destination lines up to "[END]", a number,
// then records of "[START]" and six lines whose fifth is the destination.
void checkroutes(Findings& found, int city)
{
    const std::string name = movefiles[city];
    if (!fileexists(datafile(name)))
        return; // reported with the lists
    found.attempt(name, [&] {
        TextFile f(datafile(name));
        // The city itself counts as outside too. For city 3 of 10, the numbers 0, 3 and 11 are
        // refused and 1 is accepted.
        auto outside = [&](int c) { return c < 1 || c > citycount || c == city; };
        readline(f);
        std::set<int> listed;
        int lines = 0;
        for (;;) {
            // Without this test the loop would have no end for a file lacking the marker. The
            // return leaves only the lambda, so preparemove below still gets its turn.
            if (endoffile(f)) {
                found.add(name + ": no \"[END]\" after the destinations");
                return;
            }
            int line = f.line();
            std::string text = readline(f);
            if (text == "[END]")
                break;
            int dest = strtoint(text, f.name(), line);
            // Counts lines, while listed merges repeats: destinations 2, 2 and 5 make three lines
            // but two entries. The limit of 100 applies to lines.
            ++lines;
            if (outside(dest))
                found.add(at(name, line) + ": destination " + std::to_string(dest) + " is no other city");
            listed.insert(dest);
        }
        if (lines > 100)
            found.add(name + ": more than 100 destinations");
        readnumber(f);
        std::set<int> routed;
        int routes = 0;
        while (readtoline("[START]", f) == "[START]") {
            int line = f.line();
            readline(f); // name
            int time = readintline(f);
            int cost = readintline(f);
            readline(f); // note
            int dest = readintline(f);
            readintline(f); // extra
            ++routes;
            if (time < 0 || cost < 0)
                found.add(at(name, line) + ": negative time or cost");
            // The else keeps an impossible destination from also being reported as unlisted.
            if (outside(dest))
                found.add(at(name, line + 4) + ": route to " + std::to_string(dest) + ", no other city");
            else if (!listed.count(dest))
                found.add(at(name, line + 4) + ": route to city " + std::to_string(dest)
                    + ", which the destination lines do not list");
            routed.insert(dest);
        }
        if (routes > 100)
            found.add(name + ": more than 100 routes");
        // The other direction of the comparison: routes must lead to listed cities, and listed
        // cities must have a route.
        for (int dest : listed)
            if (!routed.count(dest))
                found.add(name + ": destination " + std::to_string(dest) + " has no route");
    });
    // The game's own reader takes the file as well.
    found.attempt(name, [&] { preparemove(0, city); });
}

TEST_F(ShippedWorld, RouteFilesLeadToOtherCities)
{
    // Both loads are needed: citycount bounds the loop and movefiles supplies the names
    // checkroutes opens.
    if (found.attempt("loadcitylist", loadcitylist) && found.attempt("loadmovefiles", loadmovefiles))
        for (int c = 1; c <= citycount; ++c)
            checkroutes(found, c);
    expectclean();
}

// Line ends and code page of one text file.
void checktext(Findings& found, const std::string& name)
{
    std::string bytes = slurp(stageddata / name);
    if (bytes.find('\x1a') != std::string::npos)
        found.add(name + ": a Ctrl-Z byte, which ends the file early");
    int line = 1;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            if (i == 0 || bytes[i - 1] != '\r')
                found.add(at(name, line) + ": a line ended by a lone LF");
            ++line;
        } else if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) {
            found.add(at(name, line) + ": a lone CR");
        }
    }
    // An empty file passes. A last line that ends in a lone LF is caught by the loop above
    // instead.
    if (!bytes.empty() && bytes.back() != '\n')
        found.add(name + ": the last line has no CR LF");
    // These three bytes are U+FFFD, the replacement character, in UTF-8. The whole file is
    // converted once, and the search by line runs only when that turns one up.
    if (cp949toutf8(bytes).find("\xEF\xBF\xBD") == std::string::npos)
        return;
    // Name the first line that does not convert.
    size_t start = 0;
    for (line = 1; start <= bytes.size(); ++line) {
        size_t end = bytes.find('\n', start);
        // Leaves out the LF but keeps the CR, which does not affect the conversion.
        std::string text = bytes.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (cp949toutf8(text).find("\xEF\xBF\xBD") != std::string::npos) {
            found.add(at(name, line) + ": bytes that are not CP949");
            return;
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

TEST_F(ShippedWorld, TextIsCp949WithCrLf)
{
    // Covers all the text files in the folder, including those that no list or script names.
    for (const auto& name : textfiles())
        checktext(found, name);
    expectclean();
}

} // namespace
