#include "fullworld.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

#include "adventurers/makerandom.h"
#include "expeditions/expedition.h"
#include "platform/datapath.h"
#include "platform/random.h"
#include "shell/newgame.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

fs::path stageddata()
{
    const char* chosen = std::getenv("BRIM_DATA");
    return chosen && *chosen ? fs::path(chosen) : fs::path(BRIM_STAGED_DATA);
}

// Fills the empty entries of a name table with the filled ones in turn, so
// every entry names a file the game really has; fallback when none is filled.
template <class Rows>
void fillnames(Rows& rows, const namefile& fallback)
{
    std::vector<namefile> filled;
    for (auto& row : rows)
        for (auto& entry : row)
            if (!entry.isempty())
                filled.push_back(entry);
    if (filled.empty())
        filled.push_back(fallback);
    std::size_t next = 0;
    for (auto& row : rows)
        for (auto& entry : row)
            if (entry.isempty())
                entry = filled[next++ % filled.size()];
}

template <int N>
void filllist(Table<namefile, N>& list, const namefile& fallback)
{
    Table<Table<namefile, N>, 1> rows;
    rows[1] = list;
    fillnames(rows, fallback);
    list = rows[1];
}

// The trading post jobs of every city.
void filljobs()
{
    for (int c = 1; c <= maxcities; ++c)
        for (int j = 1; j <= maxjobs; ++j) {
            carrynames[c][j] = "수송 " + std::to_string(c) + "-" + std::to_string(j);
            carryjobs[c][j] = carryjob{100 + j, j % 10, j % 7, 2 + j % 5};
        }
}

// Every adventurer slot holds somebody; the guild rows hold numbers.
void filladventurers()
{
    for (int n = 1; n <= maxadvs; ++n) {
        TAdven& a = adv(n);
        if (a.isempty()) {
            makerandom(a);
            a.city = Random(citycount) + 1;
        }
    }
    for (int row = 1; row <= 100; ++row)
        for (int k = 1; k <= maxadvs; ++k)
            if (row > 1 && guildmembers[row][k] == 0)
                guildmembers[row][k] = (row * 37 + k) % maxadvs + 1;
}

// Party p holds one adventurer, never the main character, who stays home so
// a turn end is one turn. Odd parties travel a journey that does not end
// within any benchmark; even ones are away on quests, searches and trade
// jobs by turns.
void fillparties()
{
    std::vector<std::string> searches;
    for (auto& row : searchlist)
        for (auto& entry : row)
            if (!entry.isempty())
                searches.push_back(entry.file);
    constexpr int forever = 1000000000;
    for (int p = 1; p <= maxparties; ++p) {
        TParty& party = ::party(p);
        party.disband();
        party.inuse = true;
        party.name = "원정대 " + std::to_string(p);
        int member = p == mainchrnum ? (p % (maxadvs - 1)) + 1 : p;
        if (member == mainchrnum)
            member = mainchrnum == 1 ? 2 : 1;
        party.addmember(member);
        party.leader = member;
        party.city = adv(member).city > 0 ? adv(member).city : 1;
        adv(member).inguild = 1;
        if (p % 2 == 1) {
            party.startmove(forever, party.city % citycount + 1);
            continue;
        }
        switch ((p / 2) % 3) {
        case 0: startquest(party, (p / 2) % maxquests + 1); break;
        case 1: startsearch(party, searches[p % searches.size()], forever); break;
        default: starttrade(party, "수송 " + std::to_string(p), 500, 0, 0, forever); break;
        }
    }
}

} // namespace

BenchRoot::BenchRoot() : oldroot_(gameroot())
{
    path_ = fs::temp_directory_path() / ("brimwold-bench-" + std::to_string(::getpid()));
    fs::remove_all(path_);
    fs::create_directories(path_);
    fs::copy(stageddata(), path_ / "data", fs::copy_options::recursive);
    setgameroot(path_);
}

BenchRoot::~BenchRoot()
{
    setgameroot(oldroot_);
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void buildfullworld()
{
    setgameclock([] { return 4242u; });
    createchosen(0);
    filladventurers();
    for (int c = 1; c <= maxcities; ++c) {
        // One place is left free for the places the story adds.
        gocount[c] = maxplaces - 1;
        branches[c] = true;
        gocities[c] = true;
        citynat[c] = c % 3 + 1;
        for (int k = 1; k <= maxplaces; ++k) {
            searchbool[c][k] = true;
            dungeonbool[c][k] = true;
            dungeondepth[c][k] = k % 9 + 1;
        }
    }
    fillnames(golist, {"장소", "go\\none.evn"});
    for (int c = 1; c <= maxcities; ++c)
        golist[c][maxplaces] = namefile{};
    fillnames(searchlist, {"수색", "search\\none.txt"});
    fillnames(dungeonlist, {"던전", "dungeon\\none.txt"});
    filllist(warlist, {"전쟁", "wars\\none.txt"});
    filllist(questlist, {"의뢰", "quests\\none.scn"});
    warbool.fill(true);
    filljobs();
    for (int k = 2; k <= scenarios.size; ++k)
        if (scenarios[k].empty())
            scenarios[k] = scenarios[1];
    // The story's switches and variables stay as the new world set them: the
    // scenario reads them, and made-up values would start its events.
    for (int k = 1; k <= items.size; ++k)
        items[k] = k % 5;
    fillparties();
    // Every quest is open with a timer that does not run out in a benchmark.
    questbool.fill(true);
    questtimer.fill(1000000000);
}

struct WorldCopy::Parts {
    std::shared_ptr<WorldSnapshot> tables;
    std::vector<TAdven> adventurers;
    std::vector<TParty> parties;
    std::uint32_t seed = 0;
};

WorldCopy::WorldCopy() : parts_(std::make_unique<Parts>())
{
    parts_->tables = snapshotworld();
    for (auto& a : advs)
        parts_->adventurers.push_back(*a);
    for (auto& p : parties)
        parts_->parties.push_back(*p);
    parts_->seed = randseed();
}

WorldCopy::~WorldCopy() = default;

void WorldCopy::restore() const
{
    // The tables bring back the same objects; their contents come back from
    // the copies.
    restoreworld(*parts_->tables);
    for (int n = 1; n <= maxadvs; ++n)
        *advs[n] = parts_->adventurers[n - 1];
    for (int n = 1; n <= maxparties; ++n)
        *parties[n] = parts_->parties[n - 1];
    setrandseed(parts_->seed);
}

std::vector<FileImage> readfolder(const fs::path& folder)
{
    std::vector<FileImage> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.push_back({fs::relative(entry.path(), folder),
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    return files;
}

std::size_t totalbytes(const std::vector<FileImage>& files)
{
    std::size_t total = 0;
    for (const auto& f : files)
        total += f.bytes.size();
    return total;
}
