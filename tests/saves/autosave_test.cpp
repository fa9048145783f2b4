#include "saves/autosave.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "platform/durable.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/scripted_dialogs.h"
#include "platform/textfile.h"
#include "saves/savefile.h"
#include "saves/smallgame.h"
#include "shell/newgame.h"
#include "sim/smallworld.h"
#include "world/loaders.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

class Autosave : public SmallGameTest {
protected:
    Autosave() : SmallGameTest(31) {}

    void TearDown() override
    {
        markkept();
        SmallGameTest::TearDown();
    }
};

TEST_F(Autosave, TheFirstTurnOfAMonthSavesIntoItsOwnSlotAndNoOther)
{
    year = 2;
    month = 5;
    week = 1;
    turn = 1;
    port.calls.clear(); // what the new game showed
    struct Case {
        int monthbefore;
        bool over;
        bool saves;
    } const cases[] = {
        {monthindex(), false, false},    // the turn end stayed within the month
        {monthindex() - 1, true, false}, // the game is over
        {monthindex() - 1, false, true}, // a press of "완료" that reached a new month
        {monthindex() - 3, false, true}, // many turns away: months passed at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.monthbefore);
        fs::remove_all(slotfolder(autosaveslot));
        markkept();
        gameover = c.over;
        port.notices.clear();
        EXPECT_EQ(afterturnsended(c.monthbefore), c.saves);
        EXPECT_EQ(port.notices, c.saves ? std::vector<std::string>{"자동 저장했습니다."} : std::vector<std::string>{});
        EXPECT_EQ(fs::exists(mainfile(autosaveslot)), c.saves);
        // The autosave is no save of the player's: leaving still asks.
        EXPECT_EQ(unsavedprogress(), !c.over);
    }
    markkept();
    gameover = false;
    EXPECT_EQ(slotfolder(autosaveslot).filename(), "autosave");
    EXPECT_EQ(slotfolder(autosaveslot).parent_path(), slotfolder(1).parent_path());
    for (int slot = 1; slot <= saveslots; ++slot)
        EXPECT_EQ(slotline(slot), emptyslotline) << slot;
    EXPECT_TRUE(port.calls.empty()); // a successful autosave asks no click, its notice only
}

TEST_F(Autosave, TheAutosaveSlotListsAndLoadsAsTheOthersDo)
{
    EXPECT_EQ(autosaveline(), "자동 저장: 빈 공간");
    adv(mainchrnum).name = "알프레드";
    year = 1;
    month = 3;
    week = 1;
    turn = 1;
    gold = 555;
    ASSERT_TRUE(afterturnsended(monthindex() - 1));
    EXPECT_EQ(autosaveline(), "자동 저장: 알프레드: 1년 3월 1주 1턴");
    gold = 1;
    loadgame(autosaveslot);
    EXPECT_EQ(gold, 555);
    // A later autosave replaces it whole, through the same swap as a save.
    gold = 600;
    month = 4;
    ASSERT_TRUE(afterturnsended(monthindex() - 1));
    EXPECT_EQ(autosaveline(), "자동 저장: 알프레드: 1년 4월 1주 1턴");
    EXPECT_FALSE(fs::exists(slotfolder(autosaveslot).string() + ".new"));
    EXPECT_FALSE(fs::exists(slotfolder(autosaveslot).string() + ".old"));
}

// A failed autosave says what happened in the game's words, that the last
// autosave is whole and that play goes on, then the system's reason and the
// file; it is told once until an autosave succeeds or another game begins.
TEST_F(Autosave, AFailureIsToldOnceAndPlayGoesOnWithTheOldAutosave)
{
    month = 2;
    week = 1;
    turn = 1;
    gold = 700;
    ASSERT_TRUE(afterturnsended(monthindex() - 1));
    auto diskfull = [] {
        diskfault = [](const char* call, const fs::path&) { return std::string(call) == "write" ? ENOSPC : 0; };
    };
    auto messages = [&] { return port.texts("message").size(); };
    diskfull();

    gold = 800;
    port.notices.clear();
    for (int m = 3; m <= 5; ++m) {
        month = m;
        EXPECT_FALSE(afterturnsended(monthindex() - 1));
    }
    ASSERT_EQ(messages(), 1u);
    EXPECT_TRUE(port.notices.empty()); // a failed autosave never says it saved
    const std::string told = port.texts("message")[0];
    const std::string lead = "자동 저장에 실패했습니다: 디스크에 공간이 없습니다. 지난 자동 저장은 그대로입니다. "
                             "게임은 계속됩니다.\nWrite error: No space left on device ("
        + slotfolder(autosaveslot).string() + "/";
    EXPECT_EQ(told.rfind(lead, 0), 0u) << told;

    // After a success the next failure is told again.
    diskfault = nullptr;
    month = 6;
    EXPECT_TRUE(afterturnsended(monthindex() - 1));
    diskfull();
    month = 7;
    EXPECT_FALSE(afterturnsended(monthindex() - 1));
    EXPECT_EQ(messages(), 2u);

    diskfault = nullptr;
    gold = 1;
    loadgame(autosaveslot);
    EXPECT_EQ(gold, 800); // month 6's autosave is whole

    // A game loaded or begun anew is told of its first failure too.
    for (auto begin : {+[] { loadgame(autosaveslot); }, +[] { createrandom(); }}) {
        diskfull();
        month = 9;
        EXPECT_FALSE(afterturnsended(monthindex() - 1));
        const size_t before = messages();
        begin();
        diskfull();
        month = 10;
        EXPECT_FALSE(afterturnsended(monthindex() - 1));
        EXPECT_EQ(messages(), before + 1);
        diskfault = nullptr;
    }
    month = 11;
    EXPECT_TRUE(afterturnsended(monthindex() - 1)); // no failure left told for other tests
}

} // namespace
