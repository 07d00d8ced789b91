#include "app/startup.h"

#include "device/dumper.h"
#include "translations/translationfile.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

// Resources of a static library are only linked in when referenced.
static void initAppResources() { Q_INIT_RESOURCE(kdriver); }

namespace kd::app {

namespace {
constexpr int kIconSizes[] = {16, 32, 48, 64, 96, 128, 256};
} // namespace

QIcon applicationIcon()
{
    initAppResources();
    QIcon icon;
    for (int size : kIconSizes)
        icon.addFile(QStringLiteral(":/icons/kdriver-%1.png").arg(size), QSize(size, size));
    return icon;
}

void setUpApplication(QTranslator& translator, QTranslator& qtTranslator)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    // On Windows the executable carries the icon and the window takes it from
    // there; a Linux executable has no icon of its own, so the window gets it
    // from our resources instead.
    QApplication::setWindowIcon(applicationIcon());
    // The default locale is the system's; the program never changes it. Qt's
    // first: the translator installed last is asked first.
    kd::translations::installQtTranslation(qtTranslator, QLocale(), QCoreApplication::applicationDirPath());
    kd::translations::installTranslation(translator, QLocale(), QCoreApplication::applicationDirPath());
}

std::unique_ptr<kd::device::Dumper> makeDumper()
{
    auto dumper = std::make_unique<kd::device::Dumper>();
    dumper->setExtraVolumes(qgetenv(kd::device::kExtraVolumesVariable).toStdString());
    return dumper;
}

} // namespace kd::app
