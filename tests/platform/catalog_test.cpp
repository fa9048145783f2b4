/*
 * Checks that .po catalogs are read correctly and that Korean texts are looked up in them. Some
 * tests hand a file to readpofile and inspect its entries; others lay catalogs under data/po of a
 * TempRoot, call setlanguage and ask content, tx and contentblock. The chosen language outlives
 * the call that set it, so a test that changes it also holds a KoreanAfterwards. Literals here are
 * CP949 and catalogs are UTF-8, so Korean passes through utf8 on its way into a file.
 */
#include <gtest/gtest.h>

#include "platform/catalog.h"
#include "platform/cp949.h"
#include "platform/errors.h"
#include "testutil.h"

namespace {
// A catalog as translators leave it: a header, a translated text, a block of
// three lines, a fuzzy entry, an empty one, an obsolete one, escapes.
const char* const sample = "# a comment\n"
                           "msgid \"\"\n"
                           "msgstr \"\"\n"
                           "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                           "\n"
                           "#: data-src/quests/quest1.scn:12\n"
                           "msgid \"동전 주머니를 찾았습니다.\"\n"
                           "msgstr \"You found a purse.\"\n"
                           "\n"
                           "#: data-src/scenario/scenario1.scn:40 data-src/scenario/chapter2.scn:7\n"
                           "msgid \"\"\n"
                           "\"첫 줄\\n\"\n"
                           "\"\\n\"\n"
                           "\"셋째 줄\"\n"
                           "msgstr \"\"\n"
                           "\"The first line,\\n\"\n"
                           "\"and \\\"quoted\\\".\"\n"
                           "\n"
                           "#, fuzzy\n"
                           "msgid \"바뀐 글\"\n"
                           "msgstr \"An old translation\"\n"
                           "\n"
                           "msgid \"아직 안 한 글\"\n"
                           "msgstr \"\"\n"
                           "\n"
                           "#~ msgid \"없어진 글\"\n"
                           "#~ msgstr \"Gone\"\n";

// The ids readpofile returns are still UTF-8, so expected Korean ids are converted as well;
// content and contentblock take and give CP949 and are compared with bare literals.
std::string utf8(const std::string& cp949) { return cp949toutf8(cp949); }

// Leaves the game in Korean however a test ends.
struct KoreanAfterwards {
    // A destructor also runs when an ASSERT returns early or an exception leaves the test.
    // Declared after the TempRoot, the guard is destroyed before it.
    ~KoreanAfterwards() { setlanguage("ko"); }
};
} // namespace

TEST(Catalog, ReadsEntriesReferencesFlagsAndEscapes)
{
    TempRoot root;
    auto file = root.write("sample.po", utf8(sample));
    auto entries = readpofile(file);
    // The header, with its empty id, and the obsolete entry both count. This is an ASSERT because
    // the checks below index up to entries[5].
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].id, "");
    EXPECT_EQ(entries[1].id, utf8("동전 주머니를 찾았습니다."));
    EXPECT_EQ(entries[1].text, "You found a purse.");
    EXPECT_EQ(entries[1].references, std::vector<std::string>{"data-src/quests/quest1.scn:12"});
    EXPECT_EQ(entries[1].line, 7);
    // The quoted pieces are joined with nothing between them; both line breaks come from the \n
    // escapes, the second from the piece that holds nothing else.
    EXPECT_EQ(entries[2].id, utf8("첫 줄\n\n셋째 줄"));
    EXPECT_EQ(entries[2].text, "The first line,\nand \"quoted\".");
    EXPECT_EQ(entries[2].references.size(), 2u);
    EXPECT_TRUE(entries[3].fuzzy);
    // The fuzzy flag belongs to one entry and must not carry over to the next.
    EXPECT_FALSE(entries[4].fuzzy);
    EXPECT_EQ(entries[4].text, "");
    EXPECT_TRUE(entries[5].obsolete);
    EXPECT_EQ(entries[5].text, "Gone");
    EXPECT_FALSE(entries[1].obsolete);
}

TEST(Catalog, ADamagedCatalogNamesItsLine)
{
    TempRoot root;
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"msgid \"a\"\nmsgstr \"b\n", 2},                   // no closing quote
        {"msgid \"a\"\nmsgstr \"b\\q\"\n", 2},              // unknown escape
        {"\"stray\"\n", 1},                                 // a string outside an entry
        {"msgid \"a\"\nmsgstr \"b\"\nmsgfoo \"c\"\n", 3},   // not a catalog line
        {"msgstr \"b\"\n", 1},                              // msgstr without msgid
    };
    for (const auto& c : cases) {
        auto file = root.write("bad.po", c.text);
        try {
            readpofile(file);
            // Reached only when readpofile accepted the text. ADD_FAILURE does not leave the test,
            // so the remaining cases still run.
            ADD_FAILURE() << c.text;
        } catch (const EInOutError& e) {
            EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.line)), std::string::npos)
                << c.text << " -> " << e.what();
        }
    }
}

TEST(Catalog, TextsAreLookedUpInTheChosenLanguageAndKoreanStaysAsItIs)
{
    TempRoot root;
    KoreanAfterwards korean;
    root.write("data/po/quests/en.po", utf8(sample));
    root.write("data/po/story/en.po", utf8("msgid \"프롤로그\"\nmsgstr \"Prologue\"\n"));

    EXPECT_EQ(language(), "ko");
    // Korean is listed first although no ko.po exists, and en appears once although two folders
    // hold an en.po.
    EXPECT_EQ(availablelanguages(), (std::vector<std::string>{"ko", "en"}));
    EXPECT_EQ(content("프롤로그"), "프롤로그");

    setlanguage("en");
    EXPECT_EQ(language(), "en");
    EXPECT_EQ(content("동전 주머니를 찾았습니다."), "You found a purse.");
    EXPECT_EQ(tx("프롤로그"), "Prologue"); // every catalog of the language is read
    // Fuzzy, empty and obsolete entries are not used: the Korean shows.
    for (const std::string korean : {"바뀐 글", "아직 안 한 글", "없어진 글", "어디에도 없는 글"})
        EXPECT_EQ(content(korean), korean);
    // A block is one text; its translation has its own number of lines.
    EXPECT_EQ(contentblock({"첫 줄", "", "셋째 줄"}),
        (std::vector<std::string>{"The first line,", "and \"quoted\"."}));
    // Without the empty middle line this is not the catalog's id, so nothing matches and the lines
    // come back as given.
    EXPECT_EQ(contentblock({"첫 줄", "셋째 줄"}), (std::vector<std::string>{"첫 줄", "셋째 줄"}));

    setlanguage("ko");
    EXPECT_EQ(content("동전 주머니를 찾았습니다."), "동전 주머니를 찾았습니다.");
    EXPECT_EQ(contentblock({"첫 줄", "", "셋째 줄"}), (std::vector<std::string>{"첫 줄", "", "셋째 줄"}));
}

TEST(Catalog, ADamagedCatalogLeavesTheLanguageAsItWas)
{
    TempRoot root;
    KoreanAfterwards korean;
    root.write("data/po/story/en.po", "msgid \"x\"\nmsgstr \"unclosed\n");
    EXPECT_THROW(setlanguage("en"), EInOutError);
    EXPECT_EQ(language(), "ko");
}

TEST(Catalog, PlaceholdersAreFilledWhereverTheTranslationPutsThem)
{
    EXPECT_EQ(fill("파티 %1이(가) 전멸했습니다.", {"늑대"}), "파티 늑대이(가) 전멸했습니다.");
    // The number picks the argument, not the position in the text: %2 comes first and takes Edric,
    // %1 takes 50.
    EXPECT_EQ(fill("%2 paid %1 GP", {"50", "Edric"}), "Edric paid 50 GP");
    // An argument that itself holds %1 is not filled again; a % that is no
    // placeholder, or one without its argument, stays.
    EXPECT_EQ(fill("%1 and %3 at 100%", {"%1x"}), "%1x and %3 at 100%");
    struct Case {
        const char* text;
        // Numbers in ascending order with repeats kept, so "%2 %1 %1" gives 1, 1, 2, and two texts
        // that only order their placeholders differently give equal lists.
        std::vector<int> found;
    };
    const Case cases[] = {
        {"no placeholder", {}},
        {"%2 %1 %1", {1, 1, 2}},
        {"100% sure, %9", {9}},
        {"%", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(placeholders(c.text), c.found) << c.text;
}
