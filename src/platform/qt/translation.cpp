/*
 * Chooses the language of the windows and the game's texts and switches it while the program runs.
 * At the start the code comes from the command line or the settings file; later it comes from the
 * language menu, which saves it and applies it. Applying changes the game's catalogs first and
 * Qt's own translator second. The settings file only remembers a choice for later runs, while
 * language() tells what is spoken now.
 */
#include "platform/qt/translation.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QMenu>
#include <QSettings>
#include <QTranslator>
#include <algorithm>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/catalog.h"
#include "platform/cp949.h"
#include "platform/dialogs.h"
#include "platform/errors.h"
#include "platform/qt/qtext.h"

namespace {
const char* const languagekey = "language/code";

// The same settings file as the game's other choices, so the game and the
// editor share the choice.
QSettings open() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "Brimwold", "TheBrimwold"); }

// Returns the pointer by reference, so that installqt can replace the one translator it keeps
// installed.
QTranslator*& standard()
{
    static QTranslator* installed = nullptr;
    return installed;
}

// Qt's translation for a language; Korean is qtbase_ko, English qtbase_en.
bool installqt(const std::string& code)
{
    // Qt's translators belong to an application object, so without one only the game's catalogs
    // can change language.
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    // The old translator goes before the new one is loaded. If loading then fails, Qt's dialogs
    // fall back to their built-in English rather than stay in the former language. The pointer is
    // cleared so that a later call cannot delete the same object twice.
    if (QTranslator* old = standard()) {
        QCoreApplication::removeTranslator(old);
        delete old;
        standard() = nullptr;
    }
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(code),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    standard() = translator;
    return QCoreApplication::installTranslator(translator);
}

bool known(const std::string& code)
{
    auto codes = availablelanguages();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Each language by its own name, so a player finds theirs in any language.
QString languagename(const std::string& code)
{
    if (code == "ko")
        return QStringLiteral("한국어");
    if (code == "en")
        return QStringLiteral("English");
    return QString::fromStdString(code);
}
} // namespace

bool installstandardtranslation(QCoreApplication&) { return installqt("ko"); }

std::string keptlanguage()
{
    QSettings settings = open();
    const std::string code = settings.value(languagekey).toString().toStdString();
    // A kept code whose catalogs are gone gives "ko" for this run; the settings file is not
    // changed, so the choice counts again once they return.
    return !code.empty() && known(code) ? code : "ko";
}

bool keeplanguage(const std::string& code)
{
    QSettings settings = open();
    settings.setValue(languagekey, QString::fromStdString(code));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

void applylanguage(const std::string& code)
{
    try {
        // Must come before installqt: when a catalog raises EFileError, the early return leaves
        // Qt's buttons in the old language along with the texts.
        setlanguage(code);
    } catch (const EFileError& e) {
        dialogs().error(e.what());
        return;
    }
    // The result is not needed: without Qt's translation file the game's own texts have still
    // changed.
    installqt(code);
}

bool startlanguage(int argc, char** argv)
{
    std::string code = keptlanguage();
    // The bound keeps argv[i + 1] within the arguments: with argc 3, only i = 1 is tried. The loop
    // runs on after a match, so of "--language en --language ko" the last one counts.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--language") == 0) {
            code = argv[i + 1];
            if (!known(code)) {
                std::cerr << "--language needs one of";
                for (const std::string& each : availablelanguages())
                    std::cerr << ' ' << each;
                std::cerr << ": " << code << '\n';
                return false;
            }
        }
    // Korean is the game as it stands: nothing is loaded for it.
    if (code != "ko")
        applylanguage(code);
    return true;
}

QString trq(const char* utf8)
{
    std::string text;
    // The lookup takes CP949 text, so the UTF-8 literal is converted first. Korean needs no
    // lookup, and a text that cannot be converted is shown as written.
    if (language() == "ko" || !utf8tocp949(utf8, text))
        return QString::fromUtf8(utf8);
    return toQ(tx(text.c_str()));
}

QMenu* makelanguagemenu(QWidget* parent)
{
    auto* languages = new QMenu(QStringLiteral("언어 / Language"), parent);
    languages->setObjectName("Languages");
    languages->menuAction()->setObjectName("Language1");
    // The items are made each time the menu opens, from the catalogs the
    // data folder holds then, the chosen language checked.
    auto fill = [languages] {
        languages->clear();
        // clear() deletes the menu's actions but not the groups, which are children of the menu;
        // without this, one more would pile up at each opening.
        qDeleteAll(languages->findChildren<QActionGroup*>());
        auto* group = new QActionGroup(languages);
        group->setExclusive(true);
        for (const std::string& code : availablelanguages()) {
            QAction* item = languages->addAction(languagename(code));
            item->setObjectName(QStringLiteral("Language_") + QString::fromStdString(code));
            item->setCheckable(true);
            // Compared with the language in force, not the kept one, as --language may have set
            // another for this run.
            item->setChecked(code == language());
            group->addAction(item);
            QObject::connect(item, &QAction::triggered, item, [code] {
                // Choosing the language already spoken changes nothing and shows no message.
                if (code == language())
                    return;
                keeplanguage(code);
                applylanguage(code);
                // Translated after the switch, so the player reads this in the newly applied
                // language.
                dialogs().message(fromQ(trq("언어를 바꿨습니다. 이야기와 메시지는 곧바로, 도시와 장소와 모험가의 이름은 "
                                            "새 게임이나 불러오기부터, 창의 글자는 게임을 다시 시작하면 바뀝니다.")));
            });
        }
    };
    // Filled once right away, so that the menu has its items before it first opens.
    fill();
    QObject::connect(languages, &QMenu::aboutToShow, languages, fill);
    return languages;
}
