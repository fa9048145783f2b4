/*
 * Checks how a save meets a data folder of the same, a newer or an older content version. The
 * lower tests read and refuse version files, merge new list entries into a running game and place
 * the last quest; the later ones send a whole old save through loadgame. Game state is global, so
 * tests save one value of gold, set another and see which survives. Upgrade notices are collected
 * in port.upgrades, apart from ordinary messages.
 */
#include "saves/upgrade.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/version.h"
#include "saves/journal.h"
#include "saves/savefile.h"
#include "saves/saveversion.h"
#include "saves/slotfiles.h"
#include "saves/smallgame.h"

namespace fs = std::filesystem;

namespace {

// Starts from data of content version 0; a test raises or lowers that with contentversion before
// or after a save to make the save older or newer than the data.
class Upgrades : public SmallGameTest {
protected:
    Upgrades() : SmallGameTest(5151) {}

    void TearDown() override
    {
        // Runs before the base class clears the hooks and the world, while the temporary folder
        // still exists.
        finishremovals();
        SmallGameTest::TearDown();
    }

    void contentversion(int version) const
    {
        world.write("contentversion.txt", {"content version", std::to_string(version)});
    }
    // Puts the bytes in as they are, so the caller supplies the line ends and can leave the file
    // cut short.
    void versionfile(int slot, const std::string& bytes) const
    {
        root.write(fs::relative(saveversionfile(slotfolder(slot)), root.path()).string(), bytes);
    }
    std::string versionbytes(int slot) const
    {
        return root.read(fs::relative(saveversionfile(slotfolder(slot)), root.path()).string());
    }
    // The small world's quest list grows by a quest that a save of the old
    // list never had.
    void addquesttodata() const
    {
        // The first line is the count, then name and file alternate: Wolves is quest 1 and Tomb is
        // quest 2.
        world.write("quests/questlist.txt", {"2", "Wolves", "quests\\wolves.scn", "Tomb", "quests\\tomb.scn"});
        world.write("quests/wolves.scn", {});
        world.write("quests/tomb.scn", {});
    }
};

TEST_F(Upgrades, ASaveWritesTheGameAndContentVersionAndASlotWithoutTheFileIsVersion0)
{
    savegame(1);
    EXPECT_EQ(versionbytes(1), crlf({std::string("game ") + BRIM_VERSION, "content 0"}));
    contentversion(3);
    savegame(2);
    EXPECT_EQ(versionbytes(2), crlf({std::string("game ") + BRIM_VERSION, "content 3"}));
    SaveVersion v = readsaveversion(slotfolder(2));
    EXPECT_EQ(v.game, BRIM_VERSION);
    EXPECT_EQ(v.content, 3);

    // The game's files are those of a save without the version file.
    auto files = slotfiles(root, 2);
    ASSERT_TRUE(files.count("version.txt"));
    // Without the file the slot looks like a save from before version files; that reads as an
    // empty game version and content 0, not as an error.
    fs::remove(saveversionfile(slotfolder(2)));
    SaveVersion none = readsaveversion(slotfolder(2));
    EXPECT_EQ(none.game, "");
    EXPECT_EQ(none.content, 0);
}

TEST_F(Upgrades, AVersionFileThatDoesNotReadRefusesTheSlotAtItsLine)
{
    // line is the line, counted from 1, at which reading must stop. An empty file fails at 1,
    // while a good game line with nothing after it fails at 2.
    struct Case {
        const char* bytes;
        int line;
    };
    const std::vector<Case> cases = {
        {"", 1},
        {"game 0.2\r\n", 2},
        {"gam 0.2\r\ncontent 1\r\n", 1},
        {"game 0.2\r\ncontent one\r\n", 2},
        {"game 0.2\r\ncontent \r\n", 2},
        {"game 0.2\r\ncontent -1\r\n", 2},
    };
    gold = 777;
    savegame(1);
    // The slot holds 777 and the running game 5, so gold still at 5 after each refusal shows that
    // the load stopped before it replaced anything.
    gold = 5;
    for (const Case& c : cases) {
        versionfile(1, c.bytes);
        try {
            loadgame(1);
            ADD_FAILURE() << "loaded with " << c.bytes;
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find("version.txt"), std::string::npos) << e.what();
            EXPECT_EQ(e.line, c.line) << c.bytes;
        }
        EXPECT_EQ(gold, 5) << c.bytes;
        EXPECT_EQ(slotline(1), "손상된 저장 파일") << c.bytes;
    }
    fs::remove(saveversionfile(slotfolder(1)));
    // A directory under the file's name is there but cannot be read. It must be an error and not
    // pass for a missing file, which would make the slot content 0.
    fs::create_directory(saveversionfile(slotfolder(1)));
    EXPECT_THROW(loadgame(1), EInOutError);
    EXPECT_EQ(gold, 5);
}

TEST_F(Upgrades, ASaveOfNewerContentIsRefusedWithItsMessageAndTheGameStays)
{
    contentversion(2);
    gold = 777;
    savegame(1);
    // Lowering the data's version after the save is what makes the save the newer one.
    contentversion(1);
    gold = 5;
    try {
        loadgame(1);
        ADD_FAILURE() << "a save of content 2 loaded over data of content 1";
    } catch (const EInOutError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("더 새로운 게임"), std::string::npos) << what;
        EXPECT_NE(what.find("내용 버전 2"), std::string::npos) << what;
        EXPECT_NE(what.find("내용 버전 1"), std::string::npos) << what;
        EXPECT_NE(what.find("version.txt"), std::string::npos) << what;
    }
    EXPECT_EQ(gold, 5);
    // The slot list refuses such a save too, though its files are whole; once the data is at
    // version 2 again, the same files load.
    EXPECT_EQ(slotline(1), "손상된 저장 파일");
    EXPECT_FALSE(slotloads(1));
    // The same content version loads as it always did, untold.
    contentversion(2);
    loadgame(1);
    EXPECT_EQ(gold, 777);
    EXPECT_TRUE(port.upgrades.empty());
}

// A small world as an old save holds it, beside the lists of newer data.
class ListMerge : public Upgrades {
protected:
    void SetUp() override
    {
        // The base class goes first because it builds a new world, which would wipe the lists set
        // up below.
        Upgrades::SetUp();
        data = std::make_unique<StartLists>();
        StartLists& d = *data;
        d.quests[1] = {"Wolves", "quests\\wolves.scn"};
        d.quests[2] = {"Tomb", "quests\\tomb.scn"};
        d.questopen[2] = true;
        d.wars[1] = {"Border", "wars\\border.txt"};
        d.wars[2] = {"Coast", "wars\\coast.txt"};
        d.waropen[2] = true;
        d.spots[2][1] = {"Ruins", "search\\ruins.txt"};
        d.spotopen[2][1] = true;
        d.dungeons[3][2] = {"Mine", "dungeon\\mine.txt"};
        d.places[1][1] = {"Inn", "go\\inn.evn"};
        d.places[1][2] = {"Shop", "go\\shop.evn"};
        d.placecount[1] = 2;

        // The save: quest 1 was changed by the story to a variant and is
        // on; war 1 was closed; a script added a cellar to city 1.
        questlist[1] = {"Wolves again", "quests\\wolves2.scn"};
        questbool[1] = true;
        questtimer[1] = 12;
        // An empty entry means the save has no quest 2. The timer of 9 left beside it, like the
        // depth of 6 for dungeon 3, 2 below, is a leftover that the merge must reset to 0.
        questlist[2] = namefile{};
        questtimer[2] = 9;
        warlist[1] = {"Border", "wars\\border.txt"};
        warbool[1] = false;
        dungeondepth[3][2] = 6;
        // City 1 of the save shares the inn with the data, but its second place is the cellar
        // where the data has the shop.
        golist[1][1] = {"Inn", "go\\inn.evn"};
        golist[1][2] = {"Cellar", "go\\cellar.evn"};
        gocount[1] = 2;
    }
    std::unique_ptr<StartLists> data;
};

TEST_F(ListMerge, NewEntriesAreAddedAsANewGameHasThemAndOldOnesStay)
{
    // Quests, wars, spots and dungeons are matched by index: an empty entry is filled from the
    // data, a filled one stays even if its file differs, as quest 1 does. Places are matched by
    // what they are, since scripts shift their positions: the shop is second in the data but lands
    // third, behind the cellar.
    Additions added = addnewentries(*data);

    EXPECT_EQ(added.quests, std::vector<int>{2});
    EXPECT_EQ(questlist[2].file, "quests\\tomb.scn");
    EXPECT_TRUE(questbool[2]);
    EXPECT_EQ(questtimer[2], 0);
    EXPECT_EQ(added.wars, std::vector<int>{2});
    EXPECT_TRUE(warbool[2]);
    EXPECT_EQ(added.spots, (std::vector<std::pair<int, int>>{{2, 1}}));
    EXPECT_TRUE(searchbool[2][1]);
    EXPECT_EQ(added.dungeons, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(dungeonlist[3][2].name, "Mine");
    EXPECT_EQ(dungeondepth[3][2], 0);
    // The shop goes behind the cellar; the inn is there already.
    EXPECT_EQ(added.places, (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(gocount[1], 3);
    EXPECT_EQ(golist[1][2].file, "go\\cellar.evn");
    EXPECT_EQ(golist[1][3].file, "go\\shop.evn");

    // What the player's story did stays.
    EXPECT_EQ(questlist[1].file, "quests\\wolves2.scn");
    EXPECT_TRUE(questbool[1]);
    EXPECT_EQ(questtimer[1], 12);
    EXPECT_FALSE(warbool[1]);

    // A second merge finds nothing to add.
    EXPECT_TRUE(addnewentries(*data).empty());
    EXPECT_EQ(gocount[1], 3);
}

TEST_F(ListMerge, ACityWithAFullPlaceListAddsNothingAndNothingIsOverwritten)
{
    // Fills all hundred places with rooms that are neither the inn nor the shop, so both are
    // missing and neither has room. The merge must report nothing and leave the count and the last
    // entry alone.
    for (int k = 1; k <= maxplaces; ++k)
        golist[1][k] = {"Room " + std::to_string(k), "go\\room" + std::to_string(k) + ".evn"};
    gocount[1] = maxplaces;
    Additions added = addnewentries(*data);
    EXPECT_TRUE(added.places.empty());
    EXPECT_EQ(gocount[1], maxplaces);
    EXPECT_EQ(golist[1][maxplaces].file, "go\\room100.evn");
}

TEST_F(Upgrades, TheStartListsAreTheDataFoldersWithTheCharactersOwnPlaces)
{
    addquesttodata();
    gold = 4321;
    // Emptied so that a startlists that wrote into the running world would show up as a filled
    // quest 2.
    questlist[2] = namefile{};
    // The argument decides the places: with 0 city 2 has the tower, with 200 it has no place at
    // all. The quests come from the data folder.
    auto chosen = startlists(0);
    auto random = startlists(200);
    // The running world is untouched.
    EXPECT_EQ(gold, 4321);
    EXPECT_TRUE(questlist[2].isempty());
    EXPECT_EQ(chosen->quests[2].file, "quests\\tomb.scn");
    EXPECT_EQ(random->placecount[1], 1);
    EXPECT_EQ(random->placecount[2], 0);
    EXPECT_EQ(chosen->placecount[2], 1);
    EXPECT_EQ(chosen->places[2][1].file, "go\\tower.evn");

    // A list that does not read is the error, and the world stays.
    world.write("quests/questlist.txt", {"x"});
    EXPECT_THROW(startlists(0), EFileError);
    EXPECT_EQ(gold, 4321);
}

TEST_F(Upgrades, TheLastQuestIsPostedForAGameBeforeTheTruceAndDoneForOneAfterIt)
{
    // postedbefore and zarbekbefore are the state in the save, posted and zarbek the state
    // expected afterwards. Only a newly added quest 9 changes anything: the truce or the epilogue
    // sets it to posted and 1, and any other chapter takes the posting back, so true becomes false
    // in the second case.
    struct Case {
        const char* what;
        bool questadded;
        bool truce;
        const char* scenario;
        bool postedbefore;
        int zarbekbefore;
        bool posted;
        int zarbek;
    };
    const std::vector<Case> cases = {
        {"a save that had the quest keeps its state", false, false, "scenario\\chapter4.scn", true, 0, true, 0},
        {"before the truce the quest waits to be posted", true, false, "scenario\\chapter4.scn", true, 0, false, 0},
        {"after the truce the quest counts as done", true, true, "scenario\\chapter4.scn", false, 0, true, 1},
        {"in the epilogue the quest counts as done", true, false, "scenario\\epilogue.scn", false, 0, true, 1},
        {"earlier chapters wait for it as well", true, false, "scenario\\chapter2.scn", false, 0, false, 0},
    };
    for (const Case& c : cases) {
        // Switches and variables are global and still hold the last case's result, so each case
        // starts from cleared ones.
        switches.fill(false);
        vars.fill(0);
        switches[68] = c.postedbefore;
        switches[80] = c.truce;
        vars[204] = c.zarbekbefore;
        vars[203] = 1;
        scenarios[1] = c.scenario;
        Additions added;
        if (c.questadded)
            added.quests = {9};
        lastquestfornewcontent(added);
        EXPECT_EQ(switches[68], c.posted) << c.what;
        EXPECT_EQ(vars[204], c.zarbek) << c.what;
        // Nothing else of the story moves.
        EXPECT_EQ(switches[80], c.truce) << c.what;
        EXPECT_EQ(vars[203], 1) << c.what;
        EXPECT_EQ(scenarios[1], c.scenario) << c.what;
    }
}

TEST_F(Upgrades, EveryContentVersionHasItsStepInOrder)
{
    const auto& steps = upgradesteps();
    ASSERT_FALSE(steps.empty());
    for (size_t k = 0; k < steps.size(); ++k) {
        // steps[0] must lead to version 1, steps[1] to version 2 and so on, so a missing, doubled
        // or swapped step fails here.
        EXPECT_EQ(steps[k].to, static_cast<int>(k) + 1) << steps[k].name;
        EXPECT_NE(steps[k].run, nullptr) << steps[k].name;
    }
}

TEST_F(Upgrades, AnOlderSaveIsBroughtUpToDateToldOnceAndSavesAsTheNewVersion)
{
    gold = 777;
    questlist[2] = namefile{};
    savegame(1);
    // The order makes the save old: it is written without quest 2 and loses its version file,
    // which makes it content 0, and only then does the data gain the quest and go to version 1.
    fs::remove(saveversionfile(slotfolder(1)));
    addquesttodata();
    contentversion(1);
    gold = 5;

    loadgame(1);
    EXPECT_EQ(gold, 777);
    EXPECT_EQ(questlist[2].file, "quests\\tomb.scn");
    // An assertion, since the checks below index the first notice.
    ASSERT_EQ(port.upgrades.size(), 1u);
    EXPECT_NE(port.upgrades[0].find("내용 버전 0"), std::string::npos) << port.upgrades[0];
    EXPECT_NE(port.upgrades[0].find("내용 버전 1"), std::string::npos) << port.upgrades[0];
    EXPECT_NE(port.upgrades[0].find("의뢰 2개"), std::string::npos) << port.upgrades[0];
    // The load's own boxes are as they were: the notice has its own call.
    EXPECT_TRUE(port.of("message").empty());

    // Saved, the game is of today's content; loaded again and saved again,
    // it is the same game byte for byte, and nothing more is told.
    savegame(2);
    EXPECT_EQ(readsaveversion(slotfolder(2)).content, 1);
    loadgame(2);
    savegame(3);
    auto first = slotfiles(root, 2), second = slotfiles(root, 3);
    // Equal counts, together with every file of slot 2 found in slot 3 with the same bytes, mean
    // that the two folders are identical. The count test comes before second[name], which would
    // otherwise insert a missing name.
    EXPECT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first)
        EXPECT_TRUE(second.count(name) && second[name] == bytes) << name << " differs";
    EXPECT_EQ(port.upgrades.size(), 1u);
}

TEST_F(Upgrades, TheNoticeGoesIntoTheJournalAndAFailedUpgradeLeavesTheGame)
{
    savegame(1);
    fs::remove(saveversionfile(slotfolder(1)));
    contentversion(1);
    {
        // The recorder wraps the port and is the current dialog only within this block, so the
        // notice reaches both the journal and port.upgrades.
        JournalDialogs recorder(port);
        DialogScope journalling(recorder);
        loadgame(1);
    }
    ASSERT_EQ(port.upgrades.size(), 1u);
    ASSERT_FALSE(journal().empty());
    EXPECT_EQ(journal().back().text, port.upgrades[0]);

    // A data folder whose lists do not read stops the load before the game
    // is replaced.
    gold = 31;
    // The count promises one war but its file line is missing. Slot 1 was never saved again, so it
    // is still content 0 and this load has to read the lists for another upgrade.
    world.write("wars/warlist.txt", {"1", "Border"});
    EXPECT_THROW(loadgame(1), EFileError);
    EXPECT_EQ(gold, 31);
    // Still one notice: an upgrade that failed tells the player nothing of a success.
    EXPECT_EQ(port.upgrades.size(), 1u);
}

} // namespace
