#pragma once
// The journal window ("기록"): what the game has told the player, newest
// first, each with its date and, for a dialogue, who spoke; a line of text
// narrows it to the entries that contain it. It stays open beside the map.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
struct JournalEntry;

class Tjournalform : public QDialog {
    Q_OBJECT
public:
    explicit Tjournalform(QWidget* parent = nullptr);

    QLineEdit* findedit;
    QListWidget* entrylist;
    QLabel* countlabel;
    QPushButton* closebutton;

    // Rebuilds the list from the journal with the search text.
    void refill();

protected:
    bool event(QEvent* e) override;
};

// How one entry reads in the list: the date, then the speaker or caption,
// then the text.
QString journalline(const JournalEntry& entry);
// The entry's date ("200년 4월 3주 5턴") and its text with plain line breaks.
QString journaldate(const JournalEntry& entry);
QString journaltext(const JournalEntry& entry);

// Shows the journal window of the owner (the map), making it the first time.
Tjournalform* showjournal(QWidget* owner);
