#include "runner/jobprep.h"

#include "catalogue/catalogue.h"
#include "device/link.h"
#include "device/packets.h"
#include "device/volume.h"
#include "format/filenames.h"
#include "format/hostpath.h"
#include "jobs/outputfile.h"
#include "runner/dumpfacts.h"
#include "runner/identify.h"
#include "script/jobkinds.h"
#include "script/sequence.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace kd::runner {

using namespace kd::catalogue;

QString mapperScriptPath(int mapper)
{
    return QCoreApplication::applicationDirPath() + QCoreApplication::translate("JobRunner", "/mapper/")
           + QString::number(mapper) + QCoreApplication::translate("JobRunner", ".nut");
}

namespace {

// The job's link: opened here, so that a failure to open is told before the
// job starts; the worker finds it open and does not open it again. An
// identification of the same command that left it open with its window is
// the opening: nothing has touched the cartridge since. Ready or why not.
PrepareResult::Outcome openLink(kd::device::DeviceLink& link, bool identified, bool oldAdapter)
{
    if (identified && link.isOpen())
        return PrepareResult::Ready;
    switch (link.open(oldAdapter ? 1 : 0)) {
    case kd::device::DeviceLink::Open::Ok: break;
    case kd::device::DeviceLink::Open::NoDumper: return PrepareResult::NoDumper;
    case kd::device::DeviceLink::Open::InitError: return PrepareResult::InitError;
    }
    return PrepareResult::Ready;
}

// The dump scripts get the window's key to tell board variants apart, and
// the catalogue's rows with it say what a dump must hold. One read of the
// window is enough when the catalogue knows its key: the dump is then good
// only if its checksums are those of such a row, and the worker reads the
// window again with the stability rule before it reads the dump twice.
// Otherwise the single read is confirmed here with the stability rule (it
// counts as the first of the reads that must agree) and the window goes to
// the job for its slot check. A read that is short or unstable is not
// refused here: the worker's check tells the user, and the key is that of
// what the read left.
kd::jobs::IdentifyWindow takeWindow(kd::device::DeviceLink& link, const kd::jobs::IdentifyWindow* identified,
                                    CatalogueFacts& facts, Vouched (*vouch)(std::uint32_t windowKey))
{
    kd::jobs::IdentifyWindow window = identified != nullptr ? *identified : kd::jobs::readIdentifyWindowOnce(link);
    const auto take = [&]() {
        facts.windowKey = window.windowKey;
        facts.vouched.clear();
        if (window.stable())
            facts.vouched = vouch(window.windowKey);
    };
    take();
    if (facts.vouched.empty() && !window.checked) {
        window = kd::jobs::confirmIdentifyWindow(link, window);
        take();
    }
    return window;
}

} // namespace

PrepareResult prepareJob(kd::device::DeviceLink& link, const kd::jobs::IdentifyWindow* identified, JobRequest& request,
                         kd::jobs::JobSpec& spec, Vouched (*vouch)(std::uint32_t windowKey))
{
    PrepareResult result;
    const JobParameters& parameters = request.settings;
    result.scriptPath = mapperScriptPath(parameters.mapper);
    if (!QFileInfo::exists(result.scriptPath)) {
        result.outcome = PrepareResult::NoScript;
        return result;
    }
    if (request.file.isEmpty()) {
        result.outcome = PrepareResult::NoFile;
        return result;
    }
    if (!request.extensionConfirmed) {
        result.reason = extensionMismatch(request.kind, request.file);
        if (!result.reason.isEmpty()) {
            result.outcome = PrepareResult::WrongExtension;
            return result;
        }
    }
    // A file that cannot be saved is told now, not after the whole job.
    const kd::script::JobKindInfo* kind = kd::script::findJobKind(request.kind);
    if (kind != nullptr && kind->savesFile && !kd::jobs::checkDestination(request.file, result.reason)) {
        result.outcome = PrepareResult::BadTarget;
        return result;
    }
    for (const QString& beside : request.besideFiles) {
        if (!kd::jobs::checkDestination(beside, result.reason)) {
            result.outcome = PrepareResult::BadTarget;
            return result;
        }
    }
    result.outcome = openLink(link, identified != nullptr, parameters.oldAdapter);
    if (result.outcome != PrepareResult::Ready)
        return result;

    CatalogueFacts& facts = request.catalogue;
    const kd::jobs::IdentifyWindow window = takeWindow(link, identified, facts, vouch);
    headerFacts(facts, parameters.mapper);
    facts.sizeWarnings.clear();
    if (request.kind == kd::script::dump_rom)
        facts.sizeWarnings = sizeWarningsBeforeJob(facts.windowKey, parameters.prgSize, parameters.chrSize);
    spec = jobSpecFor(request, link, window);
    // The saves' history of this cartridge must take a file too, before the
    // job replaces the save it would keep there.
    if (spec.saveBackups.on()) {
        QDir().mkpath(spec.saveBackups.folder);
        if (!kd::jobs::checkDestination(QDir(spec.saveBackups.folder).filePath(QStringLiteral("new.sav")),
                                        result.reason)) {
            result.outcome = PrepareResult::BadTarget;
        }
    }
    return result;
}

kd::jobs::JobSpec jobSpecFor(const JobRequest& request, const kd::device::DeviceLink& link,
                             const kd::jobs::IdentifyWindow& window)
{
    const JobParameters& parameters = request.settings;
    kd::jobs::JobSpec spec;
    spec.jobKind = request.kind;
    spec.scriptPath = mapperScriptPath(parameters.mapper);
    spec.filePath = request.file;
    spec.mapperNumber = parameters.mapper;
    spec.prgSize = parameters.prgSize;
    spec.chrSize = parameters.chrSize;
    spec.mirroring = parameters.mirroring;
    spec.oldAdapter = parameters.oldAdapter ? 1 : 0;
    spec.ramSize = parameters.ramSize;
    // The job's key is the window's; the panel's PRG CRC is another fact and
    // stays in the request.
    spec.link = link;
    spec.window = window;
    spec.vouchedChecksums = request.catalogue.vouched;
    spec.headerFormat = request.header;
    spec.dumpChecksums = request.dumpChecksums;
    spec.timing = request.catalogue.timing;
    spec.knownBoard = request.catalogue.board;
    spec.mapperOverride = request.mapperOverride;
    spec.eraseLimitMs = request.eraseLimitMs;
    spec.debug = request.debug;
    const bool save = request.kind == kd::script::read_sram || request.kind == kd::script::write_sram;
    if (save && request.keepSaves) {
        spec.saveBackups.folder = saveHistoryFolder(request.catalogue.windowKey);
        spec.saveBackups.kept = request.savesKept;
    }
    return spec;
}

bool debugMode(const QByteArray& setting)
{
    const QByteArray value = setting.trimmed();
    return !value.isEmpty() && value != "0";
}

int eraseLimitMs(const QByteArray& setting)
{
    bool ok = false;
    const int shorter = setting.trimmed().toInt(&ok);
    return ok && shorter > 0 && shorter < kd::script::kEraseLimitMs ? shorter : 0;
}

Vouched vouchedChecksums(std::uint32_t windowKey)
{
    Vouched pairs;
    for (const CartridgeRecord& row : records()) {
        // A row without PRG vouches for nothing a dump could read.
        if (row.key == windowKey && row.prgSize != 0)
            pairs.emplace_back(row.prgCrc, row.chrCrc);
    }
    return pairs;
}

FlashImageCheck checkFlashImage(const QString& path)
{
    FlashImageCheck result;
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    kd::format::InesImage image;
    const kd::format::InesCheck check = kd::format::parseInesImage(
        reinterpret_cast<const std::uint8_t*>(bytes.constData()), quint64(bytes.size()), image);
    if (check != kd::format::InesCheck::Ok) {
        result.message = inesCheckMessage(check);
        return result;
    }
    if (image.mapper >= kd::catalogue::kMapperCount) {
        result.message =
            QCoreApplication::translate("JobRunner", "The image's NES 2.0 header names a mapper above 255: no mapper "
                                                     "script can flash it.");
        return result;
    }
    result.ok = true;
    result.mapper = image.mapper;
    result.prgSize = image.prgSize;
    result.chrSize = image.chrSize;
    return result;
}

QString extensionMismatch(int kind, const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    if (kind == kd::script::dump_rom && suffix.compare(QLatin1String("sav"), Qt::CaseInsensitive) == 0)
        return QCoreApplication::translate("JobRunner", "%1 has the extension of a save (.sav), not of a ROM image.")
            .arg(file);
    if (kind == kd::script::read_sram && suffix.compare(QLatin1String("nes"), Qt::CaseInsensitive) == 0)
        return QCoreApplication::translate("JobRunner", "%1 has the extension of a ROM image (.nes), not of a save.")
            .arg(file);
    return QString();
}

QString saveHistoryFolder(std::uint32_t windowKey)
{
    CartridgeInfo info;
    const QString title = findCartridge(windowKey, info) != 0 ? info.title : QString();
    return userDataFolder() + QStringLiteral("/saves/") + kd::format::dumpBaseName(title, windowKey);
}

QString inesCheckMessage(kd::format::InesCheck check)
{
    switch (check) {
    case kd::format::InesCheck::LengthError: return QCoreApplication::translate("JobRunner", "ROM file length error.");
    case kd::format::InesCheck::FormatError:
        return QCoreApplication::translate("JobRunner", "ROM File format not suppor.");
    case kd::format::InesCheck::Ok: break;
    }
    return QString();
}

QStringList prepareMessages(const PrepareResult& result)
{
    switch (result.outcome) {
    case PrepareResult::NoScript:
        // The path is a message of its own, so it stands on its own line.
        return {QCoreApplication::translate("JobRunner", "Not exists script file :"), result.scriptPath};
    case PrepareResult::NoDumper: return {QCoreApplication::translate("JobRunner", "Can not open DE Vedada.")};
    case PrepareResult::InitError: return {QCoreApplication::translate("JobRunner", "Initialize device error.")};
    case PrepareResult::BadTarget: return {result.reason};
    case PrepareResult::WrongExtension:
        return {result.reason, QCoreApplication::translate("JobRunner", "The job did not start.")};
    case PrepareResult::Ready:
    case PrepareResult::NoFile: break;
    }
    return {};
}

bool prepareEndsWithSeparator(const PrepareResult& result)
{
    return result.outcome == PrepareResult::NoScript || prepareEndsWithFailure(result);
}

bool prepareEndsWithFailure(const PrepareResult& result)
{
    // A job the user asked for that the dumper or the file refused: its
    // lines end as a failed job's do, so that the next job's lines do not
    // run on from them.
    switch (result.outcome) {
    case PrepareResult::NoDumper:
    case PrepareResult::InitError:
    case PrepareResult::BadTarget:
    case PrepareResult::WrongExtension: return true;
    case PrepareResult::Ready:
    case PrepareResult::NoScript:
    case PrepareResult::NoFile: break;
    }
    return false;
}

} // namespace kd::runner
