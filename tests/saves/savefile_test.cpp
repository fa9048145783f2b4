#include "saves/savefile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

#include "expeditions/dungeon.h"
#include "expeditions/expedition.h"
#include "pipeguard.h"
#include "platform/durable.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/readlog.h"
#include "platform/scripted_dialogs.h"
#include "platform/textfile.h"
#include "saves/journal.h"
#include "saves/slotcheck.h"
#include "saves/slotfiles.h"
#include "saves/smallgame.h"
#include "script/scenariorunner.h"
#include "shell/newgame.h"
#include "sim/smallworld.h"
#include "world/loaders.h"
#include "world/story.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

class Saves : public SmallGameTest {
protected:
    Saves() : SmallGameTest(4242) {}

    void TearDown() override
    {
        finishremovals();
        onsavestep = nullptr;
        beforeremoval = nullptr;
        verdictclock = nullptr;
        SmallGameTest::TearDown();
    }

    std::vector<std::string> mainlines(int slot) const
    {
        std::vector<std::string> lines;
        std::string bytes = root.read(fs::relative(mainfile(slot), root.path()).string());
        size_t start = 0;
        for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
            lines.push_back(bytes.substr(start, end - start));
        // After the loop start is just past the last line end, which is the size of the file only
        // if the last line is ended too.
        EXPECT_EQ(start, bytes.size());
        return lines;
    }

    // The bytes with line `line` (from 1) replaced by value; a value of
    // "\n" removes the line.
    static std::string withline(std::string bytes, int line, const std::string& value)
    {
        size_t pos = 0;
        for (int i = 1; i < line; ++i)
            pos = bytes.find("\r\n", pos) + 2;
        size_t end = bytes.find("\r\n", pos);
        if (value == "\n")
            bytes.erase(pos, end + 2 - pos);
        else
            bytes.replace(pos, end - pos, value);
        return bytes;
    }

    // The first lines of a file's bytes.
    static std::string firstlines(const std::string& bytes, int lines)
    {
        size_t pos = 0;
        for (int i = 0; i < lines; ++i)
            pos = bytes.find("\r\n", pos) + 2;
        return bytes.substr(0, pos);
    }

    // A world with a bit of everything going on.
    void playsome()
    {
        gold = 4321;
        fame[1] = 11;
        fame[2] = 22;
        fame[3] = 33;
        vars[17] = -5;
        switches[999] = true;
        items[3] = 8;
        questbool[1] = true;
        questlist[1] = {"Wolves", "quests\\wolves.scn"};
        questtimer[1] = 7;
        dungeondepth[2][3] = 4;
        carrynames[2][5] = "Salt run";
        carryjobs[2][5] = {300, 4, 40, 6};
        branches[3] = true;
        golist[3][2] = {"Cellar", "go\\cellar.evn"};
        gocount[3] = 2;
        // One party on a journey and one in a dungeon, so that the round trip covers both ways of
        // being away. The main character travels with the first.
        TParty& travelling = party(1);
        travelling.inuse = true;
        travelling.city = 1;
        travelling.name = "Wolves";
        travelling.addmember(999);
        travelling.addmember(mainchrnum);
        travelling.leader = 999;
        travelling.startmove(3, 2);
        TParty& away = party(7);
        away.inuse = true;
        away.city = 1;
        away.addmember(998);
        away.leader = 998;
        away.item = 5;
        world.write("dungeon/mine.txt", {"3"});
        startdungeon(away, "dungeon\\mine.txt", 3, 3, 2);
        // Set after the start, so that nothing startdungeon does can change it.
        away.advgold = 77;
    }
};

TEST_F(Saves, TheSlotListShowsEmptySlotsAndSavedGames)
{
    for (int slot = 1; slot <= saveslots; ++slot)
        EXPECT_EQ(slotline(slot), "빈 공간") << slot;
    adv(mainchrnum).name = "Alfric";
    year = 201;
    month = 3;
    week = 2;
    turn = 5;
    savegame(10); // its folder does not exist yet
    EXPECT_EQ(slotline(10), "Alfric: 201년 3월 2주 5턴");
    // The slot next to it is still empty, so the save has touched only its own.
    EXPECT_EQ(slotline(9), "빈 공간");
}

TEST_F(Saves, EverySectionStandsAtItsLine)
{
    // The first line of each section, counted from the section sizes.
    adv(mainchrnum).name = "Alfric";
    year = 202;
    gold = -17;
    branches[1] = true;
    switches[1] = true;
    golist[1][1] = {"Inn", "go\\inn.evn"};
    gocount[1] = 1;
    guildmembers[1][1] = 1000;
    curcity = 2;
    citynat[1] = 1;
    chrnum = 200;
    guildnat = 3;
    searchlist[1][1] = {"Well", "search\\well.txt"};
    dungeonlist[1][1] = {"Mine", "dungeon\\mine.txt"};
    warlist[1] = {"War", "wars\\war.txt"};
    questlist[1] = {"Quest", "quests\\q.scn"};
    scenarios[1] = "scenario\\scenario1.scn";
    vars[1] = 9;
    fame[1] = 12;
    carrynames[1][1] = "Salt run";
    items[1] = 4;
    party(1).inuse = true;
    party(1).city = 1;
    // With record 1 retired the first adventurer marker reads None, while the last one, of the
    // main character in record 1000, reads adv. Both kinds of marker are thus seen at the ends of
    // the section.
    retireadv(adv(1));
    savegame(1);
    const std::vector<std::string> lines = mainlines(1);
    // This has to stop the test on a wrong count, since the lines are indexed without a check
    // below. The count that mainfilelines gives must agree with what a save really writes.
    ASSERT_EQ(static_cast<int>(lines.size()), 206813);
    EXPECT_EQ(mainfilelines(), 206813);
    struct Section {
        int line;
        std::string value;
    };
    // Each number follows from the sections before it. Six lines of name, date and gold put the
    // branches at 7; their 100 lines put the switches at 107, and 1000 of those put the first
    // place at 1107. A place takes two lines, name and file, so the place counts begin 20000 lines
    // later, at 21107. A section that grows or shrinks moves all those after it.
    const Section sections[] = {
        {1, "Alfric"},
        {2, "202"},
        {6, "-17"},
        {7, "true"},
        {107, "true"},
        {1107, "Inn"},
        {1108, "go\\inn.evn"},
        {21107, "1"},
        {21207, "None"},
        {22206, "adv"},
        {22207, "1000"},
        {122207, "prt"},
        {123207, "2"},
        {123208, "1"},
        {123308, "200"},
        {123309, "3"},
        {123310, "1000"},
        {123311, "Well"},
        {153311, "Mine"},
        {153313, "false"},
        {153314, "0"},
        {193311, "War"},
        {193611, "Quest"},
        {195611, "scenario\\scenario1.scn"},
        {195711, "9"},
        {196711, "12"},
        {196714, "Salt run"},
        {206714, "4"},
    };
    for (const Section& s : sections)
        EXPECT_EQ(lines[static_cast<size_t>(s.line - 1)], s.value) << "line " << s.line;
}

TEST_F(Saves, AFullWorldAndAnEmptyPartyTable)
{
    // Fills each free record, so that the adventurer files reach their full number while no party
    // is in use.
    for (int n = 1; n <= maxadvs; ++n)
        if (adv(n).isempty())
            adv(n).name = "Filler" + std::to_string(n);
    savegame(2);
    auto files = slotfiles(root, 2);
    int advfiles = 0, prtfiles = 0;
    for (const auto& [name, bytes] : files) {
        // Each comparison adds 0 or 1. The main character's extra file is called mainchr.adv and
        // does not begin with adv, so it is not among the 1000.
        advfiles += name.rfind("adv", 0) == 0;
        prtfiles += name.rfind("prt", 0) == 0;
    }
    EXPECT_EQ(advfiles, 1000);
    EXPECT_EQ(prtfiles, 0);
    EXPECT_TRUE(files.count("mainchr.adv"));
    auto lines = mainlines(2);
    for (int n = 1; n <= maxparties; ++n)
        ASSERT_EQ(lines[static_cast<size_t>(122206 + n - 1)], "None") << n;
}

TEST_F(Saves, ARoundTripRestoresEveryTable)
{
    playsome();
    savegame(1);
    // Fills the tables with other values, so that those checked below can only come from the
    // files.
    newgame(); // another world in between
    loadgame(1);
    EXPECT_EQ(gold, 4321);
    EXPECT_EQ(fame[3], 33);
    EXPECT_EQ(vars[17], -5);
    EXPECT_TRUE(switches[999]);
    EXPECT_EQ(items[3], 8);
    EXPECT_EQ(questtimer[1], 7);
    EXPECT_EQ(dungeondepth[2][3], 4);
    EXPECT_EQ(carryjobs[2][5].difficulty, 40);
    EXPECT_TRUE(party(1).moving);
    EXPECT_EQ(party(1).moveturns, 3);
    EXPECT_TRUE(party(7).onadven);
    EXPECT_EQ(party(7).advgold, 77);
    EXPECT_EQ(adv(999).onadven, 1);
    // The main character must be the very object in the table and not a copy, or changes made
    // through one would not show in the other.
    EXPECT_EQ(mainchr.get(), advs[mainchrnum].get());
    EXPECT_EQ(mainchr->onadven, 1);
    EXPECT_EQ(golist[3][2].name, "Cellar");

    // Saving what was loaded gives the same files, byte for byte.
    savegame(2);
    // This covers the fields that are not checked by hand above: a value lost or altered by the
    // load would change some byte of the second save.
    EXPECT_EQ(slotfiles(root, 2), slotfiles(root, 1));
}

TEST_F(Saves, AnyMarkerButNoneLoadsItsFile)
{
    adv(500).name = "Wanderer";
    party(3).inuse = true;
    party(3).city = 2;
    party(3).name = "Hawks";
    // The party has no members, but its leader must still be a valid number, because a load
    // refuses leader 0.
    party(3).leader = 500;
    savegame(1);
    std::string bytes = root.read("data/save/save1/mainsave.sav");
    size_t advmarker = 0, prtmarker = 0;
    {
        std::vector<std::string> lines = mainlines(1);
        // Makes sure that the computed lines really hold the markers before they are overwritten.
        ASSERT_EQ(lines[21206 + 500 - 1], "adv");
        ASSERT_EQ(lines[122206 + 3 - 1], "prt");
    }
    // Rewrite the two markers by hand.
    auto offsetofline = [&](int line) {
        size_t pos = 0;
        for (int i = 1; i < line; ++i)
            pos = bytes.find("\r\n", pos) + 2;
        return pos;
    };
    advmarker = offsetofline(21206 + 500);
    bytes.replace(advmarker, 3, "ADV");
    prtmarker = offsetofline(122206 + 3);
    bytes.replace(prtmarker, 3, "xyz");
    root.write("data/save/save1/mainsave.sav", bytes);
    newgame();
    loadgame(1);
    EXPECT_EQ(adv(500).name, "Wanderer");
    EXPECT_EQ(party(3).name, "Hawks");
}

TEST_F(Saves, ASaveThatFailsAtAnyWriteLeavesTheOldGame)
{
    gold = 111;
    savegame(4);
    int writes = 0;
    // A first save only counts how often the hook is called, which gives the loop below the number
    // of places where a write can fail.
    beforefilewrite = [&](const fs::path&) { ++writes; };
    gold = 222;
    savegame(4);
    beforefilewrite = nullptr;
    ASSERT_GT(writes, 10);
    for (int failing = 1; failing <= writes; ++failing) {
        SCOPED_TRACE(failing);
        // Puts the old game back in the slot before each round, so that 111 is what must survive.
        gold = 111;
        savegame(4);
        int count = 0;
        beforefilewrite = [&](const fs::path& path) {
            // Only the write with this number fails. In round 3 the first two go through and the
            // third throws, which leaves a partly written new game behind.
            if (++count == failing)
                throwinout("Disk full", path.string());
        };
        gold = 222;
        EXPECT_THROW(savegame(4), EInOutError);
        beforefilewrite = nullptr;
        EXPECT_EQ(slotline(4).find("빈 공간"), std::string::npos);
        loadgame(4);
        EXPECT_EQ(gold, 111);
    }
}

TEST_F(Saves, ASaveKilledBetweenItsStepsIsRecoveredWhole)
{
    struct Case {
        const char* step;
        int goldafter;
    };
    // The turning point is the old game's move aside. Before it the slot still holds the old game,
    // with 111, though the new one is fully written; after it the new one, with 222, is the game
    // to recover.
    const Case cases[]
        = {{"written", 111}, {"old moved aside", 222}, {"new moved in", 222}, {"old renamed for removal", 222}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        onsavestep = nullptr;
        gold = 111;
        savegame(5);
        // The hook captures nothing and reaches the step to stop at through a static.
        static const char* stopat;
        stopat = c.step;
        onsavestep = [](const char* step) {
            // Stands in for a kill: the save stops at once, and the folders stay as they are at
            // that step.
            if (std::string(step) == stopat)
                throw std::runtime_error("killed");
        };
        gold = 222;
        EXPECT_THROW(savegame(5), std::runtime_error);
        onsavestep = nullptr;
        // The next start looks at the slot list first.
        EXPECT_NE(slotline(5).find("200년"), std::string::npos) << slotline(5);
        // The slot list alone has to bring the slot in order, as nothing has been loaded yet.
        EXPECT_FALSE(fs::exists(slotfolder(5).string() + ".new"));
        EXPECT_FALSE(fs::exists(slotfolder(5).string() + ".old"));
        EXPECT_FALSE(fs::exists(slotfolder(5).string() + ".gone"));
        gold = 0;
        loadgame(5);
        EXPECT_EQ(gold, c.goldafter);
    }
}

// The save returns with the replaced game still beside the new one; the
// removal takes that folder only, and the next use of the slot waits for it.
TEST_F(Saves, TheReplacedGameIsRemovedAfterTheSaveReturns)
{
    gold = 111;
    savegame(3);
    // Atomic, because the removal runs beside the test and waits for the value that the test sets.
    static std::atomic<bool> release;
    static std::vector<fs::path> removed;
    release = false;
    removed.clear();
    // The removal holds until the test has looked (ten seconds at most).
    beforeremoval = [](const fs::path& folder) {
        // A plain vector will do, because the test reads it only after loadgame has waited for the
        // removal to end.
        removed.push_back(folder);
        for (int i = 0; i < 10000 && !release; ++i)
            ::usleep(1000);
    };
    gold = 222;
    savegame(3);
    const fs::path slot = slotfolder(3), gone = slot.string() + ".gone";
    // The removal is still held here, so the replaced game must lie complete in .gone although
    // savegame has returned.
    EXPECT_TRUE(fs::exists(gone / "mainsave.sav")) << "the save waited for the removal";
    EXPECT_FALSE(fs::exists(slot.string() + ".old"));
    release = true;
    gold = 0;
    // The load has to wait for the removal, which is why .gone can be checked right after it.
    loadgame(3);
    EXPECT_EQ(gold, 222);
    EXPECT_FALSE(fs::exists(gone));
    beforeremoval = nullptr;
    // Exactly one folder was handed to the removal, and it was not the slot.
    EXPECT_EQ(removed, std::vector<fs::path>{gone});

    // Saves in a row each remove only the game they replaced.
    for (int round = 1; round <= 3; ++round) {
        gold = 300 + round;
        savegame(3);
    }
    EXPECT_NE(slotline(3).find("200년"), std::string::npos);
    loadgame(3);
    EXPECT_EQ(gold, 303);
    EXPECT_FALSE(fs::exists(gone));
}

// A kill in the middle of the removal leaves part of the replaced game; the
// next save, load or slot list removes the rest, and never takes it for a
// game to go back to.
TEST_F(Saves, ARemovalCutShortIsFinishedByTheNextUseOfTheSlot)
{
    struct Case {
        const char* what;
        bool slotmissing;                 // the slot folder itself was deleted by hand
        std::function<void(int)> nextuse; // what the player does next
    };
    const Case cases[] = {
        {"slot list", false, [](int slot) { EXPECT_NE(slotline(slot).find("200년"), std::string::npos); }},
        {"load", false,
            [](int slot) {
                loadgame(slot);
                EXPECT_EQ(gold, 222);
            }},
        {"save", false, [](int slot) { savegame(slot); }},
        {"slot list, the slot gone", true, [](int slot) { EXPECT_EQ(slotline(slot), "빈 공간"); }},
        {"save, the slot gone", true, [](int slot) { savegame(slot); }},
    };
    // A save removes the leftover before it writes; the game that it then
    // replaces goes the usual way.
    static bool leftoverwhilewriting;
    // The hook also runs during the save that prepares each round, so the flag is set back just
    // before the step under test.
    onsavestep = [](const char* step) {
        if (std::string(step) == "written")
            leftoverwhilewriting = fs::exists(slotfolder(2).string() + ".gone");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gold = 222;
        savegame(2);
        // The real removal of the game this save replaced ends first.
        finishremovals();
        const fs::path slot = slotfolder(2), gone = slot.string() + ".gone";
        ASSERT_FALSE(fs::exists(gone));
        // Makes the leftover by hand from the game just saved. The name is free because the real
        // removal has been waited for.
        fs::copy(slot, gone);
        // Part of the old game is removed, its main file among it.
        int left = 0;
        for (const auto& entry : fs::directory_iterator(gone))
            if (entry.path().filename() == "mainsave.sav" || ++left % 2 == 0)
                fs::remove(entry.path());
        // With at least three files counted, one or more are removed and two or more stay, so the
        // leftover is truly partial.
        ASSERT_GT(left, 2);
        if (c.slotmissing)
            fs::remove_all(slot);
        gold = 0;
        leftoverwhilewriting = false;
        c.nextuse(2);
        EXPECT_FALSE(leftoverwhilewriting);
        finishremovals();
        EXPECT_FALSE(fs::exists(gone));
        // A slot deleted by hand exists again only if the next use was a save, told by a name that
        // begins with save. Unlike .old, a .gone folder is not moved back.
        EXPECT_EQ(fs::exists(slot), !c.slotmissing || std::string(c.what).find("save") == 0);
    }
}

TEST_F(Saves, FilesOfAnOlderSaveAreNotReadByANewerOne)
{
    adv(400).name = "Leaver";
    savegame(6);
    retireadv(adv(400));
    savegame(6);
    // The slot folder is replaced as a whole, so a file that only the older save had does not stay
    // behind beside the new ones.
    EXPECT_FALSE(fs::exists(slotfolder(6) / "adv400.adv"));
    loadgame(6);
    EXPECT_TRUE(adv(400).isempty());
}

TEST_F(Saves, DamagedSlotsShowInTheListAndFailToLoadWithoutHarm)
{
    gold = 555;
    savegame(3);
    const std::string whole = root.read("data/save/save3/mainsave.sav");
    // A fixed seed gives the same damage in every run, so a failure can be repeated.
    std::mt19937 dice(7);
    std::vector<std::string> damaged;
    // The remainder is less than the size, so each cut loses at least one byte, and the cut may
    // fall inside a line.
    for (int i = 0; i < 8; ++i)
        damaged.push_back(whole.substr(0, dice() % whole.size()));
    std::string noise(5000, '\0');
    for (char& ch : noise)
        ch = static_cast<char>(dice());
    damaged.push_back(noise);
    // Here the lines are well formed, but the third, which holds the month, is no number.
    damaged.push_back("Alfric\r\n200\r\nfour\r\n");

    gold = 999; // the game that runs while the player tries to load
    for (const std::string& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        root.write("data/save/save3/mainsave.sav", bytes);
        EXPECT_EQ(slotline(3), "손상된 저장 파일");
        EXPECT_EQ(slotline(2), "빈 공간"); // the others still list
        try {
            loadgame(3);
            ADD_FAILURE() << "loaded";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find("mainsave.sav"), std::string::npos) << e.what();
        }
        EXPECT_EQ(gold, 999);
        // A load that fails must not leave the main character pointing at a record outside the
        // table of the running game.
        EXPECT_EQ(mainchr.get(), advs[mainchrnum].get());
    }
}

TEST_F(Saves, NumbersThatSelectATableEntryAreChecked)
{
    party(2).inuse = true;
    party(2).city = 1;
    party(2).addmember(mainchrnum);
    party(2).leader = mainchrnum;
    savegame(7);
    const std::string good = root.read("data/save/save7/mainsave.sav");
    const std::string goodparty = root.read("data/save/save7/prt2.prt");
    struct Case {
        const char* what;
        const char* file;
        int line;
        const char* value;
    };
    // These values are numbers and so parse well, but they point outside their table: adventurer
    // 1001 is one past the last record, and city 4 does not exist in a world of three cities.
    const Case cases[] = {
        {"current city", "mainsave.sav", 123207, "4"},
        {"main character", "mainsave.sav", 123310, "1001"},
        {"guild member", "mainsave.sav", 22207, "5000"},
        {"place count", "mainsave.sav", 21107, "101"},
        {"party member", "prt2.prt", 3, "1001"},
        {"formation", "prt2.prt", 12, "10"},
        {"dungeon city", "prt2.prt", 33, "101"},
        {"dungeon", "prt2.prt", 34, "-1"},
    };
    gold = 31337;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool main = std::string(c.file) == "mainsave.sav";
        // Both files are written in each round, the one not under test in its good form, so no
        // damage is carried over from the round before.
        root.write("data/save/save7/mainsave.sav", main ? withline(good, c.line, c.value) : good);
        root.write("data/save/save7/prt2.prt", main ? goodparty : withline(goodparty, c.line, c.value));
        try {
            loadgame(7);
            ADD_FAILURE() << "loaded";
        } catch (const EInOutError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(std::string(c.file) + ", line " + std::to_string(c.line)), std::string::npos)
                << message;
        }
        EXPECT_EQ(gold, 31337);
    }
}

// Any file of a slot damaged: the load refuses it with the error naming the
// file and line, the running game stays as it was, and the slot list shows
// the slot as damaged. Made from a real save of the small world, with a party
// of the main character and a recruit in it.
TEST_F(Saves, ADamagedFileOfASlotIsRefusedWholeAtItsFileAndLine)
{
    const int recruit = mainchrnum - 1;
    ASSERT_FALSE(adv(recruit).isempty());
    TParty& p = party(2);
    p.inuse = true;
    p.city = 1;
    p.name = "Hawks";
    p.addmember(mainchrnum);
    p.addmember(recruit);
    p.leader = recruit;
    p.item = 5;
    savegame(7);
    const std::string folder = "data/save/save7/";
    const std::string recruitfile = "adv" + std::to_string(recruit) + ".adv";
    std::map<std::string, std::string> good;
    for (const std::string file : {"mainsave.sav", "prt2.prt", "mainchr.adv"})
        good[file] = root.read(folder + file);
    good[recruitfile] = root.read(folder + recruitfile);
    const std::string& party = good["prt2.prt"];
    // The party away on an expedition, or on a journey (flags on lines 21 and 25).
    auto away = [&](const std::string& kind, const std::string& file, const std::string& count) {
        return withline(withline(withline(withline(party, 21, "true"), 22, kind), 23, file), 24, count);
    };
    auto moving = withline(party, 25, "true");
    const int mainlast = mainfilelines();

    struct Case {
        const char* what;
        std::string file;
        std::string bytes;
        int line;             // the line the error names
        const char* error;    // a part of its text
        bool convert = false; // a conversion error, not an input/output error
    };
    const Case cases[] = {
        {"party file cut to 4 lines", "prt2.prt", firstlines(party, 4), 5, "cut short"},
        {"party file emptied", "prt2.prt", "", 1, "cut short"},
        {"party file cut to 20 lines", "prt2.prt", firstlines(party, 20), 21, "cut short"},
        {"adventurer file without its last line", recruitfile, firstlines(good[recruitfile], 22), 23, "cut short"},
        {"main character's file without its last line", "mainchr.adv", firstlines(good["mainchr.adv"], 22), 23,
            "cut short"},
        {"party not in use", "prt2.prt", withline(party, 20, "FALSE"), 20, "not in use"},
        {"party in city 0", "prt2.prt", withline(party, 19, "0"), 19, "City 0"},
        {"leader 0", "prt2.prt", withline(party, 35, "0"), 35, "Leader 0"},
        {"leader 1001", "prt2.prt", withline(party, 35, "1001"), 35, "Leader 1001"},
        {"travelling to city 0", "prt2.prt", withline(moving, 27, "0"), 27, "Destination 0"},
        {"travelling to city 4 of 3", "prt2.prt", withline(moving, 27, "4"), 27, "Destination 4"},
        {"away on quest 0", "prt2.prt", away("0", "", "0"), 24, "Quest 0"},
        {"away on quest 501", "prt2.prt", away("0", "", "501"), 24, "Quest 501"},
        {"searching without a file", "prt2.prt", away("1", "search\\gone.txt", "5"), 23, "search\\gone.txt"},
        {"at a war outside the data folder", "prt2.prt", away("2", "..\\war.txt", "0"), 23, "war.txt"},
        {"on dungeon 0", "prt2.prt", withline(away("3", "lists\\none.txt", "3"), 33, "1"), 34, "Dungeon 0"},
        {"on a dungeon of city 0", "prt2.prt", withline(withline(away("3", "lists\\none.txt", "3"), 33, "0"), 34, "1"),
            33, "Dungeon city 0"},
        {"on an expedition of kind 7", "prt2.prt", away("7", "", "0"), 22, "kind 7"},
        {"one line more in the main file", "mainsave.sav", good["mainsave.sav"] + "0\r\n", mainlast + 1, "more lines"},
        {"a word where the recruit's file holds a number", recruitfile, withline(good[recruitfile], 4, "x"), 4,
            "'x' is not a valid integer value", true},
        {"month 0", "mainsave.sav", withline(good["mainsave.sav"], 3, "0"), 3, "Month 0"},
        {"month 13", "mainsave.sav", withline(good["mainsave.sav"], 3, "13"), 3, "Month 13"},
        {"week 0", "mainsave.sav", withline(good["mainsave.sav"], 4, "0"), 4, "Week 0"},
        {"week 5", "mainsave.sav", withline(good["mainsave.sav"], 4, "5"), 4, "Week 5"},
        {"turn 0", "mainsave.sav", withline(good["mainsave.sav"], 5, "0"), 5, "Turn 0"},
        {"turn 6", "mainsave.sav", withline(good["mainsave.sav"], 5, "6"), 5, "Turn 6"},
    };
    newgame();
    gold = 31337;
    const int runninghero = mainchrnum;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [file, bytes] : good)
            root.write(folder + file, file == c.file ? c.bytes : bytes);
        EXPECT_EQ(slotline(7), "손상된 저장 파일");
        // Listing the slot read it over the running game, which is put back.
        EXPECT_EQ(gold, 31337);
        EXPECT_EQ(mainchr.get(), advs[runninghero].get());
        try {
            loadgame(7);
            ADD_FAILURE() << "loaded";
        } catch (const EFileError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(c.file + ", line " + std::to_string(c.line) + ")"), std::string::npos) << message;
            EXPECT_NE(message.find(c.error), std::string::npos) << message;
            EXPECT_EQ(dynamic_cast<const EConvertError*>(&e) != nullptr, c.convert) << message;
        }
        EXPECT_EQ(gold, 31337);
        EXPECT_EQ(mainchr.get(), advs[runninghero].get());
        EXPECT_EQ(mainchrnum, runninghero);
        EXPECT_FALSE(::party(2).inuse);
    }
    // Whole again, the slot lists and loads, party and item included.
    for (const auto& [file, bytes] : good)
        root.write(folder + file, bytes);
    EXPECT_NE(slotline(7), "손상된 저장 파일");
    loadgame(7);
    EXPECT_EQ(::party(2).name, "Hawks");
    EXPECT_EQ(::party(2).item, 5);
    EXPECT_EQ(::party(2).leader, recruit);
    EXPECT_EQ(adv(recruit).city, 1);
}

// A leftover of an interrupted save beside a slot in a data folder that
// cannot be changed: the whole game still lists and loads, and a save (which
// must change the folder) says why it cannot.
TEST_F(Saves, ASlotWhoseCleanupCannotRunStillListsAndLoadsWhatIsWhole)
{
    struct Case {
        const char* what;
        const char* leftover; // beside save4
        bool slotmissing;     // the kill came between the two renames
    };
    const Case cases[] = {
        {"an unfinished new game beside the slot", ".new", false},
        {"a replaced old game beside the slot", ".old", false},
        {"the new game not yet moved in", ".new", true},
        {"the old game moved aside, the new one gone", ".old", true},
    };
    const fs::path saves = root.path() / "data" / "save";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gold = 4444;
        savegame(4);
        fs::path slot = slotfolder(4), leftover = slot.string() + c.leftover;
        fs::remove_all(leftover);
        fs::copy(slot, leftover);
        if (c.slotmissing)
            fs::remove_all(slot);
        // A folder whose entries cannot change, even for the superuser.
        if (std::system(("chattr +i '" + saves.string() + "' 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "this file system cannot make a folder unchangeable";
        const auto leftfiles = folderfiles(root, leftover);
        gold = 1;
        std::string line = slotline(4);
        EXPECT_NE(line.find("200년"), std::string::npos) << line;
        EXPECT_NO_THROW(loadgame(4));
        EXPECT_EQ(gold, 4444);
        gold = 2;
        EXPECT_THROW(savegame(4), EInOutError);
        if (c.slotmissing) // the leftover is the only whole copy
            EXPECT_EQ(folderfiles(root, leftover), leftfiles);
        std::system(("chattr -i '" + saves.string() + "'").c_str());
        fs::remove_all(leftover);
        if (c.slotmissing)
            fs::create_directories(slot);
    }
}

TEST_F(Saves, TheMainCharacterIsTheRecordThatMainchrnumNames)
{
    savegame(8);
    auto lines = mainlines(8);
    std::string bytes;
    for (size_t i = 0; i < lines.size(); ++i)
        bytes += (i == 123310 - 1 ? std::string("5") : lines[i]) + "\r\n";
    root.write("data/save/save8/mainsave.sav", bytes);
    // Read before the load, while record 1000 is still the main character of the running game.
    std::string hero = adv(1000).name;
    loadgame(8);
    EXPECT_EQ(mainchrnum, 5);
    EXPECT_EQ(mainchr.get(), advs[5].get());
    // The hero's data comes from mainchr.adv and goes into the record that the number names, so
    // record 5 now bears the hero's name.
    EXPECT_EQ(mainchr->name, hero);
}

// A folder or a named pipe where a file of the slot should be: the slot
// lists as damaged and the load refuses it naming the file, without waiting
// for a writer to the pipe and without touching the running game.
TEST_F(Saves, AFileOfASlotThatIsNoFileIsDamageAndNeverAWait)
{
    const int recruit = mainchrnum - 1;
    ASSERT_FALSE(adv(recruit).isempty());
    party(2).inuse = true;
    party(2).city = 1;
    party(2).addmember(recruit);
    party(2).leader = recruit;
    savegame(7);
    const std::string recruitfile = "adv" + std::to_string(recruit) + ".adv";
    struct Case {
        std::string file;
        bool pipe; // else a folder
    };
    const Case cases[] = {
        {recruitfile, true},
        {"mainchr.adv", true},
        {"prt2.prt", true},
        {"mainsave.sav", true},
        {recruitfile, false},
    };
    newgame();
    gold = 31337;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (c.pipe ? " as a pipe" : " as a folder"));
        const fs::path path = slotfolder(7) / c.file;
        const std::string relative = fs::relative(path, root.path()).string();
        const std::string bytes = root.read(relative);
        fs::remove(path);
        if (c.pipe)
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            fs::create_directory(path);
        std::string line;
        std::string refusal;
        EXPECT_TRUE(endswithoutwriter(path, [&] {
            line = slotline(7);
            try {
                loadgame(7);
            } catch (const EInOutError& e) {
                refusal = e.what();
            }
        })) << "a read waited for a writer to the pipe";
        EXPECT_EQ(line, "손상된 저장 파일");
        EXPECT_NE(refusal.find(path.string()), std::string::npos) << refusal;
        EXPECT_EQ(gold, 31337);
        fs::remove(path);
        root.write(relative, bytes);
    }
    loadgame(7);
    EXPECT_EQ(::party(2).leader, recruit);
}

// A boolean line is true only when it says exactly "true": any other line
// (a hand-edited "TRUE", a "1", a blank) reads false, and the game loads.
TEST_F(Saves, ABooleanLineIsTrueOnlyWhenItSaysTrue)
{
    savegame(6);
    const std::string good = root.read("data/save/save6/mainsave.sav");
    const int switchline = 107; // switches[1]
    struct Case {
        const char* line;
        bool value;
    };
    const Case cases[] = {{"true", true}, {"false", false}, {"TRUE", false}, {"True", false}, {" true", false},
        {"true ", false}, {"1", false}, {"yes", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("'") + c.line + "'");
        root.write("data/save/save6/mainsave.sav", withline(good, switchline, c.line));
        switches[1] = !c.value;
        loadgame(6);
        EXPECT_EQ(switches[1], c.value);
    }
}

// A failed save tells the player in the game's words what happened and
// whether the slot still holds its game, then the system's reason and the
// file by its place in the slot, never in the folder the save was built in.
TEST_F(Saves, AFailedSaveSaysWhatHappenedAndWhatTheSlotHolds)
{
    struct Case {
        const char* what;
        int slot;           // slot 2 holds a game, slot 9 none
        const char* call;   // the call that fails
        const char* target; // what it works on in the folder being built; "" for the folder
        int error;
        const char* cause; // "" when the error says no more
        const char* reason;
        const char* named; // the file the detail names in the slot; "" for the slot's folder
    };
    const Case cases[] = {
        {"a full disk as a file is written", 2, "write", "adv1000.adv", ENOSPC, "디스크에 공간이 없습니다",
            "Write error: No space left on device", "adv1000.adv"},
        {"a full disk as the main file is closed", 2, "close", "mainsave.sav.tmp", ENOSPC, "디스크에 공간이 없습니다",
            "Write error: No space left on device", "mainsave.sav"},
        {"a full disk, the slot empty", 9, "write", "mainchr.adv", EDQUOT, "디스크에 공간이 없습니다",
            "Write error: Disk quota exceeded", "mainchr.adv"},
        {"a folder the game may not write", 2, "mkdir", "", EACCES, "저장 폴더에 쓸 권한이 없습니다",
            "Folder cannot be created: Permission denied", ""},
        {"a read-only disk", 2, "create", "mainchr.adv", EROFS, "저장 폴더가 읽기 전용입니다",
            "File cannot be created: Read-only file system", "mainchr.adv"},
        {"the disk fails as the files are flushed", 2, "syncfs", "", EIO, "디스크를 읽거나 쓰지 못했습니다",
            "Files cannot be written to the disk: Input/output error", ""},
        {"the new game cannot be moved in: the old one goes back", 2, "rename", "", EXDEV, "",
            "Folder cannot be renamed to save2: Invalid cross-device link", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool held = c.slot == 2;
        fs::remove_all(slotfolder(c.slot));
        if (held) {
            gold = 100;
            savegame(c.slot);
        }
        const fs::path building = slotfolder(c.slot).string() + ".new";
        const fs::path target = *c.target ? building / c.target : building;
        diskfault = [&](const char* call, const fs::path& path) {
            return std::string(call) == c.call && path == target ? c.error : 0;
        };
        gold = 200;
        try {
            savegame(c.slot);
            ADD_FAILURE() << "saved";
        } catch (const ESaveError& e) {
            const fs::path named = *c.named ? slotfolder(c.slot) / c.named : slotfolder(c.slot);
            std::string told = std::string("저장하지 못했습니다") + (*c.cause ? std::string(": ") + c.cause : "") + ".";
            if (held)
                told += " 이 슬롯에 있던 저장은 그대로입니다.";
            EXPECT_EQ(std::string(e.what()), told + "\n" + c.reason + " (" + named.string() + ")");
        }
        diskfault = nullptr;
        if (held) {
            loadgame(c.slot);
            EXPECT_EQ(gold, 100);
        } else {
            EXPECT_EQ(slotline(c.slot), "빈 공간");
        }
    }
}

// What a killed save left beside the slot and cannot be cleared (a folder
// the game may not change) stops the next save before it writes anything:
// the leftover may be the only whole copy of the game.
TEST_F(Saves, ASaveRefusesWhileWhatAKilledSaveLeftCannotBeCleared)
{
    struct Case {
        const char* what;
        const char* leftover;
        bool slotmissing; // the kill came between the swap's two renames
    };
    const Case cases[] = {
        {"an unfinished new game beside the slot", ".new", false},
        {"a replaced game beside the slot", ".gone", false},
        {"the new game not yet moved in, its only whole copy", ".new", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gold = 4444;
        savegame(4);
        finishremovals();
        const fs::path slot = slotfolder(4), leftover = slot.string() + c.leftover;
        fs::copy(slot, leftover);
        if (c.slotmissing)
            fs::remove_all(slot);
        const auto leftfiles = folderfiles(root, leftover);
        diskfault = [&](const char* call, const fs::path& path) {
            return path == leftover && (std::string(call) == "remove" || std::string(call) == "rename") ? EACCES : 0;
        };
        gold = 5;
        try {
            savegame(4);
            ADD_FAILURE() << "saved";
        } catch (const ESaveError& e) {
            const std::string told
                = "저장하지 못했습니다: 저장 폴더에 쓸 권한이 없습니다. 이 슬롯에 있던 저장은 그대로입니다.\n";
            EXPECT_EQ(std::string(e.what()).rfind(told, 0), 0u) << e.what();
        }
        diskfault = nullptr;
        EXPECT_EQ(folderfiles(root, leftover), leftfiles);
        // Cleared at last, the slot loads the game it held.
        loadgame(4);
        EXPECT_EQ(gold, 4444);
        EXPECT_FALSE(fs::exists(leftover));
    }
}

// The new game's files reach the disk before the swap makes them the slot's
// game, and the swap itself after its renames. A kill cannot show a flush
// that is missing, so the calls are watched.
TEST_F(Saves, ASaveFlushesItsFilesBeforeTheSwapAndTheSwapAfterIt)
{
    savegame(3);
    finishremovals();
    std::vector<std::pair<std::string, fs::path>> calls;
    diskfault = [&](const char* call, const fs::path& path) {
        calls.emplace_back(call, path);
        return 0;
    };
    savegame(3);
    diskfault = nullptr;
    auto first = [&](const std::string& call, const fs::path& path) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].first == call && calls[i].second == path)
                return static_cast<int>(i);
        return -1;
    };
    int lastclose = -1;
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i].first == "close")
            lastclose = static_cast<int>(i);
    const fs::path slot = slotfolder(3), building = slot.string() + ".new";
    const int flush = first("syncfs", building), aside = first("rename", slot), movein = first("rename", building),
              swapflush = first("fsync", slot.parent_path());
    ASSERT_GE(flush, 0) << "the new game's files were not flushed";
    EXPECT_GT(lastclose, 0);
    EXPECT_LT(lastclose, flush);
    EXPECT_LT(flush, aside);
    EXPECT_LT(aside, movein);
    EXPECT_LT(movein, swapflush);
}

// A load or a new game starts without what the last game left behind: the
// party the scripts last ran for, the story window's stop, the game over and
// the journal. A load that fails leaves them as they were.
TEST_F(Saves, ALoadOrANewGameClearsWhatTheLastGameLeft)
{
    savegame(1);
    auto leavebehind = [&] {
        gameover = true;
        curparty = &party(1);
        anstop = 50;
        journalize("message", "", "the last game");
    };
    // stop: where the story window stands after the game began.
    auto expectcleared = [&](int stop) {
        EXPECT_FALSE(gameover);
        EXPECT_EQ(curparty, nullptr);
        EXPECT_EQ(anstop, stop);
        EXPECT_TRUE(journal().empty());
    };
    leavebehind();
    EXPECT_THROW(loadgame(2), EInOutError); // an empty slot
    EXPECT_TRUE(gameover);
    EXPECT_EQ(curparty, &party(1));
    EXPECT_EQ(anstop, 50);
    EXPECT_EQ(journal().size(), 1u);
    {
        SCOPED_TRACE("a load");
        loadgame(1);
        expectcleared(0);
    }
    {
        SCOPED_TRACE("a new game: its prologue leaves the story window's stop at -350");
        leavebehind();
        createrandom();
        expectcleared(-350);
    }
}

} // namespace

namespace {

// A slot's line in the list, and whether the list checked the slot for it
// (opened a file of the slot beyond the main file's header read) or took a
// remembered verdict.
struct Listing {
    std::string line;
    bool checked;
};

Listing listslot(int slot)
{
    ReadLog log;
    std::string line = slotline(slot);
    const std::string inside = (slotfolder(slot) / "").string();
    int opened = 0;
    for (const std::string& path : log.read)
        opened += path.rfind(inside, 0) == 0 ? 1 : 0;
    return {line, opened > 1};
}

// The slot's files as the check saw them seconds ago: the clock the
// verdicts are held against runs an hour ahead.
void settledfiles()
{
    verdictclock = [] {
        timespec t{};
        ::clock_gettime(CLOCK_REALTIME, &t);
        return (static_cast<long long>(t.tv_sec) + 3600) * 1'000'000'000LL + t.tv_nsec;
    };
}

// A change behind the game's back comes later than the check, as in play,
// where a verdict is kept only for files settled for seconds: a pause
// longer than the coarsest file time stamp.
void later() { ::usleep(30000); }

// Writes bytes into a file of the slot and puts its access and modification
// times back as they were (touch -r).
void writekeepingtimes(const fs::path& path, const std::string& bytes)
{
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

} // namespace

// A verdict is remembered for the slot's files as they stand: the list does
// not read the slot again until anything the check read changes, and then
// finds what a load finds. Each case changes a good slot behind the game's
// back after its verdict was remembered.
TEST_F(Saves, TheSlotListRemembersAVerdictUntilWhatItReadChanges)
{
    const int recruit = mainchrnum - 1;
    ASSERT_FALSE(adv(recruit).isempty());
    world.write("search/cave.txt", {"a cave"});
    TParty& p = party(2);
    p.inuse = true;
    p.city = 1;
    p.addmember(recruit);
    p.leader = recruit;
    p.onadven = true;
    p.advtype = 1; // a search: its file must be in the data folder
    p.advfile = "search\\cave.txt";
    month = 4;
    world.write("contentversion.txt", {"content version", "3"});
    savegame(7);
    const fs::path folder = slotfolder(7);
    const std::string recruitfile = "adv" + std::to_string(recruit) + ".adv";
    const std::map<std::string, std::string> good = slotfiles(root, 7);
    const std::string goodmain = good.at("mainsave.sav");
    ASSERT_EQ(goodmain.substr(0, goodmain.find("\r\n4\r\n") + 5).size(), goodmain.find("\r\n4\r\n") + 5);
    settledfiles();

    struct Case {
        const char* what;
        std::function<void()> change;
        bool loads;
    };
    const Case cases[] = {
        {"a file touched", [&] { ASSERT_EQ(::utimensat(AT_FDCWD, (folder / "mainchr.adv").c_str(), nullptr, 0), 0); },
            true},
        {"the party file cut short, its times kept",
            [&] { writekeepingtimes(folder / "prt2.prt", firstlines(good.at("prt2.prt"), 20)); }, false},
        {"the month changed in place to 0, size and times kept",
            [&] { writekeepingtimes(folder / "mainsave.sav", withline(goodmain, 3, "0")); }, false},
        {"the recruit's file removed", [&] { fs::remove(folder / recruitfile); }, false},
        {"the recruit's file replaced by an empty one", [&] { root.write("data/save/save7/" + recruitfile, ""); },
            false},
        {"a file added", [&] { root.write("data/save/save7/prt9.prt", "stray"); }, true},
        {"the search file the party is on removed from the data folder",
            [&] { fs::remove(root.path() / "data" / "search" / "cave.txt"); }, false},
        {"the data folder's content version lowered below the save's",
            [&] { world.write("contentversion.txt", {"content version", "2"}); }, false},
        {"the remembered verdicts damaged", [&] { root.write("data/save/slotcheck.txt", "slot verdicts 1\r\nslot 7 good"); },
            true},
    };
    gold = 31337;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder);
        fs::create_directories(folder);
        for (const auto& [file, bytes] : good)
            root.write("data/save/save7/" + file, bytes);
        world.write("search/cave.txt", {"a cave"});
        world.write("contentversion.txt", {"content version", "3"});
        Listing first = listslot(7);
        EXPECT_TRUE(first.checked);
        EXPECT_EQ(first.line, slotline(7));
        EXPECT_NE(first.line, "손상된 저장 파일");
        Listing again = listslot(7);
        EXPECT_FALSE(again.checked) << "the verdict was not remembered";
        EXPECT_EQ(again.line, first.line);

        later();
        c.change();
        Listing changed = listslot(7);
        EXPECT_TRUE(changed.checked) << "a remembered verdict was taken for changed files";
        EXPECT_EQ(changed.line == "손상된 저장 파일", !c.loads) << changed.line;
        // The list says what a load does.
        bool loaded = true;
        try {
            loadgame(7);
        } catch (const EFileError&) {
            loaded = false;
        }
        EXPECT_EQ(loaded, c.loads);
        newgame();
        gold = 31337;
    }
}

// A damaged slot's verdict is remembered too, and a save into the slot
// replaces it; files changed within seconds of the check are read whole at
// every listing, since their times could not show a change that follows.
TEST_F(Saves, ADamagedSlotStaysDamagedUntilASaveAndRecentFilesAreCheckedEveryTime)
{
    party(2).inuse = true;
    party(2).city = 1;
    party(2).addmember(mainchrnum);
    party(2).leader = mainchrnum;
    gold = 100;
    savegame(7);
    const std::string goodparty = root.read("data/save/save7/prt2.prt");
    root.write("data/save/save7/prt2.prt", withline(goodparty, 35, "0")); // leader 0
    // The files are seconds old: nothing is remembered.
    for (int i = 0; i < 2; ++i) {
        Listing recent = listslot(7);
        EXPECT_TRUE(recent.checked) << i;
        EXPECT_EQ(recent.line, "손상된 저장 파일");
    }
    settledfiles();
    EXPECT_TRUE(listslot(7).checked);
    Listing remembered = listslot(7);
    EXPECT_FALSE(remembered.checked);
    EXPECT_EQ(remembered.line, "손상된 저장 파일");

    later();
    gold = 200;
    savegame(7);
    Listing saved = listslot(7);
    EXPECT_TRUE(saved.checked);
    EXPECT_NE(saved.line.find("200년"), std::string::npos) << saved.line;
    loadgame(7);
    EXPECT_EQ(gold, 200);
}

// What a kill left beside the slots is cleared without the list waiting for
// it: the list's lines come while the removal is held, and once it has run
// nothing is left beside any slot.
TEST_F(Saves, TheSlotListDoesNotWaitForTheRemovalOfWhatAKillLeft)
{
    gold = 222;
    for (int slot : {2, 3})
        savegame(slot);
    finishremovals();
    for (int slot : {2, 3})
        for (const char* leftover : {".gone", ".new"}) {
            fs::path beside = slotfolder(slot).string() + leftover;
            fs::copy(slotfolder(slot), beside);
            fs::remove(beside / "mainsave.sav");
        }
    static std::atomic<bool> release;
    static std::atomic<int> held;
    release = false;
    held = 0;
    beforeremoval = [](const fs::path&) {
        ++held;
        for (int i = 0; i < 10000 && !release; ++i)
            ::usleep(1000);
    };
    Stopwatch listing;
    for (int slot : {2, 3})
        EXPECT_NE(slotline(slot).find("200년"), std::string::npos) << slot;
    EXPECT_LT(listing.seconds(), 5.0) << "the list waited for the removal";
    EXPECT_GE(held.load(), 1);
    release = true;
    finishremovals();
    beforeremoval = nullptr;
    std::vector<std::string> beside;
    for (const auto& entry : fs::directory_iterator(slotfolder(2).parent_path()))
        if (entry.is_directory())
            beside.push_back(entry.path().filename().string());
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"save2", "save3"}));
    gold = 0;
    loadgame(3);
    EXPECT_EQ(gold, 222);
}
