#include "script/sequence.h"

#include <QFile>
#include <QObject>

#include <sqstdio.h>

#include "device/packets.h"
#include "jobs/famicomthread.h"
#include "script/scripthost.h"

namespace kd::script {

bool waitForErase(FamicomThread* worker, ReadOp read, uint32_t address) {
  // Anything but 0xFF, so a read that never delivers keeps the wait going.
  uint8_t value = 0;
  const auto poll = [&]() {
    uint8_t byte = 0;
    if (read(address, &byte, 1) == 1) value = byte;
  };
  FamicomThread::busyWait(kErasePollMs);
  poll();
  while (value != kErasedByte) {
    if (worker->cancelRequested.load() == 1) return false;
    FamicomThread::busyWait(kErasePollMs);
    poll();
  }
  return true;
}

bool runEntrySequence(HSQUIRRELVM vm, FamicomThread* worker) {
  const QByteArray path = QFile::encodeName(worker->scriptPath);
  if (SQ_FAILED(sqstd_dofile(vm, path.constData(), SQFalse, SQTrue))) {
    emit worker->log(QObject::tr("dump core script error\n"));
    return false;
  }

  const auto say = [worker](const QString& line) { emit worker->log(line); };
  const qint32 prg = worker->prgSize;
  const qint32 chr = worker->chrSize;
  // Passed as the script sees integers: a CRC with its top bit set arrives
  // negative.
  const qint32 crc = static_cast<qint32>(worker->prgCrc);
  const device::DeviceOps& ops = device::deviceOps;

  // Every step runs even after an earlier one failed, but any failed step
  // whose result counts fails the job: a dump with a broken PRG half is not a
  // success because its CHR half went well.
  bool failed = false;
  const auto step = [&](const char* entry, qint32 first, qint32 second) {
    if (callEntryPoint(vm, entry, worker, {first, second}) < 0) failed = true;
  };

  switch (worker->jobKind) {
    case FamicomThread::read_sram:
      say(QObject::tr("Start read SRAM..."));
      step("ram_dump", prg, prg);
      say(QObject::tr("SRAM read finish."));
      break;
    case FamicomThread::write_sram:
      say(QObject::tr("Start write SRAM..."));
      step("ram_dump", prg, prg);
      say(QObject::tr("SRAM write finish."));
      break;
    case FamicomThread::dump_rom:
      say(QObject::tr("Start dump PRG..."));
      step("cpu_dump", prg, crc);
      say(QObject::tr("Dump PRG finish."));
      if (chr != 0) {
        say(QObject::tr("Start dump CHR..."));
        step("ppu_dump", chr, crc);
        say(QObject::tr("Dump CHR finish."));
      }
      break;
    case FamicomThread::flash_rom:
      // The erase entry points only start the erase; the polls decide.
      say(QObject::tr("Start erase PRG..."));
      callEntryPoint(vm, "cpu_erase", worker, {prg, prg});
      if (!waitForErase(worker, ops.readCpu, kPrgErasePoll)) return false;
      say(QObject::tr("Erase PRG finish."));
      if (chr != 0) {
        say(QObject::tr("Start erase CHR..."));
        callEntryPoint(vm, "ppu_erase", worker, {chr, chr});
        if (!waitForErase(worker, ops.readPpu, kChrErasePoll)) return false;
        say(QObject::tr("Erase CHR finish."));
      }
      say(QObject::tr("Start flash PRG..."));
      step("cpu_flash", prg, prg);
      say(QObject::tr("Flash PRG finish."));
      if (chr != 0) {
        say(QObject::tr("Start flash CHR..."));
        step("ppu_flash", chr, chr);
        say(QObject::tr("Flash CHR finish."));
      }
      break;
    default:
      emit worker->log(QObject::tr("Unknow operate!"));
      return false;
  }
  return !failed;
}

}  // namespace kd::script
