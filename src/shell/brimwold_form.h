#pragma once
// The title window: the program's main window, with the title picture, the
// looping title music and the menu that starts or loads a game.
#include <QMainWindow>
#include <functional>
#include <memory>

#include "platform/qt/mediaplayer.h"

class QAction;
class QLabel;
class QPixmap;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(std::unique_ptr<MidiEngine> engine, QWidget* parent = nullptr);

    QLabel* Image1;
    MediaPlayer* MediaPlayer1;
    QAction* File1;
    QAction* NewGame1;
    QAction* N1;
    QAction* LoadGame1;
    QAction* SaveGame1;
    QAction* N2;
    QAction* Exit1;
    // The game's own menu beside the file menu: music on or off.
    QAction* Game1;
    QAction* Music1;
    QAction* TurnReport1;
    QAction* Scale1;
    QAction* Language1;
    // "도움말" with its page of the game's keys.
    QAction* Help1;
    QAction* Keys1;

    // The windows the menu opens; set when those windows are created.
    std::function<void()> shownewgame;
    std::function<void()> showload;

    void FormActivate();
    void MediaPlayer1Notify();
    void NewGame1Click();
    void LoadGame1Click();
    void Exit1Click();
    // Keeps the player's choice of music and starts or stops the title music.
    void setmusic(bool on);

protected:
    bool event(QEvent* e) override;
    // A new language: the captions of the game's own menu follow it at once.
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool musicfailed_ = false;
};

// The title picture in the version that suits a screen of the given pixel
// ratio (title.jpg, title@2x.jpg or title@3x.jpg), sized as title.jpg.
QPixmap titlepicture(double pixelratio);

// The client area and picture sizes of the title window.
constexpr int titleclientwidth = 499;
constexpr int titleclientheight = 482;
