#include "script/natives.h"

#include <algorithm>
#include <cstdint>

#include "device/packets.h"
#include "script/scriptjob.h"

namespace kd::script {
namespace {

// Stack positions: 1 is this, so script argument k sits at k + 1.
constexpr SQInteger kArgD = 2;
constexpr SQInteger kArgFirst = 3;

// The CPU address space and transfer lengths are 16 bits wide; the PPU bus
// has 14 address lines.
constexpr uint32_t kCpuMask = 0xFFFF;
constexpr uint32_t kPpuMask = 0x3FFF;
constexpr uint32_t kLengthMask = 0xFFFF;

constexpr SQInteger kBulkArgs = 3;
constexpr SQInteger kByteWriteArgs = 3;
constexpr SQInteger kFlashConfigArgs = 5;
constexpr SQInteger kShowLogArgs = 2;

constexpr const char* kArgumentNumberError = "argument number error";
constexpr const char* kArgumentTypeError = "argument type error";
constexpr const char* kNotD = "1st argument must be d (userpointer)";
constexpr const char* kShowLogParameter = "show_log:wrong parameter";

SQInteger scriptArgs(HSQUIRRELVM vm) { return sq_gettop(vm) - 1; }

bool isInteger(HSQUIRRELVM vm, SQInteger idx) { return sq_gettype(vm, idx) == OT_INTEGER; }

// The interpreter's integers are 64 bits wide here; the script interface is
// 32-bit, so only the low 32 bits count.
uint32_t low32(HSQUIRRELVM vm, SQInteger idx) {
  SQInteger value = 0;
  sq_getinteger(vm, idx, &value);
  return static_cast<uint32_t>(value);
}

// d is the job, as callEntryPoint pushed it.
ScriptJob* fetchJob(HSQUIRRELVM vm) {
  if (sq_gettype(vm, kArgD) != OT_USERPOINTER) return nullptr;
  SQUserPointer p = nullptr;
  if (SQ_FAILED(sq_getuserpointer(vm, kArgD, &p))) return nullptr;
  return static_cast<ScriptJob*>(p);
}

// A failure without a message of its own: clear whatever error text an
// earlier call left behind so the report does not show a stale one.
SQInteger silentFailure(HSQUIRRELVM vm) {
  sq_reseterror(vm);
  return SQ_ERROR;
}

enum class Bulk { CpuRead, PpuRead, PrgFlash, ChrFlash, RamWrite };

SQInteger bulk(HSQUIRRELVM vm, Bulk kind) {
  if (scriptArgs(vm) < kBulkArgs) return sq_throwerror(vm, kArgumentNumberError);
  if (!isInteger(vm, kArgFirst) || !isInteger(vm, kArgFirst + 1))
    return sq_throwerror(vm, kArgumentTypeError);
  uint32_t address = low32(vm, kArgFirst);
  uint32_t length = low32(vm, kArgFirst + 1);
  switch (kind) {
    case Bulk::PpuRead:
      address &= kPpuMask;
      length &= kLengthMask;
      break;
    case Bulk::RamWrite:  // a plain byte run: address and length go whole
      break;
    default:
      address &= kCpuMask;
      length &= kLengthMask;
      break;
  }
  ScriptJob* job = fetchJob(vm);
  if (job == nullptr) return sq_throwerror(vm, kNotD);

  const bool usesChr = kind == Bulk::PpuRead || kind == Bulk::ChrFlash;
  int& cursor = job->cursor(usesChr ? ScriptJob::Cursor::Chr : ScriptJob::Cursor::Prg);
  // No call may reach outside the job's block; refuse before sending.
  const int64_t capacity = job->jobData() != nullptr ? job->jobLength() : 0;
  if (cursor < 0 || int64_t(cursor) + int64_t(length) > capacity) {
    switch (kind) {
      case Bulk::CpuRead:
      case Bulk::PpuRead:
        return sq_throwerror(vm, "read past the end of the job's data");
      case Bulk::PrgFlash:
      case Bulk::ChrFlash:
        return sq_throwerror(vm, "flash past the end of the job's data");
      case Bulk::RamWrite:
        return sq_throwerror(vm, "write past the end of the job's data");
    }
  }
  uint8_t* at = job->jobData() + cursor;

  const device::DeviceOps& ops = device::deviceOps;
  uint32_t advance = length;
  switch (kind) {
    case Bulk::CpuRead:
    case Bulk::PpuRead: {
      // A failed or unstable read leaves the cursor where it was; the script
      // goes on, but the job remembers that data is missing.
      advance = job->readCartridge(kind == Bulk::CpuRead ? ops.readCpu : ops.readPpu, address, at,
                                   length);
      break;
    }
    case Bulk::PrgFlash:
    case Bulk::ChrFlash:
    case Bulk::RamWrite: {
      uint32_t sent = 0;
      if (kind == Bulk::PrgFlash) sent = ops.flashPrg(address, at, length);
      else if (kind == Bulk::ChrFlash) sent = ops.flashChr(address, at, length);
      else sent = ops.writeCpuRun(address, at, length);
      // The cursor moves on whatever the send returned; only the job's
      // outcome records the loss.
      if (sent == 0 && length > 0) job->countFailedSend();
      break;
    }
  }
  cursor += static_cast<int>(advance);
  job->reportProgress(cursor, job->jobLength());
  return 0;
}

using ByteWriteOp = uint32_t (*)(const int32_t*, const int32_t*, uint32_t);

SQInteger byteWrites(HSQUIRRELVM vm, ByteWriteOp op) {
  const SQInteger top = sq_gettop(vm);
  if (scriptArgs(vm) < kByteWriteArgs) return sq_throwerror(vm, kArgumentNumberError);
  int32_t addresses[device::kMaxPairs];
  int32_t values[device::kMaxPairs];
  uint32_t count = 0;
  // Pairs from script argument 2 on; an unpaired last argument and pairs
  // past the eighth are ignored.
  for (SQInteger i = kArgFirst; i + 1 <= top && count < device::kMaxPairs; i += 2) {
    if (!isInteger(vm, i) || !isInteger(vm, i + 1)) return sq_throwerror(vm, kArgumentTypeError);
    addresses[count] = static_cast<int32_t>(low32(vm, i));
    values[count] = static_cast<int32_t>(low32(vm, i + 1));
    ++count;
  }
  if (op(addresses, values, count) == 0) return silentFailure(vm);
  return 0;
}

}  // namespace

SQInteger nativeCpuRead(HSQUIRRELVM vm) { return bulk(vm, Bulk::CpuRead); }
SQInteger nativePpuRead(HSQUIRRELVM vm) { return bulk(vm, Bulk::PpuRead); }
SQInteger nativePrgFlash(HSQUIRRELVM vm) { return bulk(vm, Bulk::PrgFlash); }
SQInteger nativeChrFlash(HSQUIRRELVM vm) { return bulk(vm, Bulk::ChrFlash); }
SQInteger nativeRamWrite(HSQUIRRELVM vm) { return bulk(vm, Bulk::RamWrite); }

SQInteger nativeCpuWrite(HSQUIRRELVM vm) { return byteWrites(vm, device::deviceOps.writeCpu); }
SQInteger nativePpuWrite(HSQUIRRELVM vm) { return byteWrites(vm, device::deviceOps.writePpu); }
SQInteger nativeCpuWriteFlash(HSQUIRRELVM vm) {
  return byteWrites(vm, device::deviceOps.writeCpuFlash);
}

SQInteger nativeFlashConfigure(HSQUIRRELVM vm) {
  if (scriptArgs(vm) < kFlashConfigArgs) return sq_throwerror(vm, kArgumentNumberError);
  uint32_t v[4];
  for (SQInteger i = 0; i < 4; ++i) {
    if (!isInteger(vm, kArgFirst + i)) return sq_throwerror(vm, kArgumentTypeError);
    v[i] = low32(vm, kArgFirst + i);
  }
  if (device::configureFlash(v[0], v[1], v[2], v[3]) == 0) return silentFailure(vm);
  return 0;
}

SQInteger nativeShowLog(HSQUIRRELVM vm) {
  if (scriptArgs(vm) < kShowLogArgs) return sq_throwerror(vm, kArgumentNumberError);
  if (sq_gettype(vm, kArgFirst) != OT_STRING) return sq_throwerror(vm, kShowLogParameter);
  ScriptJob* job = fetchJob(vm);
  if (job == nullptr) return sq_throwerror(vm, kNotD);
  const SQChar* text = nullptr;
  sq_getstring(vm, kArgFirst, &text);
  job->logLine(QString::fromUtf8(text));
  return 0;
}

}  // namespace kd::script
