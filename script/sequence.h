// The order in which a job calls its mapper script's entry points, with the
// log line before and after each step and the erase waits of a flash job,
// as the job-kind table lists them.
#pragma once

#include "device/link.h"
#include "script/jobkinds.h"
#include "script/scriptjob.h"

#include <cstdint>

namespace kd::script {

// Between erase polls; each poll reads one byte of the cartridge.
inline constexpr int kErasePollMs = 1000;
// A flash chip reads 0xFF everywhere once erased.
inline constexpr uint8_t kErasedByte = 0xFF;
// Poll points: the top PRG bank holds the reset vector, so it is always
// present; CHR starts at PPU 0.
inline constexpr uint32_t kPrgErasePoll = 0xE000;
inline constexpr uint32_t kChrErasePoll = 0x0000;

using ReadOp = device::ReadOp;

// The wait's limit when the job names none for the chip: the longest chip
// erase of the flash chip table (device/flashchips.h), the Am29F040B's 64 s
// worst case. A flash job names the limit of the chip it identified, its
// data sheet's maximum chip-erase time.
inline constexpr int kEraseLimitMs = 64000;
// Between "still erasing" lines in the log.
inline constexpr int kEraseReportMs = 10000;

enum class EraseWait { Erased, Cancelled, TimedOut, DeviceFault };

// Waits, one poll per second on the job's clock (the dumper's, through its
// bus), asleep between polls, until read gives 0xFF at address, at most the
// job's erase limit for the chip in the CHR socket (chr) or the PRG one;
// logs when the erase takes longer than a poll, and every kEraseReportMs
// after, how long it has waited and that Cancel stops the wait. A poll the
// dumper does not answer is a device fault.
EraseWait waitForErase(ScriptJob* job, const ReadOp& read, uint32_t address, bool chr = false);

// Spins on the system's monotonic clock (no sleeping, no events) until ms
// milliseconds have passed.
void busyWait(int ms);

} // namespace kd::script
