/*
 * Exercises the loaders that read the game's text data files into global world tables. Each test
 * writes small CRLF files under a temporary root, calls one or more loaders and checks the globals
 * they leave behind. The loaders depend on shared state: those that walk the cities use citycount,
 * so a test loads a city list or sets the count first. Many tests plant stale values beforehand to
 * tell tables that a loader clears from entries it leaves alone. The later tests feed bad numbers,
 * missing files and lists cut short, and check the error type and the place it reports.
 */
#include "world/loaders.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "testutil.h"
#include "world/world.h"

namespace {

// The world tables are globals, so the set-up and tear-down around each test keep one test's
// entries from reaching the next. The root member is built before SetUp and destroyed after
// TearDown, so the temporary folder outlives both calls.
class LoadersTest : public ::testing::Test {
protected:
    void SetUp() override { initworld(); }
    void TearDown() override { clearworld(); }

    // Writes a data file (name relative to the data folder, with slashes).
    void file(const std::string& name, std::initializer_list<std::string> lines)
    {
        root.write("data/" + name, crlf(lines));
    }
    // Takes the bytes unchanged, which allows a file whose last line has no line end; file()
    // always goes through crlf().
    void rawfile(const std::string& name, const std::string& bytes) { root.write("data/" + name, bytes); }

    // A two-city world for the loaders that walk the cities.
    void twocities()
    {
        // Loading this list sets citycount to 2, so per-city loaders called afterwards expect
        // entries for cities 1 and 2 and leave city 3 free for planted values.
        file("city.txt", {"2", "브림홀드", "에슬린"});
        loadcitylist();
    }

    // Collects the open war numbers into a set, so one comparison shows both that the expected
    // wars are open and that no other from 1 to maxwars is.
    static std::set<int> openwars()
    {
        std::set<int> open;
        for (int k = 1; k <= maxwars; ++k)
            if (warbool[k])
                open.insert(k);
        return open;
    }

    TempRoot root;
};

TEST_F(LoadersTest, CityListSetsTheCountAndKeepsNamesTheFileDoesNotHold)
{
    // Entries 4 and 5 are planted because the file below announces five cities but names only
    // three. The count still becomes 5, and the two names the file lacks keep their earlier text.
    citynames[4] = "옛 이름 넷";
    citynames[5] = "옛 이름 다섯";
    file("city.txt", {"5", "브림홀드", " 에슬린 ", "하르벤"});
    loadcitylist();
    EXPECT_EQ(citycount, 5);
    EXPECT_EQ(citynames[1], "브림홀드");
    EXPECT_EQ(citynames[2], " 에슬린 "); // a name is the whole line, blanks included
    EXPECT_EQ(citynames[3], "하르벤");
    EXPECT_EQ(citynames[4], "옛 이름 넷");
    EXPECT_EQ(citynames[5], "옛 이름 다섯");
}

TEST_F(LoadersTest, CityListCountMustBeAWholeNumberLine)
{
    // The planted 7 shows that the conversion fails before the count is assigned. "3 cities" is
    // refused outright rather than read as 3.
    citycount = 7;
    file("city.txt", {"3 cities", "a", "b", "c"});
    EXPECT_THROW(loadcitylist(), EConvertError);
    EXPECT_EQ(citycount, 7);
}

TEST_F(LoadersTest, LocationsRoutesAndNationsFillOneEntryPerCity)
{
    twocities();
    // City 3 lies beyond the two loaded cities. The nation file does hold a third number, 3, but
    // the loader stops after two, so this 9 must survive.
    citynat[3] = 9;
    // The four numbers are left, right, top and bottom in that order. The second line shows that
    // tabs and repeated blanks separate numbers and that text after the fourth is ignored.
    file("citylocs.txt", {"182 218 179 201", "  100\t136 137   159  remark"});
    file("common/movefile.txt", {"move\\brimhold.txt", "move\\eslin.txt", "move\\extra.txt"});
    file("common/citynat.txt", {"1", "", "  2", "3"});
    loadcitylocs();
    loadmovefiles();
    loadcitynat("common\\citynat.txt");

    EXPECT_EQ(citylocs[1].left, 182);
    EXPECT_EQ(citylocs[1].right, 218);
    EXPECT_EQ(citylocs[1].top, 179);
    EXPECT_EQ(citylocs[1].bottom, 201);
    EXPECT_EQ(citylocs[2].left, 100);
    EXPECT_EQ(citylocs[2].bottom, 159);
    EXPECT_EQ(movefiles[1], "move\\brimhold.txt");
    EXPECT_EQ(movefiles[2], "move\\eslin.txt");
    EXPECT_EQ(movefiles[3], ""); // only citycount lines are read
    EXPECT_EQ(citynat[1], 1);
    EXPECT_EQ(citynat[2], 2); // numbers skip the empty line
    EXPECT_EQ(citynat[3], 9);
}

TEST_F(LoadersTest, VisitListFillsCitiesAndAppendsRepeatedCityBlocks)
{
    // After the first line come pairs of place name and event file, added to city 1 until a
    // ":city" line and a number switch the target. Here city 1 gets two places, while city 3 gets
    // one from each of its two blocks, so the second block must continue at place 2.
    file("common/commongo.txt",
        {"공용 방문지", "왕궁", "go\\palace.evn", ":city", "3", "등대", "go\\light.evn", ":city", "1", "시장",
            "go\\market.evn", ":city", "3", "부두", "go\\dock.evn"});
    loadgolist("common\\commongo.txt");
    EXPECT_EQ(gocount[1], 2);
    EXPECT_EQ(golist[1][1].name, "왕궁");
    EXPECT_EQ(golist[1][1].file, "go\\palace.evn");
    EXPECT_EQ(golist[1][2].name, "시장");
    EXPECT_EQ(gocount[3], 2);
    EXPECT_EQ(golist[3][1].file, "go\\light.evn");
    EXPECT_EQ(golist[3][2].name, "부두");
    EXPECT_EQ(golist[3][2].file, "go\\dock.evn");
    EXPECT_EQ(gocount[2], 0);

    // A second list appends behind what a city holds once it names the city.
    file("chr/alfredgo.txt", {"알프레드", ":city", "3", "비밀 통로", "chr\\secret.evn"});
    loadgolist("chr\\alfredgo.txt");
    EXPECT_EQ(gocount[3], 3);
    EXPECT_EQ(golist[3][3].name, "비밀 통로");
    EXPECT_EQ(golist[3][2].name, "부두");
}

TEST_F(LoadersTest, VisitListLosesItsFirstLineAndStopsAtEnd)
{
    // The first line is always skipped, so a leading ":city" is lost and its
    // number becomes a place name of city 1.
    file("go.txt", {":city", "4", "go\\a.evn", "광장", "go\\b.evn", "[END]", "버려진 곳", "go\\c.evn"});
    loadgolist("go.txt");
    EXPECT_EQ(gocount[4], 0);
    EXPECT_EQ(gocount[1], 2);
    EXPECT_EQ(golist[1][1].name, "4");
    EXPECT_EQ(golist[1][1].file, "go\\a.evn");
    EXPECT_EQ(golist[1][2].name, "광장");
    EXPECT_TRUE(golist[1][3].isempty());
}

TEST_F(LoadersTest, EachVisitListStartsAtPlaceOneOfCityOne)
{
    // The first list gives city 1 two places and the second only one. The count drops back to 1,
    // so code that walks the places must go by gocount and not by whether an entry is filled.
    file("a.txt", {"a", "왕궁", "go\\palace.evn", "시장", "go\\market.evn"});
    file("b.txt", {"b", "여관", "go\\inn.evn"});
    loadgolist("a.txt");
    loadgolist("b.txt");
    EXPECT_EQ(gocount[1], 1);
    EXPECT_EQ(golist[1][1].name, "여관");
    EXPECT_EQ(golist[1][2].name, "시장"); // left behind, but no longer counted
}

TEST_F(LoadersTest, CharacterCityFlagsReplaceTheCommonFlags)
{
    // Numbers count only between the two markers: 1 and 99 come before "[START]" and 7 after
    // "[END]", so just 2, 3 and the 1 inside the block set flags.
    file("common/commoncity.txt", {"1", "99", "[START]", "1", "2", "3", "[END]", "7"});
    loadgocities("common\\commoncity.txt");
    EXPECT_TRUE(gocities[1] && gocities[2] && gocities[3]);
    EXPECT_FALSE(gocities[7]);
    EXPECT_FALSE(gocities[99]); // before "[START]"

    file("chr/alfredcity.txt", {"[START]", "5"});
    loadgocities("chr\\alfredcity.txt");
    // Walking the whole table proves that the second load cleared flags 1 to 3 from the first and
    // set nothing but 5. This file has no "[END]", so the end of the file closes the block as
    // well.
    for (int c = 1; c <= maxcities; ++c)
        EXPECT_EQ(gocities[c], c == 5) << "city " << c;
}

TEST_F(LoadersTest, CityFlagLineMustBeAWholeNumber)
{
    // City flags are stricter than the war open lists, where a number may be followed by a remark:
    // here any extra text on the line raises a conversion error.
    file("flags.txt", {"[START]", "2 and 3"});
    EXPECT_THROW(loadgocities("flags.txt"), EConvertError);
}

TEST_F(LoadersTest, SearchAndDungeonListsResetThenLoadPerCity)
{
    twocities();
    // The stale values sit both inside and outside the two loaded cities. City 3 and depth
    // [50][50] show that the reset covers more than the cities the files describe.
    searchlist[3][1] = namefile{"old", "old.txt"};
    searchbool[1][5] = true;
    dungeonlist[1][2] = namefile{"old", "old.txt"};
    dungeonbool[3][1] = true;
    dungeondepth[1][1] = 4;
    dungeondepth[50][50] = 2;

    // The index holds two lines per city, in city order: first the file listing the spots, then
    // the file saying which of them are open. dungeonlist.txt has the same layout.
    file("searchcity.txt",
        {"search\\brimspots.txt", "search\\brimopen.txt", "search\\eslinspots.txt", "search\\eslinopen.txt"});
    file("search/brimspots.txt", {"2", "하수도", "search\\sewer.txt", "옛 성벽", "search\\wall.txt"});
    // Reading stops at the 0, so spot 2 opens and the 1 behind it is ignored.
    file("search/brimopen.txt", {"[START]", "2", "0", "1"});
    file("search/eslinspots.txt", {"1", "강가", "search\\river.txt"});
    file("search/eslinopen.txt", {"1"}); // no "[START]": nothing opens
    file("dungeonlist.txt",
        {"dungeon\\none.txt", "dungeon\\noneopen.txt", "dungeon\\eslin.txt", "dungeon\\eslinopen.txt"});
    // A count of 0 is valid and leaves the city without dungeons, which also lets the test see
    // that the old entry at [1][2] is gone.
    file("dungeon/none.txt", {"0"});
    file("dungeon/noneopen.txt", {"[START]", "0"});
    file("dungeon/eslin.txt", {"1", "고목의 뿌리굴", "dungeon\\roots.txt"});
    file("dungeon/eslinopen.txt", {"[START]", "1"}); // no closing 0

    loadsearch();
    loaddungeons();

    EXPECT_EQ(searchlist[1][1].name, "하수도");
    EXPECT_EQ(searchlist[1][2].file, "search\\wall.txt");
    EXPECT_TRUE(searchlist[1][3].isempty());
    EXPECT_EQ(searchlist[2][1].file, "search\\river.txt");
    EXPECT_TRUE(searchlist[3][1].isempty());
    EXPECT_TRUE(searchbool[1][2]);
    EXPECT_FALSE(searchbool[1][1]); // after the 0
    EXPECT_FALSE(searchbool[1][5]);
    EXPECT_FALSE(searchbool[2][1]);

    EXPECT_TRUE(dungeonlist[1][2].isempty());
    EXPECT_EQ(dungeonlist[2][1].name, "고목의 뿌리굴");
    EXPECT_TRUE(dungeonbool[2][1]);
    EXPECT_FALSE(dungeonbool[3][1]);
    EXPECT_EQ(dungeondepth[1][1], 0);
    EXPECT_EQ(dungeondepth[50][50], 0);
}

TEST_F(LoadersTest, WarAndQuestListsWithTheirOpenLists)
{
    // War 3 and quest 9 are not in the new files, so their old entry and open flag must disappear,
    // whereas the quest timers must come through unchanged.
    warlist[3] = namefile{"old", "old.txt"};
    questbool[9] = true;
    questtimer[2] = 7;
    questtimer[9] = 3;
    file("wars/warlist.txt", {"2", "국경 요새 방어전", "wars\\war1.txt", "케르투스 평원 회전", "wars\\war2.txt"});
    file("wars/warbool.txt", {"[START]", "1", "0"});
    file("quests/questlist.txt", {"2", "상인 호위", "quests\\escort.scn", "늑대 무리 퇴치", "quests\\wolves.scn"});
    // Quest 500 opens although the list holds only two quests: an open number is checked against
    // the table size, not against the count of loaded entries.
    file("quests/questbool.txt", {"[START]", "2", "500", "0"});
    loadwars();
    loadquests();

    EXPECT_EQ(warlist[1].name, "국경 요새 방어전");
    EXPECT_EQ(warlist[2].file, "wars\\war2.txt");
    EXPECT_TRUE(warlist[3].isempty());
    EXPECT_EQ(openwars(), (std::set<int>{1}));
    EXPECT_EQ(questlist[2].file, "quests\\wolves.scn");
    EXPECT_TRUE(questlist[3].isempty());
    EXPECT_TRUE(questbool[2]);
    EXPECT_TRUE(questbool[500]);
    EXPECT_FALSE(questbool[9]);
    EXPECT_EQ(questtimer[2], 7); // timers are not the loader's business
    EXPECT_EQ(questtimer[9], 3);
}

TEST_F(LoadersTest, OpenListVariants)
{
    // Each case holds the raw contents of the open list and the exact set of wars it should open.
    struct Case {
        const char* what;
        std::string bytes;
        std::set<int> open;
    };
    const std::vector<Case> cases = {
        {"stops at its 0", crlf({"[START]", "2", "0", "1"}), {2}},
        {"lines before [START] are skipped", crlf({"4", "remark", "[START]", "3"}), {3}},
        {"without [START] nothing opens", crlf({"1", "2", "0"}), {}},
        {"a blank before [START] is no marker", crlf({" [START]", "1"}), {}},
        {"without its 0 ends at the end of file", crlf({"[START]", "1", "3"}), {1, 3}},
        {"numbers skip blank lines and remarks", crlf({"[START]", "", "  4  open", "0"}), {4}},
        {"last line without line end", "[START]\r\n2\r\n5", {2, 5}},
    };
    // An empty war list keeps the wars themselves out of the picture, so the outcome depends on
    // warbool.txt alone.
    file("wars/warlist.txt", {"0"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rawfile("wars/warbool.txt", c.bytes);
        // The world is not reset between cases, so the exact set below also shows that each load
        // clears what the previous one opened. War 2 from the first case must be closed again in
        // the second.
        loadwars();
        EXPECT_EQ(openwars(), c.open);
    }
}

TEST_F(LoadersTest, MissingFilesRaiseInOutErrors)
{
    twocities();
    // The spot list exists but the open list it is paired with does not, so loadsearch gets past
    // the first file of city 1 and fails on the second.
    file("searchcity.txt", {"search\\spots.txt", "search\\open.txt"});
    file("search/spots.txt", {"0"});
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"citylocs.txt", loadcitylocs},
        {"nations.txt", [] { loadcitynat("nations.txt"); }},
        {"open.txt", loadsearch},
        {"warlist.txt", loadwars},
    };
    for (const auto& [name, load] : cases) {
        SCOPED_TRACE(name);
        try {
            load();
            // ADD_FAILURE records the failure without leaving the test, so the remaining loaders
            // are still tried. An exception of another type is not caught here and fails the test.
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

// One data file, bytes as written.
struct Fixture {
    std::string name;
    std::string bytes;
};

// Runs a loader over the files in a fresh game root and expects the
// input/output error at `where` ("file, line N"), its message holding `says`.
void expectrefused(const std::vector<Fixture>& files, const std::function<void()>& load, const std::string& where,
    const std::string& says = "")
{
    TempRoot caseroot;
    for (const auto& f : files)
        caseroot.write("data/" + f.name, f.bytes);
    try {
        load();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find(where + ")"), std::string::npos) << message;
        // An empty text is found at position 0, so callers that leave out `says` check only the
        // file and line.
        EXPECT_NE(message.find(says), std::string::npos) << message;
    }
}

std::string manyplaces(int count)
{
    std::string bytes = "places\r\n";
    for (int k = 1; k <= count; ++k)
        bytes += "place" + std::to_string(k) + "\r\ngo\\p.evn\r\n";
    return bytes;
}

TEST_F(LoadersTest, NumbersOutsideTheirTableNameFileAndLine)
{
    struct Case {
        const char* what;
        std::vector<Fixture> files;
        std::function<void()> load;
        std::string file; // the file the message must name
        int line;
    };
    // These shared files are valid in themselves, so that in each case only one number is out of
    // range and the error can come from nowhere else.
    const Fixture index{"searchcity.txt", crlf({"spots.txt", "open.txt"})};
    const Fixture nospots{"spots.txt", crlf({"0"})};
    const Fixture nowars{"wars/warlist.txt", crlf({"0"})};
    const Fixture noquests{"quests/questlist.txt", crlf({"0"})};
    const std::vector<Case> cases = {
        {"city count above 100", {{"city.txt", crlf({"101"})}}, loadcitylist, "city.txt", 1},
        {"city count 0", {{"city.txt", crlf({"0"})}}, loadcitylist, "city.txt", 1},
        {"visit city 101", {{"go.txt", crlf({"list", "여관", "go\\inn.evn", ":city", "101", "x", "y"})}},
            [] { loadgolist("go.txt"); }, "go.txt", 5},
        {"visit city 0", {{"go.txt", crlf({"list", ":city", "", "0"})}}, [] { loadgolist("go.txt"); }, "go.txt", 4},
        {"101st place of a city", {{"go.txt", manyplaces(101)}}, [] { loadgolist("go.txt"); }, "go.txt", 202},
        {"city flag 101", {{"flags.txt", crlf({"[START]", "3", "101"})}}, [] { loadgocities("flags.txt"); },
            "flags.txt", 3},
        {"city flag -1", {{"flags.txt", crlf({"x", "[START]", "-1"})}}, [] { loadgocities("flags.txt"); }, "flags.txt",
            3},
        {"101 spots", {index, {"spots.txt", crlf({"101"})}, {"open.txt", ""}}, loadsearch, "spots.txt", 1},
        {"open spot 101", {index, nospots, {"open.txt", crlf({"[START]", "1", "101", "0"})}}, loadsearch, "open.txt",
            3},
        {"open dungeon -2",
            {{"dungeonlist.txt", crlf({"spots.txt", "open.txt"})}, nospots, {"open.txt", crlf({"[START]", "-2"})}},
            loaddungeons, "open.txt", 2},
        {"101 wars", {{"wars/warlist.txt", crlf({"101"})}, {"wars/warbool.txt", ""}}, loadwars, "warlist.txt", 1},
        {"open war 101", {nowars, {"wars/warbool.txt", crlf({"[START]", "101"})}}, loadwars, "warbool.txt", 2},
        {"501 quests", {{"quests/questlist.txt", crlf({"", "501"})}, {"quests/questbool.txt", ""}}, loadquests,
            "questlist.txt", 2},
        {"open quest 501", {noquests, {"quests/questbool.txt", crlf({"[START]", "500", "", "501"})}}, loadquests,
            "questbool.txt", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With one city, the per-city loaders read just the single pair of file names in the
        // index. The count is set again for each case because the globals carry over from one case
        // to the next.
        citycount = 1;
        std::vector<Fixture> files{{"city.txt", crlf({"1", "브림홀드"})}};
        // The case's own files come after the default city.txt, so a case that brings its own
        // city.txt has it written last.
        files.insert(files.end(), c.files.begin(), c.files.end());
        expectrefused(files, c.load, c.file + ", line " + std::to_string(c.line));
    }
}

// A list that ends before a file name it should hold stops the load at
// that line: an empty name names no file, and opened later it would leave
// no trace of the list it came from.
TEST_F(LoadersTest, ListsThatEndBeforeAFileNameNameTheirFileAndLine)
{
    struct Case {
        const char* what;
        std::vector<Fixture> files;
        std::function<void()> load;
        std::string where; // file and line as the message names them
        std::string says;
    };
    const Fixture spots{"spots.txt", crlf({"0"})};
    const Fixture open{"open.txt", crlf({"[START]", "0"})};
    const std::vector<Case> cases = {
        {"route files for one city of two", {{"common/movefile.txt", crlf({"move\\a.txt"})}}, loadmovefiles,
            "movefile.txt, line 2", "The file ends before the route file of city 2 (city.txt counts 2 cities)"},
        {"spot lists for one city of two", {{"searchcity.txt", crlf({"spots.txt", "open.txt"})}, spots, open},
            loadsearch, "searchcity.txt, line 3", "the list file of city 2"},
        {"a dungeon list without its open-list", {{"dungeonlist.txt", crlf({"spots.txt"})}, spots}, loaddungeons,
            "dungeonlist.txt, line 2", "the open-list file of city 1"},
        {"a quest count above its pairs",
            {{"quests/questlist.txt", crlf({"2", "상인 호위", "quests\\escort.scn", "늑대 무리 퇴치"})}}, loadquests,
            "questlist.txt, line 5", "the file of quest 2"},
        {"a place without its event file", {{"go.txt", crlf({"list", "여관"})}}, [] { loadgolist("go.txt"); },
            "go.txt, line 3", "the event file of place '여관'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is set directly and no city.txt is written. For the index files this means two
        // cities' worth of entries are expected while the file supplies fewer.
        citycount = 2;
        expectrefused(c.files, c.load, c.where, c.says);
    }
}

TEST_F(LoadersTest, RefusedCityCountLeavesTheCityListAsItWas)
{
    twocities();
    // The count must be checked before anything is stored: both the old count of 2 and the first
    // name have to survive, even though the refused file offers a new name.
    file("city.txt", {"101", "새 도시"});
    EXPECT_THROW(loadcitylist(), EInOutError);
    EXPECT_EQ(citycount, 2);
    EXPECT_EQ(citynames[1], "브림홀드");
}

} // namespace
