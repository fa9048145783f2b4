#pragma once
// The data checker's shared state: the problems found, the files still to
// read and what each must be, and the world facts the checks compare with.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "check/datacheck.h"
#include "check/storymap.h"
#include "platform/errors.h"
#include "world/loaders.h"

class TextFile;

namespace datacheck {

class Checker;
// The translation catalogs of data/po: each must read, keep the placeholders
// of its originals and hold only what the game can show; fuzzy and stale
// entries and script texts that no catalog holds are warnings. With
// language given, every text without a translation into it is a warning too.
void checkcatalogs(Checker& c, const std::string& language);

// What a named file is, and so how it is read.
enum class Kind { scenario, event, trade, search, war, dungeon, monster, routes, story, adventurer, list };

// The lowest value a number of the data may hold, and what the game would
// do with a lower one.
struct Lowest {
    const char* what;
    int lowest;
    const char* otherwise;
};
extern const Lowest jobfee, jobturns, questturns, routetime, routecost, groupattack, startgold;

class Checker : public LoadTrace {
public:
    explicit Checker(const std::filesystem::path& data) : data_(data) {}

    const std::filesystem::path& data() const { return data_; }

    // A file's name relative to the data folder, from a path or a game name.
    std::string relpath(const std::filesystem::path& path) const;
    std::string relname(const std::string& gamename) const;

    void add(const std::string& file, int line, const std::string& what);
    void warn(const std::string& file, int line, const std::string& what);
    // Reports a value below the rule's lowest at (file, line); about, when
    // given, says whose value it is (a keyword, a group).
    void atleast(const std::string& file, int line, int value, const Lowest& rule, const std::string& about = "");
    // An error a reader raised: at its own file and line, or at the fallback
    // file when it names none. A missing file already reported is not repeated.
    void adderror(const EFileError& error, const std::string& fallback);

    // A file named at (from, line): reports a bad or missing name; otherwise
    // queues the file to be read as kind. False when the file is not there.
    bool need(const std::string& name, Kind kind, const std::string& from, int line);
    // A script that nothing named, read only to be checked.
    void needunlisted(const std::string& name, Kind kind, const std::string& rel);
    // A file the game opens by a fixed name: reported at the file itself
    // when it is missing, queued as kind when it is there.
    void needfixed(const std::string& name, Kind kind, const std::string& why);

    // The next queued file not yet read as its kind; false when none is left.
    bool nextqueued(std::string& name, Kind& kind);
    bool checked(const std::string& rel) const;

    // The last city number (citycount), or 100 while the city list is unread.
    int cities = 0;
    int citybound() const { return cities > 0 ? cities : 100; }
    bool nationsread = false;

    std::vector<DataProblem> problems;
    StoryFacts story;
    // Every text of a script that the player reads (a message, a name, a
    // whole text block with its lines joined by line ends), where it stands.
    struct Shown {
        std::string file;
        int line;
        std::string text;
    };
    std::vector<Shown> shown;

    // LoadTrace
    void namedfile(const TextFile& f, int line, const std::string& name, Listed kind) override;
    void citynumber(const TextFile& f, int line, int city) override;
    void opened(const TextFile& f, int line, const namefile& entry) override;

private:
    std::filesystem::path data_;
    std::set<std::string> missing_; // full paths reported missing
    std::vector<std::pair<std::string, Kind>> queue_;
    std::set<std::pair<std::string, Kind>> seen_;
    std::set<std::string> checkedfiles_;
};

// Reads one named file as its kind and reports what is wrong in it.
void checkscript(Checker& c, const std::string& name, Kind kind);
// The description file: its targets on their lists, its rewards against
// the targets' scripts (read before, for what their blocks pay).
void checkdescriptions(Checker& c);
// Text file rules: CP949 bytes, CR LF line ends, no Ctrl-Z.
void checktext(Checker& c, const std::filesystem::path& path);

} // namespace datacheck
