/*
 * Routes the game's dialog calls to whichever port is current, and implements the scripted port
 * that records calls and answers them from queues. dialogs() hands out the installed port or, when
 * there is none, a shared silent one. In the scripted port, a question first records itself, then
 * takes the next answer from its queue or falls back to a default. Notices, upgrades and cautions
 * go to lists of their own, so of() and texts() do not find them.
 */
#include "platform/dialogs.h"

#include "platform/scripted_dialogs.h"

namespace {
// One object serves all callers without a port. Its records are emptied on each request, so they
// do not pile up over a long run, and nothing recorded here outlasts the next dialogs() call.
ScriptedDialogs& silentport()
{
    static ScriptedDialogs port(false);
    port.defaultconfirm = false;
    port.calls.clear();
    port.notices.clear();
    port.cautions.clear();
    port.upgrades.clear();
    return port;
}
DialogPort* current = nullptr;
} // namespace

DialogPort& dialogs() { return current ? *current : silentport(); }
// Only the pointer is kept, so the port must outlive its use; null brings back the silent port.
void setdialogs(DialogPort* port) { current = port; }

// previous_ is read before current changes, so scopes can nest, and each one restores the port it
// found. Scopes must therefore end in reverse order.
DialogScope::DialogScope(DialogPort& port) : previous_(current) { current = &port; }
DialogScope::~DialogScope() { current = previous_; }

std::vector<DialogCall> ScriptedDialogs::of(const std::string& kind) const
{
    std::vector<DialogCall> result;
    for (const auto& call : calls)
        if (call.kind == kind)
            result.push_back(call);
    return result;
}

std::vector<std::string> ScriptedDialogs::texts(const std::string& kind) const
{
    std::vector<std::string> result;
    for (const auto& call : calls)
        if (call.kind == kind)
            result.push_back(call.text);
    return result;
}

// Moves the front of the queue into answer. On an empty queue a strict port throws; otherwise
// answer keeps what the caller put there, which is why each caller sets its default first.
template <class T>
bool ScriptedDialogs::take(std::deque<T>& queue, T& answer, const char* kind)
{
    if (queue.empty()) {
        if (strict_)
            throw std::logic_error(std::string("no scripted answer for ") + kind);
        return false;
    }
    answer = queue.front();
    queue.pop_front();
    return true;
}

void ScriptedDialogs::message(const std::string& text) { calls.push_back({"message", text, {}, {}, 0}); }

bool ScriptedDialogs::confirm(const std::string& text)
{
    // Recorded before the answer is taken, so the question is still in calls when a strict port
    // throws.
    calls.push_back({"confirm", text, {}, {}, 0});
    bool answer = defaultconfirm;
    take(confirms, answer, "confirm");
    return answer;
}

std::string ScriptedDialogs::input(const std::string& caption, const std::string& prompt, const std::string& initial)
{
    calls.push_back({"input", prompt, {}, caption, 0});
    // Without a scripted answer the initial text comes back, as if accepted unchanged.
    std::string answer = initial;
    take(inputs, answer, "input");
    return answer;
}

int ScriptedDialogs::pick(const std::vector<std::string>& lines)
{
    calls.push_back({"pick", {}, lines, {}, 0});
    // -1 is no index into lines, so an unanswered pick chooses none of them.
    int answer = -1;
    take(picks, answer, "pick");
    return answer;
}

void ScriptedDialogs::announce(const std::string& caption, int stop, const std::vector<std::string>& lines)
{
    // The caption is stored twice, so texts("announce") returns captions.
    calls.push_back({"announce", caption, lines, caption, stop});
}

void ScriptedDialogs::talk(const std::string& speaker, const std::vector<std::string>& lines)
{
    calls.push_back({"talk", speaker, lines, {}, 0});
}

void ScriptedDialogs::error(const std::string& text) { calls.push_back({"error", text, {}, {}, 0}); }

int ScriptedDialogs::showmodal(const std::string& window)
{
    calls.push_back({"showmodal", window, {}, {}, 0});
    int answer = 0;
    take(modals, answer, "showmodal");
    return answer;
}

void ScriptedDialogs::refreshstatus() { calls.push_back({"refreshstatus", {}, {}, {}, 0}); }

void ScriptedDialogs::notice(const std::string& text) { notices.push_back(text); }
void ScriptedDialogs::upgraded(const std::string& text) { upgrades.push_back(text); }

bool ScriptedDialogs::caution(const std::string& text)
{
    cautions.push_back(text);
    // Does not go through take: an empty queue means yes, even on a strict port, and
    // defaultconfirm plays no part.
    if (cautionanswers.empty())
        return true;
    bool answer = cautionanswers.front();
    cautionanswers.pop_front();
    return answer;
}
