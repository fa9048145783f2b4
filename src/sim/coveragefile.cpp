/*
 * Keeps the set of script blocks that ran, as text lines of path and line number. CoverageRecorder
 * fills a set while scripts run, readcoverage() adds the blocks of an existing file to a set, and
 * writecoverage() replaces the file with the whole set. Reading before writing thus adds up
 * several runs.
 */
#include "sim/coveragefile.h"

#include <charconv>
#include <fstream>
#include <map>
#include <system_error>
#include <unistd.h>

#include "platform/datapath.h"
#include "script/coverage.h"

namespace fs = std::filesystem;

namespace {
const char* const heading = "# brimwold-sim coverage: PATH:LINE of every script block that ran";

// "PATH:LINE" with a path and a line from 1.
bool readblock(const std::string& text, Coverage& blocks)
{
    // The last colon separates the line number, so a path may itself hold colons.
    size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    int line = 0;
    auto [end, ec] = std::from_chars(first, last, line);
    // from_chars stops quietly at the first character that is no digit; comparing end with last
    // refuses "12x".
    if (ec != std::errc() || end != last || first == last || line < 1)
        return false;
    blocks.emplace(text.substr(0, colon), line);
    return true;
}
} // namespace

bool readcoverage(const fs::path& file, Coverage& blocks, std::string& problem)
{
    std::error_code ec;
    // A file that does not exist yet counts as empty coverage, not as a failure.
    if (!fs::exists(file, ec))
        return true;
    std::ifstream in(file, std::ios::binary);
    if (!fs::is_regular_file(file, ec) || !in) {
        problem = "cannot read the coverage file " + file.string();
        return false;
    }
    int number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.empty() || text[0] == '#' || readblock(text, blocks))
            continue;
        // Blocks read before the bad line stay in the set.
        problem = file.string() + " is no coverage file: line " + std::to_string(number) + " is not PATH:LINE";
        return false;
    }
    return true;
}

bool writecoverage(const fs::path& file, const Coverage& blocks, std::string& problem)
{
    // Written beside the target and then renamed over it, so a failed write leaves the old file as
    // it was.
    fs::path temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << heading << '\n';
        for (const auto& [path, line] : blocks)
            out << path << ':' << line << '\n';
        // Closing flushes the buffer, so the check after it also catches late write errors.
        out.close();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            problem = "cannot write the coverage file " + file.string();
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        problem = "cannot write the coverage file " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// The hook keeps a reference to blocks, which must outlive the recorder. There is one global hook,
// so a second recorder would replace the first.
CoverageRecorder::CoverageRecorder(Coverage& blocks)
{
    // A file's relative path is worked out once: a run begins thousands of blocks.
    onblockbegin = [&blocks, paths = std::map<std::string, std::string>()](const std::string& file, int line) mutable {
        auto known = paths.find(file);
        if (known == paths.end()) {
            std::string relative = datafile(file).lexically_relative(gameroot() / "data").generic_string();
            known = paths.emplace(file, relative).first;
        }
        blocks.emplace(known->second, line);
    };
}

CoverageRecorder::~CoverageRecorder() { onblockbegin = nullptr; }
