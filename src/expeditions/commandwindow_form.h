#pragma once
// The party command window: the parties that stand in one city, and the
// journey and expedition orders for them. Which parties are listed and may
// take orders is in commandwindow.h.
#include <QDialog>
#include <functional>
#include <vector>

class QListWidget;
class QPushButton;
class WindowSet;

class Tcommandform : public QDialog {
    Q_OBJECT
public:
    explicit Tcommandform(WindowSet& windows, QWidget* parent = nullptr);

    QListWidget* partylist;
    QPushButton* movebtn;
    QPushButton* advbtn;
    QPushButton* closebtn;

    // Line -> party number.
    std::vector<int> partylines;

    // Shows a window modally and returns when it closes; the travel window
    // goes through it, so a test can act inside that window.
    std::function<void(QDialog&)> showmodally;
    // Gives the expedition order to the party; empty until that window exists.
    std::function<void(int party)> orderexpedition;

    // The party behind the selected line, or 0.
    int selectedparty() const;
    // Takes the city the window is opened for; the travel and order windows
    // are prepared with it.
    void prepare(int city) { city_ = city; }
    int city() const { return city_; }
    // Rebuilds the list for the window's city.
    void fill();

    void partylistClick();
    void movebtnClick();
    void advbtnClick();
    void closebtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    WindowSet& windows_;
    int city_ = 0;
};

// Fills the party command window for the city and shows it modally.
void opencommandwindow(Tcommandform& window, int city);
