#pragma once
// The new game window, where the player browses the playable characters and
// confirms one or asks for random play, and the progress window that builds
// the world while it is up.
#include <QDialog>
#include <cstdint>

class QGroupBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class WindowSet;

class TNewGameForm : public QDialog {
    Q_OBJECT
public:
    explicit TNewGameForm(WindowSet& windows, QWidget* parent = nullptr);

    QLabel* Label1;
    QGroupBox* GroupBox1;
    QLabel* chrname;
    QLabel* chrsex;
    QLabel* chrlocation;
    QPlainTextEdit* chrdescription;
    QPushButton* prev;
    QPushButton* fwrd;
    QPushButton* Button1; // cancel
    QPushButton* Button2; // confirm
    QPushButton* Button3; // random play

    void FormActivate();
    void updatebuttons();
    // Shows playable character n from its description file.
    void showchr(int n);
    void prevClick();
    void fwrdClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();

    // Closing the window and Escape cancel, as the cancel button does.
    void reject() override;

    // The playable character the window shows.
    std::int16_t shown() const { return shown_; }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    // Hides this window and the title window, shows the map and builds the world.
    void startgame(bool chosen);
    WindowSet& windows_;
    bool activatefailed_ = false;
    std::int16_t shown_ = 0;
};

class Tcrworldform : public QDialog {
    Q_OBJECT
public:
    explicit Tcrworldform(WindowSet& windows, QWidget* parent = nullptr);

    QFrame* Panel1;
    QProgressBar* Gauge1;
    QLabel* Label2;
    QTimer* Timer1;

    // What the next showing builds: the chosen character's world, or random play.
    void prepare(bool chosen, int chr)
    {
        chosen_ = chosen;
        chr_ = chr;
    }
    bool chosen() const { return chosen_; }

    // Builds the world of the new game once per showing; closes as soon as
    // the world is complete.
    void FormActivate();
    void Timer1Timer();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void setprogress(int value);
    // After a creation that failed before the world was complete: back to the
    // title window, no half-built game on screen.
    void abandongame();
    WindowSet& windows_;
    bool pending_ = false;
    bool running_ = false;
    // Set when the world being built is complete: an error after that keeps the game.
    bool complete_ = false;
    bool chosen_ = false;
    int chr_ = 0;
};
