#pragma once
// The pub window: talking with the adventurers present, the fame survey and
// the rumours. Every time the window becomes active it runs the pub event
// file (pub.h), so the story can stage scenes there.
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class WindowSet;

class TPubForm : public QDialog {
    Q_OBJECT
public:
    explicit TPubForm(WindowSet& windows, QWidget* parent = nullptr);

    QPushButton* Button2; // talk with adventurers
    QPushButton* Button3; // survey of fame
    QPushButton* Button4; // hear rumours
    QPushButton* Button1; // leave
    QLabel* Label1;

    // Shows a window modally and returns when it closes; the conversation and
    // fame windows go through it, so a test can act inside them.
    std::function<void(QDialog&)> showmodally;

    void FormActivate();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button1Click();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    WindowSet& windows_;
    // The pub is in front again once a window or box it opened has closed.
    void comeback();
    bool activationfailed_ = false;
};
