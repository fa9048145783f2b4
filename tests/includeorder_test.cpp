// The source folders stand in one order, lowest first, and every include of
// src/ points down it (or stays in its own group): a rule that needs a higher
// layer reaches it through a parameter or a hook, never an include. The order
// is the one the README's layout section writes out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Group {
    const char* prefix; // below src/, matched from the start of the path
    const char* layer;  // groups of one layer may include one another
    int level;          // a layer includes only layers of lower levels
};

// The longest prefix that matches names a file's group.
const Group order[] = {
    {"platform/", "platform", 1},
    {"adventurers/", "adventurers", 2},
    {"world/", "world", 3},
    {"parties/partyunit", "world", 3}, // the party record, which the world holds
    {"parties/", "parties", 4},        // party strength, fights, equipment and the party windows
    {"script/", "script", 5},
    {"expeditions/", "expeditions", 6}, // the expedition, dungeon and travel steps and their windows
    {"town/", "town", 7},
    {"saves/", "saves", 8},
    {"shell/", "shell", 9},
    {"editor/", "editor", 9},
    {"sim/", "sim", 10},
    {"check/", "check", 10},
};

const Group* groupof(const std::string& path)
{
    const Group* best = nullptr;
    for (const Group& g : order) {
        std::string prefix = g.prefix;
        if (path.compare(0, prefix.size(), prefix) == 0 && (!best || prefix.size() > std::string(best->prefix).size()))
            best = &g;
    }
    return best;
}

struct Include {
    std::string from; // below src/
    int line;
    std::string to;
};

std::vector<Include> includesofsrc()
{
    const fs::path src = fs::path(BRIM_SOURCE_DIR) / "src";
    const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file())
            continue;
        std::string from = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        std::smatch match;
        for (int line = 1; std::getline(in, text); ++line)
            if (std::regex_search(text, match, include))
                found.push_back({from, line, match[1]});
    }
    return found;
}

} // namespace

TEST(IncludeOrder, EveryIncludeOfTheSourcesPointsDown)
{
    std::vector<Include> includes = includesofsrc();
    ASSERT_GT(includes.size(), 100u) << "the sources were not found under " << BRIM_SOURCE_DIR;
    for (const Include& inc : includes) {
        const Group* from = groupof(inc.from);
        const Group* to = groupof(inc.to);
        ASSERT_NE(from, nullptr) << "src/" << inc.from << " is in no group of the order";
        ASSERT_NE(to, nullptr) << "src/" << inc.from << ":" << inc.line << " includes \"" << inc.to
                               << "\", which is in no group of the order";
        bool down = to->level < from->level || std::string(to->layer) == from->layer;
        EXPECT_TRUE(down) << "src/" << inc.from << ":" << inc.line << " includes \"" << inc.to << "\", which stands "
                          << (to->level > from->level ? "above" : "beside") << " it in the order (" << to->layer
                          << " at " << to->level << ", " << from->layer << " at " << from->level << ")";
    }
}

// Files fall into the layers the order names.
TEST(IncludeOrder, GroupsAndLevelsAreAsTheOrderSays)
{
    struct Case {
        const char* path;
        const char* layer;
        int level;
    };
    const Case cases[] = {
        {"platform/textfile.h", "platform", 1},
        {"parties/partyunit.h", "world", 3},
        {"parties/strength.h", "parties", 4},
        {"expeditions/travel_form.cpp", "expeditions", 6},
        {"shell/newgame.h", "shell", 9},
        {"check/datacheck.cpp", "check", 10},
    };
    for (const Case& c : cases) {
        const Group* g = groupof(c.path);
        ASSERT_NE(g, nullptr) << c.path;
        EXPECT_STREQ(g->layer, c.layer) << c.path;
        EXPECT_EQ(g->level, c.level) << c.path;
    }
    EXPECT_EQ(groupof("gui/window.h"), nullptr);
}
