#include "script/tradeloader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "scriptfixture.h"

namespace {

// One complete job command: after the name come four values, of which the tests read the first
// back as the fee (300) and the last as the duration (4).
std::vector<std::string> job(int city, const std::string& name)
{
    return {":addcarry", std::to_string(city), name, "300", "2", "3", "4"};
}

using TradeLoader = ScriptTest;

TEST_F(TradeLoader, ReadsOneFilePerCityToItsEnd)
{
    // With two cities, just the first two list lines are used. notread.trd is not written, so
    // trying to open it would raise an error.
    citycount = 2;
    // A taken slot must survive the load, so the first new job for city 1 lands in slot 2.
    carrynames[1][1] = "Old job";
    write("common/trade.txt", {"trade\\a.trd", "trade\\b.trd", "trade\\notread.trd"});
    // The ":gp" lines stand before "[START]", between it and "-opt-", and after "[END]"; gold
    // staying at 0 proves that all three are passed over.
    write("trade/a.trd",
        std::vector<std::string>{
            "브림홀드 교역소", ":gp", "1", "[START]", "before the options", ":gp", "2", "-opt-", "-optend-"}
            + job(1, "곡물") + std::vector<std::string>{"[END]", ":gp", "4"});
    write("trade/b.trd",
        std::vector<std::string>{"[START]", "-opt-", "-optend-"} + job(2, "소금")
            + std::vector<std::string>{"[END]", "", "[START]", "-opt-", "-optend-"} + job(2, "양모")
            + std::vector<std::string>{"[END]"});
    loadtrade();
    EXPECT_EQ(carrynames[1][1], "Old job");
    EXPECT_EQ(carrynames[1][2], "곡물");
    EXPECT_EQ(carryjobs[1][2].fee, 300);
    EXPECT_EQ(carryjobs[1][2].duration, 4);
    EXPECT_EQ(carrynames[1][3], "None");
    EXPECT_EQ(carrynames[2][1], "소금");
    EXPECT_EQ(carrynames[2][2], "양모"); // the last section of the last file
    EXPECT_EQ(gold, 0);                  // lines outside the option blocks never run
}

TEST_F(TradeLoader, FailedOptionsSkipToTheNextOptLine)
{
    citycount = 1;
    write("common/trade.txt", {"trade\\a.trd"});
    // A's empty options pass. Switch 1 is off, so B's block fails, and the search for the next
    // "-opt-" runs past "[END]" and the whole section with C. It stops at D's line, which counts
    // although it stands between sections.
    write("trade/a.trd",
        std::vector<std::string>{"[START]", "-opt-", "-optend-"} + job(1, "A")
            + std::vector<std::string>{"-opt-", ":switch", "&on", "1", "-optend-"} + job(1, "B")
            + std::vector<std::string>{"[END]", "[START]"} + job(1, "C")
            + std::vector<std::string>{"[END]", "between sections", "-opt-", "-optend-"} + job(1, "D")
            + std::vector<std::string>{"[END]", "[START]"} + job(1, "E") + std::vector<std::string>{"[END]"});
    loadtrade();
    EXPECT_EQ(carrynames[1][1], "A");
    EXPECT_EQ(carrynames[1][2], "D");
    EXPECT_EQ(carrynames[1][3], "None"); // E stands in a section without "-opt-"
}

// A monthly job that still waits on the board is not posted beside itself;
// once taken (its slot back to "None") the next reload posts it again, and
// the test looks at its own city only.
TEST_F(TradeLoader, NocarryKeepsAWaitingJobFromBeingPostedTwice)
{
    citycount = 2;
    carrynames[2][1] = "철광석";
    write("common/trade.txt", {"trade\\a.trd", "trade\\b.trd"});
    write("trade/b.trd", std::vector<std::string>{});
    write("trade/a.trd",
        std::vector<std::string>{"[START]", "-opt-", ":nocarry", "1", "철광석", "-optend-"} + job(1, "철광석")
            + std::vector<std::string>{"[END]"});
    loadtrade();
    loadtrade();
    EXPECT_EQ(carrynames[1][1], "철광석");
    EXPECT_EQ(carrynames[1][2], "None");
    carrynames[1][1] = "None"; // a party took it
    loadtrade();
    EXPECT_EQ(carrynames[1][1], "철광석");
    EXPECT_EQ(carrynames[1][2], "None");

    write("trade/a.trd", {"[START]", "-opt-", ":nocarry", "0", "철광석", "-optend-", "[END]"});
    EXPECT_THROW(loadtrade(), EInOutError);
}

TEST_F(TradeLoader, AJobForAFullCityIsDropped)
{
    citycount = 1;
    for (int j = 1; j <= maxjobs; ++j)
        carrynames[1][j] = "Taken";
    write("common/trade.txt", {"trade\\a.trd"});
    // Both jobs are in city 1's file, but the second names city 2 and goes there, even with
    // citycount at 1. The full city raises no error and does not stop the commands after it.
    write("trade/a.trd",
        std::vector<std::string>{"[START]", "-opt-", "-optend-"} + job(1, "New") + job(2, "Elsewhere")
            + std::vector<std::string>{"[END]"});
    loadtrade();
    for (int j = 1; j <= maxjobs; ++j)
        EXPECT_EQ(carrynames[1][j], "Taken");
    EXPECT_EQ(carrynames[2][1], "Elsewhere");
}

// A trade file that is not there, or a list that ends before the file of
// the second city, stops the load after the first city's jobs; the error
// names the file and line.
TEST_F(TradeLoader, AMissingTradeFileOrAShortListIsAnError)
{
    struct Case {
        const char* what;
        std::vector<std::string> list;
        std::string where;
    };
    const Case cases[] = {
        {"a missing file", {"trade\\a.trd", "trade\\gone.trd"}, "gone.trd"},
        {"a list one line short", {"trade\\a.trd"}, "trade.txt, line 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears job A left by the previous case. It must come before citycount is set, because
        // reset() puts that back to 3.
        reset();
        citycount = 2;
        write("common/trade.txt", c.list);
        write("trade/a.trd",
            std::vector<std::string>{"[START]", "-opt-", "-optend-"} + job(1, "A") + std::vector<std::string>{"[END]"});
        try {
            loadtrade();
            ADD_FAILURE() << "no error";
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
        }
        // Jobs added before the error stay in place; the load does not undo them.
        EXPECT_EQ(carrynames[1][1], "A");
    }
}

} // namespace
