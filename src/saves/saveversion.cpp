/*
 * Stamps a slot folder with the game version and content version it was saved with, reads that
 * stamp back, and compares it with the content version of the data folder. The writer and the
 * reader share the two keys and their order, so a change to either must reach both. A form that
 * does not fit raises an error with the file and line, while a missing version file counts as
 * content version 0.
 */
#include "saves/saveversion.h"

#include <system_error>

#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/errors.h"
#include "platform/textfile.h"
#include "platform/version.h"

namespace fs = std::filesystem;

namespace {

const char* const versionname = "version.txt";
const char* const gamekey = "game ";
const char* const contentkey = "content ";

// The rest of a line that starts with key; the error names the line.
std::string valueof(const std::string& line, const char* key, const TextFile& f, int at)
{
    std::string k = key;
    // The size test refuses a bare key, so the text handed back is never empty.
    if (line.rfind(k, 0) != 0 || line.size() == k.size())
        throwinout("The line is not \"" + k + "...\"", f.name(), at);
    return line.substr(k.size());
}

int versionnumber(const std::string& text, const TextFile& f, int at)
{
    // Six digits at most, so stoi cannot overflow and never meets a sign or a space: "12" gives
    // 12, while "-1" and "1000000" are refused.
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        throwinout("'" + text + "' is not a content version", f.name(), at);
    return std::stoi(text);
}

} // namespace

int datacontentversion()
{
    auto file = existingdatafile("contentversion.txt");
    if (!file)
        return 0;
    // The first line says what the file is; the second holds the number.
    TextFile f(*file);
    readline(f);
    // Taken in its own statement, because the order in which a call's arguments are evaluated is
    // unspecified.
    int at = f.line();
    return versionnumber(readline(f), f, at);
}

fs::path saveversionfile(const fs::path& folder) { return folder / versionname; }

void writesaveversion(const fs::path& folder)
{
    TextWriter w(saveversionfile(folder));
    w.writeline(std::string(gamekey) + BRIM_VERSION);
    w.writeline(contentkey + std::to_string(datacontentversion()));
    w.close();
}

SaveVersion readsaveversion(const fs::path& folder)
{
    fs::path path = saveversionfile(folder);
    std::error_code ec;
    // The link itself is looked at, so a dangling link counts as present and is not taken for a
    // slot without the file.
    if (!fs::exists(fs::symlink_status(path, ec)))
        return {};
    TextFile f(path);
    SaveVersion v;
    for (int at = 1; at <= 2; ++at) {
        if (endoffile(f))
            throwinout("The file is cut short: " + std::to_string(at - 1) + " of its 2 lines are there", f.name(), at);
        std::string line = readline(f);
        if (at == 1)
            v.game = valueof(line, gamekey, f, at);
        else
            v.content = versionnumber(valueof(line, contentkey, f, at), f, at);
    }
    return v;
}

void refusenewercontent(const fs::path& folder, const SaveVersion& saved, int data)
{
    // Equal versions pass, and so does a slot without the file, as its 0 is never above data.
    // Saved 3 against data 2 is refused.
    if (saved.content <= data)
        return;
    throwinout(fill(tx("이 저장은 더 새로운 게임(%1, 내용 버전 %2)으로 만든 것이라 이 게임(내용 버전 %3)으로는 불러올 수 "
                       "없습니다. 새 버전의 게임으로 불러오십시오."),
                   {saved.game, std::to_string(saved.content), std::to_string(data)}),
        saveversionfile(folder).string(), 2);
}
