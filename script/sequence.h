// The order in which a job calls its mapper script's entry points, with the
// log line before and after each step and the erase waits of a flash job,
// as the job-kind table lists them.
#pragma once

#include <cstdint>

#include "device/link.h"
#include "script/jobkinds.h"
#include "script/scriptjob.h"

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

// The longest a flash chip the shipped scripts drive takes for a chip erase,
// by the data sheets' maximum (worst-case) figures: SST39SF010A, SST39SF020A
// and SST39SF040 (Microchip DS20005022, chip-erase time 100 ms), the 5 V
// AMD-style parts of the same pinout found on flash boards, Am29F040B (AMD
// 21445, chip erase 64 s). A cartridge that still reads busy after the
// longest of them is not erasing a chip we know: not a flash cartridge, a
// script for another board, or a broken chip.
inline constexpr int kEraseLimitMs = 64000;
// Between "still erasing" lines in the log.
inline constexpr int kEraseReportMs = 10000;

enum class EraseWait { Erased, Cancelled, TimedOut, DeviceFault };

// Waits, one poll per second on the job's clock (the dumper's, through its
// bus), until read gives 0xFF at address, at most the request's erase limit;
// logs when the erase takes longer than a poll, and every kEraseReportMs
// after, how long it has waited and that Cancel stops the wait. A poll the
// dumper does not answer is a device fault.
EraseWait waitForErase(ScriptJob* job, const ReadOp& read, uint32_t address);

// Spins on the system's monotonic clock (no sleeping, no events) until ms
// milliseconds have passed.
void busyWait(int ms);

} // namespace kd::script
