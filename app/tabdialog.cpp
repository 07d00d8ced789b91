#include "app/tabdialog.h"

#include "ui/firmwareupdatetab.h"
#include "ui/maintab.h"
#include "ui/tababout.h"

#include <QTabWidget>
#include <QVBoxLayout>

TabDialog::TabDialog(QWidget* parent)
    : QDialog(parent)
{
    // The compiler's date form ("Jan  7 2020", day padded with a blank) tells
    // builds apart; it is data, so only the fixed part is translated.
    setWindowTitle(tr("DE Zodade 3.0 build - ") + QStringLiteral(__DATE__));

    // Each page is built without a parent; the tab widget takes it over.
    m_tabWidget = new QTabWidget;
    m_tabWidget->addTab(new MainTab(), tr("FC"));
    m_tabWidget->addTab(new FirmwareUpdateTab(), tr("Update"));
    m_tabWidget->addTab(new TabAbout(), tr("About"));

    auto* layout = new QVBoxLayout;
    layout->addWidget(m_tabWidget);
    setLayout(layout);
}
