#pragma once
// The main map window: the map of the region with its cities, the game's main
// screen while a world exists, with the status and command windows beside it.
#include <QLabel>

#include "expeditions/commandwindow.h"
#include <QMainWindow>
#include <functional>
#include <string>

class QAction;
class WindowSet;

// Opens the party command window for a city; empty until that window exists.
extern std::function<void(int city)> showcommandwindow;

// The map picture; it reports mouse moves and presses in its own coordinates.
class MapPicture : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
    std::function<void(int, int)> onmove;
    std::function<void(Qt::MouseButton, int, int)> onpress;

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
};

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(WindowSet& windows, QWidget* parent = nullptr);

    MapPicture* Image1;
    QAction* File1;
    QAction* Save1;
    QAction* N1;
    QAction* Exit1;
    // The game's own menu beside the file menu: the journal, music on or
    // off, and "완료" from the keyboard.
    QAction* Game1;
    QAction* Journal1;
    QAction* Music1;
    QAction* TurnReport1;
    QAction* EndTurn1;

    // Shows the save window; empty until that window exists.
    std::function<void()> showsave;

    // Shows a notice of the dialog port in the status bar, without a box.
    // The notices of one event (one press of "완료": the turns that passed,
    // then the autosave) stand side by side on the line.
    void shownotice(const std::string& text);

    void FormShow();
    void FormActivate();
    void FormPaint();
    void FormClose();
    void Image1MouseMove(int x, int y);
    void Image1MouseDown(Qt::MouseButton button, int x, int y);
    void Save1Click();
    void Exit1Click();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void refreshinspector();
    void showtoolwindows();
    WindowSet& windows_;
    bool activatefailed_ = false;
    bool noticeopen_ = false; // a notice came within the event now handled
};

// The window size and where the map picture lies in it.
constexpr int mainwidth = 409;
constexpr int mainheight = 437;
constexpr int mapleft = -4;
constexpr int maptop = 0;
constexpr int mapwidth = 405;
constexpr int mapheight = 389;
