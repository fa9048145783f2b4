#pragma once
// The party sheet: the strength values and the item of one party. It is not
// modal; "닫다" hides it.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class Tprtdtform : public QDialog {
    Q_OBJECT
public:
    explicit Tprtdtform(QWidget* parent = nullptr);

    QFrame* Panel1; // name and head count
    QFrame* Panel2; // personal ability
    QFrame* Panel3; // attack and defence
    QFrame* Panel4; // item
    QLabel* namelabel;
    QLabel* countslabel;
    QLabel* piplabel;
    QLabel* paplabel;
    QLabel* pdplabel;
    QLabel* itemlabel;
    QPushButton* Button1;

    void Button1Click();
};

// Fills the sheet from the party and makes it visible without waiting.
void showpartysheet(Tprtdtform& sheet, int party);
