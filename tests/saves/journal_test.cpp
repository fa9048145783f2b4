/*
 * Checks the journal of texts shown to the player on its whole path: the recording port and
 * journalize add dated entries to it, savegame writes it beside the game's files, and loadgame
 * brings it back. The entries sit in one list shared through journal(), so the fixture empties it
 * around each test. Some tests go through savegame and loadgame with whole slots, while others
 * hand bytes straight to readjournal to pin down the line format, the limits and the line named in
 * an error.
 */
#include "saves/journal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <time.h>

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
        // The base comes first so that the clear below also drops whatever the set-up itself may
        // have put in the journal.
        SmallGameTest::SetUp();
        journal().clear();
    }
    void TearDown() override
    {
        // The list outlives the fixture, so entries left here would show up in the next test of
        // the same process.
        journal().clear();
        SmallGameTest::TearDown();
    }

    // Entries that hold every byte the file must carry through: line
    // breaks of both kinds, tabs, backslashes, the Ctrl-Z that ends a text
    // file, Korean text, an empty text.
    static std::vector<JournalEntry> awkwardentries()
    {
        // The fields are year, month, week, turn, kind, speaker and text. The last text ends in a
        // backslash, which would run into the line end if the writer did not escape it.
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
    // The scripted answers differ from one another, so each value returned by the recorder shows
    // that the answer came from the port below.
    inner.confirms = {false};
    inner.inputs = {"typed"};
    inner.picks = {2};
    inner.modals = {5};
    // The recorder calls into inner, which is declared first and so is destroyed after it.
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
    // The turn moves on halfway: what was shown before keeps turn 4 and what follows gets turn 5,
    // so the date must be taken at each call.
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
    // Eleven calls were made but nine are listed, because the scripted port keeps notices and
    // cautions in lists of their own, checked below.
    EXPECT_EQ(kinds,
        (std::vector<std::string>{
            "message", "confirm", "input", "pick", "announce", "talk", "error", "showmodal", "refreshstatus"}));
    EXPECT_EQ(inner.of("announce")[0].number, 40);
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
    // Numbering the texts from 0 shows which ones went: three over the limit push out "0", "1" and
    // "2", so "3" is now the oldest.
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
    // This entry has to vanish on loading, which shows that a load replaces the journal and does
    // not append to it.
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
    // Erasing must find exactly one file, which proves slot 2 has a journal; what remains must
    // then equal slot 1 in names and bytes.
    ASSERT_EQ(with.erase("journal.txt"), 1u);
    EXPECT_EQ(with, without);
}

TEST_F(Journal, ASlotWithoutAJournalOrWithADamagedOneLoadsWithAnEmptyJournal)
{
    // root.write takes a path below the root, so the full path of the journal file is made
    // relative first.
    auto writejournalfile = [this](int slot, const std::string& bytes) {
        root.write(fs::relative(journalfile(slotfolder(slot)), root.path()).string(), bytes);
    };
    gold = 321;
    savegame(1);
    savegame(3);
    // The journal is filled only now, so slots 1 and 3 were saved without a journal file. Slot 2's
    // file is then overwritten by one with a good header and a bad line, and slot 3 gets one with
    // a wrong header.
    journal() = awkwardentries();
    savegame(2);
    writejournalfile(2, "BRIMWOLD JOURNAL 1\r\nnot\ta line\r\n");
    writejournalfile(3, "some other file\r\n");

    for (int slot : {1, 2, 3}) {
        SCOPED_TRACE(slot);
        // The journal and the gold are set to other values before each load, so an empty journal
        // and 321 gold can only come from the load.
        journal() = awkwardentries();
        gold = 1;
        port.calls.clear();
        loadgame(slot);
        EXPECT_EQ(gold, 321); // the game itself loads
        EXPECT_TRUE(journal().empty());
        // A journal that is there and does not read is never dropped without a word.
        auto told = port.of("message");
        if (slot == 1) {
            EXPECT_TRUE(told.empty());
        } else {
            // Stops the test here if there is no message, since told[0] would then read past the
            // end.
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].text.rfind("이 저장의 기록(journal.txt)을 읽지 못해 기록 없이 불러왔습니다.", 0), 0u);
            EXPECT_NE(told[0].text.find("journal.txt"), std::string::npos);
        }
    }
}

TEST_F(Journal, AJournalFileThatIsNotOneIsRefusedAtItsLine)
{
    fs::path folder = root.path() / "j";
    const std::string header = "BRIMWOLD JOURNAL 1\r\n";
    // A good line has seven fields parted by tabs: four numbers, the kind, the speaker (empty
    // here) and the text.
    const std::string ok = "1\t2\t3\t4\tmessage\t\tok\r\n";
    // The limit drops the oldest entries, yet every line must be one.
    std::string damagedamongold = header + ok + "1\t2\t3\t4\tshout\t\told\r\n";
    for (size_t i = 0; i < journallimit + 10; ++i)
        damagedamongold += ok;
    const std::pair<std::string, int> cases[] = {
        {"BRIMWOLD JOURNAL 2\r\n", 1},
        {"", 1},
        {header + ok + "1\t2\t3\t4\tshout\t\tkind\r\n", 3},
        {header + "1\t2\t3\tmessage\t\ttoo few\r\n", 2},
        {header + "1\t2\t3\t4\tmessage\t\ttoo\tmany\r\n", 2},
        {header + "1\t2\t3\t4\tmessage\t\tbad \\q escape\r\n", 2},
        {header + "1\t2\t3\t4\tmessage\t\tcut escape \\x4\r\n", 2},
        {header + "1\t2\t3\t-4\tmessage\t\tnegative\r\n", 2},
        {header + "1234567890\t2\t3\t4\tmessage\t\tten digits\r\n", 2},
        {header + ok + "1\t2\t3\t99999999999999999999\tmessage\t\ttwenty\r\n", 3},
        {header + "\r\n", 2},
        // The writer escapes every control byte: a raw one is damage, and a
        // Ctrl-Z does not end the journal as it ends a data file.
        {header + ok + "1\t2\t3\t4\tmessage\t\tcut\x1ahere\r\n" + ok, 3},
        {header + ok + "\x1a" + ok, 3},
        {header + ok + "1\t2\t3\t4\ttalk\t\x1a\tspeaker\r\n", 3},
        {header + "1\t2\t3\t4\tmessage\t\tlone\rreturn\r\n" + ok, 2},
        {header + ok + ok + "1\t2\t3\t4\tmessage\t\t" + std::string(journallinelimit, 'x') + "\r\n" + ok, 4},
        {header + std::string(100000, 'y'), 2},
        {std::string(100000, 'B'), 1},
        {damagedamongold, 3},
    };
    for (const auto& [bytes, line] : cases) {
        // Some cases are 100000 bytes long, so the trace shows just their start.
        SCOPED_TRACE(bytes.substr(0, 200));
        root.write("j/journal.txt", bytes);
        try {
            readjournal(folder);
            ADD_FAILURE() << "read as a journal";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find("line " + std::to_string(line)), std::string::npos) << e.what();
        }
    }
}

TEST_F(Journal, TheEdgesOfALineStillRead)
{
    // A line of exactly the limit, nine-digit dates, a lone LF as a line end
    // and a last line without one.
    const std::string head = "1\t2\t3\t4\tnotice\t\t";
    // The two backslashes are one escaped backslash and take two bytes of the line, hence the 2
    // taken off. The line is exactly journallinelimit bytes without its CR LF, and its text reads
    // back one byte shorter.
    const std::string longest = head + "\\\\" + std::string(journallinelimit - head.size() - 2, '7');
    root.write("j/journal.txt",
        "BRIMWOLD JOURNAL 1\r\n999999999\t0\t0\t0\tmessage\t\tnine digits\n" + longest + "\r\n"
            + "1\t1\t1\t1\ttalk\t토비\t끝");
    EXPECT_EQ(readjournal(root.path() / "j"),
        (std::vector<JournalEntry>{
            {999999999, 0, 0, 0, "message", "", "nine digits"},
            {1, 2, 3, 4, "notice", "", "\\" + std::string(journallinelimit - head.size() - 2, '7')},
            {1, 1, 1, 1, "talk", "토비", "끝"},
        }));
}

TEST_F(Journal, ReadingKeepsTheNewestEntriesUpToTheLimit)
{
    // The counts lie on both sides of the limit, and the last goes past it twice, so a reader that
    // drops old entries in batches or in a ring is tried beyond its first round.
    for (size_t count : {size_t{1}, journallimit - 1, journallimit, journallimit + 1, 2 * journallimit + 3}) {
        SCOPED_TRACE(count);
        std::string bytes = "BRIMWOLD JOURNAL 1\r\n";
        for (size_t i = 0; i < count; ++i)
            bytes += "1\t2\t3\t4\tmessage\t\t" + std::to_string(i) + "\r\n";
        root.write("j/journal.txt", bytes);
        auto entries = readjournal(root.path() / "j");
        ASSERT_EQ(entries.size(), std::min(count, journallimit));
        // With one entry too many the first kept text is "1"; with 2 * journallimit + 3 it is
        // journallimit + 3.
        for (size_t i = 0; i < entries.size(); ++i)
            ASSERT_EQ(entries[i].text, std::to_string(count - entries.size() + i)) << i;
    }
}

TEST_F(Journal, ABigJournalLoadsQuicklyWithOnlyTheNewestKept)
{
    std::string bytes = "BRIMWOLD JOURNAL 1\r\n";
    const size_t count = 200000;
    for (size_t i = 0; i < count; ++i)
        bytes += "12\t3\t2\t1\ttalk\t토비\t원정대가 돌아왔습니다. 이번 의뢰의 보수는 " + std::to_string(i)
            + "골드입니다.\r\n";
    root.write("j/journal.txt", bytes);
    auto seconds = [] {
        // The monotonic clock is not moved when the system's time is set, so the difference is a
        // true duration.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    };
    double start = seconds();
    auto entries = readjournal(root.path() / "j");
    double took = seconds() - start;
    // Must hold before back() is called, which is undefined on an empty vector.
    ASSERT_EQ(entries.size(), journallimit);
    EXPECT_NE(entries.back().text.find(std::to_string(count - 1) + "골드"), std::string::npos);
    // Some 20 ms (16 MB of lines); the bound is generous for a loaded machine.
    EXPECT_LT(took, 3.0);
}

TEST_F(Journal, AnEntryTooLongForALineIsSavedCutAndTheJournalStillLoads)
{
    // Korean text after one and after two ASCII bytes: whatever room the
    // line leaves, in one of them a cut by bytes alone would split a character.
    auto hangul = [](const std::string& start) {
        std::string text = start;
        while (text.size() < 2 * journallinelimit)
            text += "가나다라마바사";
        return text;
    };
    // Control bytes and backslashes grow when escaped, so the fourth and fifth texts overflow a
    // line although they are no longer than the limit themselves. The short last entry shows that
    // what follows a cut one is still read.
    const std::vector<JournalEntry> entries = {
        {1, 1, 1, 1, "story", "시나리오", std::string(2 * journallinelimit, 'x')},
        {1, 1, 1, 2, "story", "시나리오", hangul("a")},
        {1, 1, 1, 3, "story", "시나리오", hangul("ab")},
        {1, 1, 1, 4, "talk", "토비", std::string(journallinelimit, '\x01')},
        {1, 1, 1, 5, "message", "", std::string(journallinelimit, '\\')},
        {1, 1, 1, 6, "message", "", "after them"},
    };
    journal() = entries;
    writejournal(root.path());
    std::string bytes = root.read("journal.txt");
    // Measures each line without its CR LF, as the limit does.
    for (size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        EXPECT_LE(end - start, journallinelimit);

    auto read = readjournal(root.path());
    ASSERT_EQ(read.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].turn, entries[i].turn);
        EXPECT_EQ(read[i].speaker, entries[i].speaker);
        EXPECT_EQ(entries[i].text.compare(0, read[i].text.size(), read[i].text), 0) << "not the text's start";
        // An escape such as \x01 takes four bytes, so a line full of them holds about a quarter of
        // the limit in text; the 32 leaves slack for the fields before it. A shorter text must
        // come back whole.
        EXPECT_GE(read[i].text.size(), std::min(entries[i].text.size(), journallinelimit / 4 - 32));
    }
    EXPECT_LT(read[0].text.size(), entries[0].text.size());
    // One ASCII byte and whole two-byte characters give an odd size, two ASCII bytes an even one;
    // the other parity would mean half a character was kept.
    EXPECT_EQ(read[1].text.size() % 2, 1u) << "a character cut in half";
    EXPECT_EQ(read[2].text.size() % 2, 0u) << "a character cut in half";
    EXPECT_EQ(read[5].text, "after them");
}

TEST_F(Journal, AFailedLoadLeavesTheJournalAsItWas)
{
    journal() = awkwardentries();
    savegame(1);
    // Only the main file is spoilt. The slot's journal still reads well, so a load that took it
    // over before the game's own data had been read would be caught below.
    root.write(fs::relative(mainfile(1), root.path()).string(), "cut\r\n");
    journal() = {{9, 9, 9, 9, "message", "", "the running game's"}};
    EXPECT_THROW(loadgame(1), EFileError);
    EXPECT_EQ(journal(), (std::vector<JournalEntry>{{9, 9, 9, 9, "message", "", "the running game's"}}));
}

} // namespace
