/*
 * Takes the dialog port's place during a turn end and collects its messages with their dates until
 * finish() hands them over.
 */
#include "shell/turnreport.h"

#include <utility>

#include "world/world.h"

TurnGathering::TurnGathering(bool on) : PassingDialogs(dialogs())
{
    if (on)
        scope_.emplace(*this);
}

TurnGathering::~TurnGathering() { finish(); }

std::vector<JournalEntry> TurnGathering::finish()
{
    scope_.reset();
    // The exchange leaves held_ empty, so the destructor's second call finds nothing.
    return std::exchange(held_, {});
}

void TurnGathering::message(const std::string& text)
{
    journalize("message", "", text);
    held_.push_back({year, month, week, turn, "message", "", text});
}

int TurnGathering::showmodal(const std::string& window)
{
    DialogScope asbefore(inner());
    return inner().showmodal(window);
}
