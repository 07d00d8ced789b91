// Entry point: application object, style, translation, main window, event loop.
// Command-line arguments are only Qt's own; the program uses none.

#include "app/startup.h"
#include "app/tabdialog.h"
#include "translations/translationfile.h"

#include <QApplication>
#include <QIcon>
#include <QLocale>
#include <QStyleFactory>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("fusion")));
    // On Windows the executable carries the icon and the window takes it from
    // there; a Linux executable has no icon of its own, so the window gets it
    // from our resources instead.
    QApplication::setWindowIcon(kd::app::applicationIcon());

    // Declared before the window so it is destroyed after it: every translated
    // text of the window must be gone before the translator is.
    QTranslator translator;
    // The default locale is the system's; the program never changes it.
    kd::translations::installTranslation(translator, QLocale(), QCoreApplication::applicationDirPath());

    TabDialog dialog;
    dialog.show();
    return app.exec();
}
