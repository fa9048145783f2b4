#pragma once
// A dialog port that answers from queues and records every call, for tests
// and for running the game without windows.
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dialogs.h"

struct DialogCall {
    std::string kind;               // message, confirm, input, pick, announce, talk, error, showmodal, refreshstatus
    std::string text;               // message text, prompt, speaker, caption or window name
    std::vector<std::string> lines; // pick lines, story text lines
    std::string caption;            // input caption
    int number = 0;                 // announce stop position
};

class ScriptedDialogs : public DialogPort {
public:
    // With strict set, a question without a queued answer is a test error;
    // otherwise it gets the default answer of its kind.
    explicit ScriptedDialogs(bool strict = true) : strict_(strict) {}

    std::deque<bool> confirms;      // answers for confirm()
    std::deque<std::string> inputs; // answers for input()
    std::deque<int> picks;          // answers for pick()
    std::deque<int> modals;         // answers for showmodal()
    bool defaultconfirm = true;

    std::vector<DialogCall> calls;
    // The texts of notice(), kept apart from calls so that the sequences
    // of boxes and questions above stay as they are.
    std::vector<std::string> notices;
    // The texts of caution(), kept apart in the same way, and their answers
    // (Yes when none is queued).
    std::vector<std::string> cautions;
    std::deque<bool> cautionanswers;
    // The texts of upgraded(), kept apart in the same way.
    std::vector<std::string> upgrades;
    // Calls of one kind, in order.
    std::vector<DialogCall> of(const std::string& kind) const;
    // The texts of the calls of one kind (message texts, input prompts, ...), in order.
    std::vector<std::string> texts(const std::string& kind) const;

    void message(const std::string& text) override;
    bool confirm(const std::string& text) override;
    std::string input(const std::string& caption, const std::string& prompt, const std::string& initial) override;
    int pick(const std::vector<std::string>& lines) override;
    void announce(const std::string& caption, int stop, const std::vector<std::string>& lines) override;
    void talk(const std::string& speaker, const std::vector<std::string>& lines) override;
    void error(const std::string& text) override;
    int showmodal(const std::string& window) override;
    void refreshstatus() override;
    void notice(const std::string& text) override;
    bool caution(const std::string& text) override;
    void upgraded(const std::string& text) override;

private:
    template <class T>
    bool take(std::deque<T>& queue, T& answer, const char* kind);
    bool strict_;
};
