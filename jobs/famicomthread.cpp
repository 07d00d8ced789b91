#include "jobs/famicomthread.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTime>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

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
// Reads of one range after the first before a cartridge counts as unstable:
// a loose contact rarely gives the same wrong bytes twice in a row, a good
// one always gives the same right ones.
constexpr int kRereads = 7;
// The top 8 KiB of the CPU bus hold the reset and interrupt vectors of every
// cartridge, so they are never all 0xFF where a cartridge answers; an empty
// slot reads open bus there, 0xFF.
constexpr uint32_t kVectorWindow = 0xE000;
constexpr uint32_t kVectorWindowSize = 0x2000;
constexpr uint8_t kOpenBus = 0xFF;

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

uint32_t FamicomThread::readCartridge(ReadOp read, uint32_t address, uint8_t* buffer, uint32_t length) {
  if (read == nullptr) return 0;
  const uint32_t count = std::min(read(address, buffer, length), length);
  if (count < length) {
    ++shortReads;
    return count;
  }
  if (count == 0) return 0;
  std::vector<uint8_t> again(count);
  for (int i = 0; i < kRereads; ++i) {
    if (read(address, again.data(), count) < count) {
      ++shortReads;
      return 0;
    }
    if (std::memcmp(buffer, again.data(), count) == 0) return count;
    // Two reads differ: the newest becomes the one the next must match.
    std::memcpy(buffer, again.data(), count);
  }
  ++unstableReads;
  return 0;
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
  unstableReads = 0;

  if (!kd::device::findDumperVolume()) return fail(tr("Can not open DE Vedada."));
  if (kd::device::initDevice(oldAdapter) == 0) return fail(tr("Initialize device error."));

  // A dump or SRAM job on an empty slot would read open bus (a "dump" of
  // 0xFF, or a save file wiped with it) or write into nothing, and report
  // success. Flash jobs cannot check here: an erased chip reads the same.
  if (jobKind == dump_rom || jobKind == read_sram || jobKind == write_sram) {
    std::vector<uint8_t> vectors(kVectorWindowSize);
    const uint32_t got =
        readCartridge(kd::device::deviceOps.readCpu, kVectorWindow, vectors.data(), kVectorWindowSize);
    if (unstableReads > 0) return fail(tr("The cassette is unstable, try to re-plug."));
    if (got != kVectorWindowSize) return fail(tr("Read cartridge error."));
    if (std::all_of(vectors.begin(), vectors.end(), [](uint8_t b) { return b == kOpenBus; })) {
      emit log(tr("Find black Cartridge."));
      return fail(tr("Also maybe it's broken or not insert a cartrigde."));
    }
  }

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

  // Flash jobs: the CRC-32 of every 8 KiB block of the image's PRG, taken
  // before the natives encipher the buffer, to check the cartridge against.
  std::vector<quint32> prgBlocks;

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
      for (qint64 at = 0; at + kVectorWindowSize <= qint64(prgSize); at += kVectorWindowSize)
        prgBlocks.push_back(computeCrc32(buffer.get() + kd::jobs::kInesHeaderSize + at, kVectorWindowSize));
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

  // Device faults the script was not told about: the job cannot claim
  // success after them, and the user is told what went wrong.
  const auto reportDeviceTrouble = [this]() {
    if (unstableReads > 0) emit log(tr("The cassette is unstable, try to re-plug."));
    if (shortReads == 0 && failedSends == 0) return unstableReads > 0;
    emit log(tr("Device error: %1 cartridge reads came back short and %2 command sends failed.")
                 .arg(shortReads)
                 .arg(failedSends));
    return true;
  };

  // The script phase logs its own reason when it fails.
  if (!kd::script::runJobScript(this)) {
    reportDeviceTrouble();
    return finish(false);
  }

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
    const int missingPrg = int(kd::jobs::kInesHeaderSize) + prgSize - prgCursor;
    const int missingChr = int(kd::jobs::kInesHeaderSize) + prgSize + chrSize - chrCursor;
    if (missingPrg > 0 || missingChr > 0) {
      emit log(tr("Incomplete dump: %1 PRG bytes and %2 CHR bytes were not read.")
                   .arg(qMax(missingPrg, 0))
                   .arg(qMax(missingChr, 0)));
      success = false;
    }
  } else if (jobKind == read_sram) {
    const int missing = ramSize - prgCursor;
    if (missing > 0) {
      emit log(tr("Incomplete SRAM read: %1 bytes were not read.").arg(missing));
      success = false;
    }
  } else if (jobKind == flash_rom && !prgBlocks.empty() && shortReads == 0 && failedSends == 0 &&
             unstableReads == 0) {
    // The device takes every packet whether or not a chip is there, and an
    // empty slot reads like an erased one: only reading the cartridge back
    // shows that the image arrived. Whatever banks the script left selected,
    // every board shows an 8 KiB-aligned block of its PRG at the top of the
    // CPU bus.
    std::vector<uint8_t> back(kVectorWindowSize);
    if (readCartridge(kd::device::deviceOps.readCpu, kVectorWindow, back.data(), kVectorWindowSize) ==
            kVectorWindowSize &&
        std::find(prgBlocks.begin(), prgBlocks.end(), computeCrc32(back.data(), kVectorWindowSize)) ==
            prgBlocks.end()) {
      emit log(tr("Flash verify failed: the cartridge does not read back the image."));
      success = false;
    }
  }

  if (reportDeviceTrouble()) success = false;
  // Only a whole, clean read replaces the user's file: an earlier good dump
  // or save is worth more than a broken new one.
  if (success && (jobKind == dump_rom || jobKind == read_sram)) save();
  finish(success);
}
