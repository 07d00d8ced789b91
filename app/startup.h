#pragma once
// Start-up choices of the program, kept apart from main() so they can be
// tested: which translation file to use and the application icon.

#include <QString>

class QIcon;
class QLocale;
class QTranslator;

namespace kd::app {

// The translation file for the locale's language, in the application
// directory: Japanese, Chinese (any script or region) or English.
QString translationFileFor(const QLocale& locale, const QString& appDir);

// Loads the chosen file into the translator and installs it. A missing file
// installs nothing, so the interface stays in its English source texts; there
// is deliberately no fallback to another language. Returns true when a
// translator was installed (even if the file held nothing usable).
bool installTranslation(QTranslator& translator, const QLocale& locale, const QString& appDir);

// The window icon in every size we ship, from the program's resources.
QIcon applicationIcon();

} // namespace kd::app
