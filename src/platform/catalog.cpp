/*
 * Reads gettext catalogs into a table from original to translated CP949 text and answers the
 * game's text lookups from it. setlanguage passes each catalog of the chosen language through
 * readpofile, drops the unusable entries, converts the rest and replaces the one shared table.
 * content, contentblock and tx then only read that table, so a text fetched before a language
 * change keeps its old wording. Parsing works in UTF-8, while lookups compare CP949 bytes exactly.
 */
#include "platform/catalog.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/cp949.h"
#include "platform/datapath.h"
#include "platform/errors.h"

namespace {

std::string readwhole(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throwinout("File not found or cannot be opened", path.string());
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// The text of one quoted string: "a\"b\n" gives a"b and a line end.
std::string unquote(const std::string& quoted, const std::string& file, int line)
{
    // The outermost quotes bound the text, so a keyword before the first one (msgid, msgstr) is
    // skipped and callers can pass the whole line. A line with a single quote has first equal to
    // last and is refused.
    size_t first = quoted.find('"');
    size_t last = quoted.rfind('"');
    if (first == std::string::npos || last == first)
        throwinout("A quoted text was expected", file, line);
    std::string out;
    for (size_t i = first + 1; i < last; ++i) {
        char c = quoted[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // In "abc\" the final quote is itself escaped: the backslash is the last character before
        // it, so stepping past it reaches last and the text counts as unterminated.
        if (++i >= last)
            throwinout("A quoted text ends in a backslash", file, line);
        switch (quoted[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        default: throwinout("Unknown escape in a quoted text", file, line);
        }
    }
    return out;
}

bool startswith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

struct Table {
    std::string code = "ko";
    std::unordered_map<std::string, std::string> texts; // CP949 original -> CP949 translation
};
// Created on first use, with "ko" and no texts, so lookups work before any setlanguage call.
Table& table()
{
    static Table t;
    return t;
}

std::filesystem::path catalogfolder() { return gameroot() / "data" / "po"; }

} // namespace

std::vector<PoEntry> readpofile(const std::filesystem::path& path)
{
    const std::string file = path.string();
    std::istringstream in(readwhole(path));
    std::vector<PoEntry> entries;
    PoEntry entry;
    // Points into entry, or is null when no string may be continued. Comparing it with &entry.text
    // also tells whether the current entry already has its msgstr.
    std::string* field = nullptr; // the field that continuation strings add to
    bool started = false;
    // Stores the entry if a msgctxt or msgid has begun one, then resets the state. field must be
    // cleared too, or a stray quoted line would be added to the fresh entry.
    auto finish = [&] {
        if (started)
            entries.push_back(entry);
        entry = PoEntry();
        field = nullptr;
        started = false;
    };
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // The file is read in binary, so lines ending in CR LF still carry their CR here.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        // An obsolete entry is parsed like a live one once its "#~" and the spaces after it are
        // gone: "#~ msgid "x"" becomes "msgid "x"". A bare "#~" becomes empty and ends the entry
        // like a blank line.
        bool obsolete = startswith(text, "#~");
        if (obsolete) {
            text = text.substr(2);
            text.erase(0, text.find_first_not_of(' '));
        }
        if (text.empty() || (text[0] == '#' && !obsolete)) {
            if (text.empty()) {
                if (started)
                    finish();
                continue;
            }
            // A comment after a msgstr belongs to the next entry, so the current one is closed
            // first, even without a blank line between them; otherwise its references and fuzzy
            // mark would land on the wrong entry.
            if (started && field == &entry.text)
                finish();
            if (startswith(text, "#:")) {
                std::istringstream refs(text.substr(2));
                std::string ref;
                while (refs >> ref)
                    entry.references.push_back(ref);
            } else if (startswith(text, "#,") && text.find("fuzzy") != std::string::npos)
                entry.fuzzy = true;
            continue;
        }
        if (text[0] == '"') {
            if (!field)
                throwinout("A quoted text stands outside an entry", file, number);
            *field += unquote(text, file, number);
            continue;
        }
        if (startswith(text, "msgctxt")) {
            // A msgctxt or msgid following a msgstr opens a new entry. A msgid following a msgctxt
            // does not, because field then points at the context and both belong together.
            if (started && field == &entry.text)
                finish();
            started = true;
            entry.obsolete = obsolete;
            entry.context = unquote(text, file, number);
            field = &entry.context;
        } else if (startswith(text, "msgid_plural")) {
            // Must be tested before msgid, which is a prefix of it.
            field = nullptr; // plural forms: the singular stands for the entry
        } else if (startswith(text, "msgid")) {
            if (started && field == &entry.text)
                finish();
            started = true;
            entry.obsolete = obsolete;
            entry.line = number;
            entry.id = unquote(text, file, number);
            field = &entry.id;
        } else if (startswith(text, "msgstr[0]") || text.rfind("msgstr ", 0) == 0 || text == "msgstr") {
            if (!started)
                throwinout("A msgstr stands without its msgid", file, number);
            entry.text = unquote(text, file, number);
            field = &entry.text;
        } else if (startswith(text, "msgstr[")) {
            field = nullptr;
        } else {
            throwinout("Not a line of a catalog: " + text, file, number);
        }
    }
    // The last entry need not be followed by a blank line.
    finish();
    return entries;
}

std::vector<int> placeholders(const std::string& text)
{
    std::vector<int> found;
    // Written as i + 1 < size because size - 1 would wrap round for an empty text. Taking the
    // digit advances i past it.
    for (size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            found.push_back(text[++i] - '0');
    std::sort(found.begin(), found.end());
    return found;
}

const std::string& language() { return table().code; }

std::vector<std::string> availablelanguages()
{
    std::vector<std::string> codes;
    // With the error code, a missing catalog folder, or a plain file lying beside the domain
    // folders, yields an empty listing instead of an exception.
    std::error_code failed;
    for (const auto& domain : std::filesystem::directory_iterator(catalogfolder(), failed))
        for (const auto& po : std::filesystem::directory_iterator(domain.path(), failed))
            if (po.path().extension() == ".po")
                codes.push_back(po.path().stem().string());
    // unique only removes neighbours, so sorting comes first; a language found in several domains
    // is then listed once. "ko" is taken out before it is put in front, so it cannot appear twice.
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    codes.erase(std::remove(codes.begin(), codes.end(), "ko"), codes.end());
    codes.insert(codes.begin(), "ko");
    return codes;
}

void setlanguage(const std::string& code)
{
    // Everything is loaded into a local table and moved into place at the end, so an exception
    // from a damaged catalog leaves the current language untouched.
    Table loaded;
    loaded.code = code;
    if (code != "ko") {
        std::error_code failed;
        std::vector<std::filesystem::path> files;
        for (const auto& domain : std::filesystem::directory_iterator(catalogfolder(), failed))
            if (std::filesystem::is_regular_file(domain.path() / (code + ".po")))
                files.push_back(domain.path() / (code + ".po"));
        // emplace keeps the first translation of a repeated original, so the sorted paths decide
        // which domain wins, independent of the folder's listing order.
        std::sort(files.begin(), files.end());
        for (const auto& file : files)
            for (const PoEntry& e : readpofile(file)) {
                // The empty id is the catalog's header, not a text. Entries with a context are
                // passed over because the table is keyed by the original alone.
                if (e.obsolete || e.fuzzy || e.text.empty() || e.id.empty() || !e.context.empty())
                    continue;
                std::string id, text;
                // A text that the game's code page cannot hold stays untranslated.
                if (utf8tocp949(e.id, id) && utf8tocp949(e.text, text))
                    loaded.texts.emplace(std::move(id), std::move(text));
            }
    }
    table() = std::move(loaded);
}

std::string content(const std::string& text)
{
    const Table& t = table();
    if (t.texts.empty())
        return text;
    auto found = t.texts.find(text);
    return found == t.texts.end() ? text : found->second;
}

std::vector<std::string> contentblock(const std::vector<std::string>& lines)
{
    if (table().texts.empty() || lines.empty())
        return lines;
    std::string whole;
    for (size_t i = 0; i < lines.size(); ++i)
        whole += (i ? "\n" : "") + lines[i];
    auto found = table().texts.find(whole);
    if (found == table().texts.end())
        return lines;
    std::vector<std::string> translated;
    std::string line;
    std::istringstream in(found->second);
    while (std::getline(in, line))
        translated.push_back(line);
    // getline gives no last empty line: "a\nb\n" yields only "a" and "b". Adding one mirrors the
    // joining above, where the lines "a", "b", "" make that same text.
    if (!found->second.empty() && found->second.back() == '\n')
        translated.push_back("");
    return translated;
}

std::string tx(const char* text) { return content(text); }

// Works in one pass over text, so a %1 inside an argument is not replaced in turn. With two
// arguments "%2: %1" swaps them, while "%3" stays as written.
std::string fill(const std::string& text, std::initializer_list<std::string> args)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            size_t n = text[i + 1] - '1';
            if (n < args.size()) {
                out += *(args.begin() + n);
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
