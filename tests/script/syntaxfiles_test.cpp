// The editor syntax files in editors/: they list exactly the keywords of the
// runners' tables, and Vim and the KDE highlighter mark every keyword line of
// every shipped script as a keyword, the lines of text blocks as text, and no
// other line as a keyword.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "script/eventrunner.h"
#include "script/expeditionscripts.h"
#include "script/scenariorunner.h"
#include "shippedfixture.h"
#include "testutil.h"

namespace fs = std::filesystem;

namespace {

const fs::path editors = fs::path(BRIM_SOURCE_DIR) / "editors";
const fs::path vimfiles = editors / "vim";
const fs::path kateschemes = editors / "kate";
const fs::path vimdriver = fs::path(BRIM_SOURCE_DIR) / "tests" / "script" / "syntaxmarks.vim";

using Words = std::set<std::string>;
using Lists = std::map<std::string, Words>;

template <class List>
Words keywordsof(const List& list)
{
    Words words;
    for (const auto& entry : list)
        words.insert(entry.word.name);
    return words;
}

std::string readfile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Lines without their CR LF or LF.
std::vector<std::string> linesof(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Every string between open and close in text, in order.
std::vector<std::string> between(const std::string& text, const std::string& open, const std::string& close)
{
    std::vector<std::string> found;
    for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
        at += open.size();
        size_t end = text.find(close, at);
        if (end == std::string::npos)
            break;
        found.push_back(text.substr(at, end - at));
        at = end + close.size();
    }
    return found;
}

// The keyword lists of the Vim syntax file: "let s:NAME = ['a', 'b']".
Lists vimlists(const std::string& text)
{
    Lists lists;
    for (const std::string& line : linesof(text)) {
        const std::string let = "let s:";
        size_t equals = line.find(" = [");
        if (line.rfind(let, 0) != 0 || equals == std::string::npos)
            continue;
        auto items = between(line.substr(equals), "'", "'");
        lists[line.substr(let.size(), equals - let.size())] = Words(items.begin(), items.end());
    }
    return lists;
}

// The keyword lists of a KDE definition: <list name="NAME"> with its <item>s.
Lists katelists(const std::string& text)
{
    Lists lists;
    for (const std::string& list : between(text, "<list name=\"", "</list>")) {
        auto items = between(list, "<item>", "</item>");
        lists[list.substr(0, list.find('"'))] = Words(items.begin(), items.end());
    }
    return lists;
}

// What a list holds that it should not, and what it lacks, list by list.
std::string listdifferences(const Lists& found, const Lists& expected)
{
    std::string out;
    auto describe = [&](const std::string& name, const Words& words, const Words& against, const char* what) {
        for (const std::string& word : words)
            if (!against.count(word))
                out += "  list \"" + name + "\" " + what + " " + word + "\n";
    };
    for (const auto& [name, words] : found) {
        auto wanted = expected.find(name);
        describe(name, words, wanted == expected.end() ? Words{} : wanted->second, "has the unknown keyword");
    }
    for (const auto& [name, words] : expected) {
        auto have = found.find(name);
        describe(name, words, have == found.end() ? Words{} : have->second, "lacks");
    }
    return out;
}

const Words warkeywords = {warjoinkeyword().name, warendkeyword().name};

TEST(SyntaxFiles, ListExactlyTheKeywordsOfTheRunners)
{
    const Lists scenario = {{"options", keywordsof(scenariooptions())}, {"commands", keywordsof(scenariocommands())},
        {"war join commands", {warjoinkeyword().name}}, {"war end commands", {warendkeyword().name}}};
    const Lists event = {{"options", keywordsof(eventoptions())}, {"commands", keywordsof(eventcommands())}};
    const Lists vim = {{"scenario_options", scenario.at("options")}, {"scenario_commands", scenario.at("commands")},
        {"event_options", event.at("options")}, {"event_commands", event.at("commands")},
        {"war_join_commands", scenario.at("war join commands")}, {"war_end_commands", scenario.at("war end commands")}};
    struct Case {
        fs::path file;
        Lists (*parse)(const std::string&);
        const Lists& expected;
    };
    const Case cases[] = {
        {vimfiles / "syntax" / "brimwold.vim", vimlists, vim},
        {kateschemes / "brimwold.xml", katelists, scenario},
        {kateschemes / "brimwold-event.xml", katelists, event},
    };
    for (const Case& c : cases) {
        std::string text = readfile(c.file);
        ASSERT_FALSE(text.empty()) << c.file;
        EXPECT_EQ(listdifferences(c.parse(text), c.expected), "") << c.file;
    }
}

// How a line of a script is marked.
enum class Mark { keyword, text, plain };

// A shipped script and which runner reads it.
struct Script {
    fs::path path;
    bool event;
};

// A .txt file of the data folder's search or wars folder that has a block
// or a war section; the others there are lists.
bool searchorwarscript(const fs::path& path)
{
    std::string folder = path.parent_path().filename().string();
    if (path.extension() != ".txt" || (folder != "search" && folder != "wars")
        || path.parent_path().parent_path() != stageddata)
        return false;
    auto lines = linesof(readfile(path));
    return std::any_of(lines.begin(), lines.end(),
        [](const std::string& line) { return line == "[START]" || line == "[onjoin]" || line == "[onend]"; });
}

std::vector<Script> shippedscripts()
{
    std::vector<Script> scripts;
    for (const auto& entry : fs::recursive_directory_iterator(stageddata)) {
        const fs::path& path = entry.path();
        std::string extension = path.extension().string();
        if (entry.is_regular_file()
            && (extension == ".scn" || extension == ".evn" || extension == ".trd" || searchorwarscript(path)))
            scripts.push_back({path, extension == ".evn"});
    }
    std::sort(scripts.begin(), scripts.end(), [](const Script& a, const Script& b) { return a.path < b.path; });
    return scripts;
}

// The mark each line should get: a keyword of the file's runner or a marker
// of its layout is a keyword, a line of a text block is text, the rest plain.
std::vector<Mark> expectedmarks(const std::vector<std::string>& lines, bool event)
{
    Words keywords = {"[START]", "[END]", "-optend-", "&start", "&end", "&on", "&off"};
    auto add = [&](const Words& words) { keywords.insert(words.begin(), words.end()); };
    if (event) {
        add(keywordsof(eventoptions()));
        add(keywordsof(eventcommands()));
    } else {
        add(keywordsof(scenariooptions()));
        add(keywordsof(scenariocommands()));
        add(warkeywords);
        add({"-opt-", "-startopt", "[onjoin]", "[onend]", ":end"});
    }
    std::vector<Mark> marks;
    bool intext = false;
    for (const std::string& line : lines) {
        if (intext && line == "&end")
            intext = false;
        else if (!intext && line == "&start")
            intext = true;
        else if (intext) {
            marks.push_back(Mark::text);
            continue;
        }
        marks.push_back(keywords.count(line) ? Mark::keyword : Mark::plain);
    }
    return marks;
}

// The lines whose mark is not the expected one, as "line N: TEXT is GROUP".
// An empty line has nothing to mark and only must not be a keyword.
template <class Classify>
std::string wrongmarks(const Script& script, const std::vector<std::string>& groups, Classify classify)
{
    auto lines = linesof(readfile(script.path));
    if (groups.size() != lines.size())
        return script.path.string() + ": " + std::to_string(groups.size()) + " lines marked of "
            + std::to_string(lines.size()) + "\n";
    auto expected = expectedmarks(lines, script.event);
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        Mark got = classify(groups[i]);
        if (lines[i].empty() ? got == Mark::keyword : got != expected[i])
            out += script.path.string() + " line " + std::to_string(i + 1) + ": " + lines[i] + " is marked \""
                + groups[i] + "\"\n";
    }
    return out;
}

// A shell word holding s.
std::string quoted(const std::string& s)
{
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool hasprogram(const std::string& name)
{
    return std::system(("command -v " + quoted(name) + " >/dev/null 2>&1").c_str()) == 0;
}

// The environment of a program started by these tests: a home, settings,
// data and cache folder of its own, and no system data folders (so an
// installed copy of the syntax files cannot stand in for ours).
std::string ownfolders(const TempRoot& root)
{
    const fs::path home = root.path() / "home";
    for (const char* folder : {"config", "data", "cache", "runtime", "nodata"})
        fs::create_directories(home / folder);
    fs::permissions(home / "runtime", fs::perms::owner_all);
    return "env HOME=" + quoted(home.string()) + " XDG_CONFIG_HOME=" + quoted((home / "config").string())
        + " XDG_DATA_HOME=" + quoted((home / "data").string()) + " XDG_CACHE_HOME=" + quoted((home / "cache").string())
        + " XDG_RUNTIME_DIR=" + quoted((home / "runtime").string())
        + " XDG_DATA_DIRS=" + quoted((home / "nodata").string()) + " ";
}

Mark vimmark(const std::string& group)
{
    static const Words keywordgroups = {"brimwoldOption", "brimwoldCommand", "brimwoldWarJoinCommand",
        "brimwoldWarEndCommand", "brimwoldBlockMarker", "brimwoldTextMarker", "brimwoldSwitchState"};
    if (keywordgroups.count(group))
        return Mark::keyword;
    return group == "brimwoldText" ? Mark::text : Mark::plain;
}

class SyntaxHighlighting : public ShippedDataTest {};

TEST_F(SyntaxHighlighting, VimMarksTheKeywordLinesOfEveryShippedScript)
{
    if (!hasprogram("vim"))
        GTEST_SKIP() << "vim is not installed";
    TempRoot root;
    // Text files that are no scripts: the data folder's own, the lists in
    // its search and wars folders, and a script in a search folder of a
    // folder that is no data folder.
    const fs::path notscripts[] = {stageddata / "city.txt", stageddata / "search" / "city01.txt",
        stageddata / "wars" / "warlist.txt", root.write("elsewhere/search/notes.txt", "[START]\n:dlg\n")};
    auto scripts = shippedscripts();
    ASSERT_GT(scripts.size(), 50u);
    std::string files;
    for (const Script& script : scripts)
        files += " " + quoted(script.path.string());
    for (const fs::path& file : notscripts)
        files += " " + quoted(file.string());
    const fs::path marks = root.path() / "marks.txt";
    const fs::path log = root.path() / "vim.log";
    std::string command = ownfolders(root) + "SYNTAXMARKS=" + quoted(marks.string())
        + " BRIM_VIMFILES=" + quoted(vimfiles.string()) + " vim -es -N -n -u NONE -i NONE"
        + " --cmd 'let &runtimepath = $BRIM_VIMFILES . \",\" . $VIMRUNTIME' --cmd 'filetype on' --cmd 'syntax on'"
        + " -S " + quoted(vimdriver.string()) + files + " >" + quoted(log.string()) + " 2>&1 </dev/null";
    int status = std::system(command.c_str());
    auto lines = linesof(readfile(marks));
    ASSERT_FALSE(lines.empty()) << "vim wrote nothing:\n" << readfile(log);
    // Vim exits with 1 after an error, and the driver stops at the first.
    ASSERT_EQ(lines.back(), "errors\t") << "vim reported an error";
    ASSERT_EQ(status, 0) << "vim failed:\n" << readfile(log);
    lines.pop_back();

    // One line a file: its name, its filetype and the group of each line.
    std::map<std::string, std::vector<std::string>> marked;
    for (const std::string& line : lines) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, '\t');)
            fields.push_back(field);
        if (line.back() == '\t')
            fields.push_back("");
        ASSERT_GE(fields.size(), 2u) << line;
        bool script = std::none_of(
            std::begin(notscripts), std::end(notscripts), [&](const fs::path& file) { return file == fields[0]; });
        EXPECT_EQ(fields[1] == "brimwold", script) << fields[0] << " has the filetype \"" << fields[1] << "\"";
        marked[fields[0]].assign(fields.begin() + 2, fields.end());
    }
    ASSERT_EQ(marked.size(), scripts.size() + std::size(notscripts));
    std::string wrong;
    for (const Script& script : scripts)
        wrong += wrongmarks(script, marked[script.path.string()], vimmark);
    EXPECT_EQ(wrong, "");
}

// The format of each line's first character in the output of
// kate-syntax-highlighter --syntax-trace=format: every line of the source,
// then a line with a bar at the start of each of its N formatted pieces and
// the N format names, each after a line with the bars still to be named.
std::vector<std::string> traceformats(const std::string& output)
{
    std::string plain;
    for (size_t i = 0; i < output.size(); ++i) {
        if (output[i] == '\x1b' && i + 1 < output.size() && output[i + 1] == '[') {
            i += 2;
            while (i < output.size() && !std::isalpha(static_cast<unsigned char>(output[i])))
                ++i;
            continue;
        }
        plain += output[i];
    }
    auto lines = linesof(plain);
    std::vector<std::string> formats;
    for (size_t i = 0; i + 2 < lines.size();) {
        size_t pieces = std::count(lines[i + 1].begin(), lines[i + 1].end(), '|');
        if (pieces == 0)
            break;
        formats.push_back(lines[i + 2]);
        i += 1 + 2 * pieces;
    }
    return formats;
}

Mark katemark(const std::string& format)
{
    static const Words keywordformats = {"Option", "Command", "Block marker", "Text marker", "Switch state"};
    if (keywordformats.count(format))
        return Mark::keyword;
    return format == "Text" ? Mark::text : Mark::plain;
}

TEST_F(SyntaxHighlighting, KdeHighlighterMarksTheKeywordLinesOfEveryShippedScript)
{
    if (!hasprogram("kate-syntax-highlighter"))
        GTEST_SKIP() << "kate-syntax-highlighter is not installed";
    TempRoot root;
    std::string environment = ownfolders(root);
    const fs::path syntaxdir = root.path() / "home" / "data" / "org.kde.syntax-highlighting" / "syntax";
    fs::create_directories(syntaxdir);
    for (const char* file : {"brimwold.xml", "brimwold-event.xml"})
        fs::copy_file(kateschemes / file, syntaxdir / file);
    auto scripts = shippedscripts();
    ASSERT_GT(scripts.size(), 50u);
    const fs::path out = root.path() / "trace.txt";
    const fs::path log = root.path() / "highlighter.log";
    std::string wrong;
    for (const Script& script : scripts) {
        // The editor picks the definition by the file's extension; the
        // search and war files are .txt, for which the author picks it.
        std::string syntax = script.path.extension() == ".txt" ? "-s 'Brimwold Script' " : "";
        std::string command = environment + "QT_QPA_PLATFORM=offscreen kate-syntax-highlighter " + syntax
            + "-f ansi --syntax-trace format -o " + quoted(out.string()) + " " + quoted(script.path.string()) + " >"
            + quoted(log.string()) + " 2>&1 </dev/null";
        int status = std::system(command.c_str());
        // The library warns about a definition it cannot make sense of.
        ASSERT_EQ(status, 0) << script.path << ":\n" << readfile(log);
        ASSERT_EQ(readfile(log), "") << script.path;
        wrong += wrongmarks(script, traceformats(readfile(out)), katemark);
    }
    EXPECT_EQ(wrong, "");
}

} // namespace
