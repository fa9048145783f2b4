#pragma once
// The data checker: reviews a whole data folder without playing it. It reads
// every file with the game's own readers and lists each problem with the
// file and line that hold it.
#include <filesystem>
#include <string>
#include <vector>

struct DataProblem {
    std::string file;     // relative to the data folder, with '/' between folders
    int line = 0;         // 0 when the problem has no line
    std::string what;     // CP949, as the data holds it
    bool warning = false; // state that does nothing, not a fault of the game
};

namespace datacheck {
struct StoryFacts;
}

// Checks the folder (named "data", as the game needs) and returns every
// problem found, sorted by file, then line. The world tables are left as
// the loaders filled them. With story given, it receives what the scripts
// hold, for the story map. With language given, every text that has no
// translation into it is listed as a warning.
std::vector<DataProblem> checkdata(
    const std::filesystem::path& datafolder, datacheck::StoryFacts* story = nullptr, const std::string& language = "");

// "file:line: what" (without the line when it is 0; "warning: " before a
// warning's text), as UTF-8.
std::string problemline(const DataProblem& problem);
// "no problems" or "N problems in M files", then ", K warnings" when any.
// Warnings are not problems.
std::string problemsummary(const std::vector<DataProblem>& problems);
// True when a problem other than a warning is among them.
bool anyerror(const std::vector<DataProblem>& problems);
