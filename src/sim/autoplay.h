#pragma once
// The self-playing mode of brimwold-sim: every turn it looks at the world,
// picks a few actions the windows would allow, plays them as play-file lines
// and ends the turn.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <random>
#include <string>
#include <vector>

#include "sim/simulator.h"

// Answers the boxes the game opens by itself at random: a pick list gets a
// random line or Cancel, a question Yes or No; an input box keeps its
// default. Answers a play action queued come first.
class AutoDialogs : public SimDialogs {
public:
    AutoDialogs(std::ostream& out, std::uint32_t seed) : SimDialogs(out), rng_(seed) {}

    bool confirm(const std::string& text) override;
    int pick(const std::vector<std::string>& lines) override;

    // A number 0..n-1 from the autoplayer's own generator (0 when n < 1).
    int below(int n);

private:
    std::mt19937 rng_;
};

struct AutoplayResult {
    int turns = 0;   // turns that passed, over every game played
    int games = 1;   // games started: a new one follows each game over
    int actions = 0; // actions pressed, turn ends included
    int refused = 0; // actions the game refused
};

// Plays until at least turns turns have passed. When the main character
// dies before that, newgame builds a fresh world and play goes on. After
// every press of the end-turn button that leaves the game running,
// afterturn (when set) runs. Every
// year played it prints "Y-M-W-T MEMORY year=N peak_kb=H rss_kb=R" (when the
// system reports them), and at the end one "AUTOPLAY ..." summary line.
AutoplayResult autoplay(AutoDialogs& port, std::ostream& out, int turns, const std::function<void()>& newgame,
    const std::function<void()>& afterturn = {});
