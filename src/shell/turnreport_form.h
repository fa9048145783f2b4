#pragma once
// The turn report ("턴 보고서"): the information boxes of one turn end in one
// window, in the order they came, under the date the turn end reached.
#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
struct JournalEntry;

class Tturnreportform : public QDialog {
    Q_OBJECT
public:
    // The journal button shows only with a journal to open.
    Tturnreportform(const std::vector<JournalEntry>& held, bool withjournal, QWidget* parent = nullptr);

    QLabel* datelabel;
    QListWidget* messagelist;
    QPushButton* journalbutton;
    QPushButton* closebutton;

    // Whether the player left the report through its journal button.
    bool journalwanted() const { return journalwanted_; }

private:
    bool journalwanted_ = false;
};

// Shows the boxes held during a turn end in one modal report, if any were
// held. Its "기록" button closes the report and calls openjournal; without
// openjournal (the game has ended and the map is gone) it has no such button.
void showturnreport(const std::vector<JournalEntry>& held, QWidget* parent, const std::function<void()>& openjournal);
