#pragma once
// The turn report's gathering: while a turn end runs with the report on, its
// information boxes (those with only OK) wait and come together at its end,
// while every question, story text and dialogue still comes at its moment.
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "saves/journal.h"

class TurnGathering : public PassingDialogs {
public:
    // On, it stands in front of the installed port until finish(); off, it
    // installs nothing and every box comes as it always does.
    explicit TurnGathering(bool on);
    ~TurnGathering() override;
    TurnGathering(const TurnGathering&) = delete;
    TurnGathering& operator=(const TurnGathering&) = delete;

    // Puts the port before it back and gives the boxes held, in order, each
    // with the date it came on. Later calls give nothing.
    std::vector<JournalEntry> finish();

    // Held, and written into the journal at once with its date, as the
    // journal port would have done on its way to the box.
    void message(const std::string& text) override;
    // A window shown during the turn end is the player's to use: its own
    // boxes answer the player's clicks there and are not held.
    int showmodal(const std::string& window) override;

private:
    std::optional<DialogScope> scope_;
    std::vector<JournalEntry> held_;
};
