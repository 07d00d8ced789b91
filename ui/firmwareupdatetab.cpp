#include "ui/firmwareupdatetab.h"

#include "ui/console.h"
#include "ui/updatethread.h"

#include <QBoxLayout>
#include <QProgressBar>
#include <QPushButton>

FirmwareUpdateTab::FirmwareUpdateTab(const kd::device::Dumper& dumper, QWidget* parent)
    : QWidget(parent)
{
    m_console = new Console(this);
    m_progress = new QProgressBar(this);
    m_update = new QPushButton(tr("Update Firmware"), this);

    m_buttonRow = new QVBoxLayout;
    m_consoleRow = new QVBoxLayout;
    m_progressRow = new QHBoxLayout;
    m_mainLayout = new QVBoxLayout;
    m_buttonRow->addWidget(m_update);
    m_consoleRow->addWidget(m_console);
    m_progressRow->addWidget(m_progress);
    m_mainLayout->addLayout(m_buttonRow);
    m_mainLayout->addLayout(m_consoleRow);
    m_mainLayout->addLayout(m_progressRow);
    setLayout(m_mainLayout);

    connect(m_update, &QPushButton::clicked, this, &FirmwareUpdateTab::push_update);

    // No parent: the worker is not a widget and outlives any single update.
    m_worker = new UpdateThread(dumper);
    connect(m_worker, &UpdateThread::set_progress, this, &FirmwareUpdateTab::setProgress);
    connect(m_worker, &UpdateThread::error, this, &FirmwareUpdateTab::print_error);
    connect(m_worker, &UpdateThread::log, this, &FirmwareUpdateTab::info);

    m_progress->setMinimum(0);
    m_progress->setMaximum(1);
    m_progress->setValue(0);

    // The page cannot update the firmware: it says so before anyone presses.
    m_console->appendLine(tr("Press \"Update Firmware\" to see which dumper is plugged in. This version does not "
                             "update the dumper's firmware."));
}

FirmwareUpdateTab::~FirmwareUpdateTab()
{
    // A run emits three signals and returns, so waiting here never blocks for
    // long; it lets the worker be freed instead of leaking at exit.
    m_worker->wait();
    delete m_worker;
}

void FirmwareUpdateTab::push_update()
{
    m_update->setEnabled(false);
    // The button comes back when the outcome arrives, which can be a moment
    // before the finished thread has wound down; start() on a thread still
    // winding down would be ignored and leave the button disabled for good.
    m_worker->wait();
    m_worker->start(QThread::NormalPriority);
    // Appended before the worker's lines can arrive: they are queued until
    // this slot returns to the event loop.
    m_console->appendLine(tr("Looking for the dumper..."));
}

void FirmwareUpdateTab::info(QString text) { m_console->appendLine(text); }

void FirmwareUpdateTab::setEnabledButtons(bool stan) { m_update->setEnabled(stan); }

void FirmwareUpdateTab::setProgress(int ile, int max)
{
    m_progress->setMinimum(0);
    m_progress->setMaximum(max);
    m_progress->setValue(ile);
}

void FirmwareUpdateTab::print_error(int err)
{
    if (err == 1)
        m_console->appendLine(tr(">Success!"));
    else if (err == 0)
        m_console->appendLine(tr(">Operation failure."));
    m_console->appendSeparator();
    m_progress->setMinimum(0);
    m_progress->setMaximum(1);
    m_progress->setValue(0);
    m_update->setEnabled(true);
}
