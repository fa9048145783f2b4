#pragma once
// CP949 <-> QString at the window boundary.
#include <QString>
#include <string>

QString toQ(const std::string& cp949);
// Converts typed text to CP949; a character that CP949 cannot hold raises
// EConvertError with a message that names it.
std::string fromQ(const QString& text);
