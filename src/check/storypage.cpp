// The story map: one HTML page (no network, every link within it) and a
// Graphviz graph of the files and what leads from one to another.
#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

#include "check/storymap.h"
#include "platform/cp949.h"

namespace datacheck {

namespace {

using Covered = std::set<std::pair<std::string, int>>;

// Converts to UTF-8 first and then looks at single bytes: in UTF-8 the bytes of a multibyte
// character are 0x80 or above, so none can be mistaken for a sign that needs escaping. "a<b" comes
// out as "a&lt;b". The apostrophe is left as it is, so an attribute built from this must stand in
// double quotes.
std::string html(const std::string& cp949)
{
    std::string out;
    for (char ch : cp949toutf8(cp949)) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch;
        }
    }
    return out;
}

// Ids are built raw, such as "L-story/a.txt-12", and are escaped only where they are written out.
// Anchors and links must both take them from here and from fileid, or they stop matching. The "L-"
// and "f-" prefixes keep them apart from section ids such as "quests" and row ids such as
// "quest-3".
std::string lineid(const std::string& file, int line) { return "L-" + file + "-" + std::to_string(line); }
std::string fileid(const std::string& file) { return "f-" + file; }

// The id is escaped here but the text is not: pass a raw id, and text that has already been
// through html(). An id escaped beforehand would be escaped twice and miss its anchor.
std::string link(const std::string& id, const std::string& text)
{
    return "<a href=\"#" + html(id) + "\">" + text + "</a>";
}

std::string linelink(const std::string& file, int line)
{
    return link(lineid(file, line), html(file) + ":" + std::to_string(line));
}

// What each numbered thing of the story is used by, keyword by keyword.
struct Index {
    // ("switch", 12) -> uses of it, and so on for "var", "quest", "war".
    std::map<std::pair<std::string, int>, std::vector<const ScriptUse*>> uses;
    // Keyed by file and opening marker line, the same pair a ScriptBlock carries, which is how a
    // block finds its lines. The pointers in both maps point into StoryFacts::uses, so an Index is
    // good only while that vector stays alive and unchanged.
    std::map<std::pair<std::string, int>, std::vector<const ScriptUse*>> byblock;
};

// The thing a keyword's first arguments name, or ("", 0).
std::pair<std::string, int> subject(const ScriptUse& use)
{
    // A missing or unreadable number becomes 0, so such a line is filed together with the uses of
    // number 0.
    auto num = [&](size_t k) {
        int value = argnumber(use, k);
        return value == INT_MIN ? 0 : value;
    };
    const std::string& w = use.keyword;
    // The switch number is the second argument, after the state: arguments "&on" and "12" give
    // ("switch", 12). The other kinds below have their number first.
    if (w == ":switch")
        return {"switch", num(1)};
    if (w == ":samevar" || w == ":pervar" || w == ":setvar" || w == ":addvar" || w == ":addpiptovar100")
        return {"var", num(0)};
    if (w == ":onquest" || w == ":offquest" || w == ":changequest")
        return {"quest", num(0)};
    if (w == ":onwar" || w == ":offwar" || w == ":endthewar")
        return {"war", num(0)};
    // An empty kind tells indexof to leave the line out of the numbered uses, and usetext to link
    // none of its arguments as a number.
    return {"", 0};
}

// One pass over the uses, so the vectors keep the order of facts.uses. A line that names no
// numbered thing still goes under its block, or the block's listing would lose it.
Index indexof(const StoryFacts& facts)
{
    Index index;
    for (const ScriptUse& use : facts.uses) {
        auto what = subject(use);
        if (!what.first.empty())
            index.uses[what].push_back(&use);
        index.byblock[{use.file, use.block}].push_back(&use);
    }
    return index;
}

// One keyword line, its numbers linked to what they name.
std::string usetext(const ScriptUse& use)
{
    auto what = subject(use);
    std::string text = html(use.keyword);
    for (size_t k = 0; k < use.args.size(); ++k) {
        const std::string& a = use.args[k];
        // Text blocks and damaged number lines are kept as "", and there is nothing to show for
        // them.
        if (a.empty())
            continue;
        // The position must agree with subject(): index 1 for a switch, index 0 for the rest. If a
        // keyword's number moves there, it has to move here too.
        bool named = !what.first.empty() && ((what.first == "switch" && k == 1) || (what.first != "switch" && k == 0));
        // The link is made from the argument's own text, "switch-" and "12", and meets the row id
        // because numbers are kept in decimal. Failing that, an argument with a backslash and a
        // dot four characters from its end is taken for a file name: "story\intro.txt" has 15
        // characters and its dot at index 11. slashed() then gives it the form that the file
        // anchors use.
        if (named)
            text += " " + link(what.first + "-" + a, html(a));
        else if (a.find('\\') != std::string::npos && (a.size() > 4 && a[a.size() - 4] == '.'))
            text += " " + link(fileid(slashed(a)), html(a));
        else
            text += " " + html(a);
    }
    return "<span id=\"" + html(lineid(use.file, use.line)) + "\">" + text + "</span>";
}

// Takes the vector by value so that sorting leaves the order within the Index alone; only pointers
// are copied. An empty list gives "-", so a table cell is not left blank.
std::string lines(std::vector<const ScriptUse*> uses)
{
    std::sort(uses.begin(), uses.end(), earlier);
    std::string out;
    for (const ScriptUse* use : uses)
        out += (out.empty() ? "" : ", ") + linelink(use->file, use->line);
    return out.empty() ? "-" : out;
}

// Keeps the order of the input. The tables use it to split one list of uses into columns, and
// listsection uses it to ask whether an opening line exists.
std::vector<const ScriptUse*> only(
    const std::vector<const ScriptUse*>& uses, const std::function<bool(const ScriptUse&)>& keep)
{
    std::vector<const ScriptUse*> kept;
    for (const ScriptUse* use : uses)
        if (keep(*use))
            kept.push_back(use);
    return kept;
}

// "story/ch1/a.txt" gives "story/ch1"; a file directly in the data folder has no slash and is
// grouped under "(data)".
std::string folderof(const std::string& file)
{
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? "(data)" : file.substr(0, slash);
}

// The class names "block", "unreached" and "cond" are written by filessection and must change
// together with it. The :target rule highlights the element that a link has just jumped to.
const char* const style = R"css(
body { font-family: "NanumGothic", sans-serif; margin: 1em 2em; }
table { border-collapse: collapse; margin-bottom: 1em; }
td, th { border: 1px solid #bbb; padding: 2px 6px; vertical-align: top; text-align: left; }
li.block { margin: 2px 0; }
li.unreached { background: #fdd; }
.cond { color: #555; }
details > summary { cursor: pointer; font-weight: bold; }
:target { background: #ff8; }
)css";

// A line that names a file: a script's links to the keyword line that the
// name belongs to; a list file is not on the page.
std::string leadtext(const StoryFacts& facts, const Lead& lead)
{
    if (lead.from.empty())
        return "the game, by its name";
    const ScriptUse* keyword = nullptr;
    for (const ScriptUse& use : facts.uses)
        if (use.file == lead.from && use.line <= lead.line && (!keyword || use.line > keyword->line))
            keyword = &use;
    std::string where = html(lead.from) + ":" + std::to_string(lead.line);
    return keyword ? link(lineid(keyword->file, keyword->line), where) : where;
}

void filessection(std::ostream& out, const StoryFacts& facts, const Index& index, const Covered* covered)
{
    std::map<std::string, std::vector<const ScriptBlock*>> blocksof;
    for (const ScriptBlock& b : facts.blocks)
        blocksof[b.file].push_back(&b);
    // Both this map and facts.scripts are ordered, so folders, and files within a folder, come out
    // sorted by name.
    std::map<std::string, std::vector<std::string>> byfolder;
    for (const auto& [file, kind] : facts.scripts)
        byfolder[folderof(file)].push_back(file);
    out << "<h2 id=\"files\">Script files</h2>\n";
    for (const auto& [folder, files] : byfolder) {
        out << "<details open><summary>" << html(folder) << " (" << files.size() << ")</summary>\n";
        for (const auto& file : files) {
            // Indexing creates an empty list for a script without blocks, which then shows as "0
            // blocks".
            const auto& blocks = blocksof[file];
            size_t missed = 0;
            // Adds 1 for a block whose file and marker line are not in the coverage. Without
            // coverage nothing is counted or marked, since an unknown block is not the same as an
            // unreached one.
            if (covered)
                for (const ScriptBlock* b : blocks)
                    missed += !covered->count({b->file, b->line});
            out << "<h4 id=\"" << html(fileid(file)) << "\">" << html(file) << " <small>(" << facts.scripts.at(file)
                << ", " << blocks.size() << " blocks";
            if (covered)
                out << ", " << missed << " never reached";
            out << ")</small></h4>\n<p>Led to by: ";
            // Leads that never run are still listed, with a note, so "nothing" in bold means that
            // no line and no fixed name leads here, not that no running one does.
            std::string leads;
            if (auto it = facts.leads.find(file); it != facts.leads.end())
                for (const Lead& lead : it->second)
                    leads += std::string(leads.empty() ? "" : ", ") + leadtext(facts, lead)
                        + (lead.runs ? "" : " (a slot that never runs)");
            out << (leads.empty() ? "<b>nothing</b>" : leads) << "</p>\n<ul>\n";
            for (const ScriptBlock* b : blocks) {
                bool missedblock = covered && !covered->count({b->file, b->line});
                out << "<li class=\"block" << (missedblock ? " unreached" : "") << "\" id=\""
                    << html(lineid(file, b->line)) << "\">" << html(b->marker) << " line " << b->line;
                // Options become the "if" part and the other lines the commands, whatever their
                // order in the block. A block with the option ":switch &on 12" and the command
                // ":setvar 3 1" reads "if :switch &on 12; :setvar 3 1". Without options it reads
                // "always", without commands "does nothing".
                std::string conditions, commands;
                if (auto it = index.byblock.find({file, b->line}); it != index.byblock.end())
                    for (const ScriptUse* use : it->second)
                        (use->option ? conditions : commands) += (use->option ? "" : " ") + usetext(*use) + " ";
                out << ": <span class=\"cond\">" << (conditions.empty() ? "always" : "if " + conditions) << "</span>; "
                    << (commands.empty() ? "does nothing" : commands) << "</li>\n";
            }
            out << "</ul>\n";
        }
        out << "</details>\n";
    }
}

// The kind serves three times: as the key into the index, with an "s" as the section id, and as
// the prefix of the row ids that usetext links to. Rows come from the index, so a number gets a
// row only when some keyword line uses it, in ascending order.
void statesection(std::ostream& out, const Index& index, const std::string& kind, const char* title,
    const std::vector<std::pair<const char*, std::function<bool(const ScriptUse&)>>>& columns)
{
    out << "<h2 id=\"" << kind << "s\">" << title << "</h2>\n<table><tr><th>" << kind << "</th>";
    for (const auto& column : columns)
        out << "<th>" << column.first << "</th>";
    out << "</tr>\n";
    for (const auto& [what, uses] : index.uses) {
        if (what.first != kind)
            continue;
        out << "<tr id=\"" << kind << "-" << what.second << "\"><td>" << what.second << "</td>";
        for (const auto& column : columns)
            out << "<td>" << lines(only(uses, column.second)) << "</td>";
        out << "</tr>\n";
    }
    out << "</table>\n";
}

// The same keyword can both test and set a thing; the option flag tells the two apart.
bool is(const ScriptUse& use, const char* keyword, bool option)
{
    return use.keyword == keyword && use.option == option;
}

// Rows come from the list of entries and not from the index, so an entry that no script mentions
// still gets a row, with "-" as its uses.
void listsection(std::ostream& out, const std::map<int, NumberedEntry>& entries, const Index& index,
    const std::string& kind, const char* title, const char* opens)
{
    out << "<h2 id=\"" << kind << "s\">" << title << "</h2>\n<table><tr><th>" << kind
        << "</th><th>name</th><th>file</th><th>open at the start</th><th>used by</th></tr>\n";
    for (const auto& [k, entry] : entries) {
        auto it = index.uses.find({kind, k});
        std::vector<const ScriptUse*> uses = it == index.uses.end() ? std::vector<const ScriptUse*>{} : it->second;
        // Open from the start, or named by at least one line with the opening keyword. A quest
        // that starts closed and has only ":offquest" lines is marked "never opened". Whether the
        // block with the opening line can itself be reached is not asked here.
        bool opened = entry.open || !only(uses, [&](const ScriptUse& u) { return u.keyword == opens; }).empty();
        out << "<tr id=\"" << kind << "-" << k << "\"><td>" << k << "</td><td>" << html(entry.name) << "</td><td>"
            << (entry.file.empty() ? "-" : link(fileid(entry.file), html(entry.file))) << "</td><td>"
            << (entry.open ? "yes" : "no") << (opened ? "" : " <b>(never opened)</b>") << "</td><td>";
        std::string used;
        for (const ScriptUse* use : uses)
            used += (used.empty() ? "" : ", ") + html(use->keyword) + " " + linelink(use->file, use->line);
        out << (used.empty() ? "-" : used) << "</td></tr>\n";
    }
    out << "</table>\n";
}

// Lists commands only, in the order of facts.uses; an option with the same keyword is a test and
// is left out.
void keywordsection(std::ostream& out, const StoryFacts& facts, const std::string& id, const char* title,
    const std::vector<std::string>& keywords)
{
    out << "<h2 id=\"" << id << "\">" << title << "</h2>\n<ul>\n";
    for (const ScriptUse& use : facts.uses)
        if (!use.option && std::find(keywords.begin(), keywords.end(), use.keyword) != keywords.end())
            out << "<li>" << linelink(use.file, use.line) << ": " << usetext(use) << "</li>\n";
    out << "</ul>\n";
}

} // namespace

// Merges the files into one set, so a block counts as reached if it ran in at least one of them. A
// file that cannot be opened yields no lines and adds nothing. The names must equal those in
// StoryFacts byte for byte, because the lookups compare the whole pair.
std::set<std::pair<std::string, int>> readcoverage(const std::vector<std::filesystem::path>& files)
{
    Covered covered;
    for (const auto& path : files) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            // Files with CRLF line ends can leave a '\r' behind after getline.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Splits at the last colon, so a colon within the name stays part of it:
            // "story/a.txt:42" gives "story/a.txt" and 42. Empty lines, lines starting with '#'
            // and lines without a colon are skipped.
            size_t colon = line.rfind(':');
            if (line.empty() || line[0] == '#' || colon == std::string::npos)
                continue;
            // stoi throws when no number follows the colon or it does not fit an int; that line is
            // dropped and reading goes on.
            try {
                covered.insert({line.substr(0, colon), std::stoi(line.substr(colon + 1))});
            } catch (...) {
            }
        }
    }
    return covered;
}

// A null pointer means no coverage was given, and nothing is marked. An empty set is different: it
// marks the blocks as never reached.
std::string storyhtml(const StoryFacts& facts, const Covered* covered)
{
    Index index = indexof(facts);
    std::ostringstream out;
    // Counts known blocks found in the coverage and not the size of the coverage, so entries that
    // match no block cannot push the number above the total.
    size_t reached = 0;
    if (covered)
        for (const ScriptBlock& b : facts.blocks)
            reached += covered->count({b.file, b.line});
    out << "<!DOCTYPE html>\n<html lang=\"ko\"><head><meta charset=\"utf-8\"><title>Story map</title><style>" << style
        << "</style></head><body>\n<h1>Story map</h1>\n<p>" << facts.scripts.size() << " script files, "
        << facts.blocks.size() << " blocks";
    if (covered)
        out << "; " << reached << " of them reached by the coverage given (never reached in red)";
    // These ids must equal the section ids written below. The sections form theirs as kind plus
    // "s", hence "switchs".
    out << ".</p>\n<p>" << link("files", "Files") << " | " << link("switchs", "Switches") << " | "
        << link("vars", "Variables") << " | " << link("quests", "Quests") << " | " << link("wars", "Wars") << " | "
        << link("dungeons", "Dungeons") << " | " << link("chapters", "Chapters") << " | " << link("places", "Places")
        << " | " << link("trade", "Trade jobs") << "</p>\n";
    filessection(out, facts, index, covered);
    // The state is the first argument, and whatever is not "&on" counts as off. The option flag
    // separates the two "turned" columns from the two "tested" ones.
    statesection(out, index, "switch", "Switches",
        {{"turned on", [](const ScriptUse& u) { return is(u, ":switch", false) && u.args[0] == "&on"; }},
            {"turned off", [](const ScriptUse& u) { return is(u, ":switch", false) && u.args[0] != "&on"; }},
            {"tested on", [](const ScriptUse& u) { return is(u, ":switch", true) && u.args[0] == "&on"; }},
            {"tested off", [](const ScriptUse& u) { return is(u, ":switch", true) && u.args[0] != "&on"; }}});
    statesection(out, index, "var", "Variables",
        {{"set", [](const ScriptUse& u) { return u.keyword == ":setvar"; }},
            {"added to", [](const ScriptUse& u) { return u.keyword == ":addvar" || u.keyword == ":addpiptovar100"; }},
            {"tested", [](const ScriptUse& u) { return u.option; }}});
    listsection(out, facts.quests, index, "quest", "Quests", ":onquest");
    listsection(out, facts.wars, index, "war", "Wars", ":onwar");
    out << "<h2 id=\"dungeons\">Dungeons</h2>\n<table><tr><th>city</th><th>dungeon</th><th>name</th><th>file</th>"
           "<th>open at the start</th><th>opened by</th></tr>\n";
    // Dungeons are named by two numbers, which the Index cannot hold, so the uses are searched
    // again for each one. The comparison is by text: city 2, dungeon 5 matches the arguments "2"
    // and "5".
    for (const auto& [where, entry] : facts.dungeons) {
        std::string by;
        for (const ScriptUse& use : facts.uses)
            if (use.keyword == ":ondungeon" && use.args.size() == 2 && use.args[0] == std::to_string(where.first)
                && use.args[1] == std::to_string(where.second))
                by += (by.empty() ? "" : ", ") + linelink(use.file, use.line);
        out << "<tr><td>" << where.first << "</td><td>" << where.second << "</td><td>" << html(entry.name)
            << "</td><td>" << (entry.file.empty() ? "-" : link(fileid(entry.file), html(entry.file))) << "</td><td>"
            << (entry.open ? "yes" : "no") << "</td><td>" << (by.empty() ? "-" : by) << "</td></tr>\n";
    }
    out << "</table>\n";
    keywordsection(out, facts, "chapters", "Chapters (:change)", {":change"});
    keywordsection(out, facts, "places", "Places (:addgoto)", {":addgoto"});
    keywordsection(out, facts, "trade", "Trade jobs (:addcarry)", {":addcarry"});
    out << "</body></html>\n";
    return out.str();
}

// Picks the files to draw, groups them into a box per folder, then adds three sorts of arrow:
// plain for a line that leads to a file, bold blue for a quest or war being opened, dashed for a
// switch set in one file and tested in another.
std::string storydot(const StoryFacts& facts, const Covered* covered)
{
    // Makes a quoted DOT string, with a backslash put before quotes and backslashes so that they
    // show as themselves.
    auto quote = [](const std::string& cp949) {
        std::string out = "\"";
        for (char ch : cp949toutf8(cp949))
            out += ch == '"' || ch == '\\' ? std::string("\\") + ch : std::string(1, ch);
        return out + "\"";
    };
    std::map<std::string, int> blocks, missed;
    for (const ScriptBlock& b : facts.blocks) {
        ++blocks[b.file];
        if (covered && !covered->count({b.file, b.line}))
            ++missed[b.file];
    }
    std::ostringstream out;
    out << "digraph story {\n  rankdir=LR;\n  ranksep=1.2;\n  node [shape=box, fontname=\"NanumGothic\", "
           "fontsize=10];\n"
           "  edge [fontname=\"NanumGothic\", fontsize=8];\n  game [shape=oval, label=\"the game\"];\n";
    // The scripts, and the lists and dungeon files that lead to them.
    std::set<std::string> nodes;
    for (const auto& [file, kind] : facts.scripts)
        nodes.insert(file);
    for (const auto& [to, leads] : facts.leads)
        for (const Lead& lead : leads)
            if (lead.runs && !lead.from.empty() && facts.scripts.count(to))
                nodes.insert(lead.from);
    // Follows leads backwards until a pass adds nothing: if a list leads to a dungeon file and
    // that leads to a script, the dungeon file is in already and the list joins here. It ends
    // because insert reports only new names and there are finitely many.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [to, leads] : facts.leads)
            for (const Lead& lead : leads)
                if (lead.runs && !lead.from.empty() && nodes.count(to) && nodes.insert(lead.from).second)
                    grew = true;
    }
    std::map<std::string, std::vector<std::string>> byfolder;
    for (const auto& file : nodes)
        byfolder[folderof(file)].push_back(file);
    // Graphviz draws a box around a subgraph only when its name starts with "cluster"; the number
    // keeps the names distinct.
    int cluster = 0;
    for (const auto& [folder, files] : byfolder) {
        out << "  subgraph cluster_" << cluster++ << " {\n    label=" << quote(folder) << ";\n";
        for (const auto& file : files) {
            bool script = facts.scripts.count(file) > 0;
            // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is
            // kept.
            std::string label = file.substr(file.rfind('/') + 1);
            if (script)
                label += "\\n" + std::to_string(blocks[file]) + " blocks";
            // The label does not go through quote(), which would double the backslash of "\n" and
            // print it in place of breaking the line.
            out << "    " << quote(file) << " [label=\"" << cp949toutf8(label) << "\""
                << (script ? "" : ", shape=note");
            // The darker fill means that none of the file's blocks ran, 3 missed of 3, and the
            // lighter one that only some did not, 1 of 3.
            if (covered && missed[file] > 0)
                out << ", style=filled, fillcolor=\"" << (missed[file] == blocks[file] ? "#f4a0a0" : "#fde0e0")
                    << "\", tooltip=\"" << missed[file] << " blocks never reached\"";
            out << "];\n";
        }
        out << "  }\n";
    }
    for (const auto& [to, leads] : facts.leads) {
        if (!nodes.count(to))
            continue;
        // A set, so several lines of one file that lead to the same target give one arrow. Leads
        // that never run give none.
        std::set<std::string> from;
        for (const Lead& lead : leads)
            if (lead.runs && (lead.from.empty() || nodes.count(lead.from)))
                from.insert(lead.from.empty() ? "game" : lead.from);
        for (const auto& f : from)
            out << "  " << (f == "game" ? "game" : quote(f)) << " -> " << quote(to) << ";\n";
    }
    // Quests and wars opened by a line: from that file to the quest's or war's file.
    std::set<std::tuple<std::string, std::string, std::string>> openings;
    for (const ScriptUse& use : facts.uses) {
        const std::map<int, NumberedEntry>* list = use.keyword == ":onquest" ? &facts.quests
            : use.keyword == ":onwar"                                        ? &facts.wars
                                                                             : nullptr;
        if (!list || use.option)
            continue;
        // An unreadable number comes back as INT_MIN and finds no entry. The target must also be a
        // script, so that the arrow ends at a node drawn above.
        auto it = list->find(argnumber(use, 0));
        if (it != list->end() && facts.scripts.count(it->second.file))
            openings.insert({use.file, it->second.file, use.keyword + " " + use.args[0]});
    }
    for (const auto& [from, to, label] : openings)
        out << "  " << quote(from) << " -> " << quote(to) << " [style=bold, color=blue, label=" << quote(label)
            << "];\n";
    // Switches set in one file and tested in another.
    std::map<int, std::set<std::string>> setters, testers;
    // Turning a switch off counts as setting it, just like turning it on. Lines without a readable
    // number are left out, so they cannot tie unrelated files together.
    for (const ScriptUse& use : facts.uses)
        if (use.keyword == ":switch" && argnumber(use, 1) != INT_MIN)
            (use.option ? testers : setters)[argnumber(use, 1)].insert(use.file);
    // Pairs the setters of a switch with its testers in other files: switch 7 set in A and tested
    // in B and C gives A to B and A to C. The numbers gather per pair, in ascending order, so two
    // files share one arrow however many switches pass between them.
    std::map<std::pair<std::string, std::string>, std::vector<int>> handoffs;
    for (const auto& [k, files] : setters)
        for (const auto& a : files)
            for (const auto& b : testers[k])
                if (a != b)
                    handoffs[{a, b}].push_back(k);
    for (const auto& [pair, switches] : handoffs) {
        std::string label = "switch";
        // Shows at most four numbers: switches 1, 2, 3, 5 and 8 give "switch 1 2 3 5 ...".
        for (size_t i = 0; i < switches.size() && i < 4; ++i)
            label += " " + std::to_string(switches[i]);
        if (switches.size() > 4)
            label += " ...";
        // With constraint=false these arrows do not affect the ranking of the nodes, so the layout
        // follows the leads and openings.
        out << "  " << quote(pair.first) << " -> " << quote(pair.second)
            << " [style=dashed, color=gray60, fontcolor=gray40, constraint=false, xlabel=\"" << label << "\"];\n";
    }
    out << "}\n";
    return out.str();
}

} // namespace datacheck
