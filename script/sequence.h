// The order in which a job calls its mapper script's entry points, with the
// log line before and after each step and the erase waits of a flash job.
#pragma once

#include <cstdint>

#include <squirrel.h>

class FamicomThread;

namespace kd::script {

// Between erase polls; each poll reads one byte of the cartridge.
inline constexpr int kErasePollMs = 1000;
// A flash chip reads 0xFF everywhere once erased.
inline constexpr uint8_t kErasedByte = 0xFF;
// Poll points: the top PRG bank holds the reset vector, so it is always
// present; CHR starts at PPU 0.
inline constexpr uint32_t kPrgErasePoll = 0xE000;
inline constexpr uint32_t kChrErasePoll = 0x0000;

using ReadOp = uint32_t (*)(uint32_t address, uint8_t* buffer, uint32_t length);

// Loads the worker's script into the VM (root table on top) and runs the
// job kind's steps. True when the script phase succeeded.
bool runEntrySequence(HSQUIRRELVM vm, FamicomThread* worker);

// Waits, one poll per second, until read gives 0xFF at address. False when
// the user cancelled first.
bool waitForErase(FamicomThread* worker, ReadOp read, uint32_t address);

}  // namespace kd::script
