#pragma once
// The command window: the tool window from which the player manages the
// guild, visits the town's services, gives party commands and ends the turn.
#include <functional>

#include "shell/toolwindow_form.h"

class QPushButton;

class Tcommform : public ToolWindow {
    Q_OBJECT
public:
    explicit Tcommform(QWidget* parent = nullptr);

    QPushButton* guildbutton;
    QPushButton* pubbutton;
    QPushButton* Button2;    // trading post
    QPushButton* gotobotton; // visit
    QPushButton* contactbtn;
    QPushButton* Button1; // party commands
    QPushButton* image1;  // equipment
    QPushButton* skipturnbtn;

    // The windows the buttons open; each stays empty until its window exists,
    // and its button then does nothing.
    std::function<void()> showguildroster;
    std::function<void()> showpub;
    std::function<void()> showtrade;
    std::function<void()> showvisit;
    std::function<void()> showequip;
    // Opens the journal beside the map, from the turn report's "기록".
    std::function<void()> showjournal;
    // Called after the turn ends of "완료" with the month index before them
    // (the game's own keeping of progress: the unsaved mark, the autosave).
    std::function<void(int monthbefore)> afterturns;

    void enablecommands();
    void guildbuttonClick();
    void pubbuttonClick();
    void Button2Click();
    void gotobottonClick();
    void contactbtnClick();
    void Button1Click();
    void image1Click();
    void skipturnbtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};
