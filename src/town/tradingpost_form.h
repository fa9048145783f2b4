#pragma once
// The trading post window: the open transport and escort jobs of the current
// city, their fees, and handing one to a party (tradingpost.h).
#include <QDialog>
#include <vector>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

class Ttradecform : public QDialog {
    Q_OBJECT
public:
    explicit Ttradecform(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;
    QListWidget* clist;
    QLabel* cfeelabel;
    // Beside the fee: the job's danger, difficulty and duration.
    QLabel* cjoblabel;
    QPushButton* caccept;
    QPushButton* Button3; // leave

    // Line -> job slot of the current city.
    std::vector<int> jobmap;

    // The slot behind the selected line, or 0.
    int selectedslot() const;
    void loadjobs();

    void clistClick();
    void cacceptClick();
    void Button3Click();

protected:
    void showEvent(QShowEvent* e) override;
};
