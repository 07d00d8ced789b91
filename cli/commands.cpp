#include "cli/commands.h"

#include "catalogue/catalogue.h"
#include "catalogue/choices.h"
#include "cli/commandtable.h"
#include "cli/interrupt.h"
#include "device/dumper.h"
#include "device/volume.h"
#include "format/crc32.h"
#include "format/filenames.h"
#include "format/hostpath.h"
#include "format/ines.h"
#include "jobs/outputfile.h"
#include "report/digests.h"
#include "report/dumppictures.h"
#include "runner/dumpfacts.h"
#include "runner/identify.h"
#include "runner/jobrunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace kd::cli {

namespace {

using catalogue::CartridgeInfo;
using runner::IdentifyResult;
using runner::JobParameters;

void printLines(Terminal& terminal, const QStringList& lines)
{
    for (const QString& line : lines)
        terminal.line(line);
}

// The base names the pictures and the report of a dump take beside its own.
const QString kBankMapSuffix = QStringLiteral("-banks.png");
const QString kChrSheetSuffix = QStringLiteral("-chr.png");
const QString kReportSuffix = QStringLiteral(".report.json");

QString hex32(uint32_t value) { return QStringLiteral("0x") + kd::format::crc32Text(value); }

// The identification lines of a catalogue entry, then what the command line
// adds: the values a job would take from it.
void printEntry(Terminal& terminal, const CartridgeInfo& info)
{
    IdentifyResult known;
    known.outcome = IdentifyResult::Known;
    known.info = info;
    printLines(terminal, runner::identifyMessages(known));
    terminal.line(Cli::tr("Mapper: %1").arg(info.mapper));
    terminal.line(Cli::tr("Mirroring: %1").arg(mirroringText(info.mirroring)));
    terminal.line(Cli::tr("PRG CRC-32: %1").arg(hex32(info.prgCrc)));
    terminal.line(Cli::tr("CHR CRC-32: %1").arg(hex32(info.chrCrc)));
    if (!info.saveMemory.isEmpty())
        terminal.line(Cli::tr("Save memory: %1").arg(info.saveMemory));
}

// The checksums that preservation databases list for a ROM, each as lower-case
// hex digits: CRC-32, MD5, SHA-1 and SHA-256. format is the line with the
// area's name, %1 for the checksum's name and %2 for its value.
void printChecksums(Terminal& terminal, const QString& format, const uint8_t* data, int size)
{
    const kd::report::Digests d = kd::report::digestsOf(data, size);
    const struct {
        const char* name;
        QString value;
    } sums[] = {
        {"CRC-32", kd::format::crc32Text(d.crc32)},
        {"MD5", d.md5},
        {"SHA-1", d.sha1},
        {"SHA-256", d.sha256},
    };
    for (const auto& sum : sums)
        terminal.line(format.arg(QLatin1String(sum.name), sum.value));
}

// An iNES image read whole, as every reader of one takes it.
struct Image {
    QByteArray bytes;
    kd::format::InesImage ines;
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes.constData()); }
    int prgSize() const { return ines.prgSize; }
    int chrSize() const { return ines.chrSize; }
    // After the header and a trainer, which is no part of the PRG.
    const uint8_t* prg() const { return data() + ines.prgOffset; }
    const uint8_t* chr() const { return data() + ines.chrOffset; }
};

// Reads and checks the image; on failure prints the one line that says why.
bool readImage(const QString& path, Image& image, Terminal& terminal)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        terminal.line(Cli::tr("Can not read %1: %2").arg(path, file.errorString()));
        return false;
    }
    image.bytes = file.readAll();
    const kd::format::InesCheck check =
        kd::format::parseInesImage(image.data(), quint64(image.bytes.size()), image.ines);
    if (check != kd::format::InesCheck::Ok) {
        terminal.line(runner::inesCheckMessage(check));
        return false;
    }
    return true;
}

// The panel's "select by value": a value its list lacks leaves the current one.
template <int N>
void selectListed(const catalogue::ChoiceEntry (&list)[N], int value, int32_t& stored)
{
    if (catalogue::findChoice(list, value) != nullptr)
        stored = value;
}

// The job kind a job command runs, as its descriptor names it.
const kd::script::JobKindInfo* jobKindOf(Command command)
{
    const CommandDescriptor* descriptor = findCommand(command);
    return descriptor != nullptr ? kd::script::findJobKind(descriptor->jobKind) : nullptr;
}

// The line a job command prints when it starts the job, as the window logs
// it: its text, a line feed and the file.
QString startLine(Command command, const QString& file)
{
    return Cli::tr(findCommand(command)->startText) + QLatin1Char('\n') + file;
}

QString settingsLine(const JobParameters& p, Command command)
{
    if (command == Command::Flash)
        return Cli::tr("Settings: mapper %1 (from the image)").arg(p.mapper);
    return Cli::tr("Settings: mapper %1, mirroring %2, PRG %3, CHR %4, RAM %5")
        .arg(p.mapper)
        .arg(mirroringText(p.mirroring), sizeText(p.prgSize), sizeText(p.chrSize), sizeText(p.ramSize));
}

// The line that ends a job's lines, as the window's log ends them.
void closeJob(Terminal& terminal, bool success)
{
    terminal.line(success ? Cli::tr(">Success!") : Cli::tr(">Operation failure."));
}

// Runs the prepared job on the worker's thread with an event loop here,
// showing the runner's signals as the window does, all but the closing line
// (closeJob). Returns the job's outcome. shared: the caller's Ctrl-C watch,
// which then handles Ctrl-C itself.
bool executeJob(JobRunner& runner, Command command, const QString& file, Terminal& terminal, InterruptWatch* shared)
{
    const kd::script::JobKindInfo* kind = jobKindOf(command);
    if (kind == nullptr)
        return false;
    int outcome = -1;
    QEventLoop loop;
    QObject relay;
    QObject::connect(&runner, &JobRunner::set_progress, &relay, [&terminal](int ile, int max) {
        // Every run closes with (1, 1) right before its outcome, success or
        // not; the outcome decides whether that shows as 100%.
        if (ile == 1 && max == 1)
            return;
        terminal.progress(ile, max);
    });
    // The closing line waits for the files the command writes beside the
    // job: they are part of it (closeJob).
    QObject::connect(&runner, &JobRunner::error, &relay, [&](int err) {
        outcome = err;
        if (err == 1)
            terminal.progress(1, 1);
        terminal.endProgress();
    });
    // run() may still be on its way out when error arrives: leave only once
    // the thread has ended.
    QObject::connect(&runner, &JobRunner::threadFinished, &loop, &QEventLoop::quit);

    // One watch at a time: a caller's takes the place of the job's own.
    std::unique_ptr<InterruptWatch> own;
    if (shared == nullptr)
        own = std::make_unique<InterruptWatch>();
    if (own) {
        // The runner logs what the Cancel does to the job now.
        QObject::connect(own.get(), &InterruptWatch::interrupted, &relay, [&runner, &terminal]() {
            runner.cancel();
            terminal.note(Cli::tr("Press Ctrl-C again to quit at once."));
        });
    }

    runner.start();
    terminal.line(startLine(command, file));
    loop.exec();
    runner.wait();
    return outcome == 1;
}

} // namespace

QStringList missingSizes(const Arguments& arguments, const IdentifyResult* identification)
{
    if (arguments.command != Command::Dump)
        return {};
    if (identification != nullptr && identification->outcome == IdentifyResult::Known)
        return {};
    const SettingsOptions& o = arguments.settings;
    QStringList missing;
    if (!o.prgSize)
        missing << QStringLiteral("--prg");
    if (!o.chrSize)
        missing << QStringLiteral("--chr");
    if (!o.ramSize)
        missing << QStringLiteral("--ram");
    return missing;
}

int chooseDumper(const Arguments& arguments, Terminal& terminal, kd::device::Dumper& dumper)
{
    if (!arguments.volume.isEmpty()) {
        const QString root = QDir::cleanPath(QDir(arguments.volume).absolutePath());
        kd::device::Dumper::Answer answer{kd::format::hostPath(root).toStdString(), {}};
        if (!dumper.readProbe(answer.root, answer.probe.data())) {
            terminal.note(Cli::tr("No dumper answers at %1: its K-DRIVER.DMP can not be read.")
                              .arg(QDir::toNativeSeparators(root)));
            return kExitFailure;
        }
        dumper.chooseDumperVolume(answer.root);
        // The search that opens the dumper takes this probe as its own.
        dumper.takeAnswer(answer);
        return kExitSuccess;
    }
    const std::vector<kd::device::Dumper::Answer> dumpers = dumper.probeDumperVolumes();
    if (dumpers.size() == 1)
        dumper.takeAnswer(dumpers.front());
    if (dumpers.size() < 2)
        return kExitSuccess;
    // Which one the search would take is no choice of the user's: a job on
    // the wrong cartridge may write to it.
    terminal.note(Cli::tr("%1 dumpers are plugged in; choose one with --volume:").arg(dumpers.size()));
    for (const kd::device::Dumper::Answer& found : dumpers)
        terminal.note(QStringLiteral("  ")
                      + QDir::toNativeSeparators(kd::format::fromHostPath(QByteArray::fromStdString(found.root))));
    return kExitUsage;
}

bool needsIdentification(Command command, const SettingsOptions& o)
{
    switch (command) {
    case Command::Dump: return !(o.mapper && o.prgSize && o.chrSize && o.ramSize && o.mirroring);
    case Command::ReadRam:
    case Command::WriteRam: return !(o.mapper && o.ramSize);
    default: return false;
    }
}

bool resolveSettings(const SettingsOptions& options, const IdentifyResult* identification, JobParameters& p)
{
    p = JobParameters(); // what the panel holds before anyone picks
    p.oldAdapter = options.oldAdapter;

    if (identification != nullptr && identification->outcome == IdentifyResult::Known) {
        const runner::IdentifyPreset preset = runner::identifyPreset(identification->info);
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

int runInfo(const Arguments& arguments, Terminal& terminal, JobRunner& jobs)
{
    const IdentifyResult result = runner::identifyCartridge(jobs.dumper(), arguments.settings.oldAdapter);
    printLines(terminal, runner::identifyMessages(result));
    switch (result.outcome) {
    case IdentifyResult::Known: return kExitSuccess;
    case IdentifyResult::Blank:
    case IdentifyResult::Unknown: return kExitUnknownCartridge;
    default: return kExitFailure;
    }
}

int runLookup(const Arguments& arguments, Terminal& terminal, JobRunner&)
{
    const IdentifyResult result = runner::identifyKey(arguments.key);
    if (result.outcome != IdentifyResult::Known) {
        terminal.line(Cli::tr("Cartridge information is not in built-in database."));
        return kExitUnknownCartridge;
    }
    printEntry(terminal, result.info);
    return kExitSuccess;
}

int runVerify(const Arguments& arguments, Terminal& terminal, JobRunner&)
{
    Image image;
    if (!readImage(arguments.file, image, terminal))
        return kExitFailure;
    const int prgSize = image.prgSize();
    const int chrSize = image.chrSize();
    const uint8_t* prg = image.prg();
    const uint32_t prgCrc = kd::format::crc32(prg, uint32_t(prgSize));
    const uint32_t chrCrc = kd::format::crc32(prg + prgSize, uint32_t(chrSize));
    terminal.line(Cli::tr("PRG CRC: 0x") + kd::format::crc32Text(prgCrc));
    terminal.line(Cli::tr("CHR CRC: 0x") + kd::format::crc32Text(chrCrc));
    printChecksums(terminal, Cli::tr("PRG %1: %2"), prg, prgSize);
    if (chrSize > 0)
        printChecksums(terminal, Cli::tr("CHR %1: %2"), prg + prgSize, chrSize);
    // The ROM as preservation databases hash it: PRG then CHR, no header.
    printChecksums(terminal, Cli::tr("ROM %1: %2"), prg, prgSize + chrSize);

    // The same word on the checksums as the window gives after a dump.
    const runner::DumpMatch match = runner::matchDump(prgCrc, chrCrc);
    terminal.line(runner::dumpMatchMessage(match));
    switch (match.outcome) {
    case runner::DumpMatch::PrgAndChr: return kExitSuccess;
    case runner::DumpMatch::PrgOnly: return kExitFailure;
    case runner::DumpMatch::NoEntry: break;
    }
    return kExitUnknownCartridge;
}

namespace {

// The key a learned row gets: the one given, or what the cartridge in the
// dumper shows (not what the image holds: boards that power up in another
// bank show other bytes at 0xE000). False (said) when there is none to use.
bool keyToLearn(const Arguments& arguments, Terminal& terminal, JobRunner& jobs, uint32_t& key)
{
    key = arguments.key;
    if (!arguments.keyGiven) {
        const IdentifyResult identification = runner::identifyCartridge(jobs.dumper(), arguments.settings.oldAdapter);
        switch (identification.outcome) {
        case IdentifyResult::Known:
        case IdentifyResult::Unknown: key = identification.windowKey; break;
        default: printLines(terminal, runner::identifyMessages(identification)); return false;
        }
    }
    if (key == runner::kBlankWindowKey || key == 0) {
        terminal.line(Cli::tr("Key %1 is what an empty slot or an erased chip shows: it names no cartridge.")
                          .arg(kd::format::crc32Text(key)));
        return false;
    }
    QString known;
    if (catalogue::hasKey(key, known)) {
        terminal.line(
            Cli::tr("The catalogue already has key %1: %2. Nothing added.").arg(kd::format::crc32Text(key), known));
        return false;
    }
    return true;
}

// The row of an image: its header's mirroring, battery and mapper, the
// checksums of its PRG and CHR, the key and the title.
catalogue::CartridgeRecord rowOf(const Image& image, uint32_t key, const QString& title)
{
    catalogue::CartridgeRecord row;
    row.title = title;
    row.mirroring = image.ines.mirroring;
    row.battery = image.ines.battery ? 1 : 0;
    row.prgCrc = kd::format::crc32(image.prg(), uint32_t(image.prgSize()));
    row.prgSize = uint32_t(image.prgSize());
    row.chrCrc = image.chrSize() > 0 ? kd::format::crc32(image.chr(), uint32_t(image.chrSize())) : 0;
    row.chrSize = uint32_t(image.chrSize());
    row.key = key;
    row.mapper = image.ines.mapper;
    return row;
}

} // namespace

int runLearn(const Arguments& arguments, Terminal& terminal, JobRunner& jobs)
{
    Image image;
    if (!readImage(arguments.file, image, terminal))
        return kExitFailure;
    if (image.prgSize() == 0) {
        terminal.line(Cli::tr("The image has no PRG ROM: nothing to learn."));
        return kExitFailure;
    }
    uint32_t key = 0;
    if (!keyToLearn(arguments, terminal, jobs, key))
        return kExitFailure;
    const QString title = arguments.title.isEmpty() ? QFileInfo(arguments.file).completeBaseName() : arguments.title;
    const catalogue::CartridgeRecord row = rowOf(image, key, title);
    // A title the file's name gives may hold what a row cannot.
    if (row.title.isEmpty() || row.title.contains(QLatin1Char('\t'))) {
        terminal.line(Cli::tr("Give the cartridge a title with --title."));
        return kExitFailure;
    }

    const QString file = catalogue::userRecordsPath();
    const QString path = QDir::toNativeSeparators(file);
    QByteArray rows;
    if (!catalogue::userRecordsWith(row, rows)) {
        terminal.line(Cli::tr("Can not read %1: nothing added.").arg(path));
        return kExitFailure;
    }
    // The whole file anew, as every file of the user's is written: a full
    // disk leaves the rows as they were, not a row cut short.
    QString reason;
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        terminal.line(
            Cli::tr("Can not create the folder %1.").arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath())));
        return kExitFailure;
    }
    if (!kd::jobs::writeOutputFile(file, rows, &reason)) {
        terminal.line(Cli::tr("Can not write %1: %2").arg(path, reason));
        return kExitFailure;
    }
    terminal.line(Cli::tr("Added to %1:").arg(path));
    // Read back through the lookup, as Info will find it.
    const IdentifyResult added = runner::identifyKey(key);
    if (added.outcome != IdentifyResult::Known) {
        terminal.line(Cli::tr("Can not write %1.").arg(path));
        return kExitFailure;
    }
    printEntry(terminal, added.info);
    return kExitSuccess;
}

namespace {

// The settings of a dump or SRAM job from the options and the
// identification, with the notes on what the catalogue gave; false (said)
// when they cannot be had.
bool settingsForJob(const Arguments& arguments, Terminal& terminal, const IdentifyResult* identification,
                    JobParameters& parameters)
{
    const Command command = arguments.command;
    if (!resolveSettings(arguments.settings, identification, parameters)) {
        if (command == Command::Dump)
            terminal.note(Cli::tr("The cartridge is not in the catalogue: give --mapper, --prg, --chr "
                                  "and --ram (and --mirroring)."));
        else
            terminal.note(Cli::tr("The cartridge is not in the catalogue: give --mapper and --ram."));
        return false;
    }
    // A size the catalogue does not give and the user did not either would
    // be the panel's default: a dump of the wrong length that says success.
    const QStringList missing = missingSizes(arguments, identification);
    if (!missing.isEmpty()) {
        terminal.note(Cli::tr("The cartridge is not in the catalogue: give %1 too; no size is guessed.")
                          .arg(missing.join(QLatin1String(", "))));
        return false;
    }
    if (identification != nullptr && identification->outcome == IdentifyResult::Known) {
        const runner::IdentifyPreset preset = runner::identifyPreset(identification->info);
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
        terminal.line(Cli::tr("Please set ram size."));
        terminal.note(Cli::tr("Give --ram with the cartridge's save RAM size."));
        return false;
    }
    return true;
}

// The dump's JSON report; a dump that failed (not read to its end, or not
// saved) has none: a report vouches for a file.
bool writeJsonReport(const kd::report::DumpReport& report, bool saved, const QString& path, Terminal& terminal)
{
    if (!report.valid || !saved) {
        terminal.line(Cli::tr("No report: the dump did not succeed."));
        return false;
    }
    QString reason;
    if (!kd::jobs::writeOutputFile(path, kd::report::reportJson(report), &reason)) {
        terminal.line(Cli::tr("Can not write the report %1: %2").arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    terminal.line(Cli::tr("Report written to %1.").arg(QDir::toNativeSeparators(path)));
    return true;
}

// The files a dump's command writes beside it (its report, its pictures):
// checked with the dump's own file before the job starts, so that a
// read-only one is refused before the cartridge is read.
QStringList besideFiles(const Arguments& arguments, const QString& file)
{
    QStringList files;
    if (arguments.command != Command::Dump)
        return files;
    if (!arguments.reportFile.isEmpty())
        files << arguments.reportFile;
    if (!arguments.picturesDir.isEmpty())
        files << picturePaths(file, arguments.picturesDir);
    return files;
}

// Prepares the worker through the runner, as the window does, and runs the
// job; a dump's report and pictures then count as part of it.
bool prepareAndRun(const Arguments& arguments, Terminal& terminal, JobRunner& jobs, const JobParameters& parameters,
                   const QString& file, InterruptWatch* shared)
{
    terminal.line(settingsLine(parameters, arguments.command));
    const kd::script::JobKindInfo* kind = jobKindOf(arguments.command);
    if (kind == nullptr)
        return false;
    const bool dump = arguments.command == Command::Dump;
    if (dump && !arguments.picturesDir.isEmpty() && !QDir().mkpath(arguments.picturesDir)) {
        terminal.line(Cli::tr("Can not create the folder %1.").arg(QDir::toNativeSeparators(arguments.picturesDir)));
        return false;
    }
    runner::JobRequest request;
    request.kind = kind->kind;
    request.settings = parameters;
    request.file = file;
    request.besideFiles = besideFiles(arguments, file);
    request.header = arguments.nes2Header ? kd::format::HeaderFormat::Nes2 : kd::format::HeaderFormat::Ines1;
    // Only the report gives a dump's MD5, SHA-1 and SHA-256.
    request.dumpChecksums = !arguments.reportFile.isEmpty();
    if (arguments.eraseLimitMs > 0)
        request.eraseLimitMs = arguments.eraseLimitMs;
    request.keepSaves = arguments.keepSaves;
    if (arguments.savesKept > 0)
        request.savesKept = arguments.savesKept;
    request.extensionConfirmed = arguments.force;
    request.debug = arguments.debug;
    const runner::PrepareResult prepared = jobs.prepare(request);
    if (prepared.outcome == runner::PrepareResult::WrongExtension)
        terminal.note(Cli::tr("Give --force to write the file all the same."));
    if (prepared.outcome != runner::PrepareResult::Ready) {
        if (runner::prepareEndsWithFailure(prepared))
            closeJob(terminal, false);
        return false;
    }
    bool done = executeJob(jobs, arguments.command, file, terminal, shared);
    // The dump itself is kept whatever happens to the files beside it; they
    // are part of the job all the same.
    if (dump && !arguments.reportFile.isEmpty())
        done = writeJsonReport(jobs.report().dump, done, arguments.reportFile, terminal) && done;
    if (dump && done && !arguments.picturesDir.isEmpty())
        done = writeDumpPictures(file, arguments.picturesDir, terminal, &jobs.report().dump);
    closeJob(terminal, done);
    return done;
}

} // namespace

bool needsIdentification(const Arguments& arguments)
{
    return needsIdentification(arguments.command, arguments.settings)
           || (arguments.command == Command::Dump && !arguments.intoDir.isEmpty());
}

QStringList picturePaths(const QString& dumpFile, const QString& folder)
{
    const QString base = QDir(folder).filePath(QFileInfo(dumpFile).completeBaseName());
    return {base + kBankMapSuffix, base + kChrSheetSuffix};
}

namespace {

// A picture as PNG bytes, written as every file of the user's is.
bool writePicture(const kd::report::Picture& picture, const QString& path, Terminal& terminal)
{
    const QByteArray png = kd::report::pngOf(picture);
    QString reason;
    if (png.isEmpty()) {
        terminal.line(Cli::tr("Can not write %1.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (!kd::jobs::writeOutputFile(path, png, &reason)) {
        terminal.line(Cli::tr("Can not write %1: %2").arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    return true;
}

} // namespace

bool writeDumpPictures(const QString& dumpFile, const QString& folder, Terminal& terminal,
                       const kd::report::DumpReport* record)
{
    // From the file as saved, as a user's other tools will see it.
    Image image;
    if (!readImage(dumpFile, image, terminal))
        return false;
    if (!QDir().mkpath(folder)) {
        terminal.line(Cli::tr("Can not create the folder %1.").arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    using namespace kd::report;
    const QStringList paths = picturePaths(dumpFile, folder);
    auto prg = classifyBanks(image.prg(), image.prgSize(), kPrgMapBank, DumpBus::Cpu);
    auto chr = classifyBanks(image.chr(), image.chrSize(), kChrMapBank, DumpBus::Ppu);
    if (record != nullptr)
        noteRecord(prg, chr, *record);
    if (!writePicture(bankMapPicture(prg, chr), paths[0], terminal))
        return false;
    terminal.line(Cli::tr("Bank map: %1").arg(QDir::toNativeSeparators(paths[0])));
    if (image.chrSize() == 0) {
        terminal.line(Cli::tr("No CHR ROM (the board has CHR RAM): no CHR tiles to draw."));
        return true;
    }
    if (!writePicture(chrSheetPicture(image.chr(), image.chrSize()), paths[1], terminal))
        return false;
    terminal.line(Cli::tr("CHR tiles: %1").arg(QDir::toNativeSeparators(paths[1])));
    return true;
}

QString reportBeside(const QString& dumpFile)
{
    const QFileInfo dump(dumpFile);
    return QDir(dump.path()).filePath(dump.completeBaseName() + kReportSuffix);
}

QString intoPath(const Arguments& arguments, const IdentifyResult& identification)
{
    const QString folder = arguments.intoDir;
    const QString title = identification.outcome == IdentifyResult::Known ? identification.info.title : QString();
    QStringList suffixes{QStringLiteral(".nes")};
    // Pictures beside the dump must not replace another cartridge's.
    if (!arguments.picturesDir.isEmpty()
        && QFileInfo(arguments.picturesDir).absoluteFilePath() == QFileInfo(folder).absoluteFilePath())
        suffixes << kBankMapSuffix << kChrSheetSuffix;
    if (arguments.watch)
        suffixes << kReportSuffix;
    const QString base =
        kd::format::freeBaseName(folder, kd::format::dumpBaseName(title, identification.windowKey), suffixes);
    return QDir(folder).filePath(base + QStringLiteral(".nes"));
}

bool dumpCartridge(const Arguments& arguments, Terminal& terminal, JobRunner& jobs,
                   const IdentifyResult* identification, const QString& file, InterruptWatch* shared)
{
    JobParameters parameters;
    if (!settingsForJob(arguments, terminal, identification, parameters))
        return false;
    return prepareAndRun(arguments, terminal, jobs, parameters, file, shared);
}

int runJob(const Arguments& arguments, Terminal& terminal, JobRunner& jobs)
{
    const Command command = arguments.command;
    if (!arguments.intoDir.isEmpty() && !QFileInfo(arguments.intoDir).isDir()) {
        terminal.line(Cli::tr("The folder %1 does not exist.").arg(QDir::toNativeSeparators(arguments.intoDir)));
        return kExitFailure;
    }
    if (command == Command::Dump && arguments.watch)
        return runWatch(arguments, terminal, jobs);

    if (command == Command::Flash) {
        // As the window does when an image is picked: the header must be
        // there and name the mapper, whose script then runs the job.
        const runner::FlashImageCheck image = runner::checkFlashImage(arguments.file);
        if (!image.ok) {
            terminal.line(image.message);
            return kExitFailure;
        }
        JobParameters parameters;
        resolveSettings(SettingsOptions{image.mapper, {}, {}, {}, {}, arguments.settings.oldAdapter}, nullptr,
                        parameters);
        return prepareAndRun(arguments, terminal, jobs, parameters, arguments.file, nullptr) ? kExitSuccess
                                                                                             : kExitFailure;
    }

    IdentifyResult identification;
    const bool identify = needsIdentification(arguments);
    if (identify) {
        // The job that follows takes this opening of the dumper as its own.
        identification = jobs.identifyForJob(arguments.settings.oldAdapter);
        printLines(terminal, runner::identifyMessages(identification));
        switch (identification.outcome) {
        case IdentifyResult::Known:
        case IdentifyResult::Blank:
        case IdentifyResult::Unknown: break;
        default:
            // The device failed: the job would too, and its lines end as a
            // failed job's do.
            closeJob(terminal, false);
            return kExitFailure;
        }
    }
    const IdentifyResult* identified = identify ? &identification : nullptr;
    if (command == Command::Dump) {
        const QString file = arguments.intoDir.isEmpty() ? arguments.file : intoPath(arguments, identification);
        return dumpCartridge(arguments, terminal, jobs, identified, file) ? kExitSuccess : kExitFailure;
    }
    JobParameters parameters;
    if (!settingsForJob(arguments, terminal, identified, parameters))
        return kExitFailure;
    return prepareAndRun(arguments, terminal, jobs, parameters, arguments.file, nullptr) ? kExitSuccess : kExitFailure;
}

int runCommand(const Arguments& arguments, Terminal& terminal, kd::device::Dumper& dumper)
{
    const CommandDescriptor* descriptor = findCommand(arguments.command);
    if (descriptor == nullptr)
        return kExitUsage;
    // A damaged rows file of the user's is said once and skipped; the
    // built-in catalogue works on.
    const QString userLine = runner::userRecordsMessage();
    if (!userLine.isEmpty())
        terminal.note(userLine);
    // Every command that may use the dumper knows which one first; learn
    // with --key reads none.
    const bool usesDumper =
        (descriptor->options & kOptVolume) != 0 && !(arguments.command == Command::Learn && arguments.keyGiven);
    // The runner that every job of the command goes through.
    JobRunner jobs(dumper);
    // Every line the runner gives, a refusal's or a job's, is the terminal's.
    QObject::connect(&jobs, &JobRunner::log, &jobs, [&terminal](const QString& text) { terminal.line(text); });
    if (usesDumper) {
        const int chosen = chooseDumper(arguments, terminal, dumper);
        if (chosen != kExitSuccess)
            return chosen;
    }
    return descriptor->run(arguments, terminal, jobs);
}

} // namespace kd::cli
