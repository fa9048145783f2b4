/*
 * Keeps on/off choices as the words true and false in an ini file and ties the music choice to a
 * checkable menu item. Each read or write opens its own QSettings, so a menu about to show picks
 * up the value last kept.
 */
#include "platform/qt/settings.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

namespace {
const char* const musickey = "music/enabled";

// The ini format on every platform, so a test can point the user scope at
// a folder of its own with QSettings::setPath.
QSettings open() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "Brimwold", "TheBrimwold"); }
} // namespace

bool readflag(const QString& key, bool fallback)
{
    QSettings settings = open();
    if (settings.status() != QSettings::NoError)
        return fallback;
    const QString value = settings.value(key).toString();
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    return fallback;
}

bool writeflag(const QString& key, bool value)
{
    QSettings settings = open();
    settings.setValue(key, value ? QStringLiteral("true") : QStringLiteral("false"));
    // setValue changes only the copy in memory; sync writes it out, so that status can report a
    // failed write.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool musicenabled() { return readflag(musickey, true); }
void setmusicenabled(bool on) { writeflag(musickey, on); }

QAction* addmusicitem(QMenu* menu, std::function<void(bool on)> toggled)
{
    QAction* item = menu->addAction(QStringLiteral("음악"));
    item->setObjectName("Music1");
    item->setCheckable(true);
    item->setChecked(musicenabled());
    QObject::connect(menu, &QMenu::aboutToShow, item, [item] { item->setChecked(musicenabled()); });
    // triggered fires on a user's click but not on setChecked, so the refresh above does not call
    // toggled.
    QObject::connect(item, &QAction::triggered, item, std::move(toggled));
    return item;
}
