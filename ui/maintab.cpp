/*
 * Runs the cartridge operations page: it gathers the settings panel and the check boxes into a job
 * request, has the runner prepare and start it, and relays the runner's signals to the log and the
 * progress bar. The slots that start a job get a path from the dialogs and hand it to runJob;
 * print_error later closes the run and gives the buttons back. Info works differently: it has its
 * answer before its slot returns and presets the panel from it. Between start and print_error,
 * m_dumping remembers whether pictures and a report are due, and both are made from the request
 * and report the runner holds.
 */
#include "ui/maintab.h"

#include "catalogue/settings.h"
#include "device/dumper.h"
#include "device/volume.h"
#include "format/hostpath.h"
#include "format/ines.h"
#include "jobs/outputfile.h"
#include "runner/jobrunner.h"
#include "ui/console.h"
#include "ui/dumppictures.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The dialogs start in the process's current directory.
const QString kStartDir = QStringLiteral(".");

// The log's line before the file of a job, untranslated; nullptr for a value
// no kind has.
const char* startText(int kind)
{
    // QT_TRANSLATE_NOOP leaves the literal as it is and only marks it for the translation tools,
    // which cannot see through the tr(text) in runJob. Its context has to stay "MainTab", the one
    // that tr() searches.
    switch (kind) {
    case kd::script::dump_rom: return QT_TRANSLATE_NOOP("MainTab", "Reading data from ROM to file:");
    case kd::script::flash_rom: return QT_TRANSLATE_NOOP("MainTab", "Writing rom to cartridge from file:");
    case kd::script::read_sram: return QT_TRANSLATE_NOOP("MainTab", "Reading save to file:");
    case kd::script::write_sram: return QT_TRANSLATE_NOOP("MainTab", "Writing save to cartridge from file:");
    }
    return nullptr;
}

} // namespace

QString StandardFileDialogs::askSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                             const QString& filter)
{
    // Returns an empty string when the user cancels. Qt's save dialog asks by itself before an
    // existing file is chosen, so the callers do not ask again about overwriting.
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString StandardFileDialogs::askOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                             const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

bool StandardFileDialogs::confirm(QWidget* parent, const QString& caption, const QString& text)
{
    // No is the default button and also what Escape or closing the box gives, so only a deliberate
    // Yes confirms.
    return QMessageBox::question(parent, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

// The erase limit, the number of saves kept and the debug mode are read from the environment once,
// here; a variable changed later does not reach this page's jobs.
MainTab::MainTab(kd::device::Dumper& dumper, QWidget* parent)
    : QWidget(parent)
    , m_dialogs(std::make_unique<StandardFileDialogs>())
    , m_eraseLimitMs(kd::runner::eraseLimitMs(qgetenv(kd::runner::kEraseLimitVariable)))
    , m_savesKept(kd::jobs::saveBackupsToKeep(qgetenv(kd::jobs::kSaveBackupsVariable)))
    , m_debug(kd::runner::debugMode(qgetenv(kd::runner::kDebugVariable)))
{
    m_settings = new Settings(this);
    m_console = new Console(this);
    m_pictures = new DumpPictures(this);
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
    m_nes2Header = new QCheckBox(tr("NES 2.0 header"), this);
    m_nes2Header->setToolTip(tr("Dump with an NES 2.0 header: RAM sizes, CHR RAM and the console's timing. "
                                "Off: the iNES 1.0 header."));
    m_saveReport = new QCheckBox(tr("Save a report"), this);
    m_saveReport->setToolTip(tr("After a dump, save a text report beside it: settings, confirmation, "
                                "catalogue entry, checksums and warnings."));

    m_buttonColumn = new QVBoxLayout;
    m_topRow = new QHBoxLayout;
    m_consoleRow = new QVBoxLayout;
    m_bottomRow = new QHBoxLayout;
    m_mainLayout = new QVBoxLayout;
    for (QPushButton* b : {m_info, m_dump, m_readRam, m_flash, m_writeRam})
        m_buttonColumn->addWidget(b);
    m_buttonColumn->addWidget(m_nes2Header);
    m_buttonColumn->addWidget(m_saveReport);
    m_topRow->addWidget(m_settings);
    m_topRow->addLayout(m_buttonColumn);
    m_consoleRow->addWidget(m_console);
    // Below the log, shown once a dump has succeeded.
    m_consoleRow->addWidget(m_pictures);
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

    // The runner holds the worker that serves every job of the run.
    m_runner = new JobRunner(dumper, this);
    // The error signal carries the outcome of a run, success included: print_error takes 1 as
    // success and 0 as failure.
    connect(m_runner, &JobRunner::set_progress, this, &MainTab::setProgress);
    connect(m_runner, &JobRunner::error, this, &MainTab::print_error);
    connect(m_runner, &JobRunner::log, this, &MainTab::info);
    // The runner lives on this thread, so the flag is set at once, even while
    // the job runs on the other thread.
    connect(m_cancel, &QPushButton::clicked, m_runner, &JobRunner::cancel);

    // An empty bar needs a range of 0 to 1: Qt shows a range of 0 to 0 as a busy indicator.
    m_progress->setMinimum(0);
    m_progress->setMaximum(1);
    m_progress->setValue(0);
    setEnabledButtons(true);

    m_console->appendLine(tr("Kovra Driver Series for FC/NES 3.0 started."));
    m_console->appendSeparator();
}

MainTab::~MainTab() = default;

void MainTab::setFileDialogs(std::unique_ptr<FileDialogs> dialogs)
{
    // A null argument brings the standard dialogs back, so m_dialogs is never null and the slots
    // call it unchecked.
    m_dialogs = dialogs ? std::move(dialogs) : std::make_unique<StandardFileDialogs>();
}

// Tells the user which dumper is in use when there is a choice; with none or one plugged in it
// logs nothing.
void MainTab::noteDumpers()
{
    const std::vector<std::string> dumpers = m_runner->dumper().listDumperVolumes();
    if (dumpers.size() < 2)
        return;
    QStringList roots;
    for (const std::string& root : dumpers)
        roots << QDir::toNativeSeparators(kd::format::fromHostPath(QByteArray::fromStdString(root)));
    const QString used = QDir::toNativeSeparators(
        kd::format::fromHostPath(QByteArray::fromStdString(m_runner->dumper().dumperVolume())));
    // The roots and the used path go in through one arg() call, which replaces both places at
    // once. In two calls, a %3 inside a root's name would be taken for the place of the used path.
    info(tr("%1 dumpers are plugged in (%2); this one is used: %3").arg(dumpers.size()).arg(roots.join(", "), used));
}

void MainTab::push_info()
{
    // Identifying runs on this thread and returns its whole report, so the buttons need no locking
    // here. The note about several dumpers goes into the log ahead of the report's lines.
    const kd::runner::IdentifyReport report = m_runner->identify(m_settings->getCheckType());
    noteDumpers();
    for (const QString& line : report.lines)
        info(line);
    // A cartridge that was not recognised leaves the panel as the user set it.
    if (report.known) {
        const kd::runner::IdentifyPreset& preset = report.preset;
        m_settings->selectMmcType(preset.mapper);
        m_settings->selectPrgSize(preset.prgSize);
        m_settings->selectChrSize(preset.chrSize);
        m_settings->selectMirType(preset.mirroring);
        m_settings->setPrgCRC(preset.prgCrc);
        m_settings->selectRamSize(preset.ramSize);
    }
    if (report.separator)
        m_console->appendSeparator();
}

void MainTab::push_read_rom()
{
    // A cancelled dialog is not caught here: the empty path goes on to runJob, which skips its
    // file name steps for it and leaves the outcome to prepare.
    const QString path = m_dialogs->askSaveFileName(this, tr("Read ROM to..."), kStartDir, tr("FC/NES Rom (*.nes)"));
    runJob(kd::script::dump_rom, path);
}

void MainTab::push_read_ram()
{
    // Checked before the dialog, so nobody picks a file for a job that cannot run.
    if (!ramSizeIsSet())
        return;
    const QString path = m_dialogs->askSaveFileName(this, tr("Read SRAM to..."), kStartDir, tr("FC/NES Save (*.sav)"));
    runJob(kd::script::read_sram, path);
}

void MainTab::push_write_flash()
{
    const QString path =
        m_dialogs->askOpenFileName(this, tr("Get ROM File."), kStartDir, tr("FC/NES ROM Files (*.nes)"));
    // Unlike the other slots, this one has to stop on a cancelled dialog itself, because the image
    // is checked and the panel changed before runJob sees the path.
    if (path.isEmpty())
        return;

    const kd::runner::FlashImageCheck image = kd::runner::checkFlashImage(path);
    // A refused image ends here with its message, before the panel is touched.
    if (!image.ok) {
        info(image.message);
        return;
    }
    // The image names its board and sizes: the panel shows them while the
    // job runs (the job takes them from the image), and the script the job
    // runs follows the mapper, even when the job then fails to start.
    m_settings->selectMmcType(image.mapper);
    m_settings->selectPrgSize(image.prgSize);
    m_settings->selectChrSize(image.chrSize);
    runJob(kd::script::flash_rom, path);
}

void MainTab::push_write_ram()
{
    if (!ramSizeIsSet())
        return;
    const QString path =
        m_dialogs->askOpenFileName(this, tr("Get Save File."), kStartDir, tr("FC/NES Save Files (*.sav)"));
    runJob(kd::script::write_sram, path);
}

bool MainTab::ramSizeIsSet()
{
    // Zero means no size is chosen; the SRAM slots rely on the log telling the user why nothing
    // happened.
    if (m_settings->getRamSize() != 0)
        return true;
    info(tr("Please set ram size."));
    m_console->appendSeparator();
    return false;
}

// The common path of the jobs: fill the request, settle the questions about file names, let the
// runner check it, and only then lock the page and start. Each return before the lock leaves the
// buttons usable.
void MainTab::runJob(int kind, const QString& path)
{
    kd::runner::JobRequest request;
    request.kind = static_cast<kd::script::JobKind>(kind);
    request.settings = m_settings->cartridgeSettings();
    request.file = path;
    request.header = m_nes2Header->isChecked() ? kd::format::HeaderFormat::Nes2 : kd::format::HeaderFormat::Ines1;
    request.eraseLimitMs = m_eraseLimitMs;
    request.savesKept = m_savesKept;
    request.debug = m_debug;
    // A name that is another kind's file (a dump into game.sav) is the user's
    // only when the user says so.
    const QString mismatch = kd::runner::extensionMismatch(kind, path);
    if (!path.isEmpty() && !mismatch.isEmpty()) {
        // A No drops the job before prepare, with nothing logged.
        if (!m_dialogs->confirm(this, tr("File name"),
                                mismatch + QStringLiteral("\n\n") + tr("Write the file all the same?")))
            return;
        // Carries the user's Yes along in the request for the runner.
        request.extensionConfirmed = true;
    }
    // The report is part of the dump: a place it cannot go is told before
    // the cartridge is read.
    if (kind == kd::script::dump_rom && m_saveReport->isChecked() && !path.isEmpty())
        request.besideFiles << kd::report::reportPathBeside(path);
    // A job refused here is never started, so the closing lines that print_error writes after a
    // run are written here instead. Whether the failure line and the separator are due is asked
    // separately, as either may appear without the other.
    const kd::runner::PrepareResult prepared = m_runner->prepare(request);
    if (kd::runner::prepareEndsWithFailure(prepared))
        m_console->appendLine(tr(">Operation failure."));
    if (kd::runner::prepareEndsWithSeparator(prepared))
        m_console->appendSeparator();
    if (prepared.outcome != kd::runner::PrepareResult::Ready)
        return;
    // Said only once the job is certain to start, so a refused request does not bring up the note.
    noteDumpers();

    const char* text = startText(kind);
    // A kind without a text gives an empty line above the path.
    const QString startLine = text != nullptr ? tr(text) : QString();
    // Set before the start because print_error reads it to decide on pictures and report.
    m_dumping = kind == kd::script::dump_rom;
    // The pictures are of the dump just made: a new one takes them away
    // until it has succeeded.
    if (m_dumping)
        m_pictures->clear();
    // Locks the job buttons and enables Cancel before the worker runs, so no second job can be
    // asked of the runner meanwhile; print_error undoes it.
    setEnabledButtons(false);
    m_runner->start();
    // Appended after the start, yet before the job's first line: those are
    // queued until this slot returns to the event loop.
    info(startLine + QLatin1Char('\n') + path);
}

// The result decides the job's verdict: print_error turns a successful dump into a failure when
// this returns false, be it for want of a valid report or because the file could not be written.
bool MainTab::saveDumpReport()
{
    const kd::report::DumpReport& report = m_runner->report().dump;
    if (!report.valid)
        return false;
    // Built by the same helper that runJob uses for besideFiles, so for the same dump both name
    // the same file.
    const QString path = kd::report::reportPathBeside(report.file);
    QString reason;
    if (!kd::jobs::writeOutputFile(path, kd::report::reportText(report).toUtf8(), &reason)) {
        info(tr("Can not save the report %1: %2").arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    info(tr("Report saved: %1").arg(QDir::toNativeSeparators(path)));
    return true;
}

void MainTab::info(QString text) { m_console->appendLine(text); }

void MainTab::setProgress(int ile, int max)
{
    // The bar ignores a value outside its range; that is wanted.
    m_progress->setMinimum(0);
    // A maximum of 0 makes the bar a busy indicator, which suits a step of unknown length.
    m_progress->setMaximum(max);
    m_progress->setValue(ile);
}

void MainTab::setEnabledButtons(bool stan)
{
    for (QPushButton* b : {m_info, m_dump, m_readRam, m_flash, m_writeRam})
        b->setEnabled(stan);
    // Cancel is the inverse of the job buttons: usable only while they are locked.
    m_cancel->setEnabled(!stan);
}

void MainTab::showDumpPictures()
{
    QFile file(m_runner->request().file);
    // The dump is read back from the file just written. One that cannot be opened becomes empty
    // data and goes through the same check as any other content.
    const QByteArray image = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    kd::format::InesImage ines;
    if (kd::format::parseInesImage(reinterpret_cast<const uint8_t*>(image.constData()), quint64(image.size()), ines)
        != kd::format::InesCheck::Ok) {
        m_pictures->clear();
        return;
    }
    // The parser's offsets cut the header away: in a plain iNES file with 32 KiB of PRG, the PRG
    // starts at 16 and the CHR at 16 + 32768 = 32784. A CHR size of 0 gives an empty array, for
    // which showDump gets no CHR data to draw.
    m_pictures->showDump(image.mid(int(ines.prgOffset), ines.prgSize), image.mid(int(ines.chrOffset), ines.chrSize),
                         &m_runner->report().dump);
}

// Closes a run of any kind. Pictures come first, then the report, since saving it can still change
// the verdict, then the verdict line, and last the page returns to its idle state. A value other
// than 0 or 1 gets the separator without a verdict.
void MainTab::print_error(int err)
{
    // Taken before the flag is reset, and only for a success: after a failed dump the pictures
    // stay cleared, as runJob left them, and no report is written.
    const bool dumped = err == 1 && m_dumping;
    m_dumping = false;
    if (dumped)
        showDumpPictures();
    // The dump is kept either way; a report that could not be saved fails
    // the job all the same, since the user asked for both.
    if (dumped && m_saveReport->isChecked() && !saveDumpReport())
        err = 0;
    if (err == 1)
        m_console->appendLine(tr(">Success!"));
    else if (err == 0)
        m_console->appendLine(tr(">Operation failure."));
    m_console->appendSeparator();
    m_progress->setMinimum(0);
    m_progress->setMaximum(1);
    m_progress->setValue(0);
    // Comes last, so the request and report read above still belong to this run and not to a new
    // one.
    setEnabledButtons(true);
}
