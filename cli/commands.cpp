#include "cli/commands.h"

#include "catalogue/catalogue.h"
#include "catalogue/choices.h"
#include "catalogue/identify.h"
#include "cli/interrupt.h"
#include "jobs/famicomthread.h"
#include "jobs/ines.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>

namespace kd::cli {

namespace {

using catalogue::CartridgeInfo;
using catalogue::IdentifyResult;
using catalogue::JobParameters;

// Texts the window shows in these situations, looked up in its contexts so
// that their translations apply here too.
QString mainTabText(const char* text)
{
    return QCoreApplication::translate("MainTab", text);
}

QString workerText(const char* text)
{
    return QCoreApplication::translate("FamicomThread", text);
}

void printLines(Terminal& terminal, const QStringList& lines)
{
    for (const QString& line : lines)
        terminal.line(line);
}

QString hex32(uint32_t value)
{
    return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
}

// The identification lines of a catalogue entry, then what the command line
// adds: the values a job would take from it.
void printEntry(Terminal& terminal, const CartridgeInfo& info)
{
    IdentifyResult known;
    known.outcome = IdentifyResult::Known;
    known.info = info;
    printLines(terminal, catalogue::identifyMessages(known));
    terminal.line(Cli::tr("Mapper: %1").arg(info.mapper));
    terminal.line(Cli::tr("Mirroring: %1").arg(mirroringText(info.mirroring)));
    terminal.line(Cli::tr("PRG CRC-32: %1").arg(hex32(info.prgCrc)));
    terminal.line(Cli::tr("CHR CRC-32: %1").arg(hex32(info.chrCrc)));
    if (!info.saveMemory.isEmpty())
        terminal.line(Cli::tr("Save memory: %1").arg(info.saveMemory));
}

// The panel's "select by value": a value its list lacks leaves the current one.
template <int N>
void selectListed(const catalogue::ChoiceEntry (&list)[N], int value, int32_t& stored)
{
    if (catalogue::findChoice(list, value) != nullptr)
        stored = value;
}

FamicomThread::JobKind jobKindOf(Command command)
{
    switch (command) {
    case Command::ReadRam:
        return FamicomThread::read_sram;
    case Command::WriteRam:
        return FamicomThread::write_sram;
    case Command::Flash:
        return FamicomThread::flash_rom;
    default:
        return FamicomThread::dump_rom;
    }
}

// The line the window logs when it starts the job: its text, a line feed
// and the file.
QString startLine(Command command, const QString& file)
{
    const char* text = nullptr;
    switch (command) {
    case Command::ReadRam:
        text = QT_TRANSLATE_NOOP("MainTab", "Reading save to file:");
        break;
    case Command::WriteRam:
        text = QT_TRANSLATE_NOOP("MainTab", "Writing save to cartridge from file:");
        break;
    case Command::Flash:
        text = QT_TRANSLATE_NOOP("MainTab", "Writing rom to cartridge from file:");
        break;
    default:
        text = QT_TRANSLATE_NOOP("MainTab", "Reading data from ROM to file:");
        break;
    }
    return mainTabText(text) + QLatin1Char('\n') + file;
}

QString settingsLine(const JobParameters& p, Command command)
{
    if (command == Command::Flash)
        return Cli::tr("Settings: mapper %1 (from the image)").arg(p.mapper);
    return Cli::tr("Settings: mapper %1, mirroring %2, PRG %3, CHR %4, RAM %5")
        .arg(p.mapper)
        .arg(mirroringText(p.mirroring), sizeText(p.prgSize), sizeText(p.chrSize), sizeText(p.ramSize));
}

// Runs the prepared job on the worker's thread with an event loop here,
// relaying its signals as the window does. Returns the job's outcome.
bool executeJob(FamicomThread& worker, Command command, const QString& file, Terminal& terminal)
{
    int outcome = -1;
    QEventLoop loop;
    // Receivers on this thread, so the worker's signals arrive queued, in
    // the order of emission, like the window's slots get them.
    QObject relay;
    QObject::connect(&worker, &FamicomThread::log, &relay, [&terminal](const QString& text) {
        terminal.line(text);
    });
    QObject::connect(&worker, &FamicomThread::set_progress, &relay, [&terminal](int ile, int max) {
        // Every run closes with (1, 1) right before its outcome, success or
        // not; the outcome decides whether that shows as 100%.
        if (ile == 1 && max == 1)
            return;
        terminal.progress(ile, max);
    });
    QObject::connect(&worker, &FamicomThread::error, &relay, [&](int err) {
        outcome = err;
        if (err == 1)
            terminal.progress(1, 1);
        terminal.endProgress();
        if (err == 1)
            terminal.line(mainTabText(">Success!"));
        else if (err == 0)
            terminal.line(mainTabText(">Operation failure."));
    });
    // After a dump's checksums, the catalogue's word on them, as in the window.
    QObject::connect(&worker, &FamicomThread::dumped, &relay, [&terminal](quint32 prgCrc, quint32 chrCrc) {
        terminal.line(catalogue::dumpMatchLine(prgCrc, chrCrc));
    });
    // run() may still be on its way out when error arrives: leave only once
    // the thread has ended.
    QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);

    InterruptWatch interrupt;
    QObject::connect(&interrupt, &InterruptWatch::interrupted, &relay, [&worker, &terminal, command]() {
        worker.canceled();
        if (command == Command::Flash)
            terminal.note(Cli::tr("Cancelling: the job stops at its next erase poll. "
                                  "Press Ctrl-C again to quit at once."));
        else
            terminal.note(Cli::tr("Only a flash job's erase wait can be cancelled; this job runs to "
                                  "its end. Press Ctrl-C again to quit at once."));
    });

    worker.jobKind = jobKindOf(command);
    worker.start(QThread::NormalPriority);
    terminal.line(startLine(command, file));
    loop.exec();
    worker.wait();
    return outcome == 1;
}

}  // namespace

bool needsIdentification(Command command, const SettingsOptions& o)
{
    switch (command) {
    case Command::Dump:
        return !(o.mapper && o.prgSize && o.chrSize && o.ramSize && o.mirroring);
    case Command::ReadRam:
    case Command::WriteRam:
        return !(o.mapper && o.ramSize);
    default:
        return false;
    }
}

bool resolveSettings(const SettingsOptions& options, const IdentifyResult* identification,
                     JobParameters& p)
{
    p = JobParameters();  // what the panel holds before anyone picks
    p.oldAdapter = options.oldAdapter;

    if (identification != nullptr && identification->outcome == IdentifyResult::Known) {
        const catalogue::IdentifyPreset preset = catalogue::identifyPreset(identification->info);
        p.mapper = preset.mapper;
        selectListed(catalogue::kPrgSizeList, preset.prgSize, p.prgSize);
        selectListed(catalogue::kChrSizeList, preset.chrSize, p.chrSize);
        selectListed(catalogue::kMirroringList, preset.mirroring, p.mirroring);
        p.prgCrc = preset.prgCrc;
        selectListed(catalogue::kRamSizeList, preset.ramSize, p.ramSize);
    } else if (!options.mapper) {
        // Guessing a mapper would run some board's script against a
        // cartridge it may not fit.
        return false;
    }

    if (options.mapper)
        p.mapper = *options.mapper;
    if (options.mirroring)
        p.mirroring = *options.mirroring;
    if (options.prgSize)
        p.prgSize = *options.prgSize;
    if (options.chrSize)
        p.chrSize = *options.chrSize;
    if (options.ramSize)
        p.ramSize = *options.ramSize;
    return true;
}

int runInfo(const Arguments& arguments, Terminal& terminal)
{
    const IdentifyResult result = catalogue::identifyCartridge(arguments.settings.oldAdapter);
    printLines(terminal, catalogue::identifyMessages(result));
    switch (result.outcome) {
    case IdentifyResult::Known:
        return kExitSuccess;
    case IdentifyResult::Blank:
    case IdentifyResult::Unknown:
        return kExitUnknownCartridge;
    default:
        return kExitFailure;
    }
}

int runLookup(const Arguments& arguments, Terminal& terminal)
{
    const IdentifyResult result = catalogue::identifyKey(arguments.key);
    if (result.outcome != IdentifyResult::Known) {
        terminal.line(mainTabText("Cartridge information is not in built-in database."));
        return kExitUnknownCartridge;
    }
    printEntry(terminal, result.info);
    return kExitSuccess;
}

int runVerify(const Arguments& arguments, Terminal& terminal)
{
    QFile file(arguments.file);
    if (!file.open(QIODevice::ReadOnly)) {
        terminal.line(Cli::tr("Can not read %1: %2").arg(arguments.file, file.errorString()));
        return kExitFailure;
    }
    const QByteArray image = file.readAll();
    const auto* bytes = reinterpret_cast<const uint8_t*>(image.constData());
    int headerMapper = 0;
    const kd::jobs::InesCheck check = kd::jobs::checkInesHeader(bytes, uint32_t(image.size()), headerMapper);
    if (check != kd::jobs::InesCheck::Ok) {
        terminal.line(catalogue::inesCheckMessage(check));
        return kExitFailure;
    }
    int prgSize = 0;
    int chrSize = 0;
    kd::jobs::readInesSizes(bytes, prgSize, chrSize);
    // PRG from offset 16, as a flash job takes it: a trainer is not skipped.
    if (qint64(kd::jobs::kInesHeaderSize) + prgSize + chrSize > image.size()) {
        terminal.line(catalogue::inesCheckMessage(kd::jobs::InesCheck::LengthError));
        return kExitFailure;
    }
    const uint8_t* prg = bytes + kd::jobs::kInesHeaderSize;
    const uint32_t prgCrc = FamicomThread::computeCrc32(prg, uint32_t(prgSize));
    const uint32_t chrCrc = FamicomThread::computeCrc32(prg + prgSize, uint32_t(chrSize));
    terminal.line(workerText("PRG CRC: 0x") + QString::number(prgCrc, 16));
    terminal.line(workerText("CHR CRC: 0x") + QString::number(chrCrc, 16));

    // The same word on the checksums as the window gives after a dump.
    const catalogue::DumpMatch match = catalogue::matchDump(prgCrc, chrCrc);
    terminal.line(catalogue::dumpMatchMessage(match));
    switch (match.outcome) {
    case catalogue::DumpMatch::PrgAndChr:
        return kExitSuccess;
    case catalogue::DumpMatch::PrgOnly:
        return kExitFailure;
    case catalogue::DumpMatch::NoEntry:
        break;
    }
    return kExitUnknownCartridge;
}

int runJob(const Arguments& arguments, Terminal& terminal)
{
    const Command command = arguments.command;
    JobParameters parameters;

    if (command == Command::Flash) {
        // As the window does when an image is picked: the header must be
        // there and name the mapper, whose script then runs the job.
        const catalogue::FlashImageCheck image = catalogue::checkFlashImage(arguments.file);
        if (image.outcome != kd::jobs::InesCheck::Ok) {
            terminal.line(image.message);
            return kExitFailure;
        }
        resolveSettings(SettingsOptions{image.mapper, {}, {}, {}, {}, arguments.settings.oldAdapter}, nullptr,
                        parameters);
    } else {
        IdentifyResult identification;
        const bool identify = needsIdentification(command, arguments.settings);
        if (identify) {
            identification = catalogue::identifyCartridge(arguments.settings.oldAdapter);
            printLines(terminal, catalogue::identifyMessages(identification));
            switch (identification.outcome) {
            case IdentifyResult::Known:
            case IdentifyResult::Blank:
            case IdentifyResult::Unknown:
                break;
            default:
                return kExitFailure;  // the device failed: the job would too
            }
        }
        if (!resolveSettings(arguments.settings, identify ? &identification : nullptr, parameters)) {
            if (command == Command::Dump)
                terminal.note(Cli::tr("The cartridge is not in the catalogue: give --mapper, --prg, --chr "
                                      "(and --ram, --mirroring)."));
            else
                terminal.note(Cli::tr("The cartridge is not in the catalogue: give --mapper and --ram."));
            return kExitFailure;
        }
        if (identify && identification.outcome == IdentifyResult::Known) {
            const catalogue::IdentifyPreset preset = catalogue::identifyPreset(identification.info);
            if (!arguments.settings.prgSize && preset.prgSize != parameters.prgSize)
                terminal.note(Cli::tr("The catalogue's PRG size %1 is not one the settings offer; "
                                      "%2 is used. Give --prg to choose another.")
                                  .arg(sizeText(preset.prgSize), sizeText(parameters.prgSize)));
            if (!arguments.settings.chrSize && preset.chrSize != parameters.chrSize)
                terminal.note(Cli::tr("The catalogue's CHR size %1 is not one the settings offer; "
                                      "%2 is used. Give --chr to choose another.")
                                  .arg(sizeText(preset.chrSize), sizeText(parameters.chrSize)));
        }
        // The window's check before its file dialog.
        if ((command == Command::ReadRam || command == Command::WriteRam) && parameters.ramSize == 0) {
            terminal.line(mainTabText("Please set ram size."));
            terminal.note(Cli::tr("Give --ram with the cartridge's save RAM size."));
            return kExitFailure;
        }
    }
    terminal.line(settingsLine(parameters, command));

    // Like the window's, the worker has no parent and serves this one job.
    FamicomThread worker;
    const catalogue::PrepareResult prepared = catalogue::prepareJobCore(worker, arguments.file, parameters);
    if (prepared.outcome != catalogue::PrepareResult::Ready) {
        printLines(terminal, catalogue::prepareMessages(prepared));
        return kExitFailure;
    }
    return executeJob(worker, command, arguments.file, terminal) ? kExitSuccess : kExitFailure;
}

int runCommand(const Arguments& arguments, Terminal& terminal)
{
    switch (arguments.command) {
    case Command::Info:
        return runInfo(arguments, terminal);
    case Command::Lookup:
        return runLookup(arguments, terminal);
    case Command::Verify:
        return runVerify(arguments, terminal);
    case Command::Dump:
    case Command::ReadRam:
    case Command::WriteRam:
    case Command::Flash:
        return runJob(arguments, terminal);
    case Command::None:
        break;
    }
    return kExitUsage;
}

}  // namespace kd::cli
