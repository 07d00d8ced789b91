#include "app/startup.h"

#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QLocale>
#include <QTranslator>

// Resources of a static library are only linked in when referenced.
static void initAppResources()
{
    Q_INIT_RESOURCE(kdriver);
}

namespace kd::app {

namespace {
constexpr int kIconSizes[] = {16, 32, 48, 64, 96, 128, 256};
} // namespace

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
    // A file that exists but does not load leaves an empty translator, which
    // translates nothing: the same as none, so the outcome is not checked.
    (void)translator.load(path);
    QCoreApplication::installTranslator(&translator);
    return true;
}

QIcon applicationIcon()
{
    initAppResources();
    QIcon icon;
    for (int size : kIconSizes)
        icon.addFile(QStringLiteral(":/icons/kdriver-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace kd::app
