#pragma once
// The character information window: name, sex, job, race, abilities,
// weapons, armour, magic type and alignment of an adventurer (the game
// shows the one in infoadv).
// It is not modal and stays open beside the window that showed it.
#include <QDialog>

class QLabel;
class TAdven;

class Tinfoform : public QDialog {
    Q_OBJECT
public:
    explicit Tinfoform(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* chrname;
    QLabel* chrfname;
    QLabel* Label2;
    QLabel* chrsex;
    QLabel* label3;
    QLabel* label4;
    QLabel* label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* chrstr;
    QLabel* chrint;
    QLabel* chrwis;
    QLabel* chrdex;
    QLabel* chrchr;
    QLabel* chrhlt;
    QLabel* Label9;
    QLabel* chrjob;
    QLabel* Label10;
    QLabel* chrrace;
    QLabel* chrwp1;
    QLabel* chrwp2;
    QLabel* chrarmor;
    QLabel* Label11;
    QLabel* chrmtype;
    QLabel* Label13;
    QLabel* chralign;

    // Fills the labels from the adventurer; does not show the window. With
    // no adventurer the labels keep what they show.
    void showinfo(const TAdven* shown);
};
