#pragma once
// The scrolling story window: rolls a text upward like film credits and
// closes by itself when the text has risen to the caller's stop position.
#include <QDialog>
#include <string>
#include <vector>

class QFrame;
class QPlainTextEdit;
class QPushButton;
class QTimer;

class Tannounceform : public QDialog {
    Q_OBJECT
public:
    explicit Tannounceform(QWidget* parent = nullptr);

    QFrame* Panel1;
    QPlainTextEdit* anmemo;
    QPushButton* Button1;
    QTimer* Timer1;

    // Fills the text, sets the caption and runs the window until it closes.
    // stop is the top of Panel1 at which scrolling ends. Texts are CP949.
    void showtext(const std::string& caption, int stop, const std::vector<std::string>& lines);

    void FormShow();
    void Timer1Timer();
    void FormClick();
    void Panel1Click();
    void anmemoDblClick();
    void FormKeyPress();
    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void finish();
    int stop_ = 0;
};

// Where the panel starts on every showing, and how far and how often it moves.
constexpr int anstarttop = 364;
constexpr int anstep = 3;
constexpr int antickms = 90;
