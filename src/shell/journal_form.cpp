/*
 * Lists the journal's entries as text, filtered by a search line. The constructor leaves the list
 * empty; refill builds it whenever the window is shown or activated and whenever the search text
 * changes. Each row comes from journalline, which joins journaldate, the speaker and journaltext,
 * and the same string is what the search looks through.
 */
#include "shell/journal_form.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "platform/qt/controls.h"
#include "platform/qt/placement.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"
#include "saves/journal.h"

Tjournalform::Tjournalform(QWidget* parent) : QDialog(parent, Qt::Window)
{
    setObjectName("journalform");
    setWindowTitle(trq("기록"));
    resize(480, 420);

    // Laid out, so that a larger window shows more of the journal.
    auto* findlabel = new QLabel(trq("찾기:"), this);
    findlabel->setObjectName("findlabel");
    findedit = new QLineEdit(this);
    findedit->setObjectName("findedit");
    findedit->setAccessibleName(trq("기록 찾기"));
    findedit->setAccessibleDescription(trq("적은 말이 들어 있는 기록만 보입니다"));
    findedit->setClearButtonEnabled(true);

    entrylist = new QListWidget(this);
    entrylist->setObjectName("entrylist");
    entrylist->setAccessibleName(trq("기록 목록"));
    entrylist->setWordWrap(true);
    entrylist->setAlternatingRowColors(true);
    entrylist->setSelectionMode(QAbstractItemView::SingleSelection);

    countlabel = new QLabel(this);
    countlabel->setObjectName("countlabel");
    // The empty rectangle is a placeholder, as the layout below sets the button's place and size.
    closebutton = makebutton(this, "closebutton", trq("닫기"), QRect());

    auto* findrow = new QHBoxLayout;
    findrow->addWidget(findlabel);
    findrow->addWidget(findedit);
    auto* bottomrow = new QHBoxLayout;
    bottomrow->addWidget(countlabel, 1);
    bottomrow->addWidget(closebutton);
    auto* column = new QVBoxLayout(this);
    column->addLayout(findrow);
    column->addWidget(entrylist, 1);
    column->addLayout(bottomrow);

    connect(closebutton, &QPushButton::clicked, this, &QDialog::close);
    connect(findedit, &QLineEdit::textChanged, this, &Tjournalform::refill);
}

QString journaldate(const JournalEntry& e)
{
    return trq("%1년 %2월 %3주 %4턴").arg(e.year).arg(e.month).arg(e.week).arg(e.turn);
}

// Only the pair "\r\n" is turned into "\n"; a "\r" standing alone is kept.
QString journaltext(const JournalEntry& e)
{
    QString text = toQ(e.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// An entry without a speaker gets no brackets, just the date line and the text below it.
QString journalline(const JournalEntry& e)
{
    QString line = journaldate(e);
    if (!e.speaker.empty())
        line += QStringLiteral("  [") + toQ(e.speaker) + ']';
    return line + '\n' + journaltext(e);
}

void Tjournalform::refill()
{
    // Spaces around the search text are dropped, so a search of blanks alone shows the whole
    // journal. The match is a plain substring of the row, date and speaker included: "2월" finds
    // month 2 and also month 12.
    const QString find = findedit->text().trimmed();
    const auto& entries = journal();
    entrylist->clear();
    // Walks from the back, where the newest entry stands.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        QString line = journalline(*it);
        if (find.isEmpty() || line.contains(find, Qt::CaseInsensitive))
            entrylist->addItem(line);
    }
    // Rows shown, then entries in all: 3 matches among 40 read "3 / 40".
    countlabel->setText(QStringLiteral("%1 / %2").arg(entrylist->count()).arg(entries.size()));
    entrylist->scrollToTop(); // the newest entry first
}

// A refill clears the list, so coming back to the window also drops the selected row and returns
// to the top.
bool Tjournalform::event(QEvent* e)
{
    // What happened while the window stood aside shows when it comes back.
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate)
        refill();
    return QDialog::event(e);
}

// Each owner has at most one journal window, found among its direct children and deleted along
// with it. The owner must not be null. Calling this while the window is open brings it to the
// front.
Tjournalform* showjournal(QWidget* owner)
{
    auto* w = owner->findChild<Tjournalform*>(QString(), Qt::FindDirectChildrenOnly);
    if (!w) {
        w = new Tjournalform(owner);
        keepplace(*w);
    }
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}
