/*
 * Keeps the running game's dated entries in one shared list and moves that list to and from a
 * slot's text file. JournalDialogs adds an entry for some calls and then hands the call to the
 * wrapped port. Writing turns each entry into seven tab-separated fields, with speaker and text
 * escaped; reading splits at the tabs first and unescapes afterwards. Reading returns a separate
 * list, so the running journal changes only when the caller moves the result in.
 */
#include "saves/journal.h"

#include <cstdio>

#include "platform/errors.h"
#include "platform/textfile.h"
#include "world/world.h"

namespace fs = std::filesystem;

namespace {

const char* const journalname = "journal.txt";
const char* const journalheader = "BRIMWOLD JOURNAL 1";

// Breaks go between lines only: "a" and "b" give a, line break, b, with none at the end.
std::string joinlines(const std::vector<std::string>& lines)
{
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines[i];
    }
    return text;
}

// One entry is one line of the file: a backslash and every control byte
// (line breaks, tabs, the Ctrl-Z that ends a text file) are written as
// escapes, and the fields are separated by tabs.
std::string escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // Plain char may be signed; without the cast, CP949 bytes from 0x80 up would be negative
        // and pass for control bytes.
        auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            // Holds a backslash, x, two hex digits and the closing zero: a tab becomes \x09.
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

int hexdigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Capital digits are refused, since escape() writes small ones.
    return -1;
}

// Reverses escape(); false for an unknown escape or one cut off by the end of the text.
bool unescape(const std::string& text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i >= text.size())
            return false;
        if (text[i] == '\\') {
            out += '\\';
        } else if (text[i] == 'n') {
            out += '\n';
        } else if (text[i] == 'x' && i + 2 < text.size() && hexdigit(text[i + 1]) >= 0 && hexdigit(text[i + 2]) >= 0) {
            // \x1a gives 1 * 16 + 10 = 26; the loop's own step then passes the last digit.
            out += static_cast<char>(hexdigit(text[i + 1]) * 16 + hexdigit(text[i + 2]));
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

std::vector<std::string> splittabs(const std::string& line)
{
    // Starting with one field keeps empty ones in place: two tabs in a row enclose an empty
    // speaker.
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

bool tonumber(const std::string& text, int& value)
{
    // Nine digits at most, so the largest value, 999999999, fits a 32-bit int.
    if (text.empty() || text.size() > 9)
        return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool knownkind(const std::string& kind)
{
    return kind == "message" || kind == "story" || kind == "talk" || kind == "notice";
}

bool parseentry(const std::string& line, JournalEntry& entry)
{
    auto fields = splittabs(line);
    // The field count is checked before any indexing. The comma expression stores the kind and
    // yields true so the chain goes on; on false the entry may be partly filled.
    return fields.size() == 7 && tonumber(fields[0], entry.year) && tonumber(fields[1], entry.month)
        && tonumber(fields[2], entry.week) && tonumber(fields[3], entry.turn) && knownkind(fields[4])
        && (entry.kind = fields[4], true) && unescape(fields[5], entry.speaker) && unescape(fields[6], entry.text);
}

} // namespace

std::vector<JournalEntry>& journal()
{
    static std::vector<JournalEntry> entries;
    return entries;
}

void journalize(const std::string& kind, const std::string& speaker, const std::string& text)
{
    auto& entries = journal();
    entries.push_back({year, month, week, turn, kind, speaker, text});
    // Drops the surplus from the front: at 5001 entries the first one goes.
    if (entries.size() > journallimit)
        entries.erase(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(entries.size() - journallimit));
}

fs::path journalfile(const fs::path& folder) { return folder / journalname; }

void writejournal(const fs::path& folder)
{
    const auto& entries = journal();
    if (entries.empty())
        return;
    TextWriter out(journalfile(folder));
    out.writeline(journalheader);
    for (const auto& e : entries)
        out.writeline(std::to_string(e.year) + '\t' + std::to_string(e.month) + '\t' + std::to_string(e.week) + '\t'
            + std::to_string(e.turn) + '\t' + e.kind + '\t' + escape(e.speaker) + '\t' + escape(e.text));
    // Without close() the writer does not leave a finished file.
    out.close();
}

std::vector<JournalEntry> readjournal(const fs::path& folder)
{
    std::vector<JournalEntry> entries;
    fs::path path = journalfile(folder);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return entries;
    TextFile f(path);
    if (readline(f) != journalheader)
        throwinout("The file is not a journal", f.name(), 1);
    while (!endoffile(f)) {
        // Taken before readline moves on, so an error names the entry's own line.
        int line = f.line();
        JournalEntry entry;
        if (!parseentry(readline(f), entry))
            throwinout("The journal line cannot be read", f.name(), line);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void JournalDialogs::message(const std::string& text)
{
    // Recorded before the port is called, so the entry carries the date from before the box and
    // stays even if the port throws.
    journalize("message", "", text);
    inner_.message(text);
}

bool JournalDialogs::confirm(const std::string& text) { return inner_.confirm(text); }

std::string JournalDialogs::input(const std::string& caption, const std::string& prompt, const std::string& initial)
{
    return inner_.input(caption, prompt, initial);
}

int JournalDialogs::pick(const std::vector<std::string>& lines) { return inner_.pick(lines); }

void JournalDialogs::announce(const std::string& caption, int stop, const std::vector<std::string>& lines)
{
    // The caption takes the speaker field; the stop position is not kept.
    journalize("story", caption, joinlines(lines));
    inner_.announce(caption, stop, lines);
}

void JournalDialogs::talk(const std::string& speaker, const std::vector<std::string>& lines)
{
    journalize("talk", speaker, joinlines(lines));
    inner_.talk(speaker, lines);
}

// Errors, modal windows and status refreshes leave no entry.
void JournalDialogs::error(const std::string& text) { inner_.error(text); }
int JournalDialogs::showmodal(const std::string& window) { return inner_.showmodal(window); }
void JournalDialogs::refreshstatus() { inner_.refreshstatus(); }

void JournalDialogs::notice(const std::string& text)
{
    journalize("notice", "", text);
    inner_.notice(text);
}

// A question, like confirm(): not journalled.
bool JournalDialogs::caution(const std::string& text) { return inner_.caution(text); }
