#pragma once
// The journal: every message, story text, dialogue and notice the player was
// shown, with the date it was shown, so that what was said can be read again
// after its box has closed. It goes with a saved game as one file of its own
// in the slot, beside the game's files; a slot without it has an empty one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dialogs.h"

struct JournalEntry {
    int year = 0, month = 0, week = 0, turn = 0;
    std::string kind;    // "message", "story", "talk" or "notice"
    std::string speaker; // who speaks in a dialogue, the caption of a story text
    std::string text;    // the lines, joined with line breaks
    bool operator==(const JournalEntry&) const = default;
};

// The running game's journal, oldest first.
std::vector<JournalEntry>& journal();
// The most entries a journal keeps; the oldest go first.
constexpr std::size_t journallimit = 5000;
// The most bytes one entry's line in the file holds, without its line end:
// eight times the longest story text the game ships, and 5000 such lines
// stay within 40 MB. The writer cuts a longer text to fit.
constexpr std::size_t journallinelimit = 8192;
// Adds an entry dated with the calendar as it stands.
void journalize(const std::string& kind, const std::string& speaker, const std::string& text);

// The journal's file in a slot folder.
std::filesystem::path journalfile(const std::filesystem::path& folder);
// Writes the journal into the folder; an empty journal writes nothing, so a
// game without one saves exactly the files it always did.
void writejournal(const std::filesystem::path& folder);
// The journal kept in the folder: empty when there is none, its newest
// journallimit entries when it holds more. A file that does not read as a
// journal (a line too long, a raw control byte, a field too many) is the
// input/output error naming its line.
std::vector<JournalEntry> readjournal(const std::filesystem::path& folder);

// Records into the journal what the port shows the player (messages, story
// texts, dialogues, notices; not questions), and passes every call on to the
// port it wraps unchanged.
class JournalDialogs : public PassingDialogs {
public:
    using PassingDialogs::PassingDialogs;

    void message(const std::string& text) override;
    void announce(const std::string& caption, int stop, const std::vector<std::string>& lines) override;
    void talk(const std::string& speaker, const std::vector<std::string>& lines) override;
    void notice(const std::string& text) override;
    void upgraded(const std::string& text) override;
};
