#include <gtest/gtest.h>

#include "platform/scripted_dialogs.h"

TEST(DialogPort, ScriptedPortAnswersFromItsQueuesAndRecordsCalls)
{
    ScriptedDialogs port;
    // One confirm answer is queued, so the second confirm below finds none and throws.
    port.confirms = {false};
    port.inputs = {"typed"};
    port.picks = {2};
    DialogScope scope(port);
    dialogs().message("hello");
    EXPECT_FALSE(dialogs().confirm("sure?"));
    EXPECT_EQ(dialogs().input("cap", "prompt", "init"), "typed");
    EXPECT_EQ(dialogs().pick({"a", "b", "c"}), 2);
    dialogs().announce("cap", 50, {"x"});
    ASSERT_EQ(port.calls.size(), 5u);
    EXPECT_EQ(port.calls[0].kind, "message");
    EXPECT_EQ(port.of("pick")[0].lines.size(), 3u);
    EXPECT_EQ(port.of("announce")[0].number, 50);
    // A strict port refuses to invent an answer.
    EXPECT_THROW(dialogs().confirm("again?"), std::logic_error);
}

TEST(DialogPort, LenientPortGivesDefaultsAndScopesRestore)
{
    // Passing false makes the port lenient: with empty queues, input returns its initial text and
    // pick returns -1.
    ScriptedDialogs outer(false);
    DialogScope a(outer);
    {
        ScriptedDialogs inner(false);
        inner.defaultconfirm = false;
        DialogScope b(inner);
        EXPECT_FALSE(dialogs().confirm("?"));
        EXPECT_EQ(dialogs().input("c", "p", "default"), "default");
        EXPECT_EQ(dialogs().pick({"a"}), -1);
    }
    EXPECT_TRUE(dialogs().confirm("?"));
    EXPECT_EQ(outer.calls.size(), 1u);
}
