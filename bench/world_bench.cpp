// Timings of the rules layer on a full world, each beside the plain file work
// it is measured against: saving against writing the same bytes with plain
// buffered writes, loading against reading them back; building a new world
// and ending a turn stand alone. Wall-clock time throughout, since the file
// work waits on the disk.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "fullworld.h"
#include "platform/datapath.h"
#include "platform/durable.h"
#include "platform/random.h"
#include "saves/autosave.h"
#include "saves/savefile.h"
#include "saves/slotcheck.h"
#include "shell/newgame.h"
#include "shell/turncycle.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

constexpr int benchslot = 1;
const WorldCopy* fullworld = nullptr;
QuietDialogs* quietport = nullptr;

// The files of the full world's save, captured once.
const std::vector<FileImage>& savedfiles()
{
    static const std::vector<FileImage> files = [] {
        fullworld->restore();
        savegame(benchslot);
        return readfolder(slotfolder(benchslot));
    }();
    return files;
}

fs::path plainfolder() { return gameroot() / "data" / "save" / "plain"; }

void writeplain(const fs::path& folder, const std::vector<FileImage>& files)
{
    for (const auto& f : files) {
        std::FILE* out = std::fopen((folder / f.relative).c_str(), "wb");
        if (!out)
            throw std::runtime_error("cannot write " + (folder / f.relative).string());
        std::fwrite(f.bytes.data(), 1, f.bytes.size(), out);
        if (std::fclose(out) != 0)
            throw std::runtime_error("write failed " + (folder / f.relative).string());
    }
}

std::size_t readplain(const fs::path& folder, const std::vector<FileImage>& files)
{
    std::size_t total = 0;
    std::string bytes;
    char chunk[8192];
    for (const auto& f : files) {
        std::FILE* in = std::fopen((folder / f.relative).c_str(), "rb");
        if (!in)
            throw std::runtime_error("cannot read " + (folder / f.relative).string());
        bytes.clear();
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0)
            bytes.append(chunk, got);
        std::fclose(in);
        total += bytes.size();
    }
    return total;
}

void reportfiles(benchmark::State& state, const std::vector<FileImage>& files)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * totalbytes(files)));
    state.counters["files"] = static_cast<double>(files.size());
}

// What the player waits for: the save returns once the new game is in
// place. The removal of the game it replaced, which goes on on another
// thread, ends outside the timing, as it does long before a player saves
// again.
void BM_Save(benchmark::State& state)
{
    const auto& files = savedfiles();
    fullworld->restore();
    for (auto _ : state) {
        savegame(benchslot);
        state.PauseTiming();
        finishremovals();
        state.ResumeTiming();
    }
    reportfiles(state, files);
}

// The same bytes written with plain buffered writes and then put on the disk
// the way the save puts its files there (one flush of the file system), so
// that the save is measured against file work that is as safe as its own.
void saveplain(benchmark::State& state, bool flush)
{
    // Into an empty folder every round, as the save writes its new folder:
    // overwriting files in place would make ext4 flush each one at close
    // and so be far slower than the save.
    const auto& files = savedfiles();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(plainfolder());
        fs::create_directories(plainfolder());
        state.ResumeTiming();
        writeplain(plainfolder(), files);
        if (flush)
            flushfilesystem(plainfolder());
    }
    reportfiles(state, files);
}

void BM_SaveBaseline(benchmark::State& state) { saveplain(state, true); }

// The plain writes alone, left in the page cache: what the flush adds.
void BM_SaveBaselineUnflushed(benchmark::State& state) { saveplain(state, false); }

// The removal of the game a save replaces, which the save leaves to another
// thread: the player no longer waits for it.
void BM_SaveRemovesOld(benchmark::State& state)
{
    const auto& files = savedfiles();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(plainfolder());
        fs::create_directories(plainfolder());
        writeplain(plainfolder(), files);
        state.ResumeTiming();
        fs::remove_all(plainfolder());
    }
    reportfiles(state, files);
}

void BM_Load(benchmark::State& state)
{
    const auto& files = savedfiles();
    for (auto _ : state)
        loadgame(benchslot);
    if (advs[maxadvs / 2]->isempty() || !parties[maxparties]->inuse)
        state.SkipWithError("the loaded world is not the full one");
    reportfiles(state, files);
}

void BM_LoadBaseline(benchmark::State& state)
{
    const auto& files = savedfiles();
    for (auto _ : state)
        benchmark::DoNotOptimize(readplain(slotfolder(benchslot), files));
    reportfiles(state, files);
}

void BM_NewWorld(benchmark::State& state)
{
    for (auto _ : state) {
        // The new game button empties the place counts before a chosen start.
        gocount.fill(0);
        createchosen(0);
    }
}

// One turn end of the full world; the world is put back before each round so
// every round ends the same turn.
void turnend(benchmark::State& state, int week, int turn, std::uint32_t seed)
{
    fullworld->restore();
    ::week = week;
    ::turn = turn;
    setrandseed(seed);
    WorldCopy start;
    long shownbefore = quietport->shown;
    for (auto _ : state) {
        state.PauseTiming();
        start.restore();
        state.ResumeTiming();
        if (endturn() != 1)
            state.SkipWithError("the turn end ran more than one turn");
    }
    // The windows the turn end would have opened for the player, per turn.
    state.counters["dialogs"] = static_cast<double>(quietport->shown - shownbefore)
        / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_TurnEnd(benchmark::State& state) { turnend(state, 1, 1, 4242); }

// The last turn of a month: the weekly change among the free adventurers
// (with a seed that makes it happen) and the trade job reload come on top.
void BM_TurnEndMonthEnd(benchmark::State& state)
{
    std::uint32_t seed = 1;
    for (;; ++seed) {
        setrandseed(seed);
        if (Random(100) + 1 >= 50)
            break;
    }
    turnend(state, 4, 5, seed);
}

// The ten slots, each holding the full world, made once; the slot list
// remembers a verdict only for files some seconds old, so the first
// benchmark to use them waits until they are.
void tenfullslots()
{
    static const bool made = [] {
        fullworld->restore();
        for (int slot = 1; slot <= saveslots; ++slot)
            savegame(slot);
        finishremovals();
        ::sleep(4);
        return true;
    }();
    (void)made;
}

// The lines of the load window (the ten slots and the autosave slot).
std::size_t listslots()
{
    std::size_t total = 0;
    for (int slot = 1; slot <= saveslots; ++slot)
        total += slotline(slot).size();
    return total + autosaveline().size();
}

// The load window's list with ten full slots after the first time: every
// verdict remembered.
void BM_SlotList(benchmark::State& state)
{
    tenfullslots();
    listslots();
    for (auto _ : state)
        benchmark::DoNotOptimize(listslots());
    for (int slot = 1; slot <= saveslots; ++slot)
        if (slotline(slot).find("년") == std::string::npos)
            state.SkipWithError("a full slot does not list as a saved game");
}

// What the list needs at the least: the first lines of the ten main files
// (the name and the date), read with plain buffered reads.
void BM_SlotListBaseline(benchmark::State& state)
{
    tenfullslots();
    char line[4096];
    for (auto _ : state) {
        std::size_t total = 0;
        for (int slot = 1; slot <= saveslots; ++slot) {
            std::FILE* in = std::fopen(mainfile(slot).c_str(), "rb");
            if (!in)
                throw std::runtime_error("cannot read " + mainfile(slot).string());
            for (int k = 0; k < 5 && std::fgets(line, sizeof line, in); ++k)
                total += std::strlen(line);
            std::fclose(in);
        }
        benchmark::DoNotOptimize(total);
    }
}

// The first time: no verdict remembered, every slot checked whole.
void BM_SlotListFirst(benchmark::State& state)
{
    tenfullslots();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(verdictfile());
        state.ResumeTiming();
        benchmark::DoNotOptimize(listslots());
    }
}

// After a kill cut short the removal of a replaced game beside every slot:
// the list clears what is left.
void BM_SlotListAfterKill(benchmark::State& state)
{
    tenfullslots();
    listslots();
    for (auto _ : state) {
        state.PauseTiming();
        // The removals the last round handed on end first, as they do long
        // before a player opens the window again.
        finishremovals();
        for (int slot = 1; slot <= saveslots; ++slot) {
            fs::path gone = slotfolder(slot).string() + ".gone";
            fs::copy(slotfolder(slot), gone);
            fs::remove(gone / "mainsave.sav");
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(listslots());
    }
    finishremovals();
}

} // namespace

BENCHMARK(BM_Save)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBaseline)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveBaselineUnflushed)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRemovesOld)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Load)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBaseline)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlotList)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlotListBaseline)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlotListFirst)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SlotListAfterKill)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewWorld)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnEnd)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TurnEndMonthEnd)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    BenchRoot root;
    QuietDialogs quiet;
    DialogScope scope(quiet);
    quietport = &quiet;
    buildfullworld();
    WorldCopy world;
    fullworld = &world;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
