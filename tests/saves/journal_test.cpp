/*
 * Follows the record of what the player was shown from its capture to the disk and back.
 * JournalDialogs passes each dialog call to an inner port and adds some of them, with the game's
 * date, to the list that journal() returns; savegame writes that list into the slot folder and
 * loadgame replaces it. The list outlives a single test, so the fixture empties it before and
 * after each one.
 */
#include "saves/journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/errors.h"
#include "platform/random.h"
#include "platform/scripted_dialogs.h"
#include "platform/textfile.h"
#include "saves/gamestart.h"
#include "saves/savefile.h"
#include "saves/slotfiles.h"
#include "saves/smallgame.h"
#include "shell/newgame.h"
#include "sim/smallworld.h"
#include "world/loaders.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

class Journal : public SmallGameTest {
protected:
    Journal() : SmallGameTest(77) {}

    void SetUp() override
    {
        SmallGameTest::SetUp();
        // Cleared after the base set-up, so that anything recorded during it is gone too.
        journal().clear();
    }
    void TearDown() override
    {
        journal().clear();
        SmallGameTest::TearDown();
    }

    // Entries that hold every byte the file must carry through: line
    // breaks of both kinds, tabs, backslashes, the Ctrl-Z that ends a text
    // file, Korean text, an empty text.
    static std::vector<JournalEntry> awkwardentries()
    {
        // The second entry holds a real line break and also a backslash followed by n, which must
        // not turn into a line break on the way back. The last one ends in a backslash and has the
        // year 0.
        return {
            {1, 2, 3, 4, "message", "", "현재 선택하신 위치에\r\n\r\n파티가 없습니다."},
            {1, 2, 3, 5, "talk", "토비", "첫 줄\n둘째\t줄 \\n 그대로\x1a끝"},
            {12, 12, 4, 5, "story", "시나리오", ""},
            {0, 1, 1, 1, "notice", "", "원정대: '상인 호위' 의뢰, 4턴\\"},
        };
    }
};

TEST_F(Journal, TheRecordingPortKeepsWhatItShowsWithTheDateAndPassesEveryCallOn)
{
    ScriptedDialogs inner(false);
    inner.confirms = {false};
    inner.inputs = {"typed"};
    inner.picks = {2};
    inner.modals = {5};
    JournalDialogs recorder(inner);
    year = 3;
    month = 7;
    week = 2;
    turn = 4;

    recorder.message("돈이 모자랍니다.");
    EXPECT_FALSE(recorder.confirm("턴을 마치시겠습니까?"));
    EXPECT_EQ(recorder.input("caption", "prompt", "initial"), "typed");
    EXPECT_EQ(recorder.pick({"a", "b", "c"}), 2);
    recorder.announce("시나리오", 40, {"line one", "line two"});
    // The turn changes between the calls to show that the date is taken at each call: the first
    // two entries carry turn 4, the last two turn 5.
    turn = 5;
    recorder.talk("토비", {"hello", "again"});
    recorder.error("boom");
    EXPECT_EQ(recorder.showmodal("guild"), 5);
    recorder.refreshstatus();
    recorder.notice("원정대: '상인 호위' 의뢰, 4턴");
    inner.cautionanswers = {false};
    EXPECT_FALSE(recorder.caution("혼자 가시겠습니까?"));

    // Every call reaches the port below as it was made.
    std::vector<std::string> kinds;
    for (const auto& call : inner.calls)
        kinds.push_back(call.kind);
    EXPECT_EQ(kinds,
        (std::vector<std::string>{
            "message", "confirm", "input", "pick", "announce", "talk", "error", "showmodal", "refreshstatus"}));
    EXPECT_EQ(inner.of("announce")[0].number, 40);
    // The scripted port keeps notices and cautions in lists of their own, so they are missing from
    // the kinds above.
    EXPECT_EQ(inner.notices, (std::vector<std::string>{"원정대: '상인 호위' 의뢰, 4턴"}));
    EXPECT_EQ(inner.cautions, (std::vector<std::string>{"혼자 가시겠습니까?"}));

    // Messages, story texts, dialogues and notices are kept; questions,
    // lists, errors and windows are not.
    EXPECT_EQ(journal(),
        (std::vector<JournalEntry>{
            {3, 7, 2, 4, "message", "", "돈이 모자랍니다."},
            {3, 7, 2, 4, "story", "시나리오", "line one\nline two"},
            {3, 7, 2, 5, "talk", "토비", "hello\nagain"},
            {3, 7, 2, 5, "notice", "", "원정대: '상인 호위' 의뢰, 4턴"},
        }));
}

TEST_F(Journal, TheOldestEntriesGoPastTheLimit)
{
    // Three entries more than the limit push out 0, 1 and 2, so the text 3 comes first.
    for (size_t i = 0; i < journallimit + 3; ++i)
        journalize("message", "", std::to_string(i));
    ASSERT_EQ(journal().size(), journallimit);
    EXPECT_EQ(journal().front().text, "3");
    EXPECT_EQ(journal().back().text, std::to_string(journallimit + 2));
}

TEST_F(Journal, ASaveKeepsTheJournalAndALoadBringsItBack)
{
    journal() = awkwardentries();
    savegame(1);
    EXPECT_TRUE(fs::exists(journalfile(slotfolder(1))));

    freshgamestate(); // a new game starts with an empty journal
    EXPECT_TRUE(journal().empty());
    // A load must replace this entry, not add the saved ones to it.
    journalize("message", "", "of the game being replaced");
    loadgame(1);
    EXPECT_EQ(journal(), awkwardentries());
}

TEST_F(Journal, TheGamesOwnFilesStayByteForByteAsWithoutAJournal)
{
    savegame(1); // no journal: no journal file
    EXPECT_FALSE(fs::exists(journalfile(slotfolder(1))));
    journal() = awkwardentries();
    savegame(2);

    auto without = slotfiles(root, 1), with = slotfiles(root, 2);
    // Both slots hold the same game, so only journal.txt may differ. That erase returns 1 proves
    // the file was there before the rest is compared.
    ASSERT_EQ(with.erase("journal.txt"), 1u);
    EXPECT_EQ(with, without);
}

TEST_F(Journal, ASlotWithoutAJournalOrWithADamagedOneLoadsWithAnEmptyJournal)
{
    auto writejournalfile = [this](int slot, const std::string& bytes) {
        root.write(fs::relative(journalfile(slotfolder(slot)), root.path()).string(), bytes);
    };
    gold = 321;
    savegame(1);
    savegame(3);
    journal() = awkwardentries();
    savegame(2);
    // Slot 2 gets the right first line with a bad entry below it, slot 3 a foreign first line, and
    // slot 1 has no journal file.
    writejournalfile(2, "BRIMWOLD JOURNAL 1\r\nnot\ta line\r\n");
    writejournalfile(3, "some other file\r\n");

    for (int slot : {1, 2, 3}) {
        SCOPED_TRACE(slot);
        // Filled first, so that an empty journal afterwards can only be the work of the load.
        journal() = awkwardentries();
        gold = 1;
        loadgame(slot);
        EXPECT_EQ(gold, 321); // the game itself loads
        EXPECT_TRUE(journal().empty());
    }
}

TEST_F(Journal, AJournalFileThatIsNotOneIsRefusedAtItsLine)
{
    fs::path folder = root.path() / "j";
    fs::create_directories(folder);
    const std::pair<std::string, int> cases[] = {
        {"BRIMWOLD JOURNAL 2\r\n", 1},
        {"BRIMWOLD JOURNAL 1\r\n1\t2\t3\t4\tmessage\t\tok\r\n1\t2\t3\t4\tshout\t\tkind\r\n", 3},
        {"BRIMWOLD JOURNAL 1\r\n1\t2\t3\tmessage\t\ttoo few\r\n", 2},
        {"BRIMWOLD JOURNAL 1\r\n1\t2\t3\t4\tmessage\t\tbad \\q escape\r\n", 2},
        {"BRIMWOLD JOURNAL 1\r\n1\t2\t3\t-4\tmessage\t\tnegative\r\n", 2},
    };
    for (const auto& [bytes, line] : cases) {
        SCOPED_TRACE(bytes);
        root.write("j/journal.txt", bytes);
        try {
            // Called directly, because loadgame turns a bad journal into an empty one and would
            // hide the error.
            readjournal(folder);
            ADD_FAILURE() << "read as a journal";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find("line " + std::to_string(line)), std::string::npos) << e.what();
        }
    }
}

TEST_F(Journal, AFailedLoadLeavesTheJournalAsItWas)
{
    journal() = awkwardentries();
    savegame(1);
    // The slot's journal is still whole; only the main file is broken. The journal may therefore
    // change only once the game itself has loaded.
    root.write(fs::relative(mainfile(1), root.path()).string(), "cut\r\n");
    journal() = {{9, 9, 9, 9, "message", "", "the running game's"}};
    EXPECT_THROW(loadgame(1), EFileError);
    EXPECT_EQ(journal(), (std::vector<JournalEntry>{{9, 9, 9, 9, "message", "", "the running game's"}}));
}

} // namespace
