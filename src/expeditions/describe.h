#pragma once
// What a target of the adventure order window declares before it is chosen:
// a line of description, the reward, the danger, the expected length and the
// recommended party size. The facts come from the optional description file
// "data\describe.txt"; content without it describes nothing.
#include <filesystem>
#include <string>
#include <vector>

// The description file, relative to the data folder.
constexpr const char* describefile = "describe.txt";

// A figure or a range "lo~hi" of a description line.
struct DescribedRange {
    int lo = 0;
    int hi = 0;
};

// "300" or "50~145".
std::string rangetext(const DescribedRange& r);

struct TargetDescription {
    int kind = 0; // questkind, searchkind, warkind or dungeonkind
    int city = 0; // the city of a search spot or dungeon; 0 for quests and wars
    int k = 0;    // quest, spot, war or dungeon number
    int line = 0; // the line of the block's keyword
    std::string text;
    DescribedRange reward; // GP
    int rewardline = 0;
    std::string danger;    // one of dangerwords()
    DescribedRange length; // turns
    int party = 0;         // recommended members
};

// The danger words a description may use, from the least to the most.
const std::vector<std::string>& dangerwords();

// Reads a description file: blocks of a keyword line (":quest", ":search",
// ":war", ":dungeon"), the target's number line ("K", or "C K" for a search
// spot or a dungeon of city C) and five lines: the description, the reward,
// the danger, the length and the party size. Lines outside blocks are notes.
// A damaged line raises the input/output or conversion error at its line.
std::vector<TargetDescription> readdescriptions(const std::filesystem::path& path);

// The lines the order window shows for target k of the kind in the city:
// the description, then the figures; empty when the data folder has no
// description file or the file does not describe the target.
std::string targetdescription(int kind, int city, int k);
