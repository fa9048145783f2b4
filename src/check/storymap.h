#pragma once
// The story as the checker read it: every keyword line of every script with
// its arguments, every block, and every line that leads to a file. From it
// the checker finds what can never happen and draws the author's story map.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace datacheck {

class Checker;

// One keyword line that a runner reads, with its arguments as read (numbers
// in decimal, text lines and file names verbatim, text blocks as "").
struct ScriptUse {
    std::string file; // relative to the data folder, '/' between folders
    int line = 0;
    int block = 0; // line of the block's opening marker
    bool option = false;
    std::string keyword;
    std::vector<std::string> args;
};

// A block: "[START]" of a story, event, search or trade file, or a war
// file's "[onjoin]" or "[onend]" section.
struct ScriptBlock {
    std::string file;
    int line = 0;
    std::string marker;
};

// A line that names a file; from is empty when the game opens it by name.
// A ":change" of a slot other than the story's leads nowhere that runs.
struct Lead {
    std::string from;
    int line = 0;
    bool runs = true;
};

struct NumberedEntry {
    std::string name;
    std::string file; // relative, or "" when it names none
    bool open = false;
};

struct StoryFacts {
    std::vector<ScriptBlock> blocks;
    std::vector<ScriptUse> uses;
    std::map<std::string, std::vector<Lead>> leads; // by the file led to
    std::map<std::string, std::string> scripts;     // script file -> its runner's kind
    std::map<int, NumberedEntry> quests, wars;
    std::map<std::pair<int, int>, NumberedEntry> dungeons; // (city, dungeon)
    std::string firstscenario;                             // relative
};

// The k-th argument of a use as a number; INT_MIN when it has none or it
// did not read as one (a damaged number line is kept as "").
int argnumber(const ScriptUse& use, size_t k);
// Which of two uses stands first, by file and line.
bool earlier(const ScriptUse* a, const ScriptUse* b);
// A game file name ('\\' between folders) as a path of the data folder ('/').
std::string slashed(const std::string& gamename);

// Adds to the checker's problems what the files make certain can never
// happen (errors), and state that is set but never read (warnings).
void findunreachable(Checker& c);

// Coverage files of brimwold-sim: "file:line" of each block that ran.
std::set<std::pair<std::string, int>> readcoverage(const std::vector<std::filesystem::path>& files);

// The story map as one HTML page and as a Graphviz graph (both UTF-8).
// With coverage given, blocks that never ran are marked.
std::string storyhtml(const StoryFacts& facts, const std::set<std::pair<std::string, int>>* covered);
std::string storydot(const StoryFacts& facts, const std::set<std::pair<std::string, int>>* covered);

} // namespace datacheck
