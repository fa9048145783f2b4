// A saved game's journal: the fuzzed bytes become a slot's journal file and
// the journal reader reads it. A journal that reads is written into a second
// folder and read again, which must give the same entries. An input whose
// first byte is odd also has its lines after the first repeated past the
// journal's limit, which must keep exactly the newest of those entries.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzzground.h"
#include "platform/errors.h"
#include "saves/journal.h"

namespace fs = std::filesystem;

namespace {

const char* const journalname = "save/journal/journal.txt";
// A repeated journal stays below this, so that an input runs in milliseconds.
constexpr std::size_t repeatedbytes = 1 << 20;

[[noreturn]] void finding(const std::string& what)
{
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::abort();
}

fs::path datafolder(const char* name) { return fuzzroot() / "data" / "save" / name; }

// Reads the journal file the harness wrote; a journal that does not read is
// a finding where the harness wrote a good one.
std::vector<JournalEntry> readgood(const fs::path& folder, const char* what)
{
    try {
        return readjournal(folder);
    } catch (const EFileError& e) {
        finding(std::string(what) + " does not read: " + e.what());
    }
}

void checkwriteback(const std::vector<JournalEntry>& entries)
{
    fs::path copy = datafolder("copy");
    fs::create_directories(copy);
    fs::remove(journalfile(copy));
    journal() = entries;
    writejournal(copy);
    if (readgood(copy, "the journal written back") != entries)
        finding("the journal written back reads otherwise");
}

// The input's entry lines (all of them read) repeated until they pass the
// limit, each copy after a line of its own that tells it from the others:
// the reader must keep the newest journallimit of the repeated entries.
void checkrepeated(const std::string& bytes, const std::vector<JournalEntry>& entries)
{
    size_t body = bytes.find('\n');
    if (entries.empty() || entries.size() >= journallimit || body == std::string::npos || bytes.back() != '\n')
        return;
    size_t times = journallimit / (entries.size() + 1) + 2;
    if (bytes.size() * times > repeatedbytes)
        return;
    std::string many = bytes.substr(0, body + 1);
    std::vector<JournalEntry> expected;
    for (int copy = 1; copy <= static_cast<int>(times); ++copy) {
        many += std::to_string(copy) + "\t0\t0\t0\tnotice\t\t\r\n";
        many.append(bytes, body + 1);
        expected.push_back({copy, 0, 0, 0, "notice", "", ""});
        expected.insert(expected.end(), entries.begin(), entries.end());
    }
    expected.erase(expected.begin(), expected.end() - static_cast<std::ptrdiff_t>(journallimit));
    writedata(journalname, many);
    if (readgood(datafolder("journal"), "the repeated journal") != expected)
        finding("the repeated journal keeps other entries than the newest");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input = splitinput(data, size, 2);
    fuzzroot();
    writedata(journalname, input.bytes);
    std::vector<JournalEntry> entries;
    if (readerfails([&] { entries = readjournal(datafolder("journal")); }))
        return 0;
    if (entries.size() > journallimit)
        finding("the journal keeps more entries than its limit");
    checkwriteback(entries);
    if (input.choice == 1)
        checkrepeated(input.bytes, entries);
    return 0;
}
