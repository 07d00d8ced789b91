// The translation of the command line's texts, chosen as the window chooses
// its own: by the language of the system locale, from the va3_*.qm files in
// the application directory.
#pragma once

#include <QString>

class QLocale;
class QTranslator;

namespace kd::cli {

// Japanese, Chinese (any script or region), else English.
QString translationFileFor(const QLocale& locale, const QString& appDir);

// Loads and installs the chosen file; a missing one installs nothing, so the
// English source texts show. True when a translator was installed.
bool installTranslation(QTranslator& translator, const QLocale& locale, const QString& appDir);

}  // namespace kd::cli
