#include "catalogue/jobprep.h"

#include "catalogue/identify.h"
#include "device/packets.h"
#include "device/volume.h"
#include "jobs/famicomthread.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace kd::catalogue {

QString mapperScriptPath(int mapper)
{
    return QCoreApplication::applicationDirPath()
           + QCoreApplication::translate("MainTab", "/mapper/") + QString::number(mapper)
           + QCoreApplication::translate("MainTab", ".nut");
}

PrepareResult prepareJobCore(FamicomThread& worker, const QString& filePath,
                             const JobParameters& parameters)
{
    PrepareResult result;
    result.scriptPath = mapperScriptPath(parameters.mapper);
    if (!QFileInfo::exists(result.scriptPath)) {
        result.outcome = PrepareResult::NoScript;
        return result;
    }
    if (filePath.isEmpty()) {
        result.outcome = PrepareResult::NoFile;
        return result;
    }

    worker.scriptPath = result.scriptPath;
    worker.filePath = filePath;
    worker.mapperNumber = parameters.mapper;
    worker.prgSize = parameters.prgSize;
    worker.chrSize = parameters.chrSize;
    worker.mirroring = parameters.mirroring;
    worker.oldAdapter = parameters.oldAdapter ? 1 : 0;
    worker.ramSize = parameters.ramSize;
    worker.prgCrc = parameters.prgCrc;

    // Only the first job of the process opens the device here; later ones
    // find it initialised (the worker opens it again at the job's start).
    if (kd::device::deviceOps.readCpu == nullptr) {
        if (!kd::device::findDumperVolume()) {
            result.outcome = PrepareResult::NoDumper;
            return result;
        }
        if (kd::device::initDevice(worker.oldAdapter) == 0) {
            result.outcome = PrepareResult::InitError;
            return result;
        }
    }

    // The dump scripts get this checksum to tell board variants apart. A
    // short read is not refused: the checksum is then that of what arrived
    // in the zeroed buffer.
    std::array<std::uint8_t, kIdentifyLength> window{};
    if (kd::device::deviceOps.readCpu != nullptr)
        kd::device::deviceOps.readCpu(kIdentifyAddress, window.data(), kIdentifyLength);
    worker.prgCrc = FamicomThread::computeCrc32(window.data(), kIdentifyLength);

    result.outcome = PrepareResult::Ready;
    return result;
}

FlashImageCheck checkFlashImage(const QString& path)
{
    FlashImageCheck result;
    std::array<std::uint8_t, kd::jobs::kInesHeaderSize> header{};
    const QByteArray encoded = QFile::encodeName(path);
    const std::uint32_t count =
        kd::device::readHostFile(encoded.constData(), header.data(), kd::jobs::kInesHeaderSize, 0);
    result.outcome = kd::jobs::checkInesHeader(header.data(), count, result.mapper);
    result.message = inesCheckMessage(result.outcome);
    return result;
}

QString inesCheckMessage(kd::jobs::InesCheck check)
{
    switch (check) {
    case kd::jobs::InesCheck::LengthError:
        return QCoreApplication::translate("MainTab", "ROM file length error.");
    case kd::jobs::InesCheck::FormatError:
        return QCoreApplication::translate("MainTab", "ROM File format not suppor.");
    case kd::jobs::InesCheck::Ok:
        break;
    }
    return QString();
}

QStringList prepareMessages(const PrepareResult& result)
{
    switch (result.outcome) {
    case PrepareResult::NoScript:
        // The path is a message of its own, so it stands on its own line.
        return {QCoreApplication::translate("MainTab", "Not exists script file :"),
                result.scriptPath};
    case PrepareResult::NoDumper:
        return {QCoreApplication::translate("MainTab", "Can not open DE Vedada.")};
    case PrepareResult::InitError:
        return {QCoreApplication::translate("MainTab", "Initialize device error.")};
    case PrepareResult::Ready:
    case PrepareResult::NoFile:
        break;
    }
    return {};
}

bool prepareEndsWithSeparator(const PrepareResult& result)
{
    return result.outcome == PrepareResult::NoScript;
}

} // namespace kd::catalogue
