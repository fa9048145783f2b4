#pragma once
// The coverage file of --coverage: which blocks of which script files ran,
// one line "PATH:LINE" a block (PATH below the data folder with forward
// slashes, LINE the block's opening marker), sorted by path and then line,
// after one comment line. A run adds its blocks to those the file holds.
#include <filesystem>
#include <set>
#include <string>
#include <utility>

using Coverage = std::set<std::pair<std::string, int>>;

// Adds the blocks of an existing file to blocks; a missing file adds none.
// False with the reason when it cannot be read or a line is no "PATH:LINE"
// (blank lines and lines starting with '#' are passed over).
bool readcoverage(const std::filesystem::path& file, Coverage& blocks, std::string& problem);

// Writes the blocks to a temporary file beside file and renames it over
// file, so a reader never sees half a file. False with the reason.
bool writecoverage(const std::filesystem::path& file, const Coverage& blocks, std::string& problem);

// While one lives, every block whose commands begin is added to blocks,
// its file named relative to the data folder of the game root.
class CoverageRecorder {
public:
    explicit CoverageRecorder(Coverage& blocks);
    ~CoverageRecorder();
    CoverageRecorder(const CoverageRecorder&) = delete;
    CoverageRecorder& operator=(const CoverageRecorder&) = delete;
};
