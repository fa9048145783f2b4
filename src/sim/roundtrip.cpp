/*
 * Tests saving and loading by comparing slot folders byte for byte. saveroundtrip saves, loads and
 * saves again, then tries a slot with a shortened main file, which must throw EFileError, and
 * saves once more to see whether the failed load changed the world. Each comparison yields lines
 * of text, so an empty list means that nothing differed.
 */
#include "sim/roundtrip.h"

#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

#include "platform/errors.h"
#include "saves/savefile.h"

namespace fs = std::filesystem;

namespace {

// Maps each file's path within the folder to its bytes. A missing folder gives an empty map, since
// the error code replaces the exception.
std::map<std::string, std::string> readfolder(const fs::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), folder).generic_string()]
            = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// A copy of a slot whose main file has lost its second half.
void damagedcopy(int from, int to)
{
    fs::path target = slotfolder(to);
    // Emptied first, so that no file of an earlier save stays among the copied ones.
    fs::remove_all(target);
    fs::copy(slotfolder(from), target, fs::copy_options::recursive);
    fs::path main = mainfile(to);
    fs::resize_file(main, fs::file_size(main) / 2);
}

} // namespace

std::vector<std::string> folderdifferences(const fs::path& a, const fs::path& b)
{
    std::vector<std::string> differences;
    auto left = readfolder(a), right = readfolder(b);
    for (const auto& [name, bytes] : left) {
        auto other = right.find(name);
        if (other == right.end())
            differences.push_back(name + " is only in " + a.string());
        else if (other->second != bytes)
            differences.push_back(name + " differs between " + a.string() + " and " + b.string());
    }
    // Files present on both sides were compared above; this loop adds those missing on the left.
    for (const auto& [name, bytes] : right)
        if (!left.count(name))
            differences.push_back(name + " is only in " + b.string());
    return differences;
}

std::vector<std::string> saveroundtrip(int first, int second, int damaged)
{
    savegame(first);
    loadgame(first);
    savegame(second);
    std::vector<std::string> problems = folderdifferences(slotfolder(first), slotfolder(second));

    damagedcopy(first, damaged);
    try {
        loadgame(damaged);
        problems.push_back("a save whose main file was cut in half loaded");
    } catch (const EFileError&) {
        // Refused, as it must be; the world is what it was before.
    }
    // Slot second was saved from this same world, so a load that failed halfway shows up as a
    // difference.
    savegame(damaged);
    for (const std::string& difference : folderdifferences(slotfolder(second), slotfolder(damaged)))
        problems.push_back("after a failed load: " + difference);
    return problems;
}
