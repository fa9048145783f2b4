#pragma once
// The guild window: the guild members in the current city and every party of
// the guild, with the ways to the party setup window and the two sheets.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class WindowSet;

class Tguildform : public QDialog {
    Q_OBJECT
public:
    explicit Tguildform(WindowSet& windows, QWidget* parent = nullptr);

    QFrame* Panel1;
    QLabel* Label1;
    QListWidget* guildadvlist;
    QFrame* Panel2;
    QLabel* Label2;
    QListWidget* taskpartylist;
    QPushButton* Button4;  // ability sheet
    QPushButton* partycon; // party setup
    QPushButton* Button5;  // party sheet
    QPushButton* Button2;  // rebuild the lists
    QPushButton* Button1;  // no action
    QPushButton* Button3;  // close

    // Line -> position in row 1 of guildmembers, and line -> party number.
    std::vector<int> advlines;
    std::vector<int> partylines;

    // Shows a window modally and returns when it closes; the party setup
    // window goes through it, so a test can act inside that window.
    std::function<void(QDialog&)> showmodally;

    // Rebuilds both lists from the world.
    void refresh();
    void FormShow();
    void FormActivate();
    void FormPaint();
    void Button4Click();
    void partyconClick();
    void Button5Click();
    void Button2Click();
    void Button1Click();
    void Button3Click();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    WindowSet& windows_;
    struct Lines {
        QStringList advtexts;
        std::vector<int> advlines;
        QStringList partytexts;
        std::vector<int> partylines;
    };
    Lines collect() const;
    void display(const Lines& lines);
    bool showing(const Lines& lines) const;
};
