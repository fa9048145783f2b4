#include "platform/datapath.h"

#include <unordered_map>
#include <vector>

#include "platform/errors.h"
#include "platform/readlog.h"

namespace {
std::filesystem::path root = ".";

bool sameword(const std::string& a, const char* b)
{
    std::string lower;
    for (char c : a)
        lower += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return lower == b;
}
} // namespace

// The paths that names gave, by name, for the current root: a turn end
// turns the same few script names into paths for every party.
struct Resolved {
    std::unordered_map<std::string, std::optional<std::filesystem::path>> names[2]; // [allowfolder]
    void clear()
    {
        for (auto& n : names)
            n.clear();
    }
};
Resolved& resolved()
{
    static Resolved r;
    return r;
}

void setgameroot(const std::filesystem::path& r)
{
    root = r;
    resolved().clear();
}
const std::filesystem::path& gameroot() { return root; }

namespace {
// The path below the data folder that name gives; the data folder itself
// when allowfolder is set and name names it. Anything else gives nothing.
std::optional<std::filesystem::path> resolve(const std::string& name, bool allowfolder)
{
    auto refuse = []() -> std::optional<std::filesystem::path> { return std::nullopt; };
    // A colon would allow drive names such as "C:\x", and a NUL would cut the name short once it
    // is passed on as a C string.
    if (name.find('\0') != std::string::npos || name.find(':') != std::string::npos)
        return refuse();
    std::vector<std::string> parts;
    std::string part;
    size_t i = 0;
    // A leading separator means "below the current directory", as the music path has it.
    while (i < name.size() && (name[i] == '\\' || name[i] == '/'))
        ++i;
    // The loop runs one step past the last character, so the final part is stored by the same
    // branch as the parts before a separator.
    for (; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '\\' || name[i] == '/') {
            if (part == "..") {
                // The first part can never be popped: "data\save\..\x" gives data and x, but
                // "data\..\data\x" is refused although it would come back.
                if (parts.size() <= 1)
                    return refuse();
                parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += name[i];
        }
    }
    if (parts.empty() || !sameword(parts[0], "data") || (parts.size() < 2 && !allowfolder))
        return refuse();
    // The first part is replaced by the literal "data", so "DATA\x" finds the folder on a
    // case-sensitive file system too. The parts below it keep their case.
    std::filesystem::path path = root / "data";
    for (size_t k = 1; k < parts.size(); ++k)
        path /= parts[k];
    return path;
}

// resolve, remembered; a few thousand names at most are kept.
const std::optional<std::filesystem::path>& resolvenamed(const std::string& name, bool allowfolder)
{
    auto& names = resolved().names[allowfolder ? 1 : 0];
    auto found = names.find(name);
    if (found != names.end())
        return found->second;
    if (names.size() >= 4096)
        names.clear();
    return names.emplace(name, resolve(name, allowfolder)).first->second;
}

std::filesystem::path resolveorrefuse(const std::string& name, bool allowfolder)
{
    const auto& path = resolvenamed(name, allowfolder);
    if (!path)
        throwinout("File name outside the data folder: '" + name + "'", name);
    return *path;
}

} // namespace

std::filesystem::path datapath(const std::string& name) { return resolveorrefuse(name, false); }

std::filesystem::path datafile(const std::string& relative) { return datapath("data\\" + relative); }

std::optional<std::filesystem::path> existingdatafile(const std::string& relative)
{
    // The folder is allowed here so that an empty name resolves to the data folder itself and then
    // fails the file test, giving nothing instead of an error.
    auto path = resolveorrefuse("data\\" + relative, true);
    if (!fileexists(path))
        return std::nullopt;
    return path;
}

bool datafileexists(const std::string& relative)
{
    const auto& path = resolvenamed("data\\" + relative, true);
    bool exists = path && fileexists(*path);
    notefileasked(relative, exists);
    return exists;
}

bool fileexists(const std::filesystem::path& path)
{
    // With an error code the query does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
