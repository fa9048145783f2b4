#pragma once
// The ability sheet: one adventurer's particulars, abilities as rating words,
// weapons, armour and helmet. It is not modal; "닫다" hides it.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class TAdven;

class Tadvdtform : public QDialog {
    Q_OBJECT
public:
    explicit Tadvdtform(QWidget* parent = nullptr);

    QFrame* Panel1; // who
    QFrame* Panel2; // abilities
    QFrame* Panel3; // equipment
    QLabel* namelabel;
    QLabel* sexlabel;
    QLabel* racelabel;
    QLabel* joblabel;
    QLabel* algnlabel;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* wp1label;
    QLabel* wp2label;
    QLabel* armorlabel;
    QLabel* helmetlabel;
    QPushButton* Button1;

    // Fills the sheet from the adventurer and makes the window visible.
    void showsheet(const TAdven& a);

    void Button1Click();
};
