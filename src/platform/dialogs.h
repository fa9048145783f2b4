#pragma once
// The one way rules code talks to the player. The game installs a port that
// shows real windows; tests and the simulator install a scripted one.
// All texts are CP949 byte strings.
#include <string>
#include <vector>

class DialogPort {
public:
    virtual ~DialogPort() = default;

    // Information box with one OK button.
    virtual void message(const std::string& text) = 0;
    // Confirmation box; true for Yes.
    virtual bool confirm(const std::string& text) = 0;
    // One-line input box; cancelling gives back initial.
    virtual std::string input(const std::string& caption, const std::string& prompt, const std::string& initial) = 0;
    // The pick-one list; the 0-based line chosen, or -1 for none.
    virtual int pick(const std::vector<std::string>& lines) = 0;
    // The scrolling story window: caption, stop position, text lines.
    virtual void announce(const std::string& caption, int stop, const std::vector<std::string>& lines) = 0;
    // The dialogue window: speaker and text lines; returns when the player goes on.
    virtual void talk(const std::string& speaker, const std::vector<std::string>& lines) = 0;
    // The standard error box.
    virtual void error(const std::string& text) = 0;
    // Shows a named window modally and returns its result.
    virtual int showmodal(const std::string& window) = 0;
    // Redraws the status window from the world tables.
    virtual void refreshstatus() = 0;
    // A line that tells the player what just happened, shown where it needs
    // no click (the map's status bar). The game's own addition beside the
    // calls above: a port without such a place lets it pass unseen.
    virtual void notice(const std::string& text) {}
    // A warning before the player does something risky, answered Yes (go
    // on) or No. The game's own addition: a port without a box for it lets
    // the player go on unasked.
    virtual bool caution(const std::string& text) { return true; }
    // Tells the player, once the loaded game stands, that a save of older
    // content was brought up to the data folder's. The game's own addition:
    // a port without a box of its own shows it as a message.
    virtual void upgraded(const std::string& text) { message(text); }
};

// A port that stands in front of another and passes every call on to it
// unchanged; a port that changes a few calls overrides only those.
class PassingDialogs : public DialogPort {
public:
    explicit PassingDialogs(DialogPort& inner) : inner_(inner) {}

    void message(const std::string& text) override { inner_.message(text); }
    bool confirm(const std::string& text) override { return inner_.confirm(text); }
    std::string input(const std::string& caption, const std::string& prompt, const std::string& initial) override
    {
        return inner_.input(caption, prompt, initial);
    }
    int pick(const std::vector<std::string>& lines) override { return inner_.pick(lines); }
    void announce(const std::string& caption, int stop, const std::vector<std::string>& lines) override
    {
        inner_.announce(caption, stop, lines);
    }
    void talk(const std::string& speaker, const std::vector<std::string>& lines) override
    {
        inner_.talk(speaker, lines);
    }
    void error(const std::string& text) override { inner_.error(text); }
    int showmodal(const std::string& window) override { return inner_.showmodal(window); }
    void refreshstatus() override { inner_.refreshstatus(); }
    void notice(const std::string& text) override { inner_.notice(text); }
    bool caution(const std::string& text) override { return inner_.caution(text); }
    void upgraded(const std::string& text) override { inner_.upgraded(text); }

protected:
    DialogPort& inner() { return inner_; }

private:
    DialogPort& inner_;
};

// The installed port. Until one is installed, a silent port answers every
// question with its default (No, the initial text, no pick).
DialogPort& dialogs();
void setdialogs(DialogPort* port);

// Installs a port for one scope and restores the previous one after it.
class DialogScope {
public:
    explicit DialogScope(DialogPort& port);
    ~DialogScope();
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

private:
    DialogPort* previous_;
};
