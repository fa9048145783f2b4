// The people of the shipped story keep names of their own: no speaker of any
// script is called by a name the random adventurers draw from, so a recruit
// who dies in the first month is never the captain who opens a gate later.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check/datacheck.h"
#include "check/storymap.h"
#include "platform/cp949.h"
#include "platform/textfile.h"
#include "script/scenariorunner.h"
#include "shippedfixture.h"

namespace {

// The random name lists: a count line, then one name a line.
const char* const namelists[] = {"malename.txt", "fmlname.txt", "fnames.txt"};

std::set<std::string> randomnames()
{
    std::set<std::string> names;
    for (const char* list : namelists) {
        TextFile f(stageddata / list);
        int count = readnumberline(f);
        EXPECT_GT(count, 0) << list;
        for (int i = 0; i < count && !endoffile(f); ++i)
            names.insert(readline(f));
    }
    return names;
}

class StoryNames : public ShippedDataTest {};

TEST_F(StoryNames, NoSpeakerOfTheStoryIsNamedFromTheRandomNameLists)
{
    const std::set<std::string> drawn = randomnames();
    ASSERT_GT(drawn.size(), 300u) << "the name lists were not read";

    datacheck::StoryFacts story;
    checkdata(stageddata, &story);
    // Every word of a speaker ("사서 펠란" holds a title and a name), with
    // the lines that give it.
    std::map<std::string, std::vector<std::string>> speakers;
    for (const auto& use : story.uses) {
        if (use.keyword != ":talk" || use.args.empty())
            continue;
        std::istringstream words(use.args[0]);
        for (std::string word; words >> word;)
            speakers[word].push_back(use.file + ":" + std::to_string(use.line));
    }
    // The reading found the story's speakers, among them the chancellor.
    ASSERT_TRUE(speakers.count("에드릭")) << speakers.size() << " speakers read";

    std::string clashes;
    for (const auto& [word, where] : speakers) {
        if (!drawn.count(word))
            continue;
        clashes += "  " + cp949toutf8(word) + " at";
        for (const auto& at : where)
            clashes += " " + at;
        clashes += "\n";
    }
    EXPECT_TRUE(clashes.empty()) << "story speakers named from the random name lists:\n" << clashes;
}

} // namespace
