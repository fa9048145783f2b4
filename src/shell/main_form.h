#pragma once
// The main map window: the map of the region with its cities, the game's main
// screen while a world exists, with the status and command windows beside it.
#include <QLabel>

#include "expeditions/commandwindow.h"
#include <QMainWindow>
#include <functional>
#include <string>
#include <vector>

class QAction;
class WindowSet;

// Opens the party command window for a city; empty until that window exists.
extern std::function<void(int city)> showcommandwindow;

// The map picture. It is drawn at any size, keeping its proportions, from
// the sharpest of its versions (map.jpg, map@2x.jpg, map@3x.jpg) that fits;
// mouse moves and presses are reported in the pixels of the picture at its
// own size, where the city rectangles lie. From the keyboard, the arrow keys
// step through the cities and Enter or Space opens the one marked.
class MapPicture : public QLabel {
    Q_OBJECT
public:
    explicit MapPicture(QWidget* parent = nullptr);
    std::function<void(int, int)> onmove;
    std::function<void(Qt::MouseButton, int, int)> onpress;
    // Opens the city marked from the keyboard.
    std::function<void(int city)> onopen;

    // Loads the picture and its sharper versions from the data folder.
    void loadpictures();
    // Widget pixels per pixel of the picture at its own size.
    double scale() const { return scale_; }
    void setscale(double scale);
    // A point of the widget in the picture's own pixels, and back.
    QPoint topicture(QPointF widgetpoint) const;
    QRectF towidget(const QRectF& picturerect) const;
    // The version that paints now (1, 2 or 3 times the picture's size).
    int chosenversion() const;

    // The city marked from the keyboard (0: none) and its stepping; its
    // frame shows while the keyboard is used on the map.
    int markedcity() const { return marked_; }
    bool markshown() const { return showmark_ && hasFocus(); }
    void markcity(int city);
    void stepcity(int by);

protected:
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // The versions by size, the picture's own first: their files and sizes
    // (read from the files' headers); only the version that paints is
    // decoded, so a map at its own size holds one picture, not three.
    struct Version {
        QString file;
        QSize size;
    };
    std::vector<Version> versions_;
    mutable int decoded_ = 0; // the version in decodedpixels_ (0: none)
    mutable QPixmap decodedpixels_;
    const QPixmap& versionpixels(int version) const;
    double scale_ = 1.0;
    int marked_ = 0;
    bool showmark_ = false; // the keyboard was used on the map: its frame shows
};

// The accessible city of the map: a name, a place and a press.
QString mapcityname(int city);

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
    QAction* Scale1;
    // "도움말" with its page of the game's keys.
    QAction* Help1;
    QAction* Keys1;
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
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

public:
    // Sizes and places the map in the window's area, keeping its proportions:
    // at the window's own size exactly as placed below.
    void placemap();

private:
    void refreshinspector();
    void showtoolwindows();
    void raisetoolwindows();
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
