#pragma once
// The player's screen scale: one of a few percentages, or none to let Qt
// follow the screen. Qt takes its scale factor once, when the application
// object is made, so the choice is read from the settings file (the same
// file as the music) before that, by the game and the editor alike.
#include <QString>
#include <array>

// The percentages offered.
constexpr std::array<int, 5> scalepercents{100, 125, 150, 175, 200};
// Where the choice is kept in the settings file.
inline const char* const scalekey = "display/scale";

// The kept percentage, or 0 when none (or none of ours) is kept.
int keptscalepercent();
// Sets Qt's scale factor from the kept percentage, unless the player's
// environment already sets it. Call before the application object exists.
// Returns the percentage applied (0: Qt follows the screen).
int applyscalesetting();
