#pragma once
// The pub's conversation windows: the adventurers present, and the talk
// with one of them. Who is present, what is said and who joins is in talk.h.
#include <QDialog>
#include <functional>
#include <vector>

class QListWidget;
class QPlainTextEdit;
class QPushButton;
class WindowSet;

class Ttalkwithform : public QDialog {
    Q_OBJECT
public:
    explicit Ttalkwithform(WindowSet& windows, QWidget* parent = nullptr);

    QListWidget* adlist;
    QPushButton* Button2; // talk
    QPushButton* Button3; // close

    // Line -> adventurer number.
    std::vector<int> talkmap;

    // Shows the talk with one adventurer modally; a test can act inside it.
    std::function<void(QDialog&)> showmodally;

    // The adventurer behind the selected line, or 0.
    int selectedadventurer() const;
    // Draws who is present anew; the selection goes with the old list.
    void fillpresent();

    void Button2Click();
    void Button3Click();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    WindowSet& windows_;
};

class Tttadvenform : public QDialog {
    Q_OBJECT
public:
    explicit Tttadvenform(QWidget* parent = nullptr);

    QPlainTextEdit* adsaid;
    QPushButton* yourjob;
    QPushButton* joinus;
    QPushButton* buydrink;
    QPushButton* goodbyebtn;

    // Greets the adventurer; the invitation is offered to non-members only.
    void begin(int adv);
    // The adventurer being talked with (0 before the first talk).
    int adventurer() const { return adv_; }

    void yourjobClick();
    void joinusClick();
    void buydrinkClick();
    void goodbyebtnClick();

private:
    int adv_ = 0;
};
