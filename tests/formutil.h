#pragma once
// Small helpers shared by the window tests.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>
#include <string>

#include "platform/qt/mediaplayer.h"
#include "platform/qt/qtext.h"

// Points the user's settings at a fresh folder for one test and back after it.
class FreshSettings {
public:
    FreshSettings()
    {
        // The settings file is <folder>/<maker>/<program>.ini.
        QString file = QSettings(QSettings::IniFormat, QSettings::UserScope, "maker", "program").fileName();
        old_ = QFileInfo(QFileInfo(file).path()).path();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    }
    ~FreshSettings() { QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, old_); }
    FreshSettings(const FreshSettings&) = delete;
    FreshSettings& operator=(const FreshSettings&) = delete;

    QString folder() const { return dir_.path(); }
    QString file() const { return dir_.path() + "/Brimwold/TheBrimwold.ini"; }
    void write(const QByteArray& bytes) const
    {
        QDir().mkpath(dir_.path() + "/Brimwold");
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private:
    QTemporaryDir dir_;
    QString old_;
};

// A Korean text written in a UTF-8 test source, as the CP949 the game keeps.
inline std::string cp(const char* utf8) { return fromQ(QString::fromUtf8(utf8)); }

// A music engine without sound, for windows that play the title music.
class SilentEngine : public MidiEngine {
public:
    bool available() override { return false; }
    bool load(const std::string&, std::string&) override { return true; }
    void start() override {}
    void stop() override {}
    bool playing() override { return false; }
};

// A menu's items as "text|shortcut", separators as "-".
inline QStringList menutexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text() + "|" + a->shortcut().toString());
    return texts;
}

// Delivers the activation event that a window gets when it comes to the front.
inline void sendactivate(QObject* window)
{
    QEvent e(QEvent::WindowActivate);
    QApplication::sendEvent(window, &e);
}

// The lines of a list box, in order.
inline QStringList listed(const QListWidget* box)
{
    QStringList lines;
    for (int i = 0; i < box->count(); ++i)
        lines << box->item(i)->text();
    return lines;
}

// The lines of a combo box, in order.
inline QStringList combolines(const QComboBox* box)
{
    QStringList lines;
    for (int i = 0; i < box->count(); ++i)
        lines << box->itemText(i);
    return lines;
}

// Chooses a combo box line as the player does, so the window hears of it.
inline void choose(QComboBox* box, int line)
{
    box->setCurrentIndex(line);
    emit box->activated(line);
}

// Rectangles and points as gtest prints them in a failure.
inline void PrintTo(const QRect& r, std::ostream* os)
{
    *os << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
}
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << "(" << p.x() << ", " << p.y() << ")"; }
