#include "shell/turnreport.h"

#include <utility>

#include "world/world.h"

TurnGathering::TurnGathering(bool on) : inner_(dialogs())
{
    if (on)
        scope_.emplace(*this);
}

TurnGathering::~TurnGathering() { finish(); }

std::vector<JournalEntry> TurnGathering::finish()
{
    scope_.reset();
    return std::exchange(held_, {});
}

void TurnGathering::message(const std::string& text)
{
    journalize("message", "", text);
    held_.push_back({year, month, week, turn, "message", "", text});
}

bool TurnGathering::confirm(const std::string& text) { return inner_.confirm(text); }

std::string TurnGathering::input(const std::string& caption, const std::string& prompt, const std::string& initial)
{
    return inner_.input(caption, prompt, initial);
}

int TurnGathering::pick(const std::vector<std::string>& lines) { return inner_.pick(lines); }

void TurnGathering::announce(const std::string& caption, int stop, const std::vector<std::string>& lines)
{
    inner_.announce(caption, stop, lines);
}

void TurnGathering::talk(const std::string& speaker, const std::vector<std::string>& lines)
{
    inner_.talk(speaker, lines);
}

void TurnGathering::error(const std::string& text) { inner_.error(text); }

int TurnGathering::showmodal(const std::string& window)
{
    DialogScope asbefore(inner_);
    return inner_.showmodal(window);
}

void TurnGathering::refreshstatus() { inner_.refreshstatus(); }
void TurnGathering::notice(const std::string& text) { inner_.notice(text); }
bool TurnGathering::caution(const std::string& text) { return inner_.caution(text); }
