// Which of the translations built here a program shows its texts in: the
// window and the command line both choose by the language of the system
// locale, from the va3_*.qm files beside the executable; and Qt's own
// translation for the same language (its dialogs' buttons and labels, its
// error texts). Qt Core only, so the command line uses it without widgets.
#pragma once

#include <QString>

class QLocale;
class QTranslator;

namespace kd::translations {

// The translation file for the locale's language, in the application
// directory: Japanese, Chinese (any script or region) or English.
QString translationFileFor(const QLocale& locale, const QString& appDir);

// Loads the chosen file into the translator and installs it. A missing file
// installs nothing, so the interface stays in its English source texts; there
// is deliberately no fallback to another language. Returns true when a
// translator was installed (even if the file held nothing usable).
bool installTranslation(QTranslator& translator, const QLocale& locale, const QString& appDir);

// Qt's own translation for the languages the program has (qtbase_ja.qm,
// qtbase_zh_CN.qm): looked for beside the executable first (the Windows
// package ships them there), then where this Qt keeps its translations.
// Empty for English and for languages the program does not have, and when no
// file is found.
QString qtTranslationFileFor(const QLocale& locale, const QString& appDir);

// Loads Qt's translation into its translator and installs it; false when
// there is none for the language. The program's own translation is
// installed after it, so that its texts win.
bool installQtTranslation(QTranslator& translator, const QLocale& locale, const QString& appDir);

} // namespace kd::translations
