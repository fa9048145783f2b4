#pragma once
// Whether a player's order may be carried out, and if not, why. Each button's
// rule answers with a verdict before it changes anything and changes nothing
// when refused; the window enables the button with the same verdict, and the
// headless player prints the reason in its REFUSED line, so no rule is
// written twice.
#include <string>
#include <utility>

struct Verdict {
    std::string why; // empty when allowed; otherwise the reason, in English

    bool allowed() const { return why.empty(); }
    static Verdict yes() { return {}; }
    static Verdict no(std::string reason) { return {std::move(reason)}; }
};
