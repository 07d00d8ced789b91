#include "cli/translation.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTranslator>

namespace kd::cli {

// The same rule as the window's start-up, which lives in a library with
// widgets that the command line does not link.
QString translationFileFor(const QLocale& locale, const QString& appDir)
{
    switch (locale.language()) {
    case QLocale::Japanese:
        return appDir + QStringLiteral("/va3_jpn.qm");
    case QLocale::Chinese:
        return appDir + QStringLiteral("/va3_chs.qm");
    default:
        return appDir + QStringLiteral("/va3_en.qm");
    }
}

bool installTranslation(QTranslator& translator, const QLocale& locale, const QString& appDir)
{
    const QString path = translationFileFor(locale, appDir);
    if (!QFile::exists(path))
        return false;
    (void)translator.load(path);
    QCoreApplication::installTranslator(&translator);
    return true;
}

}  // namespace kd::cli
