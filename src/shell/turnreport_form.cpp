#include "shell/turnreport_form.h"

#include <QBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/qt/controls.h"
#include "platform/qt/translation.h"
#include "saves/journal.h"
#include "shell/journal_form.h"
#include "world/world.h"

Tturnreportform::Tturnreportform(const std::vector<JournalEntry>& held, bool withjournal, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("turnreportform");
    setWindowTitle(trq("턴 보고서"));
    resize(460, 360);

    JournalEntry now;
    now.year = year;
    now.month = month;
    now.week = week;
    now.turn = turn;
    datelabel = new QLabel(journaldate(now), this);
    datelabel->setObjectName("datelabel");

    // A turn end of one turn dates every box alike; over several turns (the
    // main character away) each box says its own turn.
    bool oneday = true;
    for (const JournalEntry& e : held)
        oneday = oneday && e.year == now.year && e.month == now.month && e.week == now.week && e.turn == now.turn;
    messagelist = new QListWidget(this);
    messagelist->setObjectName("messagelist");
    messagelist->setAccessibleName(trq("턴 보고서 메시지 목록"));
    messagelist->setWordWrap(true);
    messagelist->setAlternatingRowColors(true);
    for (const JournalEntry& e : held)
        messagelist->addItem(oneday ? journaltext(e) : journalline(e));

    journalbutton = makebutton(this, "journalbutton", trq("기록"), QRect());
    journalbutton->setVisible(withjournal);
    closebutton = makebutton(this, "closebutton", trq("닫기"), QRect());
    // Enter closes the report, as it closed each box.
    closebutton->setDefault(true);

    auto* bottomrow = new QHBoxLayout;
    bottomrow->addWidget(journalbutton);
    bottomrow->addStretch(1);
    bottomrow->addWidget(closebutton);
    auto* column = new QVBoxLayout(this);
    column->addWidget(datelabel);
    column->addWidget(messagelist, 1);
    column->addLayout(bottomrow);

    connect(closebutton, &QPushButton::clicked, this, &QDialog::accept);
    connect(journalbutton, &QPushButton::clicked, this, [this] {
        journalwanted_ = true;
        accept();
    });
}

void showturnreport(const std::vector<JournalEntry>& held, QWidget* parent, const std::function<void()>& openjournal)
{
    if (held.empty())
        return;
    Tturnreportform report(held, static_cast<bool>(openjournal), parent);
    report.exec();
    // The journal stays open beside the map, so it opens once the report,
    // which holds the game until it closes, has gone.
    if (report.journalwanted() && openjournal)
        openjournal();
}
