#pragma once
// Which blocks of the script files run. A tool that wants to know (the
// headless player's coverage file) sets onblockbegin; every runner tells it
// when a block's commands begin. Unset, a block costs one test of it.
#include <functional>
#include <string>

class TextFile;

// Told the file's name as its runner was given it (below the data folder,
// with backslashes: "scenario\chapter2.scn") and the line of the block's
// opening marker: "[START]", or "[onjoin]" / "[onend]" in a war file.
extern std::function<void(const std::string& file, int line)> onblockbegin;

// Reads lines up to one equal to marker, as readtoline does, and gives the
// line the marker stood on; 0 when the file ended before one.
int readtomarker(const std::string& marker, TextFile& f);

// The block opened at line of file begins its commands. A line of 0 (no
// marker was found) is no block.
inline void blockbegins(const std::string& file, int line)
{
    if (onblockbegin && line > 0)
        onblockbegin(file, line);
}
