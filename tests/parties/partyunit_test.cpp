/*
 * Checks how a party record is written to and read from its text file, and how members, formation
 * cells and the away flag change together. The file tests save to party1.pty under a temporary
 * root, split the bytes into lines, often edit them, and read them back. Comparison goes through
 * expectsame, while filledparty supplies values that a skipped field would leave visible. The
 * member tests need only a bare party; the last group also touches the adventurer and item tables,
 * so it runs between initworld and clearworld.
 */
#include "parties/partyunit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "testutil.h"
#include "world/world.h"

namespace {

// Splits a file's bytes at CR LF; the text must end with one.
std::vector<std::string> crlflines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // Stepping by two passes over the terminator just found, so two in a row give an empty line:
    // "a\r\n\r\n" splits into "a" and "".
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    // Text after the last terminator is not in the result, so a file that lacks its final CR LF
    // has to fail here.
    EXPECT_EQ(start, bytes.size()) << "text after the last CR LF";
    return lines;
}

// Undoes crlflines by ending the last line with CR LF too; no lines at all give empty text.
std::string joincrlf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines)
        out += line + "\r\n";
    return out;
}

// Uses EXPECT throughout so that one run reports each differing field. A field added to TParty
// must be added here by hand, or the tests that rely on this comparison will not notice it.
void expectsame(const TParty& a, const TParty& b)
{
    EXPECT_EQ(a.members, b.members);
    EXPECT_EQ(a.formation, b.formation);
    EXPECT_EQ(a.city, b.city);
    EXPECT_EQ(a.inuse, b.inuse);
    EXPECT_EQ(a.onadven, b.onadven);
    EXPECT_EQ(a.advtype, b.advtype);
    EXPECT_EQ(a.advfile, b.advfile);
    EXPECT_EQ(a.advcount, b.advcount);
    EXPECT_EQ(a.moving, b.moving);
    EXPECT_EQ(a.moveturns, b.moveturns);
    EXPECT_EQ(a.movedest, b.movedest);
    EXPECT_EQ(a.advgold, b.advgold);
    EXPECT_EQ(a.advrisk, b.advrisk);
    EXPECT_EQ(a.advlevel, b.advlevel);
    EXPECT_EQ(a.advok, b.advok);
    EXPECT_EQ(a.item, b.item);
    EXPECT_EQ(a.dgcity, b.dgcity);
    EXPECT_EQ(a.dgnum, b.dgnum);
    EXPECT_EQ(a.leader, b.leader);
    EXPECT_EQ(a.name, b.name);
}

// A party with every field away from its default, negatives included.
TParty filledparty()
{
    TParty p;
    // Element 0 stays 0 in both arrays: the file holds places and cells 1 to 9 only, so a value
    // there could not survive a round trip.
    p.members = {0, 17, 0, 250, 3, 0, 999, 1000, 0, 42};
    p.formation = {0, 4, 1, 0, 9, 3, 0, 7, 6, 0};
    p.city = 12;
    p.inuse = true;
    p.onadven = true;
    p.advtype = 100;
    // The blanks at both ends must come back unchanged, which shows that text lines are not
    // trimmed.
    p.advfile = " search\\cave 1.txt ";
    p.advcount = -7;
    p.moving = true;
    p.moveturns = -3;
    p.movedest = 44;
    // Written as a subtraction because 2147483648 does not fit an int, so the lowest value cannot
    // be a plain literal of that type.
    p.advgold = -2147483647 - 1;
    p.advrisk = 2147483647;
    p.advlevel = 5;
    p.advok = true;
    p.item = 31;
    p.dgcity = 8;
    p.dgnum = 99;
    p.leader = 17;
    p.name = "붉은 늑대단";
    return p;
}

class PartyFile : public ::testing::Test {
protected:
    // Must be declared before file, whose initialiser calls root.path().
    TempRoot root;
    std::filesystem::path file = root.path() / "party1.pty";

    // The lines a new party writes, for tests to edit.
    std::vector<std::string> newpartylines()
    {
        TParty().writeparty(file);
        return crlflines(root.read("party1.pty"));
    }
    // Takes the target by value, so the caller's party keeps its fields. The filled default makes
    // a field the reader forgets show up as a leftover.
    TParty readlines(const std::vector<std::string>& lines, TParty into = filledparty())
    {
        root.write("party1.pty", joincrlf(lines));
        into.readparty(file);
        return into;
    }
};

TEST_F(PartyFile, NewPartyWritesDefaultsAndReadsBack)
{
    // Nine members, nine formation cells and the city make 19 lines; the 16 below and the name
    // bring the file to 36.
    std::vector<std::string> expected(19, "0");
    for (const char* line :
        {"FALSE", "FALSE", "0", "", "0", "FALSE", "0", "0", "0", "0", "0", "FALSE", "0", "0", "0", "0"})
        expected.push_back(line);
    expected.push_back("파티명 없음");

    TParty().writeparty(file);
    EXPECT_EQ(crlflines(root.read("party1.pty")), expected);

    TParty back = filledparty();
    back.readparty(file);
    expectsame(back, TParty());
}

TEST_F(PartyFile, FilledPartyRoundTrips)
{
    const TParty original = filledparty();
    original.writeparty(file);

    auto lines = crlflines(root.read("party1.pty"));
    // Stops the test here, since the indexes below would run past the end of a shorter file.
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines[0], "17");
    EXPECT_EQ(lines[19], "true");
    EXPECT_EQ(lines[22], " search\\cave 1.txt ");
    EXPECT_EQ(lines[23], "-7");
    EXPECT_EQ(lines[27], "-2147483648");

    TParty back;
    back.readparty(file);
    expectsame(back, original);
}

// Every line holds a value no other line holds, so two fields written or read
// in each other's place cannot pass.
TEST_F(PartyFile, EachFieldHasItsOwnLine)
{
    TParty p;
    p.members = {0, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    p.formation = {0, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    p.city = 21;
    p.inuse = true;
    p.onadven = false;
    p.advtype = 2;
    p.advfile = "wars\\w.txt";
    p.advcount = 22;
    p.moving = true;
    p.moveturns = 23;
    p.movedest = 24;
    p.advgold = 25;
    p.advrisk = 26;
    p.advlevel = 27;
    p.advok = false;
    p.item = 28;
    p.dgcity = 29;
    p.dgnum = 30;
    p.leader = 31;
    p.name = "Hawks";
    const std::vector<std::string> expected = {
        "11", "12", "13", "14", "15", "16", "17", "18", "19", // members 1..9
        "9", "8", "7", "6", "5", "4", "3", "2", "1",          // formation 1..9
        "21", "true", "FALSE", "2", "wars\\w.txt", "22",      // city, inuse, onadven, advtype, advfile, advcount
        "true", "23", "24", "25", "26", "27", "FALSE", // moving, moveturns, movedest, advgold, advrisk, advlevel, advok
        "28", "29", "30", "31", "Hawks",               // item, dgcity, dgnum, leader, name
    };
    p.writeparty(file);
    EXPECT_EQ(crlflines(root.read("party1.pty")), expected);
    // Feeds the reader the expected text itself, so reading is checked independently of what the
    // writer produced.
    expectsame(readlines(expected, TParty()), p);
}

TEST_F(PartyFile, WritingReplacesAnOlderFile)
{
    // Longer than the new file, so a write that did not truncate would leave a tail of x's and
    // fail the check in crlflines.
    root.write("party1.pty", std::string(5000, 'x'));
    filledparty().writeparty(file);
    EXPECT_EQ(crlflines(root.read("party1.pty")).size(), 36u);
}

TEST_F(PartyFile, OnlyTheExactWordTrueSetsAFlag)
{
    const struct {
        const char* word;
        bool set;
    } cases[] = {
        {"true", true},
        {"TRUE", false},
        {"True", false},
        {"false", false},
        {"true ", false},
        {" true", false},
        {"1", false},
        {"", false},
    };
    const auto base = newpartylines();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("flag line '") + c.word + "'");
        auto lines = base;
        for (int line : {20, 21, 25, 31})
            lines[line - 1] = c.word;
        // The target starts with all four flags set, so the false cases show that such a line
        // clears a flag and does not merely leave it alone.
        TParty p = readlines(lines);
        EXPECT_EQ(p.inuse, c.set);
        EXPECT_EQ(p.onadven, c.set);
        EXPECT_EQ(p.moving, c.set);
        EXPECT_EQ(p.advok, c.set);
    }
}

TEST_F(PartyFile, IntegerLinesSkipLeadingBlanksAndIgnoreTheRest)
{
    const TParty source = filledparty();
    source.writeparty(file);
    auto lines = crlflines(root.read("party1.pty"));
    // The edits keep the leading number equal to the source's value, so the parties match only if
    // reading stops after it: "12 34" must give 12.
    lines[0] = "  \t17  junk"; // members[1]
    lines[18] = "12 34";       // city
    lines[34] = "17\t";        // leader
    TParty p = readlines(lines, TParty());
    expectsame(p, source);
}

TEST_F(PartyFile, FileCutShortReadsZerosAndEmpties)
{
    filledparty().writeparty(file);
    auto lines = crlflines(root.read("party1.pty"));
    lines.resize(20);

    TParty p = readlines(lines); // read over a filled party: every field is overwritten
    TParty expected;
    expected.members = filledparty().members;
    expected.formation = filledparty().formation;
    expected.city = 12;
    expected.inuse = true;
    // A missing name line reads as empty text, not as the name a new party starts with.
    expected.name = "";
    expectsame(p, expected);
}

TEST_F(PartyFile, ReadErrorsRaiseInOutError)
{
    auto lines = newpartylines();
    // A line without any leading number is an error, unlike digits followed by junk.
    lines[4] = "five"; // members[5]
    TParty p;
    EXPECT_THROW(readlines(lines, p), EInOutError);

    EXPECT_THROW(p.readparty(root.path() / "missing.pty"), EInOutError);
}

// addmember and removemember on a bare party.
TEST(PartyMembers, AddTakesLowestEmptyPlaceAndLowestEmptyCell)
{
    TParty p;
    p.members = {0, 11, 12, 0, 14, 0, 0, 0, 0, 0};
    p.formation = {0, 1, 4, 2, 0, 0, 0, 0, 0, 0}; // cells 1..3 taken

    // Place 3 is the first zero in members. Cells 1 to 3 are taken, so the newcomer stands on cell
    // 4, and the return value is the place.
    EXPECT_EQ(p.addmember(20), 3);
    EXPECT_EQ(p.members[3], 20);
    EXPECT_EQ(p.formation[4], 3);
    EXPECT_EQ(p.cellof(3), 4);
    EXPECT_EQ(p.membercount(), 4);
}

TEST(PartyMembers, AddRefusesWithoutChangingAnything)
{
    TParty full;
    for (int n = 1; n <= 9; ++n)
        ASSERT_EQ(full.addmember(100 + n), n);

    TParty nocell; // an empty place but every cell taken
    // Place 2 is free, but joining needs a cell as well, so the add must fail before it writes the
    // member.
    nocell.members = {0, 5, 0, 0, 0, 0, 0, 0, 0, 0};
    nocell.formation = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1};

    TParty twice;
    twice.addmember(7);
    twice.addmember(8);

    const struct {
        const char* what;
        TParty party;
        int adv;
    } cases[] = {
        {"all nine places filled", full, 200},
        {"no empty cell", nocell, 200},
        {"already a member", twice, 8},
    };
    // Copies each case because addmember changes the party and the table is const.
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        const TParty before = c.party;
        EXPECT_EQ(c.party.addmember(c.adv), -1);
        expectsame(c.party, before);
    }
}

TEST(PartyMembers, RemoveClearsPlaceAndCellAndKeepsLeader)
{
    TParty p;
    p.leader = 31;
    p.addmember(31);
    p.addmember(32);
    p.addmember(33);
    p.formation = {0, 0, 3, 0, 0, 2, 0, 0, 0, 1}; // places moved about the grid

    // Adventurer 32 is in place 2, which stands on cell 5, so exactly those two entries become 0.
    EXPECT_EQ(p.removemember(32), 1);
    EXPECT_EQ(p.members[2], 0);
    EXPECT_EQ(p.formation[5], 0);
    EXPECT_EQ(p.cellof(2), -1);
    EXPECT_EQ(p.membercount(), 2);
    EXPECT_FALSE(p.ismember(32));

    EXPECT_EQ(p.removemember(31), 1);
    // Removing the leader leaves a leader number that is no longer a member; choosing another is
    // up to the caller.
    EXPECT_EQ(p.leader, 31);
    EXPECT_EQ(p.formation[9], 0);

    const TParty before = p;
    EXPECT_EQ(p.removemember(99), -1);
    expectsame(p, before);

    EXPECT_EQ(p.addmember(40), 1); // lowest empty place again
    EXPECT_EQ(p.formation[1], 1);
    EXPECT_EQ(p.addmember(41), 2);
}

TEST(PartyMembers, RemoveClearsEveryPlaceHoldingTheNumber)
{
    TParty p; // as a hand-edited file could leave it
    p.members = {0, 6, 0, 6, 0, 0, 0, 0, 0, 0};
    p.formation = {0, 3, 1, 0, 0, 0, 0, 0, 0, 0};
    // Number 6 fills places 1 and 3, on cells 2 and 1. Both go in one call, which still returns 1
    // and not a count.
    EXPECT_EQ(p.removemember(6), 1);
    EXPECT_EQ(p.membercount(), 0);
    EXPECT_EQ(p.formation, (std::array<int, 10>{}));
}

TEST(PartyMembers, CellofFindsHighestCellOrNone)
{
    TParty p;
    p.members = {0, 5, 6, 0, 0, 0, 0, 0, 0, 0};
    p.formation = {0, 2, 1, 0, 0, 0, 0, 2, 0, 0}; // place 2 stands on cells 1 and 7
    EXPECT_EQ(p.cellof(1), 2);
    EXPECT_EQ(p.cellof(2), 7);
    // Place 0 needs its own refusal because empty cells hold 0 and a plain search would match one
    // of them.
    for (int place : {3, 9, 0, -1, 10})
        EXPECT_EQ(p.cellof(place), -1) << "place " << place;
}

// Operations that reach the adventurer table.
class PartyWorld : public ::testing::Test {
protected:
    void SetUp() override { initworld(); }
    void TearDown() override { clearworld(); }
};

TEST_F(PartyWorld, SetonadvenSetsTheMembersFlagsOnly)
{
    TParty p;
    p.addmember(3);
    p.addmember(1000);
    p.addmember(4);
    // The places now hold 3, 0, 4, so setting the flags must skip the gap and go on instead of
    // stopping at the first zero.
    p.removemember(1000); // leaves an empty place between members

    p.setonadven(true);
    EXPECT_TRUE(p.onadven);
    EXPECT_EQ(adv(3).onadven, 1);
    EXPECT_EQ(adv(4).onadven, 1);
    EXPECT_EQ(adv(1000).onadven, 0);
    EXPECT_EQ(adv(5).onadven, 0);

    p.setonadven(false);
    EXPECT_FALSE(p.onadven);
    EXPECT_EQ(adv(3).onadven, 0);
    EXPECT_EQ(adv(4).onadven, 0);
}

TEST_F(PartyWorld, SetonadvenRefusesMemberOutsideTheTable)
{
    TParty p;
    // Writes the place directly to get a number past the table; 1000 is still accepted in the test
    // above.
    p.members[1] = 1001;
    EXPECT_THROW(p.setonadven(true), EInOutError);
}

TEST_F(PartyWorld, DisbandFreesTheSlotAndLeavesMembersAlone)
{
    TParty p = filledparty();
    p.setonadven(true);
    items[31] = 2;

    p.disband();

    // A free slot, except that the expedition fields keep their last values.
    const TParty before = filledparty();
    TParty expected;
    expected.advgold = before.advgold;
    expected.advrisk = before.advrisk;
    expected.advlevel = before.advlevel;
    expected.advok = before.advok;
    expected.dgcity = before.dgcity;
    expected.dgnum = before.dgnum;
    expectsame(p, expected);

    EXPECT_EQ(items[31], 2); // the carried item does not go back to storage
    // Disbanding leaves the away flags raised by setonadven. They have to be cleared beforehand if
    // wanted, because afterwards the party no longer knows its members.
    for (int n : {17, 250, 3, 999, 1000, 42})
        EXPECT_EQ(adv(n).onadven, 1) << "adventurer " << n;
}

} // namespace
