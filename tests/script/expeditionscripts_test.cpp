/*
 * Runs small search and war files against a world of two parties, then checks gold, variables,
 * flags and messages. The fixture builds a strong party, away, and a weak one, other; putting
 * other in curparty first lets a test tell which of the two a command really used. Search blocks
 * are filtered by their options, while a war file has a joining part and ending parts with options
 * of their own.
 */
#include "script/expeditionscripts.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "scriptfixture.h"

namespace {

class ExpeditionScripts : public ScriptTest {
public:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // pip 250, spip 2 * 40 = 80
        adventurer(1, "Ansel", {50, 40, 40, 40, 40, 40});
        away = &awayparty(1, {1});
        adventurer(2, "Berit", {10, 10, 10, 10, 10, 10});
        // Berit's spip is 2 * 10 = 20, so the 80 used in the tests below is matched by away alone.
        other = &awayparty(2, {2});
    }

    std::vector<std::string> messages() const { return port.texts("message"); }

    TParty* away = nullptr;
    TParty* other = nullptr;
};

TEST_F(ExpeditionScripts, SearchBlocksTestTheSearchingParty)
{
    curparty = other;
    // Of the first three amounts only 50 may count: 100 stands before the first "[START]" and 7
    // before "-startopt", so either one running would leave 150 or 57.
    write("search/alley.txt",
        {"왕도 뒷골목", ":gp", "100", "[START]", "동전 주머니", ":gp", "7", "-startopt", ":perspip", "80", "-optend-",
            ":gp", "50", "[END]", "[START]", "-startopt", ":perspip", "1000", ":per", "0", "-optend-", ":gp", "1000",
            "[END]", "[START]", "-startopt", "-optend-", ":stopquest", ":dlg", "찾았다"});
    runsearchfile(*away, "search\\alley.txt");
    EXPECT_EQ(gold, 50);
    EXPECT_EQ(curparty, away);
    EXPECT_FALSE(away->onadven); // the last block has no "[END]": it runs to the end of the file
    EXPECT_TRUE(other->onadven);
    EXPECT_EQ(messages(), std::vector<std::string>{"찾았다"});
}

TEST_F(ExpeditionScripts, ASearchBlockWithoutStartoptEndsTheFile)
{
    // Both blocks have an "-optend-" but no "-startopt", so 5, 7 and 9 must all stay out of the
    // gold.
    write("search/broken.txt",
        {"[START]", ":gp", "5", "-optend-", ":gp", "7", "[END]", "[START]", "-optend-", ":gp", "9", "[END]"});
    runsearchfile(*away, "search\\broken.txt");
    EXPECT_EQ(gold, 0);
}

TEST_F(ExpeditionScripts, WarJoinRunsEveryTurnAndEachEndSectionDecidesAlone)
{
    warbool[1] = warbool[2] = true;
    curparty = other;
    write("wars/war1.txt",
        {"국경 요새", "[onjoin]", ":addpiptovar100", "7", ":stopquest", ":addvar", "8", "1", ":end", "[onjoin]",
            ":addvar", "9", "1", ":end", "[onend]", ":samevar", "8", "0", "-optend-", ":endthewar", "1", ":end",
            "[onend]", "-optend-", ":dlg", "전쟁 끝", ":endthewar", "2", ":setvar", "10", "1", ":end", "[onend]",
            ":perspip", "80", "-optend-", ":addvar", "11", "1", ":end"});
    runwarfile(*away, "wars\\war1.txt");
    // Other's pip of 60 would give 60 div 100 = 0, so the 2 shows that the party passed in was
    // used.
    EXPECT_EQ(vars[7], 2);        // pip 250 div 100
    EXPECT_FALSE(other->onadven); // "[onjoin]" acts on whatever party curparty held
    EXPECT_EQ(vars[8], 1);
    EXPECT_EQ(vars[9], 0); // only the first "[onjoin]"
    // Variable 8 is already 1 when the ending sections run, so ":samevar" "8" "0" fails and war 1
    // stays open.
    EXPECT_TRUE(warbool[1]);
    EXPECT_FALSE(warbool[2]);
    EXPECT_FALSE(away->onadven);
    EXPECT_EQ(vars[10], 1); // lines after ":endthewar" still run
    EXPECT_EQ(vars[11], 1); // and later sections too, with curparty set
    EXPECT_EQ(curparty, away);
    EXPECT_EQ(messages(), std::vector<std::string>{"전쟁 끝"});

    runwarfile(*away, "wars\\war1.txt");
    // Joining is not limited to the first run: 2 + 2 = 4.
    EXPECT_EQ(vars[7], 4);
}

TEST_F(ExpeditionScripts, WarSectionsWithoutEndStopAtTheEndOfTheFile)
{
    write("wars/a.txt", {"[onjoin]", ":addvar", "1", "1"});
    // The first "[onend]" has no ":end", so the second is passed over as a plain line and both
    // additions run.
    write(
        "wars/b.txt", {"[onjoin]", ":end", "[onend]", "-optend-", ":addvar", "2", "1", "[onend]", ":addvar", "2", "1"});
    runwarfile(*away, "wars\\a.txt");
    runwarfile(*away, "wars\\b.txt");
    EXPECT_EQ(vars[1], 1);
    EXPECT_EQ(vars[2], 2);
}

TEST_F(ExpeditionScripts, MissingFilesAndBadNumbersAreErrors)
{
    EXPECT_THROW(runsearchfile(*away, "search\\gone.txt"), EInOutError);
    EXPECT_THROW(runwarfile(*away, "wars\\gone.txt"), EInOutError);

    write("wars/bad.txt", {"[onjoin]", ":addpiptovar100", "1001", ":end"});
    try {
        runwarfile(*away, "wars\\bad.txt");
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(std::string(e.what()).find("bad.txt, line 3)"), std::string::npos) << e.what();
    }
    // The party's strength added to a variable near an end of the range is
    // the variable command's overflow error, not a wrapped value.
    write("wars/full.txt", {"[onjoin]", ":addpiptovar100", "5", ":end"});
    // Away adds 2, so even max - 1 ends one past the top.
    for (int start : {std::numeric_limits<int>::max(), std::numeric_limits<int>::max() - 1}) {
        vars[5] = start;
        try {
            runwarfile(*away, "wars\\full.txt");
            ADD_FAILURE() << "no error from " << start;
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find("full.txt, line 3)"), std::string::npos) << e.what();
        }
        EXPECT_EQ(vars[5], start);
    }
    vars[5] = std::numeric_limits<int>::max() - 2; // pip 250: exactly the top
    runwarfile(*away, "wars\\full.txt");
    EXPECT_EQ(vars[5], std::numeric_limits<int>::max());
    write("wars/bad2.txt", {"[onend]", "-optend-", ":endthewar", "0", ":end"});
    EXPECT_THROW(runwarfile(*away, "wars\\bad2.txt"), EInOutError);
    // The bad war number is refused before the expedition is ended.
    EXPECT_TRUE(away->onadven);
}

} // namespace
