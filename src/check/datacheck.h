#pragma once
// The data checker: reviews a whole data folder without playing it. It reads
// every file with the game's own readers and lists each problem with the
// file and line that hold it.
#include <filesystem>
#include <string>
#include <vector>

struct DataProblem {
    std::string file; // relative to the data folder, with '/' between folders
    int line = 0;     // 0 when the problem has no line
    std::string what; // CP949, as the data holds it
};

// Checks the folder (named "data", as the game needs) and returns every
// problem found, sorted by file, then line. The world tables are left as
// the loaders filled them.
std::vector<DataProblem> checkdata(const std::filesystem::path& datafolder);

// "file:line: what" (without the line when it is 0), as UTF-8.
std::string problemline(const DataProblem& problem);
// "no problems" or "N problems in M files".
std::string problemsummary(const std::vector<DataProblem>& problems);
