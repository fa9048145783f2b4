#pragma once
// The party setup window: creating, naming and disbanding parties, adding and
// removing members, choosing the leader and placing members on the 3 x 3
// formation. What each button does to the world is in partysetup.h.
#include <QDialog>
#include <array>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class WindowSet;

class Tpsform : public QDialog {
    Q_OBJECT
public:
    explicit Tpsform(WindowSet& windows, QWidget* parent = nullptr);

    QListWidget* partylist;
    QPushButton* nameparty;
    QPushButton* Button3; // new party
    QPushButton* Button4; // close
    QLabel* Label1;
    QLabel* leaderlabel;
    std::array<QPushButton*, 10> loc{}; // formation cells [1..9], property "tag" = the cell
    QGroupBox* GroupBox1;
    QLabel* frontlabel;
    QLabel* leftlabel;
    QLabel* rightlabel;
    QLabel* rearlabel;
    QPushButton* Button5; // the party's defence value
    QListWidget* memberlist;
    QPushButton* makeleader;
    QPushButton* Button2; // ability sheet
    QPushButton* addbtn;
    QPushButton* removebtn;
    QPushButton* desbtn;

    // Line -> party number, and line -> member place of the party shown.
    std::vector<int> partylines;
    std::vector<int> memberlines;

    // The party and member place behind the selected lines, or 0.
    int selectedparty() const;
    int selectedplace() const;

    void fillparties();
    void fillmembers(int party);
    void clearmembers();
    // Clears the formation buttons and marks the selected member's cell.
    void markmember();

    void FormShow();
    void FormActivate();
    void partylistClick();
    void memberlistClick();
    void memberlistDblClick();
    void locClick(QPushButton* Sender);
    void makeleaderClick();
    void Button2Click();
    void namepartyClick();
    void Button3Click();
    void addbtnClick();
    void removebtnClick();
    void desbtnClick();
    void Button5Click();
    void Button4Click();

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    WindowSet& windows_;
};
