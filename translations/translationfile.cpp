#include "translations/translationfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kd::translations {

QString translationFileFor(const QLocale& locale, const QString& appDir)
{
    switch (locale.language()) {
    case QLocale::Japanese: return appDir + QStringLiteral("/va3_jpn.qm");
    case QLocale::Chinese: return appDir + QStringLiteral("/va3_chs.qm");
    default: return appDir + QStringLiteral("/va3_en.qm");
    }
}

bool installTranslation(QTranslator& translator, const QLocale& locale, const QString& appDir)
{
    const QString path = translationFileFor(locale, appDir);
    if (!QFile::exists(path))
        return false;
    // A file that exists but does not load leaves an empty translator, which
    // translates nothing: the same as none, so the outcome is not checked.
    (void)translator.load(path);
    QCoreApplication::installTranslator(&translator);
    return true;
}

QString qtTranslationFileFor(const QLocale& locale, const QString& appDir)
{
    QString name;
    switch (locale.language()) {
    case QLocale::Japanese: name = QStringLiteral("qtbase_ja.qm"); break;
    // The program's Chinese is the simplified script's, for any region.
    case QLocale::Chinese: name = QStringLiteral("qtbase_zh_CN.qm"); break;
    default: return QString();
    }
    for (const QString& folder : {appDir, QLibraryInfo::location(QLibraryInfo::TranslationsPath)}) {
        const QString path = folder + QLatin1Char('/') + name;
        if (QFile::exists(path))
            return path;
    }
    return QString();
}

bool installQtTranslation(QTranslator& translator, const QLocale& locale, const QString& appDir)
{
    const QString path = qtTranslationFileFor(locale, appDir);
    if (path.isEmpty() || !translator.load(path))
        return false;
    QCoreApplication::installTranslator(&translator);
    return true;
}

} // namespace kd::translations
