#include "saves/savefile.h"

#include <memory>
#include <system_error>

#include "adventurers/makerandom.h"
#include "parties/partyunit.h"
#include "platform/datapath.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "saves/gamestart.h"
#include "script/scenariorunner.h"
#include "script/tradeloader.h"
#include "world/loaders.h"
#include "world/world.h"

namespace fs = std::filesystem;

void (*onsavestep)(const char* step) = nullptr;

namespace {

const char* const emptyslot = "빈 공간";
const char* const damagedslot = "손상된 저장 파일";
const char* const mainname = "mainsave.sav";
const char* const mainchrname = "mainchr.adv";
constexpr int cells = 9;

fs::path advfile(const fs::path& folder, int n) { return folder / ("adv" + std::to_string(n) + ".adv"); }
fs::path prtfile(const fs::path& folder, int n) { return folder / ("prt" + std::to_string(n) + ".prt"); }

// The folders of a save in progress and of the game it replaces.
fs::path newfolder(int slot) { return slotfolder(slot).string() + ".new"; }
fs::path oldfolder(int slot) { return slotfolder(slot).string() + ".old"; }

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

void removeall(const fs::path& folder)
{
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (ec)
        throwinout("Folder cannot be removed: " + ec.message(), folder.string());
}

void renamefolder(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        throwinout("Folder cannot be renamed to " + to.string() + ": " + ec.message(), from.string());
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
    std::string heroname =
        Table<int, maxadvs>::inrange(mainchrnum) && advs[mainchrnum] ? advs[mainchrnum]->name : "";
    a.text(heroname);
    a.integer(year);
    a.integer(month);
    a.integer(week);
    a.integer(turn);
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

// A party record from a save: every number that selects a table entry must.
void checkparty(const TParty& p, const std::string& file)
{
    auto check = [&](const char* what, int value, int low, int high, int line) {
        if (value < low || value > high)
            throwinout(std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                           ".." + std::to_string(high),
                       file, line);
    };
    for (int k = 1; k <= cells; ++k) {
        check("Member", p.members[k], 0, maxadvs, k);
        check("Formation place", p.formation[k], 0, cells, cells + k);
    }
    check("City", p.city, 0, maxcities, 19);
    check("Destination", p.movedest, 0, maxcities, 27);
    check("Dungeon city", p.dgcity, 0, maxcities, 33);
    check("Dungeon", p.dgnum, 0, maxplaces, 34);
    check("Leader", p.leader, 0, maxadvs, 35);
}

class Reader : public Archive {
public:
    explicit Reader(const fs::path& folder) : folder_(folder), main_(folder / mainname) {}

    void integer(int& value) override
    {
        needmore();
        line_ = main_.line();
        value = readnumberline(main_);
    }
    void text(std::string& value) override
    {
        needmore();
        line_ = main_.line();
        value = readline(main_);
    }
    void boolean(bool& value) override
    {
        std::string word;
        text(word);
        value = word == "true";
    }
    void adventurer(int n) override
    {
        std::string marker;
        text(marker);
        if (marker != "None")
            adv(n).readfile(advfile(folder_, n));
        else
            advs[n] = std::make_shared<TAdven>();
    }
    void partyof(int n) override
    {
        std::string marker;
        text(marker);
        if (marker == "None")
            return;
        fs::path file = prtfile(folder_, n);
        party(n).readparty(file);
        checkparty(party(n), file.string());
    }
    void mainchar() override
    {
        hero = std::make_shared<TAdven>();
        hero->readfile(folder_ / mainchrname);
    }
    void inrange(const char* what, int value, int low, int high) override
    {
        if (value < low || value > high)
            throwinout(std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                           ".." + std::to_string(high),
                       main_.name(), line_);
    }

    std::shared_ptr<TAdven> hero;

private:
    // Every line of a main file holds a value: one cut short is damaged.
    void needmore()
    {
        if (endoffile(main_))
            throwinout("The saved game is cut short", main_.name(), main_.line());
    }

    fs::path folder_;
    TextFile main_;
    int line_ = 0;
};

// The world a load starts from: the data files without free adventurers and
// without the prologue.
void freshworld()
{
    initworld();
    gold = 1000;
    curcity = 1;
    chrnum = 200;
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

void readslot(int slot)
{
    Reader reader(slotfolder(slot));
    mainsections(reader);
    // The main character is the record of mainchrnum, read from its own
    // file. A slot 1000 that the save left empty stays empty even when a
    // hand-edited save names another slot.
    advs[mainchrnum] = reader.hero;
    mainchr = reader.hero;
}

} // namespace

fs::path slotfolder(int slot)
{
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

void recoverslot(int slot)
{
    fs::path current = slotfolder(slot), fresh = newfolder(slot), old = oldfolder(slot);
    std::error_code ec;
    bool hascurrent = fs::exists(current, ec);
    if (!hascurrent && hasmainfile(fresh)) {
        // Killed between moving the old game aside and moving the new one in.
        renamefolder(fresh, current);
    } else if (!hascurrent && fs::exists(old, ec)) {
        renamefolder(old, current);
    }
    // Whatever is left beside the slot is a save that never finished, or an
    // old game that a finished save replaced.
    if (fs::exists(fresh, ec))
        removeall(fresh);
    if (fs::exists(old, ec))
        removeall(old);
}

std::string slotline(int slot)
{
    try {
        recoverslot(slot);
        if (!fileexists(mainfile(slot)))
            return emptyslot;
        TextFile f(mainfile(slot));
        TextFile whole = f; // the same bytes, counted line by line below
        std::string name = readline(f);
        int values[4];
        for (int& v : values)
            v = readnumberline(f);
        // A main file of another length is cut short or not one of ours.
        int lines = 0;
        while (!endoffile(whole)) {
            nextline(whole);
            ++lines;
        }
        if (lines != mainfilelines())
            return damagedslot;
        return name + ": " + std::to_string(values[0]) + "년 " + std::to_string(values[1]) + "월 " +
               std::to_string(values[2]) + "주 " + std::to_string(values[3]) + "턴";
    } catch (const EInOutError&) {
        return damagedslot;
    }
}

void savegame(int slot)
{
    recoverslot(slot);
    fs::path current = slotfolder(slot), fresh = newfolder(slot), old = oldfolder(slot);
    std::error_code ec;
    fs::create_directories(fresh, ec);
    if (ec)
        throwinout("Folder cannot be created: " + ec.message(), fresh.string());
    {
        Writer writer(fresh);
        mainsections(writer);
        writer.close();
    }
    step("written");
    if (fs::exists(current, ec))
        renamefolder(current, old);
    step("old moved aside");
    renamefolder(fresh, current);
    step("new moved in");
    removeall(old);
}

void loadgame(int slot)
{
    recoverslot(slot);
    auto before = snapshotworld();
    try {
        freshworld();
        readslot(slot);
        freshgamestate();
    } catch (...) {
        restoreworld(*before);
        throw;
    }
}
