// Which of the translations built here a program shows its texts in: the
// window and the command line both choose by the language of the system
// locale, from the va3_*.qm files beside the executable. Qt Core only, so
// the command line uses it without widgets.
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

} // namespace kd::translations
