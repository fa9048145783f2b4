#pragma once
// Qt's own Korean translation of its standard dialogs, so message and input
// boxes read 예 / 아니요 / 확인 / 취소 as on a Korean desktop. It comes from
// Qt's translations folder (Debian: qt6-translations-l10n).
class QCoreApplication;

// Loads and installs the translation; false when it is not there (the
// boxes then keep Qt's English).
bool installstandardtranslation(QCoreApplication& app);
