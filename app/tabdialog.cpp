#include "app/tabdialog.h"

#include "device/dumper.h"
#include "runner/jobrunner.h"
#include "ui/firmwareupdatetab.h"
#include "ui/maintab.h"
#include "ui/tababout.h"

#include <QTabWidget>
#include <QVBoxLayout>

TabDialog::TabDialog(std::unique_ptr<kd::device::Dumper> dumper, QWidget* parent)
    : QDialog(parent)
    , m_dumper(std::move(dumper))
{
    // The compiler's date form ("Jan  7 2020", day padded with a blank) tells
    // builds apart; it is data, so only the fixed part is translated.
    setWindowTitle(tr("DE Zodade 3.0 build - ") + QStringLiteral(__DATE__));

    // Each page is built without a parent; the tab widget takes it over.
    m_tabWidget = new QTabWidget;
    m_mainTab = new MainTab(*m_dumper);
    m_tabWidget->addTab(m_mainTab, tr("FC"));
    m_tabWidget->addTab(new FirmwareUpdateTab(*m_dumper), tr("Update"));
    m_tabWidget->addTab(new TabAbout(), tr("About"));

    auto* layout = new QVBoxLayout;
    layout->addWidget(m_tabWidget);
    setLayout(layout);
}

// The pages go before the dumper they use. A job still running when the
// window closes ends with the process (the page's runner leaves its worker
// to it), and so its dumper is left to it too.
TabDialog::~TabDialog()
{
    const bool jobRunning = m_mainTab->runner()->isRunning();
    delete m_tabWidget;
    if (jobRunning)
        (void)m_dumper.release();
}
