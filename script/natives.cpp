#include "script/natives.h"

#include "device/flashchips.h"
#include "device/packets.h"
#include "script/scriptjob.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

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
constexpr SQInteger kPeekArgs = 1;
constexpr SQInteger kRangeArgs = 2;
constexpr SQInteger kWriteSafeArgs = 3;
constexpr SQInteger kRamPutArgs = 1;
constexpr SQInteger kFlashAtArgs = 4;
constexpr SQInteger kFlashPartArgs = 3;

// A safe-write search reads the unknown bytes of its range in runs of at
// most this many: most values find a byte in the first run.
constexpr uint32_t kSearchRun = 256;

constexpr const char* kArgumentNumberError = "argument number error";
constexpr const char* kArgumentTypeError = "argument type error";
constexpr const char* kNotD = "1st argument must be d (userpointer)";
constexpr const char* kShowLogParameter = "show_log:wrong parameter";
constexpr const char* kRangeError = "address range error";
constexpr const char* kReadFailed = "cartridge read failed";

SQInteger scriptArgs(HSQUIRRELVM vm) { return sq_gettop(vm) - 1; }

bool isInteger(HSQUIRRELVM vm, SQInteger idx) { return sq_gettype(vm, idx) == OT_INTEGER; }

// The interpreter's integers are 64 bits wide here; the script interface is
// 32-bit, so only the low 32 bits count.
uint32_t low32(HSQUIRRELVM vm, SQInteger idx)
{
    SQInteger value = 0;
    sq_getinteger(vm, idx, &value);
    return static_cast<uint32_t>(value);
}

// d is the job, as callEntryPoint pushed it.
ScriptJob* fetchJob(HSQUIRRELVM vm)
{
    if (sq_gettype(vm, kArgD) != OT_USERPOINTER)
        return nullptr;
    SQUserPointer p = nullptr;
    if (SQ_FAILED(sq_getuserpointer(vm, kArgD, &p)))
        return nullptr;
    return static_cast<ScriptJob*>(p);
}

// A failure without a message of its own: clear whatever error text an
// earlier call left behind so the report does not show a stale one.
SQInteger silentFailure(HSQUIRRELVM vm)
{
    sq_reseterror(vm);
    return SQ_ERROR;
}

// A read or a send the dumper did not carry out (counted by the job): the
// script stops here. The message only ends the call; the job's error
// handler prints no report for it, and the job logs "Device error: ...".
SQInteger deviceFault(HSQUIRRELVM vm) { return sq_throwerror(vm, "device error"); }

ScriptJob* vmJob(HSQUIRRELVM vm) { return static_cast<ScriptJob*>(sq_getforeignptr(vm)); }

// A Cancel the job takes now: the native sends and reads nothing more. The
// line hook stops a script between its lines; this stops one whose loop
// sits on one line around a call to the dumper (a poll that never ends).
// The message only ends the call; the job says it was cancelled.
bool stopped(const ScriptJob* job) { return job != nullptr && job->stopScriptNow(); }
SQInteger cancelled(HSQUIRRELVM vm) { return sq_throwerror(vm, "cancelled"); }

// A byte write or flash configuration batch the dumper did not take.
SQInteger failedSend(HSQUIRRELVM vm)
{
    ScriptJob* job = vmJob(vm);
    if (job == nullptr)
        return silentFailure(vm);
    ++job->bus().faults.failedSends;
    return deviceFault(vm);
}

enum class Bulk { CpuRead, PpuRead, PrgFlash, ChrFlash, RamWrite };

// The call's address and length, masked as the bus it names has lines: the
// PPU 14, the CPU 16, a length 16 bits; a plain byte run takes both whole.
void bulkRange(HSQUIRRELVM vm, Bulk kind, uint32_t& address, uint32_t& length)
{
    address = low32(vm, kArgFirst);
    length = low32(vm, kArgFirst + 1);
    switch (kind) {
    case Bulk::PpuRead:
        address &= kPpuMask;
        length &= kLengthMask;
        break;
    case Bulk::RamWrite: break;
    default:
        address &= kCpuMask;
        length &= kLengthMask;
        break;
    }
}

SQInteger pastTheEnd(HSQUIRRELVM vm, Bulk kind)
{
    switch (kind) {
    case Bulk::CpuRead:
    case Bulk::PpuRead: return sq_throwerror(vm, "read past the end of the job's data");
    case Bulk::PrgFlash:
    case Bulk::ChrFlash: break;
    case Bulk::RamWrite: return sq_throwerror(vm, "write past the end of the job's data");
    }
    return sq_throwerror(vm, "flash past the end of the job's data");
}

// Sends length bytes of the job's block at `at` with the kind's operation.
// False (counted) when the dumper did not take them.
bool bulkSend(ScriptJob* job, Bulk kind, uint32_t address, const uint8_t* at, uint32_t length)
{
    const device::DeviceOps& ops = job->bus().ops();
    const auto send = [&](const auto& op) { return op ? op(address, at, length) : 0u; };
    const uint32_t sent = kind == Bulk::PrgFlash   ? send(ops.flashPrg)
                          : kind == Bulk::ChrFlash ? send(ops.flashChr)
                                                   : send(ops.writeCpuRun);
    FlashSide* flash = job->flashSide();
    if (flash != nullptr && (kind == Bulk::PrgFlash || kind == Bulk::ChrFlash)) {
        // The device left out what is 0xFF already (device/packets.h).
        const uint32_t erased = device::erasedBytes(at, length);
        flash->countFlashed(kind == Bulk::ChrFlash ? ScriptJob::Cursor::Chr : ScriptJob::Cursor::Prg,
                            sent != 0 ? length - erased : 0, sent != 0 ? erased : 0);
    }
    // Forgotten even when the send failed: part of it may have arrived.
    if (kind == Bulk::RamWrite)
        job->cpuMemo().forgetSwitchable();
    else
        job->cpuMemo().forgetAll();
    if (sent != 0 || length == 0)
        return true;
    ++job->bus().faults.failedSends;
    return false;
}

SQInteger bulk(HSQUIRRELVM vm, Bulk kind)
{
    if (scriptArgs(vm) < kBulkArgs)
        return sq_throwerror(vm, kArgumentNumberError);
    if (!isInteger(vm, kArgFirst) || !isInteger(vm, kArgFirst + 1))
        return sq_throwerror(vm, kArgumentTypeError);
    uint32_t address = 0, length = 0;
    bulkRange(vm, kind, address, length);
    ScriptJob* job = fetchJob(vm);
    if (job == nullptr)
        return sq_throwerror(vm, kNotD);
    if (stopped(job))
        return cancelled(vm);

    const bool usesChr = kind == Bulk::PpuRead || kind == Bulk::ChrFlash;
    int& cursor = job->cursor(usesChr ? ScriptJob::Cursor::Chr : ScriptJob::Cursor::Prg);
    // No call may reach outside the job's block; refuse before sending.
    const int64_t capacity = job->jobData() != nullptr ? job->jobLength() : 0;
    if (cursor < 0 || int64_t(cursor) + int64_t(length) > capacity)
        return pastTheEnd(vm, kind);
    uint8_t* at = job->jobData() + cursor;

    uint32_t advance = length;
    if (kind == Bulk::CpuRead || kind == Bulk::PpuRead) {
        // A failed read leaves the cursor where it was; the script goes on,
        // but the job remembers that data is missing. A range that never
        // read the same twice moves the cursor on, its last read in place,
        // so that the ranges after it land where they belong and the job
        // can name the banks that did not settle (the faults say it failed).
        const device::RangeRead got =
            job->bus().readRange(kind == Bulk::CpuRead ? device::Bus::Cpu : device::Bus::Ppu, address, at, length);
        const bool settled = got.outcome != device::ReadCheck::Unstable;
        advance = settled ? got.count : length;
        if (settled && advance < length && job->deviceFaulted())
            return deviceFault(vm);
        // The bytes just read are what the CPU bus shows until the next write.
        if (kind == Bulk::CpuRead && settled)
            job->cpuMemo().learn(address, at, advance);
    } else if (!bulkSend(job, kind, address, at, length)) {
        return deviceFault(vm);
    }
    const int from = cursor;
    cursor += static_cast<int>(advance);
    if ((kind == Bulk::CpuRead || kind == Bulk::PpuRead) && advance > 0)
        job->bytesRead(usesChr ? ScriptJob::Cursor::Chr : ScriptJob::Cursor::Prg, from, static_cast<int>(advance));
    job->reportProgress(cursor, job->jobLength());
    return 0;
}

// Which of the dumper's byte-write operations a native sends with.
using ByteWriteOp = device::ByteWriteOp device::DeviceOps::*;

// What a write does to the bytes the script phase knows: any write may switch
// banks; a flash write may change the ROM itself. The byte writes do not look
// at d, so the job comes from the VM.
enum class Forget { Switchable, All };

void forget(HSQUIRRELVM vm, Forget what)
{
    ScriptJob* job = vmJob(vm);
    if (job == nullptr)
        return;
    if (what == Forget::All)
        job->cpuMemo().forgetAll();
    else
        job->cpuMemo().forgetSwitchable();
}

SQInteger byteWrites(HSQUIRRELVM vm, ByteWriteOp op, Forget what)
{
    const SQInteger top = sq_gettop(vm);
    if (scriptArgs(vm) < kByteWriteArgs)
        return sq_throwerror(vm, kArgumentNumberError);
    int32_t addresses[device::kMaxPairs];
    int32_t values[device::kMaxPairs];
    uint32_t count = 0;
    // Pairs from script argument 2 on; an unpaired last argument and pairs
    // past the eighth are ignored.
    for (SQInteger i = kArgFirst; i + 1 <= top && count < device::kMaxPairs; i += 2) {
        if (!isInteger(vm, i) || !isInteger(vm, i + 1))
            return sq_throwerror(vm, kArgumentTypeError);
        addresses[count] = static_cast<int32_t>(low32(vm, i));
        values[count] = static_cast<int32_t>(low32(vm, i + 1));
        ++count;
    }
    // Forgotten even when the batch failed: part of it may have arrived.
    forget(vm, what);
    ScriptJob* job = vmJob(vm);
    if (job == nullptr)
        return silentFailure(vm);
    if (stopped(job))
        return cancelled(vm);
    const device::ByteWriteOp& write = job->bus().ops().*op;
    if (!write || write(addresses, values, count) == 0)
        return failedSend(vm);
    return 0;
}

// first..last as a CPU address range, taken from script arguments 2 and 3.
// The range is not wrapped or masked: a range that does not lie in
// 0x0000-0xFFFF with first <= last is refused.
bool cpuRange(HSQUIRRELVM vm, uint32_t& first, uint32_t& last)
{
    SQInteger a = 0, b = 0;
    sq_getinteger(vm, kArgFirst, &a);
    sq_getinteger(vm, kArgFirst + 1, &b);
    if (a < 0 || b < a || b > SQInteger(kCpuMask))
        return false;
    first = static_cast<uint32_t>(a);
    last = static_cast<uint32_t>(b);
    return true;
}

bool holdsBits(int byte, uint32_t value) { return byte >= 0 && (uint32_t(byte) & value) == value; }

} // namespace

SQInteger nativeCpuRead(HSQUIRRELVM vm) { return bulk(vm, Bulk::CpuRead); }
SQInteger nativePpuRead(HSQUIRRELVM vm) { return bulk(vm, Bulk::PpuRead); }
SQInteger nativePrgFlash(HSQUIRRELVM vm) { return bulk(vm, Bulk::PrgFlash); }
SQInteger nativeChrFlash(HSQUIRRELVM vm) { return bulk(vm, Bulk::ChrFlash); }
SQInteger nativeRamWrite(HSQUIRRELVM vm) { return bulk(vm, Bulk::RamWrite); }

SQInteger nativeCpuWrite(HSQUIRRELVM vm) { return byteWrites(vm, &device::DeviceOps::writeCpu, Forget::Switchable); }
SQInteger nativePpuWrite(HSQUIRRELVM vm) { return byteWrites(vm, &device::DeviceOps::writePpu, Forget::Switchable); }
SQInteger nativeCpuWriteFlash(HSQUIRRELVM vm) { return byteWrites(vm, &device::DeviceOps::writeCpuFlash, Forget::All); }

namespace {
SQInteger peek(HSQUIRRELVM vm, bool ppu)
{
    if (scriptArgs(vm) < kPeekArgs + 1)
        return sq_throwerror(vm, kArgumentNumberError);
    if (!isInteger(vm, kArgFirst))
        return sq_throwerror(vm, kArgumentTypeError);
    const uint32_t address = low32(vm, kArgFirst) & (ppu ? kPpuMask : kCpuMask);
    ScriptJob* job = fetchJob(vm);
    if (job == nullptr)
        return sq_throwerror(vm, kNotD);
    if (stopped(job))
        return cancelled(vm);
    // One read, never repeated and never answered from memory: a register
    // (or a flash chip's status, or its ID code) may change from read to
    // read, and that change is what the script is after.
    const device::ReadOp& read = ppu ? job->bus().ops().readPpu : job->bus().ops().readCpu;
    uint8_t byte = 0;
    if (!read)
        return sq_throwerror(vm, kReadFailed);
    if (read(address, &byte, 1) != 1) {
        ++job->bus().faults.shortReads;
        return deviceFault(vm);
    }
    sq_pushinteger(vm, byte);
    return 1;
}
} // namespace

SQInteger nativeCpuPeek(HSQUIRRELVM vm) { return peek(vm, false); }
SQInteger nativePpuPeek(HSQUIRRELVM vm) { return peek(vm, true); }

namespace {
SQInteger flashAt(HSQUIRRELVM vm, bool chr)
{
    if (scriptArgs(vm) < kFlashAtArgs)
        return sq_throwerror(vm, kArgumentNumberError);
    for (SQInteger i = 0; i < 3; ++i)
        if (!isInteger(vm, kArgFirst + i))
            return sq_throwerror(vm, kArgumentTypeError);
    const uint32_t address = low32(vm, kArgFirst) & kCpuMask;
    const uint32_t length = low32(vm, kArgFirst + 1) & kLengthMask;
    const uint32_t offset = low32(vm, kArgFirst + 2);
    ScriptJob* job = fetchJob(vm);
    if (job == nullptr)
        return sq_throwerror(vm, kNotD);
    const ScriptJob::Cursor which = chr ? ScriptJob::Cursor::Chr : ScriptJob::Cursor::Prg;
    FlashSide* flash = job->flashSide();
    const uint8_t* at = flash != nullptr ? flash->imageRange(which, offset, length) : nullptr;
    if (at == nullptr)
        return sq_throwerror(vm, "flash past the end of the image");
    if (!bulkSend(job, chr ? Bulk::ChrFlash : Bulk::PrgFlash, address, at, length))
        return deviceFault(vm);
    flash->reportFlashProgress();
    return 0;
}
} // namespace

SQInteger nativePrgFlashAt(HSQUIRRELVM vm) { return flashAt(vm, false); }
SQInteger nativeChrFlashAt(HSQUIRRELVM vm) { return flashAt(vm, true); }

SQInteger nativeFlashPart(HSQUIRRELVM vm)
{
    if (scriptArgs(vm) < kFlashPartArgs)
        return sq_throwerror(vm, kArgumentNumberError);
    if (!isInteger(vm, kArgFirst) || !isInteger(vm, kArgFirst + 1))
        return sq_throwerror(vm, kArgumentTypeError);
    const device::FlashChipInfo* part =
        device::findFlashChip(uint8_t(low32(vm, kArgFirst)), uint8_t(low32(vm, kArgFirst + 1)));
    // Codes outside 0-255 are no codes a chip answers with.
    if (part == nullptr || low32(vm, kArgFirst) > 0xFF || low32(vm, kArgFirst + 1) > 0xFF) {
        sq_pushnull(vm);
        return 1;
    }
    sq_newtable(vm);
    const auto slot = [vm](const char* key, SQInteger value) {
        sq_pushstring(vm, key, -1);
        sq_pushinteger(vm, value);
        sq_newslot(vm, -3, SQFalse);
    };
    sq_pushstring(vm, "name", -1);
    sq_pushstring(vm, part->name, -1);
    sq_newslot(vm, -3, SQFalse);
    slot("size", SQInteger(part->size));
    slot("sector", SQInteger(part->sectorSize));
    slot("commands", SQInteger(part->commandLines));
    return 1;
}

// A save byte moved between the script and the job's block at the PRG
// cursor: for boards whose save the script assembles bit by bit. The byte
// at the cursor, which then moves on; nullptr past the end of the block.
namespace {
uint8_t* takeRamByte(ScriptJob* job)
{
    int& cursor = job->cursor(ScriptJob::Cursor::Prg);
    if (job->jobData() == nullptr || cursor < 0 || cursor >= job->jobLength())
        return nullptr;
    uint8_t* at = job->jobData() + cursor;
    ++cursor;
    job->reportProgress(cursor, job->jobLength());
    return at;
}
} // namespace

SQInteger nativeRamPut(HSQUIRRELVM vm)
{
    if (scriptArgs(vm) < kRamPutArgs + 1)
        return sq_throwerror(vm, kArgumentNumberError);
    if (!isInteger(vm, kArgFirst))
        return sq_throwerror(vm, kArgumentTypeError);
    ScriptJob* job = fetchJob(vm);
    if (job == nullptr)
        return sq_throwerror(vm, kNotD);
    uint8_t* at = takeRamByte(job);
    if (at == nullptr)
        return sq_throwerror(vm, "read past the end of the job's data");
    *at = static_cast<uint8_t>(low32(vm, kArgFirst) & 0xFF);
    return 0;
}

SQInteger nativeRamGet(HSQUIRRELVM vm)
{
    if (scriptArgs(vm) < 1)
        return sq_throwerror(vm, kArgumentNumberError);
    ScriptJob* job = fetchJob(vm);
    if (job == nullptr)
        return sq_throwerror(vm, kNotD);
    const uint8_t* at = takeRamByte(job);
    if (at == nullptr)
        return sq_throwerror(vm, "write past the end of the job's data");
    sq_pushinteger(vm, *at);
    return 1;
}

SQInteger nativeCpuFixed(HSQUIRRELVM vm)
{
    if (scriptArgs(vm) < kRangeArgs + 1)
        return sq_throwerror(vm, kArgumentNumberError);
    if (!isInteger(vm, kArgFirst) || !isInteger(vm, kArgFirst + 1))
        return sq_throwerror(vm, kArgumentTypeError);
    ScriptJob* job = fetchJob(vm);
    if (job == nullptr)
        return sq_throwerror(vm, kNotD);
    uint32_t first = 0, last = 0;
    if (!cpuRange(vm, first, last))
        return sq_throwerror(vm, kRangeError);
    job->cpuMemo().fix(first, last);
    return 0;
}

namespace {

// The lowest address in first..last whose ROM byte holds every 1 bit of
// value: the latch takes the value ANDed with the ROM byte at the written
// address. Bytes already known cost nothing; the rest are read in runs until
// one fits. -1 when none does; -2 when a read failed.
int64_t findSafeByte(ScriptJob* job, uint32_t first, uint32_t last, uint32_t value)
{
    CpuBusMemo& memo = job->cpuMemo();
    int64_t found = memo.lowestKnown(first, last, [value](uint8_t byte) { return holdsBits(byte, value); });
    uint8_t run[kSearchRun];
    for (uint32_t a = first; a <= last && found < 0;) {
        if (memo.known(a) >= 0) {
            ++a;
            continue;
        }
        uint32_t n = 1;
        while (n < kSearchRun && a + n <= last && memo.known(a + n) < 0)
            ++n;
        if (job->bus().read(device::Bus::Cpu, a, run, n) != n)
            return -2;
        memo.learn(a, run, n);
        for (uint32_t i = 0; i < n && found < 0; ++i)
            if (holdsBits(run[i], value))
                found = a + i;
        a += n;
    }
    return found;
}

} // namespace

SQInteger nativeCpuWriteSafe(HSQUIRRELVM vm)
{
    const SQInteger top = sq_gettop(vm);
    if (scriptArgs(vm) < kWriteSafeArgs + 1)
        return sq_throwerror(vm, kArgumentNumberError);
    for (SQInteger i = 0; i < kWriteSafeArgs; ++i)
        if (!isInteger(vm, kArgFirst + i))
            return sq_throwerror(vm, kArgumentTypeError);
    // Plain pairs after the value ride in the same batch, after the safe
    // write; as with cpu_write, an unpaired last argument and pairs past the
    // batch's eight are ignored.
    int32_t addresses[device::kMaxPairs];
    int32_t values[device::kMaxPairs];
    uint32_t count = 1;
    for (SQInteger i = kArgFirst + kWriteSafeArgs; i + 1 <= top && count < device::kMaxPairs; i += 2) {
        if (!isInteger(vm, i) || !isInteger(vm, i + 1))
            return sq_throwerror(vm, kArgumentTypeError);
        addresses[count] = static_cast<int32_t>(low32(vm, i));
        values[count] = static_cast<int32_t>(low32(vm, i + 1));
        ++count;
    }
    ScriptJob* job = fetchJob(vm);
    if (job == nullptr)
        return sq_throwerror(vm, kNotD);
    uint32_t first = 0, last = 0;
    if (!cpuRange(vm, first, last))
        return sq_throwerror(vm, kRangeError);
    const uint32_t value = low32(vm, kArgFirst + 2) & 0xFF;
    const int64_t found = findSafeByte(job, first, last, value);
    if (found == -2)
        return job->deviceFaulted() ? deviceFault(vm) : sq_throwerror(vm, kReadFailed);
    if (found < 0) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "bus conflict: no ROM byte at 0x%04X-0x%04X has all 1 bits of 0x%02X, "
                      "the bank cannot be switched safely",
                      unsigned(first), unsigned(last), unsigned(value));
        return sq_throwerror(vm, text);
    }
    addresses[0] = static_cast<int32_t>(found);
    values[0] = static_cast<int32_t>(value);
    job->cpuMemo().forgetSwitchable();
    const device::ByteWriteOp& write = job->bus().ops().writeCpu;
    if (!write)
        return silentFailure(vm);
    if (write(addresses, values, count) == 0)
        return failedSend(vm);
    // Where it wrote: a flash script gives the device that address as its
    // bank register, whose byte it now knows holds the value's bits.
    sq_pushinteger(vm, SQInteger(found));
    return 1;
}

SQInteger nativeFlashConfigure(HSQUIRRELVM vm)
{
    if (scriptArgs(vm) < kFlashConfigArgs)
        return sq_throwerror(vm, kArgumentNumberError);
    uint32_t v[4];
    for (SQInteger i = 0; i < 4; ++i) {
        if (!isInteger(vm, kArgFirst + i))
            return sq_throwerror(vm, kArgumentTypeError);
        v[i] = low32(vm, kArgFirst + i);
    }
    ScriptJob* job = vmJob(vm);
    const device::Dumper* dumper = job != nullptr ? job->bus().dumper() : nullptr;
    if (dumper == nullptr || dumper->configureFlash(v[0], v[1], v[2], v[3]) == 0)
        return failedSend(vm);
    return 0;
}

SQInteger nativeShowLog(HSQUIRRELVM vm)
{
    if (scriptArgs(vm) < kShowLogArgs)
        return sq_throwerror(vm, kArgumentNumberError);
    if (sq_gettype(vm, kArgFirst) != OT_STRING)
        return sq_throwerror(vm, kShowLogParameter);
    ScriptJob* job = fetchJob(vm);
    if (job == nullptr)
        return sq_throwerror(vm, kNotD);
    const SQChar* text = nullptr;
    sq_getstring(vm, kArgFirst, &text);
    job->logLine(QString::fromUtf8(text));
    return 0;
}

SQFUNCTION nativeFunction(Native native)
{
    switch (native) {
    case Native::CpuRead: return nativeCpuRead;
    case Native::PpuRead: return nativePpuRead;
    case Native::PpuWrite: return nativePpuWrite;
    case Native::FlashConfigure: return nativeFlashConfigure;
    case Native::CpuWriteFlash: return nativeCpuWriteFlash;
    case Native::PrgFlash: return nativePrgFlash;
    case Native::ChrFlash: return nativeChrFlash;
    case Native::RamWrite: return nativeRamWrite;
    case Native::RamPut: return nativeRamPut;
    case Native::RamGet: return nativeRamGet;
    case Native::PpuPeek: return nativePpuPeek;
    case Native::FlashPart: return nativeFlashPart;
    case Native::PrgFlashAt: return nativePrgFlashAt;
    case Native::ChrFlashAt: return nativeChrFlashAt;
    }
    return nullptr;
}

} // namespace kd::script
