// Entry point: application object, style, translation, main window, event loop.
// Command-line arguments are only Qt's own; the program uses none.

#include "app/startup.h"
#include "app/tabdialog.h"
#include "device/dumper.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Declared before the window so it is destroyed after it: every translated
    // text of the window must be gone before the translator is.
    QTranslator translator;
    QTranslator qtTranslator;
    kd::app::setUpApplication(translator, qtTranslator);

    TabDialog dialog(kd::app::makeDumper());
    dialog.show();
    return app.exec();
}
