#pragma once
// The save and load windows: the ten slots in a list, "확인" (or a double
// click) to save into or load from the selected slot, "취소" to close.
#include <QDialog>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

class TSlotForm : public QDialog {
    Q_OBJECT
public:
    QLabel* Label1;
    QListWidget* filelist;
    QPushButton* Button1;
    QPushButton* Button2;

    // The slot of the selected line (1..10), or 0.
    int selectedslot() const;
    // Rebuilds the slot list from the slot folders.
    void fillslots();

    void Button1Click();
    void Button2Click();

protected:
    TSlotForm(const char* name, const QString& caption, const QString& prompt, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    // Saves into or loads from the slot; throws on a failure, and the window
    // then stays open.
    virtual void act(int slot) = 0;
    // Asked before act; false leaves the window open and changes nothing.
    virtual bool mayact(int slot) { return true; }
    // The load window lists the autosave slot after the ten.
    bool listsautosave_ = false;
};

class Tsaveform : public TSlotForm {
    Q_OBJECT
public:
    explicit Tsaveform(QWidget* parent = nullptr);

protected:
    void act(int slot) override;
    // A slot that holds a game (or a damaged one) is replaced only after a
    // question that names what is there.
    bool mayact(int slot) override;
};

class Tloadform : public TSlotForm {
    Q_OBJECT
public:
    explicit Tloadform(QWidget* parent = nullptr);

    // After a load: the title window makes way for the map.
    std::function<void()> onloaded;

protected:
    void act(int slot) override;
};
