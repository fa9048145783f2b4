#include "saves/slotcheck.h"

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/datapath.h"
#include "platform/errors.h"
#include "platform/readlog.h"
#include "platform/textfile.h"
#include "platform/version.h"

namespace fs = std::filesystem;

std::function<long long()> verdictclock;

namespace {

const char* const firstline = "slot verdicts 1";
// How old a file's times must be, at the start of a check, for a later
// change to show in them: well above the coarsest time stamps of a file
// system and the clock steps between machines that share one.
constexpr long long settled = 3'000'000'000LL;

long long nanos(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec; }

long long now()
{
    if (verdictclock)
        return verdictclock();
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return nanos(t);
}

// A 64-bit FNV-1a hash of everything a verdict was drawn from, and the
// latest time among the files it saw.
class Fingerprint {
public:
    void add(std::string_view bytes)
    {
        for (unsigned char c : bytes)
            mix(c);
        mix(0); // a field ends
    }
    void add(long long value)
    {
        auto bits = static_cast<unsigned long long>(value);
        for (int i = 0; i < 8; ++i)
            mix(static_cast<unsigned char>(bits >> (8 * i)));
    }
    void addstatus(const struct stat& s)
    {
        add(static_cast<long long>(s.st_mode));
        add(static_cast<long long>(s.st_dev));
        add(static_cast<long long>(s.st_ino));
        add(static_cast<long long>(s.st_size));
        add(nanos(s.st_mtim));
        add(nanos(s.st_ctim));
        latest = std::max({latest, nanos(s.st_mtim), nanos(s.st_ctim)});
    }
    // A file by its path: its status, or that it is not there.
    void addfile(const std::string& path)
    {
        add(path);
        struct stat s {};
        if (::stat(path.c_str(), &s) != 0)
            add("absent");
        else
            addstatus(s);
    }
    std::string hex() const
    {
        static const char digits[] = "0123456789abcdef";
        std::string text(16, '0');
        for (int i = 0; i < 16; ++i)
            text[static_cast<size_t>(i)] = digits[(hash_ >> (60 - 4 * i)) & 0xf];
        return text;
    }

    long long latest = 0;

private:
    void mix(unsigned char c)
    {
        hash_ ^= c;
        hash_ *= 1099511628211ULL;
    }
    std::uint64_t hash_ = 14695981039346656037ULL;
};

// The program that checks: a new build may check differently.
void addprogram(Fingerprint& f)
{
    f.add(BRIM_VERSION);
    struct stat s {};
    if (::stat("/proc/self/exe", &s) == 0) {
        f.add(static_cast<long long>(s.st_dev));
        f.add(static_cast<long long>(s.st_ino));
        f.add(static_cast<long long>(s.st_size));
        f.add(nanos(s.st_mtim));
    }
}

// Every entry of the folder, by name.
void addfolder(Fingerprint& f, const fs::path& folder)
{
    f.add(folder.string());
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        f.add("no folder");
        return;
    }
    struct stat own {};
    if (::fstat(::dirfd(dir), &own) == 0) {
        f.add(static_cast<long long>(own.st_dev));
        f.add(static_cast<long long>(own.st_ino));
    }
    std::vector<std::pair<std::string, struct stat>> entries;
    while (dirent* e = ::readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat s {};
        if (::fstatat(::dirfd(dir), e->d_name, &s, AT_SYMLINK_NOFOLLOW) != 0)
            s = {}; // gone meanwhile: a mode of 0 stands for it
        entries.emplace_back(std::move(name), s);
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    f.add(static_cast<long long>(entries.size()));
    for (const auto& [name, s] : entries) {
        f.add(name);
        f.addstatus(s);
    }
}

// A remembered verdict: what the slot's check found and what it read
// outside the slot's folder (files by path, data files asked after by name).
struct Record {
    bool loads = false;
    std::string fingerprint;
    std::vector<std::string> read;
    std::vector<std::string> asked;
};

// The part of the fingerprint that lies outside the folder; the answers
// to the names asked after are given, or asked again when empty.
void addoutside(Fingerprint& f, const Record& r, const std::vector<bool>& answers)
{
    f.add(static_cast<long long>(r.read.size()));
    for (const std::string& path : r.read)
        f.addfile(path);
    f.add(static_cast<long long>(r.asked.size()));
    for (size_t i = 0; i < r.asked.size(); ++i) {
        f.add(r.asked[i]);
        f.add(answers.empty() ? datafileexists(r.asked[i]) : answers[i]);
    }
}

// The remembered verdicts by slot; none when the file is missing or is not
// one of ours, whole.
std::map<int, Record> readrecords()
{
    std::map<int, Record> records;
    std::error_code ec;
    if (!fs::is_regular_file(verdictfile(), ec))
        return records;
    try {
        TextFile f(verdictfile());
        if (readline(f) != firstline)
            return {};
        while (!endoffile(f)) {
            std::string line = readline(f);
            size_t a = line.find(' '), b = line.find(' ', a + 1), c = line.find(' ', b + 1);
            if (line.rfind("slot ", 0) != 0 || c == std::string::npos)
                return {};
            int slot = 0;
            if (!parseint(std::string_view(line).substr(a + 1, b - a - 1), slot))
                return {};
            std::string verdict = line.substr(b + 1, c - b - 1);
            if (verdict != "good" && verdict != "damaged")
                return {};
            Record r;
            r.loads = verdict == "good";
            r.fingerprint = line.substr(c + 1);
            for (;;) {
                if (endoffile(f))
                    return {};
                std::string entry = readline(f);
                if (entry == "end")
                    break;
                if (entry.rfind("read ", 0) == 0)
                    r.read.push_back(entry.substr(5));
                else if (entry.rfind("asked ", 0) == 0)
                    r.asked.push_back(entry.substr(6));
                else
                    return {};
            }
            records[slot] = std::move(r);
        }
    } catch (const EFileError&) {
        return {};
    }
    return records;
}

// Writes the verdicts; a file that cannot be written only means whole
// checks next time.
void writerecords(const std::map<int, Record>& records)
{
    try {
        TextWriter w(verdictfile());
        w.writeline(firstline);
        for (const auto& [slot, r] : records) {
            w.writeline("slot " + std::to_string(slot) + (r.loads ? " good " : " damaged ") + r.fingerprint);
            for (const std::string& path : r.read)
                w.writeline("read " + path);
            for (const std::string& name : r.asked)
                w.writeline("asked " + name);
            w.writeline("end");
        }
        w.close();
    } catch (const EFileError&) {
    }
}

// The names in the order first met, each once.
std::vector<std::string> once(const std::vector<std::string>& names)
{
    std::vector<std::string> kept;
    for (const std::string& name : names)
        if (std::find(kept.begin(), kept.end(), name) == kept.end())
            kept.push_back(name);
    return kept;
}

} // namespace

fs::path verdictfile() { return datapath("data\\save\\slotcheck.txt"); }

bool rememberedloads(int slot, const fs::path& folder, const std::function<bool()>& fullcheck)
{
    std::map<int, Record> records = readrecords();
    if (auto kept = records.find(slot); kept != records.end()) {
        Fingerprint now;
        addprogram(now);
        addfolder(now, folder);
        addoutside(now, kept->second, {});
        if (now.hex() == kept->second.fingerprint)
            return kept->second.loads;
    }

    // The folder's entries are taken before the check reads them, so a
    // change while it reads shows in their times.
    const long long start = now();
    Fingerprint f;
    addprogram(f);
    addfolder(f, folder);
    Record r;
    std::vector<bool> answers;
    {
        ReadLog log;
        r.loads = fullcheck();
        const std::string inside = (folder / "").string();
        std::vector<std::string> read;
        for (const std::string& path : log.read)
            if (path.rfind(inside, 0) != 0)
                read.push_back(path);
        r.read = once(read);
        for (const auto& [name, exists] : log.asked)
            if (std::find(r.asked.begin(), r.asked.end(), name) == r.asked.end()) {
                r.asked.push_back(name);
                answers.push_back(exists);
            }
    }
    addoutside(f, r, answers);
    r.fingerprint = f.hex();
    const bool loads = r.loads;
    if (f.latest < start - settled) {
        records[slot] = std::move(r);
        writerecords(records);
    } else if (records.erase(slot)) {
        writerecords(records);
    }
    return loads;
}
