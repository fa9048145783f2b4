#pragma once
// A full world for the benchmarks: the shipped content in a private game
// root, every adventurer and party slot taken, every list of the world
// filled, half the parties on the road and half away on expeditions.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.h"

// Answers every question with its default and only counts the windows the
// game would have shown, so a long run does not grow with the calls it makes.
class QuietDialogs : public DialogPort {
public:
    long shown = 0; // every call but the status refresh

    void message(const std::string&) override { ++shown; }
    bool confirm(const std::string&) override { return ++shown, false; }
    std::string input(const std::string&, const std::string&, const std::string& initial) override
    {
        ++shown;
        return initial;
    }
    int pick(const std::vector<std::string>&) override { return ++shown, -1; }
    void announce(const std::string&, int, const std::vector<std::string>&) override { ++shown; }
    void talk(const std::string&, const std::vector<std::string>&) override { ++shown; }
    void error(const std::string&) override { ++shown; }
    int showmodal(const std::string&) override { return ++shown, 0; }
    void refreshstatus() override {}
};

// A copy of the staged data folder in a temporary game root, removed again
// when the object goes. The staged folder is BRIM_DATA when set, else the
// build's own.
class BenchRoot {
public:
    BenchRoot();
    ~BenchRoot();
    BenchRoot(const BenchRoot&) = delete;
    BenchRoot& operator=(const BenchRoot&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path oldroot_;
};

// Builds a new world from playable character 0 and fills it up.
void buildfullworld();

// The whole world as it is now, adventurer and party records included, so a
// benchmark can put it back before every round.
class WorldCopy {
public:
    WorldCopy();
    ~WorldCopy();
    void restore() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// Every file below a folder, read into memory: the bytes a save wrote.
struct FileImage {
    std::filesystem::path relative;
    std::string bytes;
};
std::vector<FileImage> readfolder(const std::filesystem::path& folder);
std::size_t totalbytes(const std::vector<FileImage>& files);
