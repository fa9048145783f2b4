#pragma once
// The pick-one list: the caller fills the list box and advlistnums, shows the
// window modally and reads advlistresult, the number behind the line picked
// (-1 for none). "확인" takes the selected line; "취소", Escape and the title
// bar's close button take none.
#include <QDialog>
#include <array>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class QtDialogs;
class WindowSet;

class Tadvlists : public QDialog {
    Q_OBJECT
public:
    explicit Tadvlists(QWidget* parent = nullptr);

    QListWidget* advlistbox;
    QPushButton* ok_btn;     // tag 1
    QPushButton* cancel_btn; // tag 2

    // Both buttons: the selected line's number for the button tagged 1 with
    // a line selected, else -1; then the window closes.
    void ok_btnClick(QObject* Sender);
    // Every closing: -1 unless a button set the result and a line is selected.
    void FormClose();

    // The number behind each line of the list, by 0-based line.
    std::array<int, 1000> advlistnums{};
    // What the last showing of the list returned.
    int advlistresult = 0;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int selectedline() const;
    bool closedbybutton_ = false;
};

// Shows the lines (CP949) in the pick list and waits: the 0-based line
// picked, or -1. At most 1000 lines are offered.
int pickline(Tadvlists& list, const std::vector<std::string>& lines);

// Makes the port's pick calls use the pick list of the window set.
void installcharacterwindows(WindowSet& windows, QtDialogs& port);
