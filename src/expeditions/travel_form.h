#pragma once
// The travel window: choose a destination and a route, and confirm the
// journey. The routes and the rules of "확인" are in travel.h.
#include <QDialog>
#include <vector>

#include "expeditions/travel.h"

class QComboBox;
class QLabel;
class QPushButton;

class Tmovecityform : public QDialog {
    Q_OBJECT
public:
    explicit Tmovecityform(QWidget* parent = nullptr);

    QComboBox* destcombo;
    QComboBox* waycombo;
    QLabel* costlabel;
    QLabel* timelabel;
    QLabel* totallabel; // the whole party's fare, below the design's two labels
    QPushButton* okbtn;
    QPushButton* cancelbtn;

    // The party, city, destinations and routes the window was prepared with.
    RouteChoice choice;
    // Line -> entry of destcities, and line -> entry of ways.
    std::vector<int> destlines;
    std::vector<int> waylines;

    // Loads the routes of the city for the party and fills the destinations.
    void prepare(int party, int city);
    void filldestinations();

    void destcomboChange();
    void waycomboChange();
    void okbtnClick();
    void cancelbtnClick();
};
