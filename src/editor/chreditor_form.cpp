/*
 * Lets a user edit one adventurer record through a form and keep it in a character file. Edits
 * flow from a control's change signal to a handler, which converts the text and writes it into
 * editadv; dongi goes the other way and fills the controls with their signals blocked, so the two
 * directions never chase each other. The combo boxes share one table, combos_, whose entries hold
 * a box, a getter, a setter and the way its text is read. Opening, rolling and saving work on the
 * record and then call dongi, while a reset sets the controls first and lets the handlers fill a
 * new record. The handlers mark the record as unsaved, and closing the window checks that mark.
 */
#include "editor/chreditor_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <memory>

#include "adventurers/makerandom.h"
#include "platform/catalog.h"
#include "platform/datapath.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"

namespace {

// Made when asked, so the items follow the language chosen at start.
QStringList weaponitems()
{
    // The digits at the end of an item are its stored value, so a translation has to keep them:
    // trailingcode turns "장검130" into 130, and itemfor finds the item again by the same number.
    return {
        QStringLiteral("None0"),
        trq("양손검110"),
        trq("바스타드120"),
        trq("장검130"),
        trq("단도140"),
        trq("워해머210"),
        trq("해머220"),
        trq("지팡이230"),
        trq("메이스240"),
        trq("배틀액스310"),
        trq("액스320"),
        trq("손도끼330"),
        trq("롱보우410"),
        trq("쇼트보우420"),
        trq("바람총510"),
        trq("채찍520"),
    };
}

// Plain digits need no translation, so this list can be a constant made before the language is
// known.
const QStringList statitems = {"1", "2", "3", "4", "5", "6", "7"};
QStringList yesnoitems() { return {trq("없다0"), trq("있다0")}; }

// The number an item text ends with ("엘프2" is 2, "레더 아머 30" is 30).
int trailingcode(const QString& text)
{
    // Walks back from the end over digits. The test against 128 is there because isDigit also
    // accepts the digits of other scripts, which are not meant to reach strtoint. For "레더 아머 30"
    // the walk stops at the space and leaves "30".
    qsizetype start = text.size();
    while (start > 0 && text[start - 1].isDigit() && text[start - 1].unicode() < 128)
        --start;
    std::string digits = fromQ(text.mid(start));
    // Text with no digits at its end raises the conversion error with the whole text in it, not
    // the empty remainder.
    if (digits.empty())
        throwconvert(fromQ(text), "", 0);
    return strtoint(digits, "", 0);
}

// Goes through the 8-bit form Qt uses for file names; makefiledialog makes the opposite trip with
// decodeName.
std::filesystem::path pathof(const QString& chosen)
{
    return std::filesystem::path(QFile::encodeName(chosen).toStdString());
}

} // namespace

// The order matters: resetform reads and writes the controls and walks combos_, so buildform has
// to run first, and the size is fixed last, once form and menu are in place. CustomizeWindowHint
// drops the default title bar buttons, leaving those listed, so there is no maximize button.
Tchreditform::Tchreditform(QWidget* parent)
    : QMainWindow(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("chreditform");
    setWindowTitle(trq("The Brimwold 캐릭터 생성기"));
    buildform();
    buildmenu();

    // The dialog has this window as parent, but the unique_ptr deletes it after each use, so
    // dialogs don't pile up until the window closes. Cancelling gives an empty path, which the
    // callers take as "do nothing".
    auto rundialog = [this](bool save) -> std::filesystem::path {
        std::unique_ptr<QFileDialog> dialog(makefiledialog(save));
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return {};
        return pathof(dialog->selectedFiles().first());
    };
    askopenname = [rundialog] { return rundialog(false); };
    asksavename = [rundialog] { return rundialog(true); };

    // What the window shows and what Save writes agree from the start.
    resetform();

    // The hint depends on the captions in the chosen language, so the size is worked out here and
    // not written as a number.
    adjustSize();
    setFixedSize(sizeHint());
}

QComboBox* Tchreditform::addcombo(const char* name, const QStringList& items, bool typed)
{
    // The box starts as a child of the window; adding it to the grid in buildform moves it under
    // the central widget.
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->addItems(items);
    if (typed) {
        // The box reads what was typed, key by key: no completion that would
        // put text of its own in, and no typed text added to the list.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
    }
    // Items and first index are set before the signal is connected, so filling the box doesn't
    // call comboChange, which could not find it in combos_ yet.
    box->setCurrentIndex(0);
    // Fires for a chosen item and, in a box that takes typing, for every key.
    connect(box, &QComboBox::currentTextChanged, this, [this, box] { comboChange(box); });
    return box;
}

void Tchreditform::buildform()
{
    auto* central = new QWidget(this);
    auto* grid = new QGridLayout(central);
    grid->setHorizontalSpacing(8);
    // Columns 2 and 5 hold no controls; they are the gaps between the three groups, which use
    // columns 0-1, 3-4 and 6-7.
    grid->setColumnMinimumWidth(2, 12);
    grid->setColumnMinimumWidth(5, 12);

    // The order is relied on further down: abilities are captions 7 to 12, magic and gear 13 to
    // 17, and the left column picks its own by index. A caption put in the middle shifts all of
    // these. N_ marks the text for translation and trq looks it up when the label is made.
    const char* const captions[19] = {N_("이름: "), N_("성"), N_("성별:"), N_("가치관"), N_("직업"), N_("종족"),
        N_("나이"), N_("힘"), N_("지능"), N_("지혜"), N_("민첩"), N_("매력"), N_("건강"), N_("마법타입"), N_("무기1"),
        N_("무기2"), N_("갑옷"), N_("투구"), N_("모험중여부")};
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i] = new QLabel(trq(captions[i]), central);
        labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    }

    chrname = new QLineEdit(trq("이름 입력"), central);
    chrname->setObjectName("chrname");
    connect(chrname, &QLineEdit::textChanged, this, &Tchreditform::chrnameChange);
    chrfname = new QLineEdit(trq("성 입력"), central);
    chrfname->setObjectName("chrfname");
    connect(chrfname, &QLineEdit::textChanged, this, &Tchreditform::chrfnameChange);
    Edit1 = new QLineEdit(QStringLiteral("20"), central);
    Edit1->setObjectName("Edit1");
    connect(Edit1, &QLineEdit::textChanged, this, &Tchreditform::Edit1Change);

    using A = TAdven;
    // From here on, a box is made and then entered in combos_ with its getter, setter, reading and
    // step. A box left out of the table would be shown but neither filled by dongi nor stored by
    // comboChange. The lambdas capture nothing, so they fit the plain function pointers of
    // ComboField. The step counts only for Reading::place and is 0 elsewhere.
    chrsex = addcombo("chrsex", {trq("남성1"), trq("여성2")});
    combos_.push_back({chrsex, [](const A& a) { return int(a.sex); },
        [](A& a, int v) { a.sex = static_cast<std::uint8_t>(v); }, Reading::code, 0});
    chralign = addcombo("chralign", {trq("도덕적1"), trq("중도적2"), trq("이기적3")});
    combos_.push_back({chralign, [](const A& a) { return int(a.align); },
        [](A& a, int v) { a.align = static_cast<std::uint8_t>(v); }, Reading::code, 0});
    chrjob = addcombo("chrjob",
        {trq("전사1"), trq("마법사2"), trq("성직자3"), trq("도적4")});
    combos_.push_back({chrjob, [](const A& a) { return int(a.job); },
        [](A& a, int v) { a.job = static_cast<std::uint8_t>(v); }, Reading::code, 0});
    chrrace = addcombo("chrrace",
        {trq("인간1"), trq("엘프2"), trq("드워프3"), trq("하프링4")});
    combos_.push_back({chrrace, [](const A& a) { return a.race; }, [](A& a, int v) { a.race = v; }, Reading::code, 0});

    // The ability boxes map to stats[0] to stats[5] in the order strength, intelligence, wisdom,
    // dexterity, charisma, health. Their whole text is the number, so a typed value need not be
    // among the items.
    chrstr = addcombo("chrstr", statitems);
    combos_.push_back({chrstr, [](const A& a) { return int(a.stats[0]); },
        [](A& a, int v) { a.stats[0] = static_cast<std::uint8_t>(v); }, Reading::number, 0});
    chrint = addcombo("chrint", statitems);
    combos_.push_back({chrint, [](const A& a) { return int(a.stats[1]); },
        [](A& a, int v) { a.stats[1] = static_cast<std::uint8_t>(v); }, Reading::number, 0});
    chrwis = addcombo("chrwis", statitems);
    combos_.push_back({chrwis, [](const A& a) { return int(a.stats[2]); },
        [](A& a, int v) { a.stats[2] = static_cast<std::uint8_t>(v); }, Reading::number, 0});
    chrdex = addcombo("chrdex", statitems);
    combos_.push_back({chrdex, [](const A& a) { return int(a.stats[3]); },
        [](A& a, int v) { a.stats[3] = static_cast<std::uint8_t>(v); }, Reading::number, 0});
    chrchr = addcombo("chrchr", statitems);
    combos_.push_back({chrchr, [](const A& a) { return int(a.stats[4]); },
        [](A& a, int v) { a.stats[4] = static_cast<std::uint8_t>(v); }, Reading::number, 0});
    chrhlt = addcombo("chrhlt", statitems);
    combos_.push_back({chrhlt, [](const A& a) { return int(a.stats[5]); },
        [](A& a, int v) { a.stats[5] = static_cast<std::uint8_t>(v); }, Reading::number, 0});

    chrmtype = addcombo("chrmtype",
        {QStringLiteral("None0"), trq("매지션1"), trq("컨져러2"), trq("뉴에이지3"),
            trq("네크로맨서4")});
    combos_.push_back({chrmtype, [](const A& a) { return int(a.mtype); },
        [](A& a, int v) { a.mtype = static_cast<std::uint8_t>(v); }, Reading::code, 0});
    // Both items of the yes/no boxes end in 0; their place gives the value,
    // so typed text could not say yes or no and these boxes only offer a choice.
    chronadven = addcombo("chronadven", yesnoitems(), false);
    // A stored value other than 1 is shown as the first item, and the setter writes 0 or 1, the
    // place itself.
    combos_.push_back({chronadven, [](const A& a) { return a.onadven == 1 ? 1 : 0; },
        [](A& a, int v) { a.onadven = static_cast<std::uint8_t>(v); }, Reading::place, 1});
    chrwp1 = addcombo("chrwp1", weaponitems());
    combos_.push_back({chrwp1, [](const A& a) { return a.wp1; }, [](A& a, int v) { a.wp1 = v; }, Reading::code, 0});
    chrwp2 = addcombo("chrwp2", weaponitems());
    combos_.push_back({chrwp2, [](const A& a) { return a.wp2; }, [](A& a, int v) { a.wp2 = v; }, Reading::code, 0});
    chrarmor = addcombo("chrarmor",
        {trq("플레이트 아머10"), trq("체인 아머20"), trq("레더 아머 30"),
            trq("옷 40")});
    combos_.push_back(
        {chrarmor, [](const A& a) { return a.armor; }, [](A& a, int v) { a.armor = v; }, Reading::code, 0});
    chrhelmet = addcombo("chrhelmet", yesnoitems(), false);
    // With a step of 10 the second item stores 1 * 10 = 10, and itemfor gets back to it by 10 / 10
    // = 1.
    combos_.push_back(
        {chrhelmet, [](const A& a) { return a.helmet; }, [](A& a, int v) { a.helmet = v; }, Reading::place, 10});

    for (QComboBox* stat : {chrstr, chrint, chrwis, chrdex, chrchr, chrhlt})
        stat->setMinimumWidth(56);
    for (QWidget* wide : std::initializer_list<QWidget*>{chrname, chrfname, chrsex, chralign, chrjob, chrrace, Edit1,
             chronadven, chrmtype, chrwp1, chrwp2, chrarmor, chrhelmet})
        wide->setMinimumWidth(130);

    // Person on the left, abilities in the middle, magic and gear on the right.
    QWidget* left[] = {chrname, chrfname, chrsex, chralign, chrjob, chrrace, Edit1, chronadven};
    // Indexes into labels, row by row. The last row takes 18 because the caption for chronadven
    // stands at the end of the list, after the gear.
    int leftlabels[] = {0, 1, 2, 3, 4, 5, 6, 18};
    for (int row = 0; row < 8; ++row) {
        grid->addWidget(labels[leftlabels[row]], row, 0);
        grid->addWidget(left[row], row, 1);
    }
    QWidget* middle[] = {chrstr, chrint, chrwis, chrdex, chrchr, chrhlt};
    for (int row = 0; row < 6; ++row) {
        grid->addWidget(labels[7 + row], row, 3);
        grid->addWidget(middle[row], row, 4);
    }
    QWidget* right[] = {chrmtype, chrwp1, chrwp2, chrarmor, chrhelmet};
    for (int row = 0; row < 5; ++row) {
        grid->addWidget(labels[13 + row], row, 6);
        grid->addWidget(right[row], row, 7);
    }

    // Each control is named by the caption beside it, for a screen reader
    // (a box that takes typing has an edit inside, named the same).
    auto name = [&](int label, QWidget* control) {
        labels[size_t(label)]->setBuddy(control);
        // Works on a copy of the label's text, so the visible caption keeps its colon: "이름: "
        // gives the name "이름".
        const QString caption = labels[size_t(label)]->text().remove(':').trimmed();
        control->setAccessibleName(caption);
        if (auto* box = qobject_cast<QComboBox*>(control); box && box->lineEdit())
            box->lineEdit()->setAccessibleName(caption);
    };
    for (int row = 0; row < 8; ++row)
        name(leftlabels[row], left[row]);
    for (int row = 0; row < 6; ++row)
        name(7 + row, middle[row]);
    for (int row = 0; row < 5; ++row)
        name(13 + row, right[row]);

    Button1 = new QPushButton(trq("임의 설정"), central);
    Button1->setObjectName("Button1");
    connect(Button1, &QPushButton::clicked, this, &Tchreditform::Button1Click);
    // The right group fills rows 0 to 4, so row 7 is free there, and the button spans its caption
    // and control columns.
    grid->addWidget(Button1, 7, 6, 1, 2);

    setCentralWidget(central);
}

void Tchreditform::buildmenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    // The menu's own action stands for it in the menu bar, so File1 is a QAction like the entries.
    File1 = file->menuAction();
    File1->setObjectName("File1");
    New1 = file->addAction(QStringLiteral("&New..."), this, &Tchreditform::New1Click);
    New1->setObjectName("New1");
    N1 = file->addSeparator();
    N1->setObjectName("N1");
    Open1 = file->addAction(QStringLiteral("&Open..."), this, &Tchreditform::Open1Click);
    Open1->setObjectName("Open1");
    SaveFile1 = file->addAction(QStringLiteral("&Save File..."), this, &Tchreditform::SaveFile1Click);
    SaveFile1->setObjectName("SaveFile1");
    SaveFileAs1 = file->addAction(QStringLiteral("Save File &As..."), this, &Tchreditform::SaveFileAs1Click);
    SaveFileAs1->setObjectName("SaveFileAs1");
    N2 = file->addSeparator();
    N2->setObjectName("N2");
    Exit1 = file->addAction(QStringLiteral("E&xit"), this, &Tchreditform::Exit1Click);
    Exit1->setObjectName("Exit1");
    // The editor's own addition: the language, shared with the game.
    menuBar()->addMenu(makelanguagemenu(this));
}

QFileDialog* Tchreditform::makefiledialog(bool save)
{
    auto* dialog = new QFileDialog(this);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving has to accept a name that doesn't exist yet, while opening must not.
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog->setNameFilter(QStringLiteral("Brimwold Charecter File(*.chr)"));
    // A name typed without an extension gets this one: "hero" becomes "hero.chr".
    dialog->setDefaultSuffix(QStringLiteral("chr"));
    auto folder = std::filesystem::absolute(gameroot() / "data");
    dialog->setDirectory(QFile::decodeName(QByteArray::fromStdString(folder.string())));
    return dialog;
}

// The reverse of comboChange: from a stored value to the item that shows it.
int Tchreditform::itemfor(const ComboField& field, int value) const
{
    if (field.reading == Reading::place) {
        // A place past the last item has nothing to show: with two items and a step of 10, a value
        // of 20 gives index 2 and so -1.
        int index = value / field.step;
        return index < field.box->count() ? index : -1;
    }
    // trailingcode raises an error on an item without a number at its end, so the items of code
    // and number boxes must all end in digits.
    for (int i = 0; i < field.box->count(); ++i)
        if (trailingcode(field.box->itemText(i)) == value)
            return i;
    return -1;
}

void Tchreditform::dongi()
{
    // Filling the controls must not write back into the record: a value
    // without an item (an ability of 8 or 9) leaves its box empty.
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QObject* control : std::initializer_list<QObject*>{chrname, chrfname, Edit1})
        quiet.push_back(std::make_unique<QSignalBlocker>(control));
    // The blockers live until the function returns, so they also cover the age set at the very
    // end.
    for (const ComboField& field : combos_)
        quiet.push_back(std::make_unique<QSignalBlocker>(field.box));

    chrname->setText(toQ(editadv.name));
    chrfname->setText(toQ(editadv.fname));
    // An index of -1 empties the box but leaves the record alone, so an ability of 8 is still
    // there when the file is saved, unless the user changes that box.
    for (const ComboField& field : combos_)
        field.box->setCurrentIndex(itemfor(field, field.get(editadv)));
    Edit1->setText(QString::number(editadv.age));
}

// Sets the first texts quietly, replaces the record, then calls the handlers by hand so that the
// record takes its values from the controls. The age becomes 20 and the armor 10, for example,
// whatever TAdven starts with.
void Tchreditform::resetform()
{
    {
        QSignalBlocker a(chrname), b(chrfname), c(Edit1);
        chrname->setText(trq("이름 입력"));
        chrfname->setText(trq("성 입력"));
        Edit1->setText(QStringLiteral("20"));
        for (const ComboField& field : combos_) {
            QSignalBlocker quiet(field.box);
            field.box->setCurrentIndex(0);
        }
    }
    // The new record has to be in place before the handlers below write into it. Clearing editfile
    // makes the next Save ask for a name.
    editadv = TAdven();
    editfile.clear();
    chrnameChange();
    chrfnameChange();
    Edit1Change();
    for (const ComboField& field : combos_)
        comboChange(field.box);
    // The handlers above have set the mark, so it can be cleared only after them.
    unsaved_ = false;
}

void Tchreditform::chrnameChange()
{
    unsaved_ = true;
    editadv.name = fromQ(chrname->text());
}

void Tchreditform::chrfnameChange()
{
    unsaved_ = true;
    editadv.fname = fromQ(chrfname->text());
}

void Tchreditform::Edit1Change()
{
    // Set before the early return and the conversion, so an edit that stores nothing still counts
    // as a change.
    unsaved_ = true;
    // An empty box is a user about to type a new age, not an error.
    if (Edit1->text().isEmpty())
        return;
    // If the text doesn't convert, the error leaves before the assignment and the age keeps its
    // last good value.
    editadv.age = strtoint(fromQ(Edit1->text()), "", 0);
}

void Tchreditform::comboChange(QComboBox* box)
{
    unsaved_ = true;
    // The sender is found by its pointer; the entry tells how to read the box and which field to
    // set.
    for (const ComboField& field : combos_) {
        if (field.box != box)
            continue;
        if (field.reading == Reading::place) {
            if (box->currentIndex() >= 0)
                field.set(editadv, box->currentIndex() * field.step);
            return;
        }
        // The shown text, chosen or typed. An emptied box is a user about to
        // type a new value, as in the age box; text that is not a number
        // raises the conversion error before the field is touched.
        QString text = box->currentText();
        if (text.isEmpty())
            return;
        // A code box needs just the number at the end, so the record follows the typing: "장검1"
        // stores 1, "장검13" stores 13 and "장검130" stores 130, while "장검" alone raises the error. An
        // ability box must be a number from first to last character.
        int value = field.reading == Reading::number ? strtoint(fromQ(text), "", 0) : trailingcode(text);
        field.set(editadv, value);
        return;
    }
}

void Tchreditform::Button1Click()
{
    // Rolled on a copy, so a missing name list leaves the record as shown.
    TAdven rolled = editadv;
    makerandom(rolled, GenerationRules::editor);
    // Reached only if the roll succeeded. The mark is set by hand because dongi blocks the signals
    // that would set it.
    editadv = rolled;
    unsaved_ = true;
    dongi();
}

void Tchreditform::New1Click() { resetform(); }

void Tchreditform::Open1Click()
{
    std::filesystem::path chosen = askopenname();
    if (chosen.empty())
        return;
    // Read into a copy: a broken file leaves the record, the form and the
    // current file as they were.
    TAdven read = editadv;
    // If reading raises an error, none of the lines below run. Once it succeeds, record, path and
    // mark change together, and dongi shows the result without setting the mark again.
    read.readfile(chosen);
    editadv = read;
    editfile = chosen;
    unsaved_ = false;
    dongi();
}

void Tchreditform::savetofile(const std::filesystem::path& path)
{
    // Writing comes first: if it raises an error, the current file and the unsaved mark stay as
    // they were, and closing still asks.
    editadv.writefile(path);
    editfile = path;
    unsaved_ = false;
    // Shows what was written. A box the user had emptied never reached the record, so it gets its
    // stored value back here.
    dongi();
}

void Tchreditform::SaveFile1Click()
{
    // With no current file, Save becomes Save As, and savetofile then remembers the chosen path
    // for the next Save.
    if (editfile.empty())
        SaveFileAs1Click();
    else
        savetofile(editfile);
}

void Tchreditform::SaveFileAs1Click()
{
    // Cancelling writes nothing and leaves the unsaved mark set.
    std::filesystem::path chosen = asksavename();
    if (!chosen.empty())
        savetofile(chosen);
}

void Tchreditform::Exit1Click()
{
    // close() runs closeEvent and returns false when the user declines, so the program ends only
    // after the window has agreed to close.
    if (close())
        QApplication::exit(0);
}

void Tchreditform::closeEvent(QCloseEvent* e)
{
    // Closing throws away the edits since the last open, new or save; the
    // user is asked first.
    if (unsaved_
        && !dialogs().confirm(fromQ(trq("저장하지 않은 변경은 사라집니다. 정말 나가시겠습니까?")))) {
        // Ignoring the event keeps the window open and makes close() return false, which is what
        // Exit1Click looks at.
        e->ignore();
        return;
    }
    e->accept();
}
