#pragma once
// The adventure order window: a kind of expedition, its target and the number
// of turns or the depth for one party. The targets and the orders are in
// expedition.h.
#include <QDialog>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

class Tdoadvform : public QDialog {
    Q_OBJECT
public:
    explicit Tdoadvform(QWidget* parent = nullptr);

    QLabel* namelabel;
    QComboBox* typecombo;
    QComboBox* datacombo;
    QLabel* Label1;
    QSpinBox* SpinEdit1;
    QPushButton* startbtn;
    QPushButton* Button2; // cancel
    // What the selected target's content declares (its description and
    // figures), below the design's controls; empty without a description.
    QLabel* describelabel;

    // Line of datacombo -> target number.
    std::vector<int> datalines;

    // Takes the party and city for the next order. No line of either list is
    // selected; the targets, the number's label and the number itself stay as
    // the last order left them.
    void prepare(int party, int city);

    // The kind and target behind the selected lines (-1 and 0 for none).
    int selectedkind() const;
    int selectedtarget() const;
    // The party and city the window was prepared for.
    int preparedparty() const { return party_; }
    int preparedcity() const { return city_; }

    void typecomboChange();
    void datacomboChange();
    void startbtnClick();
    void Button2Click();

private:
    // Sets the number's label so that its right edge stays where it was.
    void setnumberlabel(const QString& text);

    int party_ = 0;
    int city_ = 0;
};
