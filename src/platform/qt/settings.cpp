/*
 * Keeps the player's yes/no choices and screen scale in an ini file and builds the menu items that
 * show and change them. A flag is looked up in this run's memory first and in the file only once;
 * a write changes the memory before the file, so the choice holds even if the file fails. The
 * scale goes straight to the file and shares only the record of whether a failure was already
 * told. Menu items read the kept choice again each time their menu opens.
 */
#include "platform/qt/settings.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <map>

#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/qt/displayscale.h"
#include "platform/qt/qtext.h"
#include "platform/qt/translation.h"

namespace {
const char* const musickey = "music/enabled";
const char* const turnreportkey = "turnreport/enabled";

// The ini format on every platform, so a test can point the user scope at
// a folder of its own with QSettings::setPath.
QSettings open() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "Brimwold", "TheBrimwold"); }

// The choices of this run, by settings file: read from the file once, then
// kept here, so that a choice the file could not take still holds until
// the program ends.
struct Kept {
    // A key is here once it has been read or written in this run; a missing key means the file has
    // not been asked yet.
    std::map<QString, bool> flags;
    bool told = false; // the player heard that a choice could not be written
};
Kept& kept(const QString& file)
{
    static std::map<QString, Kept> byfile;
    // Creates an empty entry on first use. References into a std::map stay valid as others are
    // added, so callers may hold on to the result.
    return byfile[file];
}

// Where and why the settings file cannot be written, in the system's words
// where it has them.
QString whynotwritten(const QString& file)
{
    const QString folder = QFileInfo(file).path();
    if (!QDir().mkpath(folder))
        return QDir::toNativeSeparators(folder) + QStringLiteral(": 폴더를 만들 수 없습니다");
    QFile probe(file);
    // Noted before the probe, because opening for append creates a missing file. Append also
    // leaves existing settings intact, and only a file that the probe itself made is removed
    // again.
    const bool existed = probe.exists();
    // Remains the reason when the probe opens without trouble although QSettings reported a
    // failure.
    QString why = QStringLiteral("쓸 수 없습니다");
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        why = probe.errorString();
    else if (!existed)
        probe.remove();
    return QDir::toNativeSeparators(file) + ": " + why;
}

void tellnotkept(Kept& k, const QString& file)
{
    if (k.told)
        return;
    // Set before the box opens, so that another failure while it is showing is not told a second
    // time.
    k.told = true;
    const QString lost = QStringLiteral("설정을 저장하지 못했습니다. 이번 실행 동안만 유지됩니다.");
    try {
        dialogs().message(fromQ(lost + '\n' + whynotwritten(file)));
    } catch (const EConvertError&) {
        // A file name that the game's code page cannot hold.
        dialogs().message(fromQ(lost));
    }
}
} // namespace

bool readflag(const QString& key, bool fallback)
{
    QSettings settings = open();
    Kept& k = kept(settings.fileName());
    if (auto known = k.flags.find(key); known != k.flags.end())
        return known->second;
    bool value = fallback;
    // Only the exact words "true" and "false" count: a value such as "1" or "TRUE" leaves the
    // fallback in place.
    if (settings.status() == QSettings::NoError) {
        const QString text = settings.value(key).toString();
        if (text == QLatin1String("true"))
            value = true;
        else if (text == QLatin1String("false"))
            value = false;
    }
    // The fallback is remembered too. If a key is missing and the first call passes true, a later
    // call passing false still gets true, so callers should agree on one fallback for each key.
    k.flags[key] = value;
    return value;
}

bool writeflag(const QString& key, bool value)
{
    QSettings settings = open();
    Kept& k = kept(settings.fileName());
    if (auto known = k.flags.find(key); known != k.flags.end() && known->second == value)
        return true;
    k.flags[key] = value;
    settings.setValue(key, value ? QStringLiteral("true") : QStringLiteral("false"));
    // setValue alone only changes QSettings' own copy; the sync writes the file, and the status
    // checked next depends on it.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    tellnotkept(k, settings.fileName());
    return false;
}

bool musicenabled() { return readflag(musickey, true); }
void setmusicenabled(bool on) { writeflag(musickey, on); }

bool turnreportenabled() { return readflag(turnreportkey, false); }
void setturnreportenabled(bool on) { writeflag(turnreportkey, on); }

QAction* addchoiceitem(QMenu* menu, const QString& caption, const char* name, std::function<bool()> kept,
    std::function<void(bool on)> toggled)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    item->setCheckable(true);
    item->setChecked(kept());
    // The item is also the context of the connection, so the lambda is dropped together with the
    // item it points to.
    QObject::connect(menu, &QMenu::aboutToShow, item, [item, kept] { item->setChecked(kept()); });
    // Connected to triggered, not toggled: the setChecked calls above do not emit triggered, so
    // refreshing the tick never counts as a choice.
    QObject::connect(item, &QAction::triggered, item, std::move(toggled));
    return item;
}

QAction* addmusicitem(QMenu* menu, std::function<void(bool on)> toggled)
{
    // Nothing is saved here; keeping the new choice is left to toggled, whereas the turn report
    // item below saves by itself.
    return addchoiceitem(menu, trq("음악"), "Music1", musicenabled, std::move(toggled));
}

QAction* addturnreportitem(QMenu* menu)
{
    return addchoiceitem(menu, trq("턴 보고서"), "TurnReport1", turnreportenabled, setturnreportenabled);
}

bool setscalepercent(int percent)
{
    QSettings settings = open();
    Kept& k = kept(settings.fileName());
    // Following the screen is stored as the absence of the key, not as a zero.
    if (percent == 0)
        settings.remove(scalekey);
    else
        settings.setValue(scalekey, QString::number(percent));
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    tellnotkept(k, settings.fileName());
    return false;
}

QMenu* addscalemenu(QMenu* menu)
{
    QMenu* scales = menu->addMenu(trq("화면 배율"));
    scales->menuAction()->setObjectName("Scale1");
    auto* group = new QActionGroup(scales);
    group->setExclusive(true);
    auto add = [&](const QString& caption, int percent) {
        QAction* item = scales->addAction(caption);
        item->setObjectName(QStringLiteral("Scale%1").arg(percent));
        item->setCheckable(true);
        item->setData(percent);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, item, [percent] {
            // Picking the scale already kept neither writes the file nor shows the message.
            if (percent == keptscalepercent())
                return;
            // After a failed write the restart message would be untrue, so it is left out;
            // setscalepercent deals with reporting the failure.
            if (setscalepercent(percent))
                dialogs().message(fromQ(QStringLiteral("화면 배율은 게임을 다시 시작하면 적용됩니다.")));
        });
    };
    add(QStringLiteral("화면에 맞춤"), 0);
    for (int percent : scalepercents)
        add(QStringLiteral("%1 %").arg(percent), percent);
    // Each item carries its percentage as data, 0 for following the screen, and the one equal to
    // the kept value gets the tick. With 150 kept, only an item whose data is 150 is checked.
    auto showkept = [group] {
        const int kept = keptscalepercent();
        for (QAction* item : group->actions())
            item->setChecked(item->data().toInt() == kept);
    };
    showkept();
    QObject::connect(scales, &QMenu::aboutToShow, scales, showkept);
    return scales;
}
