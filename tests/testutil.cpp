/*
 * Gives a test a private folder as its game root and afterwards puts the former root back before
 * deleting the folder. The root is one global setting that the constructor saves and the
 * destructor restores, so nested roots must go away newest first. The file helpers work below that
 * folder, and the stopwatch subtracts two readings of one clock.
 */
#include "testutil.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <time.h>

#include "platform/datapath.h"
#include "platform/durable.h"

TempRoot::TempRoot() : oldroot_(gameroot())
{
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() / ("brimwold-test-" + std::to_string(rd()));
        // False means a folder of that name already exists, so another number is drawn instead of
        // sharing it.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            std::filesystem::create_directory(path_ / "data");
            setgameroot(path_);
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempRoot::~TempRoot()
{
    setgameroot(oldroot_);
    // A save's replaced game may still be being removed below the root.
    finishremovals();
    // With an error code, a failed removal is ignored; an exception leaving a destructor would end
    // the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempRoot::write(const std::string& relative, const std::string& bytes) const
{
    auto full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full;
}

std::string TempRoot::read(const std::string& relative) const
{
    std::ifstream in(path_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string crlf(std::initializer_list<std::string> lines)
{
    std::string out;
    for (const auto& line : lines)
        out += line + "\r\n";
    return out;
}

namespace {

double monotonicseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Whole seconds plus the fraction: 2 s and 500000000 ns give 2.5.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace

Stopwatch::Stopwatch() : start_(monotonicseconds()) {}

double Stopwatch::seconds() const { return monotonicseconds() - start_; }
