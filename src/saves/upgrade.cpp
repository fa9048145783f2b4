/*
 * Brings a world loaded from an older save up to the content of the data folder. The data files
 * are first read into a fresh world to get their start lists, then entries the saved world lacks
 * are copied in and recorded, and last the steps for the versions in between adjust the story
 * state from that record. The saved game must already be in gameworld, with chrnum set, before
 * upgradeworld is called. The result is a message that counts the additions.
 */
#include "saves/upgrade.h"

#include <algorithm>

#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/textfile.h"
#include "world/loaders.h"

namespace {

// The character's own visit list, line 5 of its start file, when it has one.
std::string charactervisitlist(int chr)
{
    // An empty result makes startlists load the common visit list alone.
    if (chr == randomplaychr || chr < 0)
        return "";
    const std::string stat = "chrstat" + std::to_string(chr) + ".txt";
    if (!existingdatafile(stat))
        return "";
    TextFile f(datafile(stat));
    for (int line = 1; line < 5; ++line)
        readline(f);
    return readfilename(f, "the visit list (line 5)");
}

// The entry number is the identity here: k must mean the same entry in the save and in the data.
// An entry the world already holds stays as it is, even where the data differs. With 1..8 filled
// in the world and 1..9 in the data, only 9 is copied and recorded.
template <class List, class Open>
void addbyentry(List& world, Open& worldopen, const List& data, const Open& dataopen, std::vector<int>& added)
{
    for (int k = 1; k <= static_cast<int>(world.size); ++k)
        if (world[k].isempty() && !data[k].isempty()) {
            world[k] = data[k];
            // The open flag travels with its entry, replacing what the save held for the empty
            // place.
            worldopen[k] = dataopen[k];
            added.push_back(k);
        }
}

template <class List, class Open>
void addbycityentry(
    List& world, Open& worldopen, const List& data, const Open& dataopen, std::vector<std::pair<int, int>>& added)
{
    for (int c = 1; c <= citycount; ++c)
        for (int k = 1; k <= maxplaces; ++k)
            if (world[c][k].isempty() && !data[c][k].isempty()) {
                world[c][k] = data[c][k];
                worldopen[c][k] = dataopen[c][k];
                added.emplace_back(c, k);
            }
}

// Visit places are matched by file and not by number, since new ones are appended and the same
// place may stand at different numbers in the save and the data.
bool hasplacefile(int c, const std::string& file)
{
    for (int k = 1; k <= gocount[c]; ++k)
        if (golist[c][k].file == file)
            return true;
    return false;
}

// what holds %1 for the count.
std::string counted(const char* what, size_t n) { return n ? fill(tx(what), {std::to_string(n)}) : ""; }

} // namespace

std::unique_ptr<StartLists> startlists(int chr)
{
    // The world as loaded waits aside while the loaders fill a fresh one.
    auto loaded = std::make_unique<World>(std::move(gameworld));
    auto lists = std::make_unique<StartLists>();
    StartLists& s = *lists;
    try {
        initworld();
        loadcitylist();
        // Cleared once before the first loadgolist and not between the two, as both lists go into
        // the same table.
        gocount.fill(0);
        loadgolist("common\\commongo.txt");
        std::string own = charactervisitlist(chr);
        if (!own.empty())
            loadgolist(own);
        loadsearch();
        loaddungeons();
        loadwars();
        loadquests();
        // Copies are needed, because the loaded world is moved back over gameworld below.
        s.places = golist;
        s.placecount = gocount;
        s.spots = searchlist;
        s.spotopen = searchbool;
        s.dungeons = dungeonlist;
        s.dungeonopen = dungeonbool;
        s.wars = warlist;
        s.waropen = warbool;
        s.quests = questlist;
        s.questopen = questbool;
    } catch (...) {
        // Without this a failing data file would leave the caller with a half-filled start world
        // in place of the saved one.
        gameworld = std::move(*loaded);
        throw;
    }
    gameworld = std::move(*loaded);
    return lists;
}

bool Additions::addedquest(int k) const { return std::find(quests.begin(), quests.end(), k) != quests.end(); }

bool Additions::empty() const
{
    return places.empty() && spots.empty() && dungeons.empty() && wars.empty() && quests.empty();
}

Additions addnewentries(const StartLists& data)
{
    Additions added;
    for (int c = 1; c <= citycount; ++c)
        for (int j = 1; j <= data.placecount[c]; ++j) {
            const namefile& place = data.places[c][j];
            // A city that already has maxplaces places takes no more. Places added earlier in this
            // loop are seen by hasplacefile too, so a file listed twice is added once.
            if (place.isempty() || hasplacefile(c, place.file) || gocount[c] >= maxplaces)
                continue;
            // The count is raised first and then serves as the index: with 4 places the new one
            // becomes number 5.
            gocount[c] += 1;
            golist[c][gocount[c]] = place;
            added.places.emplace_back(c, gocount[c]);
        }
    addbycityentry(searchlist, searchbool, data.spots, data.spotopen, added.spots);
    size_t dungeonsbefore = added.dungeons.size();
    addbycityentry(dungeonlist, dungeonbool, data.dungeons, data.dungeonopen, added.dungeons);
    // Only dungeons added just now start at depth 0; those the save already had keep their depth.
    // The quest timers below follow the same rule.
    for (size_t i = dungeonsbefore; i < added.dungeons.size(); ++i)
        dungeondepth[added.dungeons[i].first][added.dungeons[i].second] = 0;
    addbyentry(warlist, warbool, data.wars, data.waropen, added.wars);
    addbyentry(questlist, questbool, data.quests, data.questopen, added.quests);
    for (int k : added.quests)
        questtimer[k] = 0;
    return added;
}

namespace {
// The story's numbers that content version 1 keys on.
constexpr int lastquest = 9;
constexpr int lastquestposted = 68; // switch: chapter 4 has posted the last quest
constexpr int trucereached = 80;    // switch: the truce after the last quest
constexpr int zarbekslain = 204;    // var: the last quest is done
const char* const epiloguefile = "scenario\\epilogue.scn";
} // namespace

// Acts only when this upgrade added the quest. With switch 80 set and var 204 at 0, switch 68 is
// set and var 204 becomes 1, so the quest counts as posted and done. If neither the truce nor the
// epilogue has been reached, switch 68 is cleared and var 204 is left alone.
void lastquestfornewcontent(const Additions& added)
{
    if (!added.addedquest(lastquest))
        return;
    bool storydone = switches[trucereached] || scenarios[1] == epiloguefile;
    switches[lastquestposted] = storydone;
    if (storydone && vars[zarbekslain] == 0)
        vars[zarbekslain] = 1;
}

// Changes nothing itself; the new entries are already in the world when the steps run.
void poorhouseandannex(const Additions&) {}

const std::vector<UpgradeStep>& upgradesteps()
{
    // Steps run in the order listed, so a later one may build on an earlier one's result. From 0
    // to 2 both run, from 1 to 2 only the second.
    static const std::vector<UpgradeStep> steps = {
        {1, "lastquestfornewcontent", lastquestfornewcontent},
        {2, "poorhouseandannex", poorhouseandannex},
    };
    return steps;
}

std::string upgradeworld(int from, int to)
{
    if (from >= to)
        return "";
    // The start lists live only until this statement ends; Additions holds entry numbers, so
    // nothing points into them afterwards.
    Additions added = addnewentries(*startlists(chrnum));
    for (const UpgradeStep& step : upgradesteps())
        if (step.to > from && step.to <= to)
            step.run(added);
    std::string news;
    // Kinds with a count of 0 give an empty part and are left out, comma included. One quest and
    // two visit places give "의뢰 1개, 방문 장소 2개" when untranslated.
    for (const std::string& part : {counted(N_("의뢰 %1개"), added.quests.size()),
             counted(N_("방문 장소 %1개"), added.places.size()), counted(N_("탐색 장소 %1개"), added.spots.size()),
             counted(N_("던젼 %1개"), added.dungeons.size()), counted(N_("전쟁 %1개"), added.wars.size())})
        if (!part.empty())
            news += (news.empty() ? "" : ", ") + part;
    const std::string told = news.empty()
        ? tx("이 저장은 이전 버전의 게임 내용(내용 버전 %1)으로 만든 것이어서, 지금의 내용(내용 버전 %2)에 맞게 고쳐 "
             "불러왔습니다. 더해진 것은 없습니다. 지금까지 진행한 것은 그대로이며, 저장하면 새 버전으로 남습니다.")
        : tx("이 저장은 이전 버전의 게임 내용(내용 버전 %1)으로 만든 것이어서, 지금의 내용(내용 버전 %2)에 맞게 고쳐 "
             "불러왔습니다. 새로 생긴 %3가 더해졌습니다. 지금까지 진행한 것은 그대로이며, 저장하면 새 버전으로 남습니다.");
    return fill(told, {std::to_string(from), std::to_string(to), news});
}
