// The description file against the world it describes: every block names a
// target its list holds, once, and a declared reward agrees with what the
// target's own script pays.
//
// What is compared: a block's pay is the sum of the amounts its ":gp" lines
// add (as the runner adds them, the low 8 bits of each), over the blocks of
// the target's listed file that hold a ":gp" line (a "[START]" block of a
// quest or search, an "[onjoin]" or "[onend]" section of a war). The declared
// reward must lie between the smallest and the largest such pay; a script
// that pays no ":gp" at all must declare 0. A quest whose file a
// ":changequest" swaps is compared with every file it can run: the reward
// must lie between the smallest and the largest pay of them all. A dungeon
// pays the gold of each new depth instead, so its reward may not exceed the
// most those depths can give together with the largest pay of each level's
// scenario file.
#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <tuple>

#include "check/checker.h"
#include "expeditions/describe.h"
#include "expeditions/dungeon.h"
#include "expeditions/expedition.h"
#include "platform/datapath.h"
#include "platform/textfile.h"
#include "script/scenariorunner.h"
#include "world/world.h"

namespace datacheck {

namespace {

const char* const kindnames[] = {"quest", "search spot", "war", "dungeon"};

std::string targetname(const TargetDescription& d)
{
    std::string name = kindnames[d.kind];
    if (d.kind == searchkind || d.kind == dungeonkind)
        return name + " " + std::to_string(d.city) + "-" + std::to_string(d.k);
    return name + " " + std::to_string(d.k);
}

// The list entry the block describes; nullptr when no list holds it there.
const namefile* listed(const Checker& c, const TargetDescription& d)
{
    bool placed = d.kind == searchkind || d.kind == dungeonkind;
    if (placed && (d.city < 1 || d.city > c.citybound() || d.k < 1 || d.k > maxplaces))
        return nullptr;
    if (!placed && (d.k < 1 || d.k > (d.kind == questkind ? offeredquests : maxwars)))
        return nullptr;
    const namefile* entry = nullptr;
    switch (d.kind) {
    case questkind: entry = &questlist[d.k]; break;
    case searchkind: entry = &searchlist[d.city][d.k]; break;
    case warkind: entry = &warlist[d.k]; break;
    default: entry = &dungeonlist[d.city][d.k]; break;
    }
    return entry->isempty() || entry->name == "None" || entry->file == "None" ? nullptr : entry;
}

const char* listname(int kind)
{
    static const char* const names[] = {"the quest list (1..100, the ones the window offers)",
        "the city's search spot list", "the war list", "the city's dungeon list"};
    return names[kind];
}

// The pay of each block of a script that holds a ":gp" line.
std::vector<int> blockpays(const Checker& c, const std::string& rel)
{
    std::map<int, int> pays;
    for (const ScriptUse& use : c.story.uses)
        if (use.file == rel && !use.option && use.keyword == ":gp" && argnumber(use, 0) != INT_MIN)
            pays[use.block] += scriptrules::signed8(argnumber(use, 0));
    std::vector<int> found;
    for (const auto& [block, pay] : pays)
        found.push_back(pay);
    return found;
}

// The listed file and, for a quest, every file a ":changequest" puts in
// its place.
std::vector<std::string> scriptsof(const Checker& c, const TargetDescription& d, const std::string& script)
{
    std::vector<std::string> rels = {c.relname(script)};
    if (d.kind != questkind)
        return rels;
    for (const ScriptUse& use : c.story.uses)
        if (use.keyword == ":changequest" && use.args.size() >= 2 && argnumber(use, 0) == d.k) {
            std::string rel = c.relname(use.args[1]);
            if (std::find(rels.begin(), rels.end(), rel) == rels.end())
                rels.push_back(rel);
        }
    return rels;
}

void scriptreward(Checker& c, const TargetDescription& d, const std::string& script)
{
    std::vector<std::string> rels = scriptsof(c, d, script);
    std::vector<int> pays;
    for (const std::string& one : rels) {
        std::vector<int> more = blockpays(c, one);
        pays.insert(pays.end(), more.begin(), more.end());
    }
    std::string rel = rels[0];
    for (size_t k = 1; k < rels.size(); ++k)
        rel += (k + 1 == rels.size() ? " and " : ", ") + rels[k];
    std::string declared = "the reward " + rangetext(d.reward) + " GP";
    if (pays.empty()) {
        if (d.reward.hi > 0)
            c.add(describefile, d.rewardline, declared + " disagrees with " + rel + ", which pays no :gp");
        return;
    }
    auto [least, most] = std::minmax_element(pays.begin(), pays.end());
    if (d.reward.lo < *least || d.reward.hi > *most)
        c.add(describefile, d.rewardline,
            declared + " disagrees with " + rel + ": its blocks pay " + rangetext({*least, *most}) + " GP");
}

void dungeonreward(Checker& c, const TargetDescription& d, const std::string& file)
{
    if (!datafileexists(file))
        return; // reported where the list names it
    int most = 0;
    try {
        TextFile f(datafile(file));
        int levels = readlevelcount(f);
        // New depths 2 .. levels + 1, and no party goes below level 10.
        for (int depth = 2; depth <= std::min(levels + 1, 10); ++depth)
            most += rewardlimit(depth);
        std::set<std::string> scenarios;
        while (readtoline("[START]", f) == "[START]") {
            readnumberline(f);
            LevelRecord record = readlevelrecord(f);
            if (!record.scenario.empty())
                scenarios.insert(c.relname(record.scenario));
        }
        for (const std::string& rel : scenarios) {
            std::vector<int> pays = blockpays(c, rel);
            if (!pays.empty())
                most += std::max(0, *std::max_element(pays.begin(), pays.end()));
        }
    } catch (const EFileError&) {
        return; // the dungeon file's own check reports it
    }
    if (d.reward.hi > most)
        c.add(describefile, d.rewardline,
            "the reward " + rangetext(d.reward) + " GP disagrees with " + c.relname(file)
                + ": its new depths and level scripts pay at most " + std::to_string(most) + " GP");
}

} // namespace

void checkdescriptions(Checker& c)
{
    if (!datafileexists(describefile))
        return;
    std::vector<TargetDescription> found;
    try {
        found = readdescriptions(datafile(describefile));
    } catch (const EFileError& e) {
        c.adderror(e, describefile);
        return;
    }
    std::map<std::tuple<int, int, int>, int> first;
    for (const TargetDescription& d : found) {
        auto [at, isnew] = first.emplace(std::make_tuple(d.kind, d.city, d.k), d.line);
        if (!isnew) {
            c.add(describefile, d.line,
                targetname(d) + " is described again (first at line " + std::to_string(at->second) + ")");
            continue;
        }
        const namefile* entry = listed(c, d);
        if (!entry) {
            c.add(describefile, d.line, targetname(d) + " is not on " + listname(d.kind));
            continue;
        }
        if (d.kind == dungeonkind)
            dungeonreward(c, d, entry->file);
        else
            scriptreward(c, d, entry->file);
    }
}

} // namespace datacheck
