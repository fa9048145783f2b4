#pragma once
// Small helpers for tests that need files: a private temporary folder that
// also serves as the game root (so "data\..." names land inside it).
#include <filesystem>
#include <string>

class TempRoot {
public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes bytes exactly as given to a file below the root (folders made as needed).
    std::filesystem::path write(const std::string& relative, const std::string& bytes) const;
    // Reads a file below the root as bytes.
    std::string read(const std::string& relative) const;

private:
    std::filesystem::path path_;
    std::filesystem::path oldroot_;
};

// Joins lines with CR LF after each, as the game writes them.
std::string crlf(std::initializer_list<std::string> lines);

// Wall-clock seconds since it was made (a monotonic clock; <chrono> cannot be
// compiled in the game's execution character set).
class Stopwatch {
public:
    Stopwatch();
    double seconds() const;

private:
    double start_;
};
