// A saved game's main file. A real game of the small world is saved in slot
// 1 once. An input either edits lines of that main file (first byte even:
// each piece up to a line feed is a 3-byte line number and the new line) or
// is a whole main file of its own (first byte odd: the bytes after it).
// Then the slot list line, the load and one turn end over the loaded world
// run as the game runs them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzzground.h"
#include "saves/savefile.h"
#include "shell/newgame.h"
#include "shell/turncycle.h"
#include "world/loaders.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

constexpr int slot = 1;

std::string readbytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of the main file the save wrote (without their CR LF).
const std::vector<std::string>& savedlines()
{
    static std::vector<std::string> lines;
    if (!lines.empty())
        return lines;
    freshtables(1);
    clearworld();
    loadcitylist();
    createchosen(0);
    savegame(slot);
    std::string bytes = readbytes(mainfile(slot));
    // FUZZ_SAVE_SEED=file copies the main file out.
    if (const char* seed = std::getenv("FUZZ_SAVE_SEED"))
        std::ofstream(seed, std::ios::binary) << bytes;
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos)
            end = bytes.size();
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::string editedfile(const std::string& edits)
{
    std::vector<std::string> lines = savedlines();
    for (size_t start = 0; start < edits.size();) {
        size_t end = edits.find('\n', start);
        if (end == std::string::npos)
            end = edits.size();
        std::string piece = edits.substr(start, end - start);
        start = end + 1;
        if (piece.size() < 3)
            continue;
        size_t number = (static_cast<unsigned char>(piece[0]) << 16 | static_cast<unsigned char>(piece[1]) << 8
                            | static_cast<unsigned char>(piece[2]))
            % lines.size();
        lines[number] = piece.substr(3);
    }
    std::string bytes;
    for (const auto& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    savedlines();
    std::string input(reinterpret_cast<const char*>(data), size);
    bool whole = size > 0 && (data[0] & 1);
    std::string bytes = whole ? input.substr(1) : editedfile(size > 0 ? input.substr(1) : "");
    freshtables(1);
    std::ofstream(mainfile(slot), std::ios::binary | std::ios::trunc) << bytes;
    slotline(slot);
    readerfails([] {
        loadgame(slot);
        advancetime(1);
    });
    return 0;
}
