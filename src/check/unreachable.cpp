// What the scripts make certain can never happen. Everything here is read
// from the files alone: a value computed while the game runs (a variable
// added to, a chance of ":per") is never guessed at, so only what no run can
// change is reported.
#include "check/storymap.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <tuple>

#include "check/checker.h"

namespace datacheck {

int argnumber(const ScriptUse& use, size_t k)
{
    if (k >= use.args.size())
        return INT_MIN;
    try {
        size_t used = 0;
        int value = std::stoi(use.args[k], &used);
        return used == use.args[k].size() ? value : INT_MIN;
    } catch (...) {
        return INT_MIN;
    }
}

bool earlier(const ScriptUse* a, const ScriptUse* b) { return std::tie(a->file, a->line) < std::tie(b->file, b->line); }

std::string slashed(const std::string& gamename)
{
    std::string name = gamename;
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

namespace {

std::string at(const ScriptUse& use) { return use.file + ":" + std::to_string(use.line); }

// Where each switch and variable is set and tested.
struct StateUses {
    std::map<int, std::vector<const ScriptUse*>> seton, setoff, teston, testoff;
    std::map<int, std::vector<const ScriptUse*>> varset, varadd, vartest;
};

StateUses stateuses(const StoryFacts& facts)
{
    StateUses s;
    for (const ScriptUse& use : facts.uses) {
        int k = argnumber(use, use.keyword == ":switch" ? 1 : 0);
        if (k == INT_MIN)
            continue;
        if (use.keyword == ":switch") {
            const std::string& state = use.args[0];
            if (!use.option)
                (state == "&on" ? s.seton : s.setoff)[k].push_back(&use);
            else if (state == "&on")
                s.teston[k].push_back(&use);
            else if (state == "&off")
                s.testoff[k].push_back(&use);
        } else if (use.keyword == ":setvar") {
            s.varset[k].push_back(&use);
        } else if (use.keyword == ":addvar" || use.keyword == ":addpiptovar100") {
            s.varadd[k].push_back(&use);
        } else if (use.keyword == ":samevar" || use.keyword == ":pervar") {
            s.vartest[k].push_back(&use);
        }
    }
    return s;
}

void switchesandvariables(Checker& c, const StateUses& s)
{
    for (const auto& [k, tests] : s.teston)
        if (!s.seton.count(k))
            for (const ScriptUse* use : tests)
                c.add(use->file, use->line,
                    ":switch: switch " + std::to_string(k) + " is tested on, but no line turns it on, so the block "
                        + "never runs");
    for (const auto& [k, tests] : s.vartest)
        for (const ScriptUse* use : tests) {
            int value = argnumber(*use, 1);
            if (use->keyword != ":samevar" || value == 0 || value == INT_MIN || s.varadd.count(k))
                continue;
            bool given = false;
            if (auto it = s.varset.find(k); it != s.varset.end())
                for (const ScriptUse* set : it->second)
                    given = given || argnumber(*set, 1) == value || argnumber(*set, 1) == INT_MIN;
            if (!given)
                c.add(use->file, use->line,
                    ":samevar: variable " + std::to_string(k) + " is tested for " + std::to_string(value)
                        + ", but no line sets it to that or adds to it, so the block never runs");
        }
    // Dead state: a number the lines of either map set and no line tests,
    // warned once at its first line.
    using Sets = std::map<int, std::vector<const ScriptUse*>>;
    auto dead = [&](const Sets& one, const Sets& other, const std::string& what, const std::function<bool(int)>& read) {
        Sets sets = one;
        for (const auto& [k, uses] : other)
            sets[k].insert(sets[k].end(), uses.begin(), uses.end());
        for (const auto& [k, uses] : sets) {
            if (read(k))
                continue;
            const ScriptUse* first = *std::min_element(uses.begin(), uses.end(), earlier);
            c.warn(first->file, first->line,
                what + " " + std::to_string(k) + " is set here (and in " + std::to_string(uses.size() - 1)
                    + " more lines) but no line tests it");
        }
    };
    dead(s.seton, s.setoff, "switch", [&](int k) { return s.teston.count(k) || s.testoff.count(k); });
    dead(s.varset, s.varadd, "variable", [&](int k) { return s.vartest.count(k) > 0; });
}

// Script files that no line leads to from what the game opens by name.
std::set<std::string> reachedfiles(const StoryFacts& facts)
{
    std::map<std::string, std::vector<std::string>> next; // from -> files it leads to
    std::vector<std::string> todo;
    for (const auto& [to, leads] : facts.leads)
        for (const Lead& lead : leads) {
            if (!lead.runs)
                continue;
            if (lead.from.empty())
                todo.push_back(to);
            else
                next[lead.from].push_back(to);
        }
    std::set<std::string> reached;
    while (!todo.empty()) {
        std::string file = todo.back();
        todo.pop_back();
        if (!reached.insert(file).second)
            continue;
        for (const auto& to : next[file])
            todo.push_back(to);
    }
    return reached;
}

// A file's first line that names another, for a list entry's warning.
int leadline(const StoryFacts& facts, const std::string& file, const std::string& from)
{
    if (auto it = facts.leads.find(file); it != facts.leads.end())
        for (const Lead& lead : it->second)
            if (lead.from == from)
                return lead.line;
    return 0;
}

void unreachedfiles(Checker& c, const StoryFacts& facts)
{
    std::set<std::string> reached = reachedfiles(facts);
    for (const auto& [file, kind] : facts.scripts)
        if (!reached.count(file))
            c.warn(file, 0, "no line leads to this " + kind + " file from what the game opens, so it never runs");
    std::set<int> questopened, waropened;
    std::set<std::pair<int, int>> dungeonopened;
    for (const ScriptUse& use : facts.uses) {
        if (use.option)
            continue;
        if (use.keyword == ":onquest")
            questopened.insert(argnumber(use, 0));
        else if (use.keyword == ":onwar")
            waropened.insert(argnumber(use, 0));
        else if (use.keyword == ":ondungeon")
            dungeonopened.insert({argnumber(use, 0), argnumber(use, 1)});
    }
    for (const auto& [k, quest] : facts.quests)
        if (!quest.open && !questopened.count(k))
            c.warn("quests/questlist.txt", leadline(facts, quest.file, "quests/questlist.txt"),
                "quest " + std::to_string(k) + " is never opened: it is not open at the start and no :onquest "
                    + std::to_string(k) + " opens it");
    for (const auto& [k, war] : facts.wars)
        if (!war.open && !waropened.count(k))
            c.warn("wars/warlist.txt", leadline(facts, war.file, "wars/warlist.txt"),
                "war " + std::to_string(k) + " is never opened: it is not open at the start and no :onwar "
                    + std::to_string(k) + " opens it");
    for (const auto& [where, dungeon] : facts.dungeons)
        if (!dungeon.open && !dungeonopened.count(where))
            c.warn("dungeonlist.txt", 0,
                "dungeon " + std::to_string(where.second) + " of city " + std::to_string(where.first)
                    + " is never opened: it is not open at the start and no :ondungeon opens it");
}

// Dates as the calendar counts them: turn 1..5, week 1..4, month 1..12.
using Date = std::tuple<int, int, int, int>; // year, month, week, turn
constexpr int turnsperweek = 5, weekspermonth = 4, monthsperyear = 12;
const Date gamestart{200, 4, 1, 1};
const Date never{INT_MAX, 0, 0, 0};

Date nextturn(Date d)
{
    auto [y, m, w, t] = d;
    if (d == never)
        return d;
    if (++t > turnsperweek) {
        t = 1;
        if (++w > weekspermonth) {
            w = 1;
            if (++m > monthsperyear) {
                m = 1;
                ++y;
            }
        }
    }
    return {y, m, w, t};
}

Date dateof(const ScriptUse& use)
{
    return {argnumber(use, 3), argnumber(use, 2), argnumber(use, 1), argnumber(use, 0)};
}

std::string datetext(const Date& d)
{
    auto [y, m, w, t] = d;
    return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(w) + "-" + std::to_string(t);
}

// The last date a story file can run. It runs from the turn end after a
// ":change 1" names it until one of its own blocks that only waits for a date
// changes the story away: once that date has come the block runs for
// certain, unless the file can stop early (":exitfile", a lost ":fight").
// A file that anything but the story itself can make the story never ends.
class StoryEnds {
public:
    explicit StoryEnds(const StoryFacts& facts) : facts_(facts)
    {
        for (const ScriptUse& use : facts.uses) {
            byblock_[{use.file, use.block}].push_back(&use);
            if (use.keyword == ":exitfile" || use.keyword == ":fight")
                stops_.insert(use.file);
        }
    }

    // The last date, and the line of the block that ends the file there.
    Date lastdate(const std::string& file, int& endline)
    {
        if (auto it = done_.find(file); it != done_.end()) {
            endline = it->second.second;
            return it->second.first;
        }
        if (!busy_.insert(file).second)
            return never;
        Date last = compute(file, endline);
        busy_.erase(file);
        done_[file] = {last, endline};
        return last;
    }

private:
    Date compute(const std::string& file, int& endline)
    {
        endline = 0;
        if (facts_.scripts.count(file) == 0 || facts_.scripts.at(file) != "scenario" || stops_.count(file))
            return never;
        // Every way in must be the story's own slot, from the new game or a story file.
        Date entered{0, 0, 0, 0};
        if (auto it = facts_.leads.find(file); it != facts_.leads.end())
            for (const Lead& lead : it->second) {
                if (!lead.runs)
                    continue;
                if (lead.from.empty() && file == facts_.firstscenario) {
                    entered = std::max(entered, gamestart);
                    continue;
                }
                const ScriptUse* change = changeat(lead.from, lead.line - 2);
                if (!change)
                    return never;
                int ignored = 0;
                entered = std::max(entered, lastdate(lead.from, ignored));
            }
        if (entered == never)
            return never;
        // The earliest block that changes the story away and waits for nothing but a date.
        Date away = never;
        for (const auto& [where, uses] : byblock_) {
            if (where.first != file)
                continue;
            bool onlydates = true, changes = false;
            Date from = gamestart;
            for (const ScriptUse* use : uses) {
                if (use->option) {
                    onlydates = onlydates && use->keyword == ":aftertime";
                    if (use->keyword == ":aftertime")
                        from = std::max(from, dateof(*use));
                } else if (use->keyword == ":change" && argnumber(*use, 0) == 1 && use->args.size() == 2
                    && slashed(use->args[1]) != file) {
                    changes = true;
                }
            }
            if (onlydates && changes && from < away) {
                away = from;
                endline = where.second;
            }
        }
        if (away == never)
            return never;
        return std::max(nextturn(entered), away);
    }

    const ScriptUse* changeat(const std::string& file, int line) const
    {
        for (const ScriptUse& use : facts_.uses)
            if (use.file == file && use.line == line && use.keyword == ":change")
                return &use;
        return nullptr;
    }

    const StoryFacts& facts_;
    std::map<std::pair<std::string, int>, std::vector<const ScriptUse*>> byblock_;
    std::set<std::string> stops_;
    std::set<std::string> busy_;
    std::map<std::string, std::pair<Date, int>> done_;
};

void datesthatcannotcome(Checker& c, const StoryFacts& facts)
{
    StoryEnds ends(facts);
    for (const ScriptUse& use : facts.uses) {
        if (!use.option || use.keyword != ":aftertime" || use.args.size() != 4)
            continue;
        int endline = 0;
        Date last = ends.lastdate(use.file, endline);
        if (last == never || dateof(use) <= last)
            continue;
        c.add(use.file, use.line,
            ":aftertime: the date " + datetext(dateof(use)) + " never comes while this file runs: the block at line "
                + std::to_string(endline) + " moves the story on by " + datetext(last) + ", so the block never runs");
    }
}

} // namespace

void findunreachable(Checker& c)
{
    const StoryFacts& facts = c.story;
    switchesandvariables(c, stateuses(facts));
    unreachedfiles(c, facts);
    datesthatcannotcome(c, facts);
}

} // namespace datacheck
