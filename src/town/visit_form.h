#pragma once
// The visit window: the places of the current city, and going to one of
// them, which runs the place's event file (visit.h).
#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;

class Tgoform : public QDialog {
    Q_OBJECT
public:
    explicit Tgoform(QWidget* parent = nullptr);

    QLabel* Label2;
    QComboBox* realcombo;
    QPushButton* movebutton;
    QLabel* Label1;
    QComboBox* citycombo;

    // Line of the hidden city list -> city number.
    std::vector<int> citylines;

    // Fills the hidden city list; the command window calls it before showing.
    void loadcities();
    void FormShow();
    void movebuttonClick();

protected:
    void showEvent(QShowEvent* e) override;
};
