/*
 * Carries text between the game's CP949 strings and Qt's QString, going through UTF-8 in both
 * directions.
 */
#include "platform/qt/qtext.h"

#include "platform/cp949.h"
#include "platform/errors.h"

QString toQ(const std::string& cp949) { return QString::fromStdString(cp949toutf8(cp949)); }

std::string fromQ(const QString& text)
{
    std::string result;
    std::string bad;
    if (!utf8tocp949(text.toStdString(), result, &bad)) {
        throw EConvertError("The character '" + bad + "' cannot be stored in the Korean code page (CP949)");
    }
    return result;
}
