/*
 * Checks how an adventurer record is saved to and loaded from a text file of 23 CRLF lines, and
 * how codes become display names. The file tests write a record or a list of lines with one line
 * changed, read it inside a TempRoot, and compare whole records through fields() or single
 * members. Reading sets members in file order as it goes, so a failed read leaves the first part
 * new and the rest old; the error tests check where that split falls.
 */
#include "adventurers/adven.h"

#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

#include "platform/errors.h"
#include "testutil.h"

namespace {

// Holds copies, so one EXPECT_EQ compares whole records. A field left out here would go unchecked
// in the round trip and in the cut-short test.
auto fields(const TAdven& a)
{
    return std::tuple(a.name, a.fname, a.sex, a.city, a.inguild, a.reserved, a.onadven, a.align, a.mtype, a.race, a.job,
        a.wp1, a.wp2, a.armor, a.helmet, a.age, a.fixed, a.stats);
}

// Every number is nonzero. Sex 200 and stat 255 need an unsigned byte, reserved is negative, and
// the name has blanks at both ends that must survive the file.
TAdven sample()
{
    TAdven a;
    a.name = "  아린 ";
    a.fname = "Stone";
    a.sex = 200;
    a.city = 12;
    a.inguild = 1;
    a.reserved = -7;
    a.onadven = 1;
    a.align = 3;
    a.mtype = 4;
    a.race = 2;
    a.job = 2;
    a.wp1 = 230;
    a.wp2 = 510;
    a.armor = 40;
    a.helmet = 10;
    a.age = 31;
    a.fixed = 1;
    a.stats = {3, 255, 6, 5, 4, 1};
    return a;
}

// The 23 lines of a valid file; tests change single lines of it.
std::vector<std::string> validlines()
{
    return {"Mira", "Vale", "2", "1", "0", "1", "2", "0", "1", "1", "110", "0", "10", "10", "5", "4", "3", "6", "5",
        "7", "20", "0", "3"};
}

std::string joined(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

} // namespace

TEST(AdvenFile, RoundTripKeepsEveryField)
{
    TempRoot root;
    TAdven empty; // name "None", every number 0
    // In the second round the copy starts with sample()'s nonzero numbers and must end with zeros,
    // so a number that readfile skipped would show.
    for (const TAdven& original : {sample(), empty}) {
        original.writefile(root.path() / "data" / "a.adv");
        TAdven copy = sample();
        copy.name = "other";
        copy.stats = {9, 9, 9, 9, 9, 9};
        // A read can leave onadven as it was (see ReadingQuirks), so the copy starts with the
        // opposite flag; a match then proves that the line was used.
        copy.onadven = original.onadven ? 0 : 1;
        copy.fixed = original.fixed ? 0 : 1;
        copy.readfile(root.path() / "data" / "a.adv");
        EXPECT_EQ(fields(copy), fields(original)) << original.name;
    }
}

// The round trip would still pass if writer and reader swapped the same two lines; this literal
// text pins the order.
TEST(AdvenFile, WritesTwentyThreeCrLfLinesInFileOrder)
{
    TempRoot root;
    sample().writefile(root.path() / "data" / "a.adv");
    EXPECT_EQ(root.read("data/a.adv"),
        crlf({"  아린 ", "Stone", "200", "1", "-7", "1", "3", "4", "2", "2", "230", "510", "40", "10", "3", "255", "6",
            "5", "4", "1", "31", "1", "12"}));
}

TEST(AdvenFile, ReadingQuirks)
{
    struct Case {
        int line; // 1-based
        std::string text;
        std::function<void(TAdven&)> before;
        std::function<void(const TAdven&)> check;
    };
    auto nothing = [](TAdven&) {};
    std::vector<Case> cases = {
        {6, "2", [](TAdven& a) { a.onadven = 1; }, [](const TAdven& a) { EXPECT_EQ(a.onadven, 1); }},
        {6, "2", [](TAdven& a) { a.onadven = 0; }, [](const TAdven& a) { EXPECT_EQ(a.onadven, 0); }},
        {6, "0", [](TAdven& a) { a.onadven = 1; }, [](const TAdven& a) { EXPECT_EQ(a.onadven, 0); }},
        {22, "2", [](TAdven& a) { a.fixed = 1; }, [](const TAdven& a) { EXPECT_EQ(a.fixed, 0); }},
        {22, "1", nothing, [](const TAdven& a) { EXPECT_EQ(a.fixed, 1); }},
        {22, "  1   and words", nothing, [](const TAdven& a) { EXPECT_EQ(a.fixed, 1); }},
        {23, "\t 42 rest", nothing, [](const TAdven& a) { EXPECT_EQ(a.city, 42); }},
        {1, "  Ann  ", nothing, [](const TAdven& a) { EXPECT_EQ(a.name, "  Ann  "); }},
        {2, " ", nothing, [](const TAdven& a) { EXPECT_EQ(a.fname, " "); }},
        {3, "300", nothing, [](const TAdven& a) { EXPECT_EQ(a.sex, 44); }},
        {3, "-1", nothing, [](const TAdven& a) { EXPECT_EQ(a.sex, 255); }},
        {20, "300", nothing, [](const TAdven& a) { EXPECT_EQ(a.stats[5], 44); }},
        {9, "300", nothing, [](const TAdven& a) { EXPECT_EQ(a.race, 300); }},
        {4, " 5", nothing, [](const TAdven& a) { EXPECT_EQ(a.inguild, 5); }},
        {21, "-3", nothing, [](const TAdven& a) { EXPECT_EQ(a.age, -3); }},
    };
    TempRoot root;
    for (const auto& c : cases) {
        auto lines = validlines();
        lines[c.line - 1] = c.text;
        lines.push_back("text after the record is ignored");
        auto path = root.write("data/q.adv", joined(lines));
        TAdven a;
        c.before(a);
        a.readfile(path);
        SCOPED_TRACE("line " + std::to_string(c.line) + ": '" + c.text + "'");
        c.check(a);
        EXPECT_EQ(a.wp1, 110); // the rest of the file still read in place
    }
}

TEST(AdvenFile, BadNumbersStopTheReadAfterEarlierFieldsAreSet)
{
    struct Case {
        int line;
        std::string text;
        std::string message; // empty: an input/output error is expected
    };
    std::vector<Case> cases = {
        {4, "5x", "'5x' is not a valid integer value"},
        {7, "", "'' is not a valid integer value"},
        {15, "5 ", "'5 ' is not a valid integer value"},
        {22, "x", ""},
    };
    TempRoot root;
    for (const auto& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line));
        auto lines = validlines();
        lines[c.line - 1] = c.text;
        auto path = root.write("data/bad.adv", joined(lines));
        TAdven a = sample();
        if (c.message.empty()) {
            EXPECT_THROW(a.readfile(path), EInOutError);
        } else {
            try {
                a.readfile(path);
                // ADD_FAILURE does not leave the test, so the field checks below still run.
                ADD_FAILURE() << "no error";
            } catch (const EConvertError& e) {
                std::string what = e.what();
                EXPECT_NE(what.find(c.message), std::string::npos) << what;
                EXPECT_NE(what.find("bad.adv"), std::string::npos) << what;
                EXPECT_NE(what.find("line " + std::to_string(c.line)), std::string::npos) << what;
            }
        }
        EXPECT_EQ(a.name, "Mira");        // line 1, read before the failure
        EXPECT_EQ(a.sex, 2);              // line 3
        EXPECT_EQ(a.city, sample().city); // line 23, never reached
    }
}

TEST(AdvenFile, FileCutShortFailsWithFirstTenLinesSet)
{
    TempRoot root;
    auto lines = validlines();
    lines.resize(10);
    auto path = root.write("data/short.adv", joined(lines));
    TAdven a = sample();
    try {
        a.readfile(path);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("'' is not a valid integer value"), std::string::npos) << what;
        EXPECT_NE(what.find("line 11"), std::string::npos) << what;
    }
    // Fields from wp1 on keep sample()'s values, such as wp1 230 and city 12.
    TAdven expected = sample();
    expected.name = "Mira";
    expected.fname = "Vale";
    expected.sex = 2;
    expected.inguild = 1;
    expected.reserved = 0;
    expected.onadven = 1;
    expected.align = 2;
    expected.mtype = 0;
    expected.race = 1;
    expected.job = 1;
    EXPECT_EQ(fields(a), fields(expected));
}

TEST(AdvenFile, MissingOrUncreatableFileIsAnInOutError)
{
    TempRoot root;
    TAdven a;
    EXPECT_THROW(a.readfile(root.path() / "data" / "absent.adv"), EInOutError);
    EXPECT_EQ(a.name, "None");
    // writefile does not create a missing folder.
    EXPECT_THROW(a.writefile(root.path() / "no-such-folder" / "a.adv"), EInOutError);
}

TEST(AdvenNames, LookupsStayInsideTheirTables)
{
    struct Case {
        std::string got, expected;
    };
    // The last digit of a weapon code does not matter here: 115 is named like 110. Codes without
    // an entry, such as 340 or 100, give an empty string. Weapon 0 is "None" but armor 0 is empty,
    // and items 9 and -1 fall back to the text of item 0.
    std::vector<Case> cases = {
        {weaponname(0), "None"},
        {weaponname(110), "양손검"},
        {weaponname(240), "메이스"},
        {weaponname(330), "손도끼"},
        {weaponname(420), "쇼트보우"},
        {weaponname(520), "채찍"},
        {weaponname(340), ""},
        {weaponname(430), ""},
        {weaponname(440), ""},
        {weaponname(530), ""},
        {weaponname(540), ""},
        {weaponname(100), ""},
        {weaponname(610), ""},
        {weaponname(-110), ""},
        {weaponname(115), "양손검"},
        {armorname(10), "플레이트 아머"},
        {armorname(20), "체인 메일"},
        {armorname(40), "옷"},
        {armorname(0), ""},
        {armorname(50), ""},
        {sexname(1), "남성"},
        {sexname(2), "여성"},
        {sexname(3), ""},
        {alignname(3), "이기적"},
        {alignname(0), ""},
        {racename(4), "하프링"},
        {racename(5), ""},
        {jobname(3), "성직자"},
        {jobname(0), ""},
        {itemname(0), "아이템 없음"},
        {itemname(8), "윈드 커터"},
        {itemname(9), "아이템 없음"},
        {itemname(-1), "아이템 없음"},
        {mtypenames[0], "None"},
        {mtypenames[4], "네크로맨서"},
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
}
