#pragma once
// A test that plays a random game of a small data folder of its own, with a
// quiet dialog port and the game clock fixed at the test's own value, so the
// game repeats from run to run.
#include <gtest/gtest.h>

#include "platform/durable.h"
#include "platform/random.h"
#include "platform/scripted_dialogs.h"
#include "platform/textfile.h"
#include "shell/newgame.h"
#include "sim/smallworld.h"
#include "world/loaders.h"
#include "world/world.h"

class SmallGameTest : public ::testing::Test {
protected:
    explicit SmallGameTest(unsigned clock) : clock_(clock) {}

    TempRoot root;
    SmallWorld world{root};
    ScriptedDialogs port{false};
    DialogScope scope{port};

    void SetUp() override
    {
        setgameclock([clock = clock_] { return clock; });
        newgame();
    }
    void TearDown() override
    {
        beforefilewrite = nullptr;
        diskfault = nullptr;
        setgameclock({});
        clearworld();
    }

    // A random-play world of the small data folder.
    void newgame()
    {
        clearworld();
        loadcitylist();
        createrandom();
    }

private:
    unsigned clock_;
};
