#pragma once
// The equipment window: moves items between the guild's storage and the idle
// parties of the current city, and discards items. What the buttons do to the
// world is in equipment.h.
#include <QDialog>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

class Tequipform : public QDialog {
    Q_OBJECT
public:
    explicit Tequipform(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* pitemla; // the item of the selected party; a click refreshes it
    QListWidget* partylist;
    QListWidget* itemlist;
    QPushButton* Button1; // equip
    QPushButton* Button2; // unequip
    QPushButton* Button4; // discard
    QPushButton* Button3; // close

    // Line -> party number, and line -> storage place.
    std::vector<int> partylines;
    std::vector<int> itemlines;

    // The party and storage place behind the selected lines, or 0.
    int selectedparty() const;
    int selectedplace() const;

    void fillparties();
    void fillitems();
    // Names the item of the selected party (no party: the name of no item).
    void showpartyitem();

    void FormShow();
    void pitemlaClick();
    void Button1Click();
    void Button2Click();
    void Button4Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};
