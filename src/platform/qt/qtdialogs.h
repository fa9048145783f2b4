#pragma once
// The dialog port with real windows. Windows that come later (the pick list,
// the story windows, the status window) hook themselves in; until a hook is
// set, a plain message box stands in for them.
#include <QWidget>
#include <functional>
#include <map>

#include "platform/dialogs.h"

class QDialog;

class QtDialogs : public DialogPort {
public:
    std::function<int(const std::vector<std::string>&)> pickhook;
    std::function<void(const std::string&, int, const std::vector<std::string>&)> announcehook;
    std::function<void(const std::string&, const std::vector<std::string>&)> talkhook;
    std::function<void()> refreshhook;
    // Where a notice shows; until it is set a notice shows nowhere.
    std::function<void(const std::string&)> noticehook;
    // Windows that rules code may show modally, by name.
    std::map<std::string, QDialog*> windows;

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
};

// The caption of the standard message and error boxes.
extern const char* const apptitle;
// The window a box belongs to: the active window, if any.
QWidget* boxparent();
