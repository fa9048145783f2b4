#pragma once
// The character editor's one window: a form with one control per field of an
// adventurer record, a button that rolls a random elf, and a File menu that
// opens and saves character files (adventurer files named *.chr).
#include <QMainWindow>
#include <array>
#include <filesystem>
#include <functional>
#include <vector>

#include "adventurers/adven.h"

class QAction;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

class Tchreditform : public QMainWindow {
    Q_OBJECT
public:
    explicit Tchreditform(QWidget* parent = nullptr);

    // The record being edited and the file it came from or went to last
    // (empty until a file has been opened or saved).
    TAdven editadv;
    std::filesystem::path editfile;

    QLineEdit* chrname;
    QLineEdit* chrfname;
    QComboBox* chrsex;
    QComboBox* chralign;
    QComboBox* chrjob;
    QComboBox* chrrace;
    QLineEdit* Edit1; // age
    QComboBox* chrstr;
    QComboBox* chrint;
    QComboBox* chrwis;
    QComboBox* chrdex;
    QComboBox* chrchr;
    QComboBox* chrhlt;
    QComboBox* chrmtype;
    QComboBox* chronadven;
    QComboBox* chrwp1;
    QComboBox* chrwp2;
    QComboBox* chrarmor;
    QComboBox* chrhelmet;
    QPushButton* Button1;
    std::array<QLabel*, 19> labels{};

    QAction* File1;
    QAction* New1;
    QAction* N1;
    QAction* Open1;
    QAction* SaveFile1;
    QAction* SaveFileAs1;
    QAction* N2;
    QAction* Exit1;

    // The file dialogs; each returns the chosen path, or an empty path when the
    // user cancels. Tests put scripted answers in their place.
    std::function<std::filesystem::path()> askopenname;
    std::function<std::filesystem::path()> asksavename;
    // The real dialogs, set up with the character file filter and suffix and
    // starting in the data folder. The caller owns the dialog.
    QFileDialog* makefiledialog(bool save);

    // Shows editadv in the controls without feeding the controls back.
    void dongi();

    void chrnameChange();
    void chrfnameChange();
    void Edit1Change();
    // Any combo box: its field takes the value of the chosen item or of the
    // text typed into the box; typed text that is not a number raises the
    // conversion error and leaves the field as it was.
    void comboChange(QComboBox* box);

    void Button1Click();
    void New1Click();
    void Open1Click();
    void SaveFile1Click();
    void SaveFileAs1Click();
    // Ends the program, asking first as closing the window does.
    void Exit1Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // How a box's text turns into its field's value.
    enum class Reading {
        code,   // the number the text ends with ("엘프2" is 2)
        number, // the whole text is the number (abilities)
        place,  // the chosen item's place, whatever its text
    };
    struct ComboField {
        QComboBox* box;
        int (*get)(const TAdven&);
        void (*set)(TAdven&, int);
        Reading reading;
        int step; // with Reading::place: value = place * step
    };

    // typed: the box also takes text typed into it.
    QComboBox* addcombo(const char* name, const QStringList& items, bool typed = true);
    void buildform();
    void buildmenu();
    // Puts every control back to its first text and makes the record match.
    void resetform();
    // Index of the item that shows value, or -1 when none does.
    int itemfor(const ComboField& field, int value) const;
    void savetofile(const std::filesystem::path& path);

    std::vector<ComboField> combos_;
    // An edit since the last open, new or save.
    bool unsaved_ = false;
};
