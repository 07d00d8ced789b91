#include "ui/maintab.h"

#include "catalogue/settings.h"
#include "jobs/famicomthread.h"
#include "ui/console.h"

#include <QBoxLayout>
#include <QProgressBar>
#include <QPushButton>

MainTab::MainTab(QWidget* parent)
    : QWidget(parent)
{
    m_settings = new Settings(this);
    m_console = new Console(this);
    m_progress = new QProgressBar(this);
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_info = new QPushButton(tr("Info"), this);
    m_dump = new QPushButton(tr("Dump"), this);
    m_readRam = new QPushButton(tr("Read RAM"), this);
    m_flash = new QPushButton(tr("FLASH"), this);
    m_writeRam = new QPushButton(tr("Write RAM"), this);
    m_info->setToolTip(tr("Show cartridge information!"));
    m_dump->setToolTip(tr("Dump ROM from cartridge!"));
    m_readRam->setToolTip(tr("Read SRAM from cartridge!"));
    m_flash->setToolTip(tr("Flash ROM to a writeable cartridge!"));
    m_writeRam->setToolTip(tr("Write SRAM to cartridge!"));

    m_buttonColumn = new QVBoxLayout;
    m_topRow = new QHBoxLayout;
    m_consoleRow = new QVBoxLayout;
    m_bottomRow = new QHBoxLayout;
    m_mainLayout = new QVBoxLayout;
    for (QPushButton* b : {m_info, m_dump, m_readRam, m_flash, m_writeRam})
        m_buttonColumn->addWidget(b);
    m_topRow->addWidget(m_settings);
    m_topRow->addLayout(m_buttonColumn);
    m_consoleRow->addWidget(m_console);
    m_bottomRow->addWidget(m_progress);
    m_bottomRow->addWidget(m_cancel);
    m_mainLayout->addLayout(m_topRow);
    m_mainLayout->addLayout(m_consoleRow);
    m_mainLayout->addLayout(m_bottomRow);
    setLayout(m_mainLayout);

    connect(m_info, &QPushButton::clicked, this, &MainTab::push_info);
    connect(m_dump, &QPushButton::clicked, this, &MainTab::push_read_rom);
    connect(m_readRam, &QPushButton::clicked, this, &MainTab::push_read_ram);
    connect(m_flash, &QPushButton::clicked, this, &MainTab::push_write_flash);
    connect(m_writeRam, &QPushButton::clicked, this, &MainTab::push_write_ram);

    // No parent: the worker is not a widget and serves every job of the run.
    m_worker = new FamicomThread;
    connect(m_worker, &FamicomThread::set_progress, this, &MainTab::setProgress);
    connect(m_worker, &FamicomThread::error, this, &MainTab::print_error);
    connect(m_worker, &FamicomThread::log, this, &MainTab::info);
    // The worker lives on this thread, so the flag is set at once, even while
    // its job runs on the other thread.
    connect(m_cancel, &QPushButton::clicked, m_worker, &FamicomThread::canceled);

    m_progress->setMinimum(0);
    m_progress->setMaximum(1);
    m_progress->setValue(0);
    setEnabledButtons(true);

    m_console->appendLine(tr("Kovra Driver Series for FC/NES 3.0 started."));
    m_console->appendSeparator();
}

MainTab::~MainTab()
{
    // A job still running when the window closes ends with the process; the
    // worker is left to it. An idle one is freed.
    if (!m_worker->isRunning()) {
        m_worker->wait();
        delete m_worker;
    }
}

// The operation buttons are connected to these slots, but identification and
// the four jobs are not built yet: until then the buttons are wired to nothing.
void MainTab::push_info()
{
}

void MainTab::push_read_rom()
{
}

void MainTab::push_read_ram()
{
}

void MainTab::push_write_flash()
{
}

void MainTab::push_write_ram()
{
}

void MainTab::info(QString text)
{
    m_console->appendLine(text);
}

void MainTab::setProgress(int ile, int max)
{
    // The bar ignores a value outside its range; that is wanted.
    m_progress->setMinimum(0);
    m_progress->setMaximum(max);
    m_progress->setValue(ile);
}

void MainTab::setEnabledButtons(bool stan)
{
    for (QPushButton* b : {m_info, m_dump, m_readRam, m_flash, m_writeRam})
        b->setEnabled(stan);
    m_cancel->setEnabled(!stan);
}

void MainTab::print_error(int err)
{
    if (err == 1)
        m_console->appendLine(tr(">Success!"));
    else if (err == 0)
        m_console->appendLine(tr(">Operation failure."));
    m_console->appendSeparator();
    m_progress->setMinimum(0);
    m_progress->setMaximum(1);
    m_progress->setValue(0);
    setEnabledButtons(true);
}
