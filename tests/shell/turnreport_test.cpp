#include <gtest/gtest.h>

#include "platform/scripted_dialogs.h"
#include "saves/journal.h"
#include "shell/turnreport.h"
#include "world/world.h"

namespace {
// A port whose modal window says something when it is used, as a shop's
// window does when the player buys.
class WindowPort : public ScriptedDialogs {
public:
    WindowPort() : ScriptedDialogs(false) {}
    int showmodal(const std::string& window) override
    {
        dialogs().message("bought in " + window);
        return ScriptedDialogs::showmodal(window);
    }
};
} // namespace

TEST(TurnGathering, HoldsOnlyTheOkBoxesWithTheirDateAndPutsThePortBackWhenFinished)
{
    initworld();
    journal().clear();
    WindowPort port;
    DialogScope scope(port);
    {
        TurnGathering off(false);
        EXPECT_EQ(&dialogs(), &port);
        dialogs().message("as always");
        EXPECT_TRUE(off.finish().empty());
    }
    EXPECT_EQ(port.texts("message"), std::vector<std::string>{"as always"});

    std::vector<JournalEntry> held;
    {
        TurnGathering on(true);
        year = 201;
        month = 2;
        week = 3;
        turn = 4;
        dialogs().message("first");
        port.cautionanswers = {false};
        EXPECT_FALSE(dialogs().caution("risky?"));
        port.confirms = {true};
        EXPECT_TRUE(dialogs().confirm("sure?"));
        dialogs().announce("story", 50, {"a tale"});
        // The window's own box answers the player there and then.
        dialogs().showmodal("shop");
        ++turn;
        dialogs().message("second");
        held = on.finish();
        EXPECT_EQ(&dialogs(), &port);
        dialogs().message("after");
        EXPECT_TRUE(on.finish().empty());
    }
    EXPECT_EQ(port.texts("message"), (std::vector<std::string>{"as always", "bought in shop", "after"}));
    EXPECT_EQ(port.cautions, std::vector<std::string>{"risky?"});
    EXPECT_EQ(port.texts("confirm"), std::vector<std::string>{"sure?"});
    EXPECT_EQ(port.texts("announce"), std::vector<std::string>{"story"});
    const std::vector<JournalEntry> expected
        = {{201, 2, 3, 4, "message", "", "first"}, {201, 2, 3, 5, "message", "", "second"}};
    EXPECT_EQ(held, expected);
    // Written into the journal when they came, with the dates they came on.
    EXPECT_EQ(journal(), expected);
    journal().clear();
    clearworld();
}
