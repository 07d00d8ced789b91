#include "jobs/famicomthread.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTime>

#include <climits>
#include <new>

#include "device/cipher.h"
#include "device/packets.h"
#include "device/volume.h"
#include "jobs/crc32.h"
#include "jobs/ines.h"
#include "script/scripthost.h"

namespace {

constexpr int kMsPerDay = 86400000;
// The key block the dumper hands out; the cipher takes its first 8 bytes.
constexpr uint32_t kKeyBlockSize = 16;
constexpr uint32_t kPayloadKeySize = 8;
static_assert(kPayloadKeySize <= kKeyBlockSize);

}  // namespace

FamicomThread::FamicomThread(QObject* parent) : QThread(parent) {}

FamicomThread::~FamicomThread() = default;

void FamicomThread::canceled() { cancelRequested = 1; }

void FamicomThread::logText(const char* text) { emit log(QString::fromUtf8(text)); }

quint32 FamicomThread::computeCrc32(const uint8_t* data, uint32_t length) {
  return kd::jobs::crc32(data, length);
}

uint32_t FamicomThread::writeOutputFile(const QString& path, const uint8_t* data, uint32_t length) {
  if (data == nullptr && length != 0) return 0;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return 0;
  if (length != 0 &&
      file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) != qint64(length)) {
    file.cancelWriting();
    return 0;
  }
  if (!file.commit()) return 0;
  return length;
}

void FamicomThread::busyWait(int ms) {
  const int start = QTime::currentTime().msecsSinceStartOfDay();
  for (;;) {
    int elapsed = QTime::currentTime().msecsSinceStartOfDay() - start;
    if (elapsed < 0) elapsed += kMsPerDay;  // midnight passed
    if (elapsed >= ms) return;
  }
}

void FamicomThread::finish(bool success) {
  buffer.reset();
  emit set_progress(1, 1);
  emit error(success ? 1 : 0);
}

void FamicomThread::fail(const QString& message) {
  emit log(message);
  finish(false);
}

void FamicomThread::run() {
  cancelRequested = 0;
  prgCursor = 0;
  chrCursor = 0;
  buffer.reset();
  shortReads = 0;
  failedSends = 0;

  if (!kd::device::findDumperVolume()) return fail(tr("Can not open DE Vedada."));
  if (kd::device::initDevice(oldAdapter) == 0) return fail(tr("Initialize device error."));

  // One block of exactly the job's length, cleared so that bytes a script
  // never fills are saved as zeros rather than stale heap.
  const auto allocate = [this](qint64 length) {
    if (length < 0 || length > INT_MAX) return false;
    bufferLength = static_cast<int>(length);
    buffer.reset(new (std::nothrow) uint8_t[static_cast<size_t>(length)]());
    return buffer != nullptr;
  };
  const auto loadUserFile = [this]() {
    const QByteArray path = QFile::encodeName(filePath);
    const uint32_t want = static_cast<uint32_t>(bufferLength);
    return kd::device::readHostFile(path.constData(), buffer.get(), want, 0) >= want;
  };

  switch (jobKind) {
    case dump_rom:
      prgCursor = kd::jobs::kInesHeaderSize;
      chrCursor = kd::jobs::kInesHeaderSize + prgSize;
      if (prgSize < 0 || chrSize < 0 ||
          !allocate(qint64(kd::jobs::kInesHeaderSize) + prgSize + chrSize))
        return fail(tr("Alloc memory failed."));
      break;

    case flash_rom: {
      const QFileInfo info(filePath);
      if (!info.isFile() || info.size() > INT_MAX) return fail(tr("Load file failed."));
      if (!allocate(info.size())) return fail(tr("Alloc memory failed."));
      if (!loadUserFile()) return fail(tr("Load file failed."));
      // An image that declares more PRG or CHR than it holds would lead the
      // flash natives past the end of the block: refuse it before any key
      // request or script reaches the cartridge.
      if (bufferLength < int(kd::jobs::kInesHeaderSize)) return fail(tr("ROM file length error."));
      kd::jobs::readInesSizes(buffer.get(), prgSize, chrSize);
      if (qint64(kd::jobs::kInesHeaderSize) + prgSize + chrSize > bufferLength)
        return fail(tr("ROM file length error."));
      // Without the device's key the chunks would go out enciphered under a
      // key the device does not hold; stop before anything is erased.
      uint8_t key[kKeyBlockSize] = {};
      if (!kd::device::fetchKeyBlock(key, kKeyBlockSize))
        return fail(tr("Can not get the flash key from the device."));
      kd::device::setPayloadKey(key, kPayloadKeySize);
      prgCursor = kd::jobs::kInesHeaderSize;
      chrCursor = kd::jobs::kInesHeaderSize + prgSize;
      break;
    }

    case read_sram:
      prgCursor = 0;
      prgSize = ramSize;
      if (!allocate(ramSize)) return fail(tr("Alloc memory failed."));
      break;

    case write_sram:
      prgCursor = 0;
      prgSize = ramSize;
      if (!allocate(ramSize)) return fail(tr("Alloc memory failed."));
      if (!loadUserFile()) return fail(tr("Load file failed."));
      break;

    default:
      return fail(tr("Unknow operate."));
  }

  // The script phase logs its own reason when it fails.
  if (!kd::script::runJobScript(this)) return finish(false);

  bool success = true;
  const uint8_t* data = buffer.get();
  const auto save = [&]() {
    const uint32_t length = static_cast<uint32_t>(bufferLength);
    if (writeOutputFile(filePath, data, length) < length) {
      emit log(tr("Save file error."));
      success = false;
    }
  };

  if (jobKind == dump_rom) {
    kd::jobs::buildInesHeader(prgSize, chrSize, mapperNumber, mirroring, ramSize, buffer.get());
    const uint8_t* prg = data + kd::jobs::kInesHeaderSize;
    const quint32 prgCrc32 = computeCrc32(prg, uint32_t(prgSize));
    const quint32 chrCrc32 = computeCrc32(prg + prgSize, uint32_t(chrSize));
    emit log(tr("PRG CRC: 0x") + QString::number(prgCrc32, 16));
    emit log(tr("CHR CRC: 0x") + QString::number(chrCrc32, 16));
    emit dumped(prgCrc32, chrCrc32);
    // Partial data has value: it is saved even when the script fell short.
    save();
    const int missingPrg = int(kd::jobs::kInesHeaderSize) + prgSize - prgCursor;
    const int missingChr = int(kd::jobs::kInesHeaderSize) + prgSize + chrSize - chrCursor;
    if (missingPrg > 0 || missingChr > 0) {
      emit log(tr("Incomplete dump: %1 PRG bytes and %2 CHR bytes were not read.")
                   .arg(qMax(missingPrg, 0))
                   .arg(qMax(missingChr, 0)));
      success = false;
    }
  } else if (jobKind == read_sram) {
    save();
    const int missing = ramSize - prgCursor;
    if (missing > 0) {
      emit log(tr("Incomplete SRAM read: %1 bytes were not read.").arg(missing));
      success = false;
    }
  }

  if (shortReads > 0 || failedSends > 0) {
    emit log(tr("Device error: %1 cartridge reads came back short and %2 command sends failed.")
                 .arg(shortReads)
                 .arg(failedSends));
    success = false;
  }
  finish(success);
}
