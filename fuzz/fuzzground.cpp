/*
 * Gives the fuzz harnesses a small game world on disk and in memory that starts alike for each
 * input. The first call builds a temporary root, remembers the contents of its data files, and
 * installs the dialog port and the write guard. An input is then split into a target, a seed and
 * file bytes; the tables are reset, the bytes replace the target's file, the target runs, and the
 * file is put back. That order matters, because the reset also creates the shared ground that the
 * file helpers dereference.
 */
#include "fuzzground.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

#include "parties/partyunit.h"
#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/scripted_dialogs.h"
#include "platform/textfile.h"
#include "script/eventrunner.h"
#include "script/scenariorunner.h"
#include "sim/smallworld.h"
#include "testutil.h"
#include "world/story.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

struct Ground {
    TempRoot root;
    ScriptedDialogs port{false};
    // Keyed by path below data with forward slashes, the same form the targets use for their file
    // names.
    std::map<std::string, std::string> original;
};

Ground* ground = nullptr;

bool insideroot(const fs::path& path)
{
    // The comparison is purely lexical, so it also works for a file that does not exist yet. For
    // root /tmp/a, the path /tmp/a/../b gives ../b and is refused.
    fs::path rel = path.lexically_normal().lexically_relative(ground->root.path().lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}

// A reader must not write at all; the saves harness writes its own slot
// below the root. Anything else is a finding.
void guardwrite(const fs::path& path)
{
    if (!insideroot(path) || gameroot() != ground->root.path()) {
        std::fprintf(stderr, "fuzz: write outside the temporary folder: %s\n", path.string().c_str());
        std::abort();
    }
}

std::string readbytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// With 4 choices, the bytes 7, 3, 'a', 'b' give choice 3, seed 3 and the text "ab". Shorter input
// leaves the remaining fields at their defaults; choices must not be zero.
FuzzInput splitinput(const std::uint8_t* data, std::size_t size, int choices)
{
    FuzzInput input;
    if (size > 0)
        input.choice = data[0] % choices;
    if (size > 1)
        input.seed = data[1];
    if (size > 2)
        input.bytes.assign(reinterpret_cast<const char*>(data + 2), size - 2);
    return input;
}

const fs::path& fuzzroot()
{
    if (!ground) {
        ground = new Ground;
        SmallWorld world(ground->root);
        for (const auto& entry : fs::recursive_directory_iterator(ground->root.path() / "data"))
            if (entry.is_regular_file())
                ground->original[entry.path().lexically_relative(ground->root.path() / "data").generic_string()]
                    = readbytes(entry.path());
        setdialogs(&ground->port);
        // Installed last, since the guard reads ground and the small world's own files are written
        // before it.
        beforefilewrite = guardwrite;
        // The root goes when the process ends normally.
        std::atexit([] { delete ground; });
    }
    return ground->root.path();
}

void writedata(const std::string& name, const std::string& bytes) { ground->root.write("data/" + name, bytes); }

// A file the small world never had is deleted, so it cannot reach the next input.
void restoredata(const std::string& name)
{
    auto it = ground->original.find(name);
    if (it != ground->original.end()) {
        writedata(name, it->second);
    } else {
        std::error_code ec;
        fs::remove(ground->root.path() / "data" / name, ec);
    }
}

void freshtables(std::uint32_t seed)
{
    fuzzroot();
    ground->port.calls.clear();
    setgameclock([seed] { return seed; });
    setrandseed(seed);
    // A new world's tables are made once and copied back for every input;
    // the adventurer and party objects are emptied in place, which spares a
    // few thousand allocations per input.
    static std::shared_ptr<WorldSnapshot> start;
    if (!start) {
        initworld();
        start = snapshotworld();
    }
    // This brings back the objects themselves but not their contents, hence the two loops after
    // it.
    restoreworld(*start);
    for (auto& a : advs)
        *a = TAdven();
    for (auto& p : parties)
        *p = TParty();
    citycount = 3;
    citynames[1] = "Alder";
    citynames[2] = "Birch";
    citynames[3] = "Cedar";
    curcity = 1;
    gold = 1000;
    mainchrnum = 0;
    curparty = nullptr;
    anstop = 0;
    onenablecommands = nullptr;
    TParty& p = party(1);
    p.inuse = true;
    p.city = 1;
    p.name = "Party1";
    for (int n = 1; n <= 3; ++n) {
        TAdven& a = adv(n);
        a.name = "Member" + std::to_string(n);
        a.job = 1;
        a.stats = {20, 20, 20, 20, 20, 20};
        a.inguild = 1;
        a.city = 1;
        p.addmember(n);
    }
    p.leader = 1;
    p.setonadven(true);
}

// Only the two reader errors count as an ordinary refusal; any other exception passes through to
// the caller.
bool readerfails(const std::function<void()>& read)
{
    try {
        read();
    } catch (const EInOutError&) {
        return true;
    } catch (const EConvertError&) {
        return true;
    }
    return false;
}

void fuzzfile(
    const FuzzTarget* targets, int count, const std::uint8_t* data, std::size_t size, void (*before)(const FuzzTarget&))
{
    FuzzInput input = splitinput(data, size, count);
    const FuzzTarget& target = targets[input.choice];
    freshtables(input.seed);
    writedata(target.file, input.bytes);
    // The preparation step runs inside the check too, as it may read the fuzzed file itself.
    readerfails([&] {
        if (before)
            before(target);
        target.run();
    });
    restoredata(target.file);
}
