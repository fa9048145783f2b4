#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/checkworld.h"
#include "check/datacheck.h"

namespace {

// The template of the small world's story texts, and an English catalog
// with one fault of each kind.
const std::string storypot = std::string() + "msgid \"\"\nmsgstr \"\"\n\n"
                             "#: data-src/scenario/scenario1.scn:11\nmsgid \"The story begins\"\nmsgstr \"\"\n\n"
                             "#: data-src/go/inn.evn:5\nmsgid \"Ale!\"\nmsgstr \"\"\n\n"
                             "msgid \"Party %1 is lost\"\nmsgstr \"\"\n\n"
                             "msgid \"Margo whispers\"\nmsgstr \"\"\n\n"
                             "msgid \"" + std::string(SmallWorld::tradejob) + "\"\nmsgstr \"\"\n";
const char* const storyen = "msgid \"\"\nmsgstr \"\"\n\n"
                            "#: data-src/scenario/scenario1.scn:11\nmsgid \"The story begins\"\nmsgstr \"\"\n\n" // line 5
                            "#, fuzzy\nmsgid \"Ale!\"\nmsgstr \"Beer!\"\n\n"                                        // line 9
                            "msgid \"Party %1 is lost\"\nmsgstr \"The party is lost\"\n\n"                         // line 12
                            "msgid \"An old text\"\nmsgstr \"Old\"\n\n"                                            // line 15
                            "#~ msgid \"Gone\"\n#~ msgstr \"Gone\"\n";                                             // line 18

struct Expected {
    std::string file;
    int line;
    bool warning;
    std::string about; // a piece of the message
};

void expectexactly(const std::vector<DataProblem>& problems, const std::vector<Expected>& expected)
{
    for (const Expected& e : expected) {
        bool found = false;
        for (const DataProblem& p : problems)
            found = found
                || (p.file == e.file && p.line == e.line && p.warning == e.warning
                    && p.what.find(e.about) != std::string::npos);
        EXPECT_TRUE(found) << "expected " << e.file << ":" << e.line << " " << e.about << "\n" << listing(problems);
    }
    EXPECT_EQ(problems.size(), expected.size()) << listing(problems);
}

} // namespace

TEST(CatalogCheck, ReportsEachFaultOfATranslationWhereItStands)
{
    CheckWorld w;
    w.root.write("data/po/story/story.pot", storypot);
    w.root.write("data/po/story/en.po", storyen);
    const std::vector<Expected> always = {
        {"po/story/en.po", 9, true, "fuzzy"},
        {"po/story/en.po", 12, false, "placeholders"},
        {"po/story/en.po", 15, true, "not in the template"},
        {"po/story/en.po", 18, true, "stale"},
        {"po/story/en.po", 0, true, "2 texts of the template are missing"},
        // A script text that extraction has not seen yet.
        {"go/tower.evn", 4, true, "in no translation catalog"},
    };
    expectexactly(w.check(), always);

    // Asked for English, the text still without a translation is named at
    // the script line that holds it.
    std::vector<Expected> english = always;
    english.push_back({"scenario/scenario1.scn", 11, true, "no translation into en"});
    expectexactly(checkdata(w.root.path() / "data", nullptr, "en"), english);
}

TEST(CatalogCheck, ACatalogThatCannotServeIsAProblem)
{
    struct Case {
        const char* name;
        std::string en;    // the catalog
        std::string about; // what the problem says
        int line;
    };
    const Case cases[] = {
        {"damaged", "msgid \"The story begins\"\nmsgstr \"unclosed\n", "quoted", 2},
        {"not in CP949", "msgid \"The story begins\"\nmsgstr \"It begins \xF0\x9F\x98\x80\"\n", "CP949", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CheckWorld w;
        w.root.write("data/po/story/en.po", c.en);
        auto problems = w.check();
        ASSERT_TRUE(anyerror(problems)) << listing(problems);
        bool found = false;
        for (const DataProblem& p : problems)
            found = found || (!p.warning && p.file == "po/story/en.po" && p.line == c.line
                && p.what.find(c.about) != std::string::npos);
        EXPECT_TRUE(found) << listing(problems);
    }
    // A language nobody has translated into is refused, not passed in silence.
    CheckWorld w;
    w.root.write("data/po/story/en.po", "msgid \"The story begins\"\nmsgstr \"It begins\"\n");
    auto problems = checkdata(w.root.path() / "data", nullptr, "de");
    EXPECT_TRUE(anyerror(problems)) << listing(problems);
}

// One original is one text everywhere: the game shows the translation of
// the catalog it reads first, so a second, different one is named.
TEST(CatalogCheck, AnOriginalTranslatedTwoWaysIsNamed)
{
    CheckWorld w;
    w.root.write("data/po/events/en.po", "msgid \"Margo whispers\"\nmsgstr \"Margo whispers.\"\n");
    w.root.write("data/po/story/en.po",
        "msgid \"Margo whispers\"\nmsgstr \"Margo murmurs.\"\n\n#, fuzzy\nmsgid \"Ale!\"\nmsgstr \"Beer!\"\n");
    w.root.write("data/po/quests/en.po", "msgid \"Margo whispers\"\nmsgstr \"Margo whispers.\"\n");
    auto problems = w.check();
    std::vector<DataProblem> twice;
    for (const DataProblem& p : problems)
        if (p.what.find("translated otherwise") != std::string::npos)
            twice.push_back(p);
    ASSERT_EQ(twice.size(), 1u) << listing(problems);
    EXPECT_EQ(twice[0].file, "po/story/en.po");
    EXPECT_TRUE(twice[0].warning);
    EXPECT_NE(twice[0].what.find("po/events/en.po"), std::string::npos) << listing(problems);
}
