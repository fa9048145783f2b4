#pragma once
// Tests of the shipped content: the game root moves to the staged data folder
// for the test, and the world is cleared afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "parties/partyunit.h"
#include "platform/datapath.h"
#include "world/world.h"

inline const std::filesystem::path stageddata = BRIM_STAGED_DATA;

class ShippedDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldroot_ = gameroot();
        setgameroot(stageddata.parent_path());
        ASSERT_TRUE(fileexists(stageddata / "city.txt")) << "no staged data folder at " << stageddata;
    }
    void TearDown() override
    {
        curparty = nullptr;
        clearworld();
        setgameroot(oldroot_);
    }

private:
    std::filesystem::path oldroot_;
};
