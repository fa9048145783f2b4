#include "saves/savefile.h"

#include <cerrno>
#include <memory>
#include <system_error>
#include <unordered_map>

#include "adventurers/makerandom.h"
#include "parties/partyunit.h"
#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/durable.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "saves/gamestart.h"
#include "saves/journal.h"
#include "saves/saveversion.h"
#include "saves/slotcheck.h"
#include "saves/upgrade.h"
#include "script/scenariorunner.h"
#include "script/tradeloader.h"
#include "world/loaders.h"
#include "world/world.h"

namespace fs = std::filesystem;

void (*onsavestep)(const char* step) = nullptr;
const char* const emptyslotline = N_("빈 공간");

namespace {

const char* const damagedslot = N_("손상된 저장 파일");
const char* const mainname = "mainsave.sav";
const char* const mainchrname = "mainchr.adv";
constexpr int cells = 9;

fs::path advfile(const fs::path& folder, int n) { return folder / ("adv" + std::to_string(n) + ".adv"); }
fs::path prtfile(const fs::path& folder, int n) { return folder / ("prt" + std::to_string(n) + ".prt"); }

// The folders of a save in progress and of the game it replaces, and the
// name the replaced game takes once it is only waiting to be removed: a
// folder of that name is never a game to go back to, since its removal may
// have been cut short part way.
fs::path newfolder(int slot) { return slotfolder(slot).string() + ".new"; }
fs::path oldfolder(int slot) { return slotfolder(slot).string() + ".old"; }
fs::path gonefolder(int slot) { return slotfolder(slot).string() + ".gone"; }
// What the slot list moves a leftover to, to be removed on the removal
// thread: never a game either.
fs::path removingfolder(int slot) { return slotfolder(slot).string() + ".removing"; }

bool hasmainfile(const fs::path& folder)
{
    std::error_code ec;
    return fs::is_regular_file(folder / mainname, ec);
}

void step(const char* name)
{
    if (onsavestep)
        onsavestep(name);
}

// What a failed folder operation does: a save must stop, while reading a
// slot goes on with the game that is whole where it stands.
enum class OnFailure { stop, goon };

bool removeall(const fs::path& folder, OnFailure onfailure = OnFailure::stop)
{
    std::error_code ec = removetree(folder);
    if (ec && onfailure == OnFailure::stop)
        throwsystem("Folder cannot be removed", folder.string(), ec.value());
    return !ec;
}

bool renamefolder(const fs::path& from, const fs::path& to, OnFailure onfailure = OnFailure::stop)
{
    std::error_code ec = renamepath(from, to);
    if (ec && onfailure == OnFailure::stop)
        throwsystem("Folder cannot be renamed to " + to.filename().string(), from.string(), ec.value());
    return !ec;
}

// One description of the main file serves both directions: the writer
// writes each value it is handed, the reader fills it.
class Archive {
public:
    virtual ~Archive() = default;
    virtual void integer(int& value) = 0;
    virtual void text(std::string& value) = 0;
    virtual void boolean(bool& value) = 0;
    // The marker line of adventurer slot n and its file.
    virtual void adventurer(int n) = 0;
    // The marker line of party n and its file.
    virtual void partyof(int n) = 0;
    // The main character's own file.
    virtual void mainchar() = 0;
    // A number read from the save that selects a table entry.
    virtual void inrange(const char* what, int value, int low, int high) = 0;
};

template <class T, int N>
void booleans(Archive& a, Table<T, N>& table)
{
    for (int k = 1; k <= N; ++k)
        a.boolean(table[k]);
}

template <int N>
void integers(Archive& a, Table<int, N>& table)
{
    for (int k = 1; k <= N; ++k)
        a.integer(table[k]);
}

void place(Archive& a, namefile& entry)
{
    a.text(entry.name);
    a.text(entry.file);
}

// The main file, section by section.
void mainsections(Archive& a)
{
    std::string heroname = Table<int, maxadvs>::inrange(mainchrnum) && advs[mainchrnum] ? advs[mainchrnum]->name : "";
    a.text(heroname);
    a.integer(year);
    a.integer(month);
    a.inrange("Month", month, 1, monthsperyear);
    a.integer(week);
    a.inrange("Week", week, 1, weekspermonth);
    a.integer(turn);
    a.inrange("Turn", turn, 1, turnsperweek);
    a.integer(gold);
    booleans(a, branches);
    booleans(a, switches);
    for (int c = 1; c <= maxcities; ++c)
        for (int k = 1; k <= maxplaces; ++k)
            place(a, golist[c][k]);
    for (int c = 1; c <= maxcities; ++c) {
        a.integer(gocount[c]);
        a.inrange("Place count", gocount[c], 0, maxplaces);
    }
    for (int n = 1; n <= maxadvs; ++n)
        a.adventurer(n);
    for (int row = 1; row <= 100; ++row)
        for (int k = 1; k <= maxadvs; ++k) {
            a.integer(guildmembers[row][k]);
            a.inrange("Guild member", guildmembers[row][k], 0, maxadvs);
        }
    for (int n = 1; n <= maxparties; ++n)
        a.partyof(n);
    a.integer(curcity);
    a.inrange("Current city", curcity, 1, citycount);
    integers(a, citynat);
    int chr = chrnum;
    a.integer(chr);
    chrnum = static_cast<std::int16_t>(chr);
    a.integer(guildnat);
    a.mainchar();
    a.integer(mainchrnum);
    a.inrange("Main character", mainchrnum, 1, maxadvs);
    for (int c = 1; c <= maxcities; ++c)
        for (int k = 1; k <= maxplaces; ++k) {
            place(a, searchlist[c][k]);
            a.boolean(searchbool[c][k]);
        }
    for (int c = 1; c <= maxcities; ++c)
        for (int k = 1; k <= maxplaces; ++k) {
            place(a, dungeonlist[c][k]);
            a.boolean(dungeonbool[c][k]);
            a.integer(dungeondepth[c][k]);
        }
    for (int k = 1; k <= maxwars; ++k) {
        place(a, warlist[k]);
        a.boolean(warbool[k]);
    }
    for (int k = 1; k <= maxquests; ++k) {
        place(a, questlist[k]);
        a.boolean(questbool[k]);
        a.integer(questtimer[k]);
    }
    for (int k = 1; k <= scenarios.size; ++k)
        a.text(scenarios[k]);
    integers(a, vars);
    integers(a, fame);
    for (int c = 1; c <= maxcities; ++c)
        for (int j = 1; j <= maxjobs; ++j) {
            a.text(carrynames[c][j]);
            carryjob& job = carryjobs[c][j];
            a.integer(job.fee);
            a.integer(job.danger);
            a.integer(job.difficulty);
            a.integer(job.duration);
        }
    integers(a, items);
}

// Counts the lines a main file has.
class LineCounter : public Archive {
public:
    int lines = 0;
    void integer(int&) override { ++lines; }
    void text(std::string&) override { ++lines; }
    void boolean(bool&) override { ++lines; }
    void adventurer(int) override { ++lines; }
    void partyof(int) override { ++lines; }
    void mainchar() override {}
    void inrange(const char*, int, int, int) override {}
};

class Writer : public Archive {
public:
    explicit Writer(const fs::path& folder) : folder_(folder), main_(folder / mainname) {}

    void integer(int& value) override { main_.writeint(value); }
    void text(std::string& value) override { main_.writeline(value); }
    void boolean(bool& value) override { main_.writeline(value ? "true" : "false"); }
    void adventurer(int n) override
    {
        const auto& slot = advs[n];
        bool occupied = slot && !slot->isempty();
        main_.writeline(occupied ? "adv" : "None");
        if (occupied)
            slot->writefile(advfile(folder_, n));
    }
    void partyof(int n) override
    {
        const auto& slot = parties[n];
        bool inuse = slot && slot->inuse;
        main_.writeline(inuse ? "prt" : "None");
        if (inuse)
            slot->writeparty(prtfile(folder_, n));
    }
    void mainchar() override
    {
        if (mainchr)
            mainchr->writefile(folder_ / mainchrname);
        else
            TAdven().writefile(folder_ / mainchrname);
    }
    void inrange(const char*, int, int, int) override {}
    // The main file goes last: a folder with a main file is a whole save.
    void close() { main_.close(); }

private:
    fs::path folder_;
    TextWriter main_;
    // The other files go straight into the new folder, which counts only
    // once its main file is in place.
    WriteInPlace inplace_;
};

// The lines of a party file that the checks below name.
enum PartyLine {
    cityline = 19,
    inuseline = 20,
    kindline = 22,
    fileline = 23,
    countline = 24,
    destline = 27,
    dgcityline = 33,
    dgnumline = 34,
    leaderline = 35,
};

[[noreturn]] void outofrange(const char* what, int value, int low, int high, const std::string& file, int line)
{
    throwinout(
        std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(low) + ".." + std::to_string(high),
        file, line);
}

inline void rangecheck(const char* what, int value, int low, int high, const std::string& file, int line)
{
    if (value < low || value > high) [[unlikely]]
        outofrange(what, value, low, high, file, line);
}

// Whether data files are there, each asked once for a whole slot: many
// parties are away on the same few searches and wars.
class KnownFiles {
public:
    bool there(const std::string& relative)
    {
        auto found = known_.find(relative);
        if (found == known_.end())
            found = known_.emplace(relative, datafileexists(relative)).first;
        return found->second;
    }

private:
    std::unordered_map<std::string, bool> known_;
};

// An expedition the turn end can carry on: a quest in the quest table, a
// search, war or dungeon whose file is there, a dungeon in the tables, a
// trade job; anything else would keep the party away for good.
void checkexpedition(const TParty& p, const std::string& file, KnownFiles& files)
{
    switch (p.advtype) {
    case 0: rangecheck("Quest", p.advcount, 1, maxquests, file, countline); return;
    case 3:
        rangecheck("Dungeon city", p.dgcity, 1, citycount, file, dgcityline);
        rangecheck("Dungeon", p.dgnum, 1, maxplaces, file, dgnumline);
        [[fallthrough]];
    case 1:
    case 2:
        if (!files.there(p.advfile))
            throwinout("The expedition's file '" + p.advfile + "' is not in the data folder", file, fileline);
        return;
    case 100: return;
    default:
        throwinout("Expedition kind " + std::to_string(p.advtype) + " is none of 0, 1, 2, 3 and 100", file, kindline);
    }
}

// A party record from a save (its marker says it is in use): every number
// that selects a table entry must, and what the party is doing must be
// something the turn end can carry on.
void checkparty(const TParty& p, const std::string& file, KnownFiles& files)
{
    for (int k = 1; k <= cells; ++k) {
        rangecheck("Member", p.members[k], 0, maxadvs, file, k);
        rangecheck("Formation place", p.formation[k], 0, cells, file, cells + k);
    }
    if (!p.inuse)
        throwinout("The party of a \"prt\" line is not in use", file, inuseline);
    rangecheck("City", p.city, 1, citycount, file, cityline);
    rangecheck("Destination", p.movedest, p.moving ? 1 : 0, p.moving ? citycount : maxcities, file, destline);
    rangecheck("Dungeon city", p.dgcity, 0, maxcities, file, dgcityline);
    rangecheck("Dungeon", p.dgnum, 0, maxplaces, file, dgnumline);
    rangecheck("Leader", p.leader, 1, maxadvs, file, leaderline);
    if (p.onadven)
        checkexpedition(p, file, files);
}

// A file of a fixed number of lines that has fewer is cut short.
void needlines(const TextFile& f, int lines)
{
    int has = countlines(f);
    if (has < lines)
        throwinout(
            "The file is cut short: " + std::to_string(has) + " of its " + std::to_string(lines) + " lines are there",
            f.name(), has + 1);
}

class Reader : public Archive {
public:
    explicit Reader(const fs::path& folder)
        : folder_(folder)
        , prefix_((folder / "").string())
        , main_(folder / mainname)
    {
    }

    void integer(int& value) override
    {
        needmore();
        value = readnumberline(main_);
    }
    void text(std::string& value) override
    {
        needmore();
        main_.readline(value);
    }
    void boolean(bool& value) override
    {
        needmore();
        value = main_.readlineis("true");
    }
    void adventurer(int n) override
    {
        needmore();
        if (!main_.readlineis("None")) {
            TextFile file(infolder("adv", n, ".adv"));
            needlines(file, advfilelines);
            adv(n).readfile(file);
        } else {
            advs[n] = std::make_shared<TAdven>();
        }
    }
    void partyof(int n) override
    {
        needmore();
        if (main_.readlineis("None"))
            return;
        TextFile file(infolder("prt", n, ".prt"));
        needlines(file, partyfilelines);
        party(n).readparty(file);
        checkparty(party(n), file.name(), files_);
    }
    void mainchar() override
    {
        TextFile file(folder_ / mainchrname);
        needlines(file, advfilelines);
        hero = std::make_shared<TAdven>();
        hero->readfile(file);
    }
    void inrange(const char* what, int value, int low, int high) override
    {
        rangecheck(what, value, low, high, main_.name(), line_);
    }

    // Every value is read: a main file with more lines is not one of ours.
    void finish()
    {
        if (!endoffile(main_))
            throwinout("The saved game has more lines than a saved game holds", main_.name(), main_.line());
    }

    std::shared_ptr<TAdven> hero;

private:
    // Every line of a main file holds a value: one cut short is damaged.
    void needmore()
    {
        if (endoffile(main_))
            throwinout("The saved game is cut short", main_.name(), main_.line());
        line_ = main_.line();
    }

    // The name of a numbered file of the folder (adv7.adv), as advfile and
    // prtfile give it, without a path object built for it.
    std::string infolder(const char* kind, int n, const char* ending) const
    {
        return prefix_ + kind + std::to_string(n) + ending;
    }

    fs::path folder_;
    std::string prefix_; // the folder with a separator at the end
    TextFile main_;
    int line_ = 0;
    KnownFiles files_;
};

// The world a load starts from: the data files without free adventurers and
// without the prologue.
void freshworld()
{
    initworld();
    gold = 1000;
    curcity = 1;
    chrnum = randomplaychr;
    mainchr = std::make_shared<TAdven>();
    makerandom(*mainchr);
    gocount.fill(0);
    loadgolist("common\\commongo.txt");
    loadgocities("common\\commoncity.txt");
    branches.fill(false);
    branches[curcity] = true;
    if (onenablecommands)
        onenablecommands();
    for (auto& row : guildmembers)
        row.fill(0);
    switches.fill(false);
    items.fill(0);
    int s = findfreeadv();
    int m = findfreemember();
    advs[s] = mainchr;
    mainchr->inguild = 1;
    guildmembers[1][m] = s;
    mainchr->city = curcity;
    loadcitylist();
    mainchrnum = s;
    loadcitylocs();
    loadmovefiles();
    loadsearch();
    loadwars();
    loadquests();
    loaddungeons();
    vars.fill(0);
    fame.fill(0);
    guildnat = 1;
    loadtrade();
    loadcitynat("common\\citynat.txt");
}

// Reads a slot's game over the world and returns what it was saved with.
// Each file is read from the disk once: its lines are counted on the bytes
// it is then read from. A save of newer content than the data folder's is
// refused before anything of it is read.
SaveVersion readslot(const fs::path& folder)
{
    ReadFolder slotfiles(folder);
    SaveVersion saved = readsaveversion(folder);
    refusenewercontent(folder, saved, datacontentversion());
    Reader reader(folder);
    mainsections(reader);
    reader.finish();
    // The main character is the record of mainchrnum, read from its own
    // file. A slot 1000 that the save left empty stays empty even when a
    // hand-edited save names another slot.
    advs[mainchrnum] = reader.hero;
    mainchr = reader.hero;
    return saved;
}

} // namespace

fs::path slotfolder(int slot)
{
    if (slot == autosaveslot)
        return datapath("data\\save\\autosave");
    if (slot < 1 || slot > saveslots)
        throwinout("Save slot " + std::to_string(slot) + " is outside 1.." + std::to_string(saveslots), "");
    return datapath("data\\save\\save" + std::to_string(slot));
}

fs::path mainfile(int slot) { return slotfolder(slot) / mainname; }

int mainfilelines()
{
    static const int lines = [] {
        LineCounter counter;
        // The counter reads nothing and writes nothing; the tables only
        // lend their sizes.
        mainsections(counter);
        return counter.lines;
    }();
    return lines;
}

namespace {

// Who cleans a slot up: a save, which must be able to (a folder it cannot
// change stops it), a load, which goes on with the game that is whole where
// it stands, or the slot list, which does not wait for the removal of what
// a kill left beside a slot (two thousand files each).
enum class Cleanup { save, load, list };

// The list moves a leftover aside in one rename and leaves its removal to
// the removal thread; where that cannot be done it removes it at once.
void removeleftover(int slot, const fs::path& leftover, Cleanup cleanup, OnFailure onfailure)
{
    std::error_code ec;
    const fs::path removing = removingfolder(slot);
    if (cleanup == Cleanup::list && leftover != removing && !fs::exists(removing, ec)
        && renamefolder(leftover, removing, OnFailure::goon)) {
        removelater(removing);
        return;
    }
    removeall(leftover, onfailure);
}

fs::path recover(int slot, Cleanup cleanup)
{
    OnFailure onfailure = cleanup == Cleanup::save ? OnFailure::stop : OnFailure::goon;
    fs::path current = slotfolder(slot), fresh = newfolder(slot), old = oldfolder(slot), gone = gonefolder(slot),
             removing = removingfolder(slot);
    std::error_code ec;
    if (cleanup == Cleanup::list) {
        // What a kill left of an earlier list's removal goes the same way.
        if (fs::exists(removing, ec))
            removelater(removing);
    } else {
        // The removals started before end first, so nothing here races
        // with them.
        finishremovals();
    }
    fs::path whole = current;
    bool hascurrent = fs::exists(current, ec);
    if (!hascurrent && hasmainfile(fresh)) {
        // Killed between moving the old game aside and moving the new one in.
        if (!renamefolder(fresh, current, onfailure))
            whole = fresh;
    } else if (!hascurrent && fs::exists(old, ec)) {
        if (!renamefolder(old, current, onfailure))
            whole = old;
    }
    // Whatever else is left beside the slot is a save that never finished,
    // or an old game that a finished save replaced, whole or partly removed.
    for (const fs::path& leftover : {fresh, old, gone})
        if (leftover != whole && fs::exists(leftover, ec))
            removeleftover(slot, leftover, cleanup, onfailure);
    if (cleanup != Cleanup::list && fs::exists(removing, ec))
        removeall(removing, onfailure);
    return whole;
}

} // namespace

fs::path recoverslot(int slot) { return recover(slot, Cleanup::load); }

fs::path recoverslot(int slot, bool mustclean) { return recover(slot, mustclean ? Cleanup::save : Cleanup::load); }

namespace {

// The whole world a load replaces, with fresh adventurer and party objects
// (a load reads into them in place), and the city list the checks use.
// Nothing is drawn from the random generator.
void readslotaside(const fs::path& folder)
{
    for (auto& slot : advs)
        slot = std::make_shared<TAdven>();
    for (auto& slot : parties)
        slot = std::make_shared<TParty>();
    loadcitylist();
    readslot(folder);
}

// Whether the game in the folder loads, read over a copy of the world that
// is put back.
bool gameloads(const fs::path& folder)
{
    auto before = snapshotworld();
    bool whole = true;
    try {
        readslotaside(folder);
    } catch (const EFileError&) {
        whole = false;
    }
    restoreworld(*before);
    return whole;
}

} // namespace

bool slotloads(int slot) { return gameloads(recoverslot(slot)); }

std::string slotline(int slot)
{
    try {
        // The header and the whole game come from the disk once.
        ReadCache readonce;
        fs::path folder = recover(slot, Cleanup::list);
        // A main file that is there but no file (a folder, a pipe) is damage.
        std::error_code ec;
        if (!fs::exists(folder / mainname, ec))
            return tx(emptyslotline);
        TextFile f(folder / mainname);
        std::string name = readline(f);
        int values[4];
        for (int& v : values)
            v = readnumberline(f);
        // The list shows as damaged exactly what a load would refuse: the
        // same check, run once for the slot's files as they stand.
        if (!rememberedloads(slot, folder, [&] { return gameloads(folder); }))
            return tx(damagedslot);
        return fill(tx("%1: %2년 %3월 %4주 %5턴"), {name, std::to_string(values[0]), std::to_string(values[1]),
                                                      std::to_string(values[2]), std::to_string(values[3])});
    } catch (const EFileError&) {
        return tx(damagedslot);
    }
}

namespace {

const char* const savelead = N_("저장하지 못했습니다");
const char* const slotkept = N_("이 슬롯에 있던 저장은 그대로입니다.");

// What went wrong, in the player's words, from the system's error number;
// empty when the number says nothing a player could act on.
std::string savecause(int syserror)
{
    switch (syserror) {
    case ENOSPC:
    case EDQUOT: return tx("디스크에 공간이 없습니다");
    case EACCES:
    case EPERM: return tx("저장 폴더에 쓸 권한이 없습니다");
    case EROFS: return tx("저장 폴더가 읽기 전용입니다");
    case EIO: return tx("디스크를 읽거나 쓰지 못했습니다");
    default: return "";
    }
}

// A failure as the player reads it: the file named by its place in the slot,
// not in the folder the save was being built in.
ESaveError savefailure(int slot, const EFileError& e, bool kept)
{
    std::string file = e.file;
    const std::string building = newfolder(slot).string();
    if (file.rfind(building, 0) == 0)
        file = slotfolder(slot).string() + file.substr(building.size());
    return ESaveError(savecause(e.syserror), kept, wherestr(e.reason, file, e.line));
}

// The save itself. kept, true when the slot holds a game, stays true for as
// long as a failure would leave that game in place.
void writeslot(int slot, bool& kept)
{
    recoverslot(slot, true);
    fs::path current = slotfolder(slot), fresh = newfolder(slot), old = oldfolder(slot), gone = gonefolder(slot);
    makefolders(fresh);
    {
        Writer writer(fresh);
        mainsections(writer);
        writejournal(fresh);
        writesaveversion(fresh);
        writer.close();
    }
    // The new game is on the disk before it replaces the old one, so a power
    // cut after the swap cannot leave short files behind it.
    flushfilesystem(fresh);
    step("written");
    std::error_code ec;
    bool hadfolder = fs::exists(current, ec);
    if (hadfolder)
        renamefolder(current, old);
    step("old moved aside");
    if (std::error_code failed = renamepath(fresh, current)) {
        // The old game goes back where it was; when even that fails, the
        // slot's next cleanup moves the new game, whole, into its place.
        if (hadfolder && renamepath(old, current))
            kept = false;
        throwsystem("Folder cannot be renamed to " + current.filename().string(), fresh.string(), failed.value());
    }
    kept = false;
    flushfolder(current.parent_path());
    step("new moved in");
    // The save is done: the replaced game is removed while the player goes
    // on. Renamed first, so that a removal cut short is never taken for a
    // game to roll back to; the next cleanup of the slot removes the rest.
    if (fs::exists(old, ec)) {
        if (renamefolder(old, gone, OnFailure::goon)) {
            step("old renamed for removal");
            removelater(gone);
        }
    }
}

std::string savefailuretext(const std::string& lead, const std::string& cause, bool kept,
    const std::string& keptsentence, const std::string& last, const std::string& detail)
{
    std::string text = lead + (cause.empty() ? "." : ": " + cause + ".");
    if (kept)
        text += " " + keptsentence;
    if (!last.empty())
        text += " " + last;
    return text + "\n" + detail;
}

} // namespace

ESaveError::ESaveError(const std::string& cause, bool kept, const std::string& detail)
    : EInOutError(savefailuretext(tx(savelead), cause, kept, tx(slotkept), "", detail))
    , cause(cause)
    , kept(kept)
    , detail(detail)
{
}

std::string ESaveError::told(const std::string& lead, const std::string& keptsentence, const std::string& last) const
{
    return savefailuretext(lead, cause, kept, keptsentence, last, detail);
}

void savegame(int slot)
{
    // The slot's game: in its folder, or a whole new one a kill left beside
    // a folder it had moved aside.
    std::error_code ec;
    bool kept = fs::exists(slotfolder(slot), ec) ? hasmainfile(slotfolder(slot)) : hasmainfile(newfolder(slot));
    try {
        writeslot(slot, kept);
    } catch (const EFileError& e) {
        throw savefailure(slot, e, kept);
    }
}

void loadgame(int slot)
{
    fs::path folder = recoverslot(slot);
    // The game's own files decide whether a slot loads, as the slot list
    // shows it; a journal that does not read leaves the game an empty one,
    // and the player is told once the game stands.
    std::vector<JournalEntry> entries;
    std::string journalproblem;
    try {
        entries = readjournal(folder);
    } catch (const EFileError& e) {
        journalproblem = e.what();
    }
    // The load builds the whole world anew, so the running one is moved
    // aside, not copied, and moved back when the load fails.
    auto before = std::make_unique<World>(std::move(gameworld));
    std::string upgraded;
    try {
        freshworld();
        SaveVersion saved = readslot(folder);
        // An older save is brought up to the data folder's content before
        // play goes on; a data file that fails here fails the load.
        upgraded = upgradeworld(saved.content, datacontentversion());
        freshgamestate();
        journal() = std::move(entries);
    } catch (...) {
        gameworld = std::move(*before);
        throw;
    }
    if (!journalproblem.empty())
        dialogs().message(tx("이 저장의 기록(journal.txt)을 읽지 못해 기록 없이 불러왔습니다. 게임은 그대로이며, 다음에 "
                             "저장하면 새 기록이 남습니다.")
            + "\n" + journalproblem);
    if (!upgraded.empty())
        dialogs().upgraded(upgraded);
}
