/*
 * Checks how the status window is laid out and how it turns the world's globals into text. The
 * labels hold copies, so a changed global shows after refreshstatus() or when the window is
 * activated, and the tests change values first and then trigger one of the two. The fixture clears
 * the world on both sides of a test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>

#include "platform/qt/qtext.h"
#include "shell/inspector_form.h"
#include "world/world.h"

namespace {
struct StatusFixture {
    Tinsform w;
    // Runs after the window is built, so the labels' first texts come from the window's own
    // construction. The destructor clears again so that no values leak into the next test.
    StatusFixture() { clearworld(); }
    ~StatusFixture() { clearworld(); }
};
} // namespace

TEST(StatusWindow, ToolWindowWithItsLabels)
{
    StatusFixture f;
    Tinsform& w = f.w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Inspector"));
    EXPECT_EQ(w.size(), QSize(201, 129));
    EXPECT_EQ(w.pos(), QPoint(556, 88));
    EXPECT_EQ(w.windowType(), Qt::Tool);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(w.isVisible());

    EXPECT_EQ(w.Label1->text(), QStringLiteral("현재위치:"));
    EXPECT_EQ(w.citystat->parentWidget(), w.Panel1);
    EXPECT_EQ(w.Label2->text(), QStringLiteral("자금:"));
    EXPECT_EQ(w.Label3->text(), QStringLiteral("GP"));
    EXPECT_EQ(w.goldstat->parentWidget(), w.Panel2);
    EXPECT_EQ(w.goldstat->text(), QStringLiteral("0"));
    // The three values share one style: bold, and right-aligned so that their digits end at the
    // same edge.
    for (QLabel* value : {w.citystat, w.goldstat, w.years}) {
        EXPECT_TRUE(value->font().bold()) << value->objectName().toStdString();
        EXPECT_TRUE(value->alignment() & Qt::AlignRight) << value->objectName().toStdString();
    }
    EXPECT_GT(w.years->font().pixelSize(), w.Label4->font().pixelSize());
    EXPECT_EQ(w.Label4->text(), QStringLiteral("년"));
    EXPECT_EQ(w.Label5->text(), QStringLiteral("월"));
    EXPECT_EQ(w.Label6->text(), QStringLiteral("주"));
    EXPECT_EQ(w.Label7->text(), QStringLiteral("턴"));
    // The date reads "200 년 4 월" on one line and "1 주 1 턴" below it.
    EXPECT_EQ(w.years->y(), w.months->y());
    // Same height within a line, greater y for the lower line, and rising x from the year to the
    // month's unit.
    EXPECT_EQ(w.weeks->y(), w.turns->y());
    EXPECT_GT(w.weeks->y(), w.years->y());
    EXPECT_LT(w.years->x(), w.Label4->x());
    EXPECT_LT(w.Label4->x(), w.months->x());
    EXPECT_LT(w.months->x(), w.Label5->x());
}

TEST(StatusWindow, RefreshShowsCityMoneyAndDate)
{
    StatusFixture f;
    // Before any world there is no current city: the name stays empty.
    f.w.refreshstatus();
    EXPECT_EQ(f.w.citystat->text(), QString());
    EXPECT_EQ(f.w.goldstat->text(), QStringLiteral("0"));

    // City names are kept as CP949 bytes, so this one is encoded here and must come back as the
    // same Korean text.
    citynames[3] = fromQ(QStringLiteral("카에델"));
    curcity = 3;
    gold = 15020;
    year = 201;
    month = 12;
    week = 4;
    turn = 5;
    f.w.refreshstatus();
    EXPECT_EQ(f.w.citystat->text(), QStringLiteral("카에델"));
    EXPECT_EQ(f.w.goldstat->text(), QStringLiteral("15020"));
    EXPECT_EQ(f.w.years->text(), QStringLiteral("201"));
    EXPECT_EQ(f.w.months->text(), QStringLiteral("12"));
    EXPECT_EQ(f.w.weeks->text(), QStringLiteral("4"));
    EXPECT_EQ(f.w.turns->text(), QStringLiteral("5"));

    // Money can go below zero and is shown with its sign. Nothing calls refreshstatus() here: the
    // activation event alone has to bring the new values in.
    gold = -40;
    week = 1;
    turn = 1;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&f.w, &activate);
    EXPECT_EQ(f.w.goldstat->text(), QStringLiteral("-40"));
    EXPECT_EQ(f.w.weeks->text(), QStringLiteral("1"));
    EXPECT_EQ(f.w.turns->text(), QStringLiteral("1"));
}
