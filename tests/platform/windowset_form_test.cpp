#include <gtest/gtest.h>

#include <QDialog>
#include <QPointer>
#include <string>
#include <vector>

#include "platform/qt/windowset.h"

namespace {
std::vector<std::string> gone;

// Windows that note their own deletion, one of them reaching the set.
struct First : QWidget {
    ~First() override { gone.push_back("first"); }
};
struct Second : QDialog {
    explicit Second(WindowSet& windows) : set(windows) {}
    ~Second() override { gone.push_back("second"); }
    WindowSet& set;
};
struct Third : QWidget {
    ~Third() override { gone.push_back("third"); }
};
} // namespace

TEST(WindowSet, MakesAWindowOnceWhenFirstAskedAndWiresIt)
{
    WindowSet windows;
    int wired = 0;
    windows.whenmade<Second>([&](Second& w) {
        ++wired;
        EXPECT_EQ(&w.set, &windows);
    });
    EXPECT_EQ(windows.find<Second>(), nullptr);
    EXPECT_EQ(wired, 0);

    Second& made = windows.get<Second>();
    EXPECT_EQ(&windows.get<Second>(), &made);
    EXPECT_EQ(windows.find<Second>(), &made);
    EXPECT_FALSE(made.isVisible());
    EXPECT_EQ(wired, 1);

    // Wiring added after the window is made runs at once.
    bool late = false;
    windows.whenmade<Second>([&](Second&) { late = true; });
    EXPECT_TRUE(late);
    EXPECT_EQ(wired, 1);
}

TEST(WindowSet, TakesWindowsDownLastMadeFirstAndSurvivesOneThatWentWithItsParent)
{
    gone.clear();
    {
        WindowSet windows;
        windows.get<First>();
        Third& third = windows.adopt(new Third);
        // A window that belongs to one made after it goes with that one.
        third.setParent(&windows.get<Second>());
        windows.clear();
        EXPECT_EQ(gone, (std::vector<std::string>{"second", "third", "first"}));
        EXPECT_EQ(windows.find<First>(), nullptr);
        EXPECT_EQ(windows.madecount(), 0u);
    }
    EXPECT_EQ(gone.size(), 3u);
}

TEST(WindowSet, AWindowDeletedWithItsParentIsMadeAgainWhenNextAskedForAndHeldOnce)
{
    gone.clear();
    WindowSet windows;
    int wired = 0;
    windows.whenmade<First>([&](First&) { ++wired; });
    {
        QWidget owner;
        QPointer<First> first = &windows.get<First>();
        first->setParent(&owner, Qt::Window);
    } // the owner takes the window with it
    EXPECT_EQ(gone, std::vector<std::string>{"first"});
    EXPECT_EQ(windows.find<First>(), nullptr);

    QPointer<First> again = &windows.get<First>();
    ASSERT_TRUE(again);
    EXPECT_EQ(&windows.get<First>(), again.data());
    EXPECT_EQ(windows.madecount(), 1u);
    EXPECT_EQ(wired, 2); // the new window is wired as the first was
    windows.clear();
    EXPECT_EQ(gone, (std::vector<std::string>{"first", "first"}));
    EXPECT_FALSE(again);
}
