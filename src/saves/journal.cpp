#include "saves/journal.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string_view>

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

bool controlbyte(char c)
{
    auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

void appendescaped(std::string& out, char c)
{
    if (c == '\\') {
        out += "\\\\";
    } else if (c == '\n') {
        out += "\\n";
    } else if (controlbyte(c)) {
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(c));
        out += code;
    } else {
        out += c;
    }
}

// A CP949 lead byte and the byte after it are one character, never cut apart.
size_t characterbytes(const std::string& text, size_t at)
{
    auto byte = static_cast<unsigned char>(text[at]);
    return byte >= 0x81 && byte <= 0xfe && at + 1 < text.size() ? 2 : 1;
}

// One entry is one line of the file: a backslash and every control byte
// (line breaks, tabs, the Ctrl-Z that ends a text file) are written as
// escapes, and the fields are separated by tabs. The escaped text stops
// before the character that would take it past room bytes.
std::string escape(const std::string& text, size_t room)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t whole = out.size();
        size_t bytes = characterbytes(text, i);
        for (size_t k = 0; k < bytes; ++k)
            appendescaped(out, text[i + k]);
        if (out.size() > room) {
            out.resize(whole);
            break;
        }
        i += bytes;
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

// The writer escapes every control byte, so a raw one (a Ctrl-Z, a lone
// carriage return) is damage, as is an escape it never writes.
bool unescape(std::string_view text, std::string& out)
{
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        size_t plain = i;
        while (plain < text.size() && text[plain] != '\\' && !controlbyte(text[plain]))
            ++plain;
        out.append(text.data() + i, plain - i);
        i = plain;
        if (i == text.size())
            break;
        if (text[i] != '\\' || ++i >= text.size())
            return false;
        if (text[i] == '\\') {
            out += '\\';
        } else if (text[i] == 'n') {
            out += '\n';
        } else if (text[i] == 'x' && i + 2 < text.size() && hexdigit(text[i + 1]) >= 0 && hexdigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexdigit(text[i + 1]) * 16 + hexdigit(text[i + 2]));
            i += 2;
        } else {
            return false;
        }
    }
    return true;
}

constexpr size_t fieldcount = 7;

// The tab-separated fields of a line: false when there are more or fewer.
bool splitfields(std::string_view line, std::array<std::string_view, fieldcount>& fields)
{
    size_t count = 0;
    for (size_t start = 0;;) {
        if (count == fields.size())
            return false;
        size_t tab = line.find('\t', start);
        fields[count++] = line.substr(start, tab == std::string_view::npos ? tab : tab - start);
        if (tab == std::string_view::npos)
            return count == fields.size();
        start = tab + 1;
    }
}

// Nine digits at most, so the value always fits an int.
bool tonumber(std::string_view text, int& value)
{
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

bool knownkind(std::string_view kind)
{
    return kind == "message" || kind == "story" || kind == "talk" || kind == "notice";
}

// Fills entry in place, so that a slot reused for a newer entry keeps the
// room its strings already have.
bool parseentry(std::string_view line, JournalEntry& entry)
{
    std::array<std::string_view, fieldcount> fields;
    if (!splitfields(line, fields) || !tonumber(fields[0], entry.year) || !tonumber(fields[1], entry.month)
        || !tonumber(fields[2], entry.week) || !tonumber(fields[3], entry.turn) || !knownkind(fields[4]))
        return false;
    entry.kind.assign(fields[4]);
    return unescape(fields[5], entry.speaker) && unescape(fields[6], entry.text);
}

// The journal's lines one at a time, read in blocks: a journal may have been
// made by hand or by another build, of any size, and only its last entries are
// kept. A line is cut off once it passes journallinelimit, which already makes
// it damage.
class JournalLines {
public:
    explicit JournalLines(const fs::path& path) : name_(path.string()), file_(std::fopen(path.c_str(), "rb"))
    {
        if (!file_)
            throwinout("File not found or cannot be opened", name_);
    }
    ~JournalLines() { std::fclose(file_); }
    JournalLines(const JournalLines&) = delete;
    JournalLines& operator=(const JournalLines&) = delete;

    const std::string& name() const { return name_; }
    // The number of the line the last next() gave.
    int line() const { return line_; }

    // The next line without its LF or CR LF; false at the end of the file.
    bool next(std::string& line)
    {
        line.clear();
        bool any = false;
        for (;;) {
            if (pos_ == size_ && !fill())
                break;
            any = true;
            auto* start = buffer_.data() + pos_;
            auto* lf = static_cast<char*>(std::memchr(start, '\n', size_ - pos_));
            size_t take = lf ? static_cast<size_t>(lf - start) : size_ - pos_;
            // Past the limit and a CR the line is too long: its rest is not kept.
            size_t room = journallinelimit + 2 - line.size();
            line.append(start, std::min(take, room));
            pos_ += lf ? take + 1 : take;
            if (lf || line.size() > journallinelimit + 1)
                break;
        }
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (any)
            ++line_;
        return any;
    }

private:
    bool fill()
    {
        size_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
        pos_ = 0;
        if (size_ == 0 && std::ferror(file_))
            throwinout("Read error", name_);
        return size_ > 0;
    }

    std::string name_;
    std::FILE* file_;
    std::array<char, 65536> buffer_;
    size_t pos_ = 0, size_ = 0;
    int line_ = 0;
};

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
    for (const auto& e : entries) {
        std::string line = std::to_string(e.year) + '\t' + std::to_string(e.month) + '\t' + std::to_string(e.week)
            + '\t' + std::to_string(e.turn) + '\t' + e.kind + '\t';
        line += escape(e.speaker, journallinelimit - line.size() - 1) + '\t';
        line += escape(e.text, journallinelimit - line.size());
        out.writeline(line);
    }
    out.close();
}

std::vector<JournalEntry> readjournal(const fs::path& folder)
{
    fs::path path = journalfile(folder);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return {};
    JournalLines lines(path);
    std::string line;
    if (!lines.next(line) || line != journalheader)
        throwinout("The file is not a journal", lines.name(), 1);
    // A ring of the newest entries: every line is checked, only the last
    // journallimit are kept.
    std::vector<JournalEntry> entries;
    size_t count = 0;
    for (; lines.next(line); ++count) {
        if (entries.size() < journallimit)
            entries.emplace_back();
        if (line.size() > journallinelimit || !parseentry(line, entries[count % journallimit]))
            throwinout("The journal line cannot be read", lines.name(), lines.line());
    }
    if (count > journallimit)
        std::rotate(
            entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count % journallimit), entries.end());
    return entries;
}

void JournalDialogs::message(const std::string& text)
{
    journalize("message", "", text);
    PassingDialogs::message(text);
}

void JournalDialogs::announce(const std::string& caption, int stop, const std::vector<std::string>& lines)
{
    journalize("story", caption, joinlines(lines));
    PassingDialogs::announce(caption, stop, lines);
}

void JournalDialogs::talk(const std::string& speaker, const std::vector<std::string>& lines)
{
    journalize("talk", speaker, joinlines(lines));
    PassingDialogs::talk(speaker, lines);
}

void JournalDialogs::upgraded(const std::string& text)
{
    journalize("message", "", text);
    PassingDialogs::upgraded(text);
}

void JournalDialogs::notice(const std::string& text)
{
    journalize("notice", "", text);
    PassingDialogs::notice(text);
}
