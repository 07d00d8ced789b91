// The native functions a mapper script calls. Each turns one call into one
// device operation and, for bulk data, one step of the job's cursors.
//
// Stack layout inside a native: 1 = this, 2 = d (the ScriptJob as a user
// pointer), 3.. = the native's own arguments. Integers arrive as the
// interpreter's integers and are taken as signed 32-bit values.
//
// Private to script/: its Squirrel types stay below the job layer.
#pragma once

#include "script/jobkinds.h"

#include <squirrel.h>

namespace kd::script {

// The function a job kind's loan names (script/jobkinds.h).
SQFUNCTION nativeFunction(Native native);

// Bulk natives: d, address, length. They fill or take the job's block at
// its cursors and report progress.
SQInteger nativeCpuRead(HSQUIRRELVM vm);  // cpu_read, and ram_read_write when reading SRAM
SQInteger nativePpuRead(HSQUIRRELVM vm);  // ppu_read
SQInteger nativePrgFlash(HSQUIRRELVM vm); // prg_flash
SQInteger nativeChrFlash(HSQUIRRELVM vm); // chr_flash
// prg_flash_at, chr_flash_at: d, address, length, offset. Programs length
// bytes of the image's PRG (CHR) from byte offset at address, as prg_flash
// does, without moving the cursor: the flash library repeats the image
// through a chip larger than the image. Raises an error for a range outside
// the image.
SQInteger nativePrgFlashAt(HSQUIRRELVM vm);
SQInteger nativeChrFlashAt(HSQUIRRELVM vm);
SQInteger nativeRamWrite(HSQUIRRELVM vm); // ram_read_write when writing SRAM

// Byte writes: d, then up to 8 address/value pairs. They ignore argument 1.
SQInteger nativeCpuWrite(HSQUIRRELVM vm);      // cpu_write
SQInteger nativePpuWrite(HSQUIRRELVM vm);      // ppu_write
SQInteger nativeCpuWriteFlash(HSQUIRRELVM vm); // cpu_write_flash

// Reading ROM bytes, and bank switches on boards with bus conflicts.
// cpu_peek: d, address. Returns the byte (0-255) the cartridge shows at the
// CPU address now: one device read per call, never answered from memory.
SQInteger nativeCpuPeek(HSQUIRRELVM vm);
// ppu_peek: d, address. The same on the PPU bus (address masked to 14 bits).
SQInteger nativePpuPeek(HSQUIRRELVM vm);
// cpu_write_safe: d, first, last, value, then up to 7 plain address/value
// pairs. Writes value at an address of first..last whose byte, as mapped
// now, holds every 1 bit of value (so a latch that sees value AND ROM byte
// takes value), and the plain pairs after it in the same batch, and returns
// the address it wrote at; raises an error and writes nothing when no such
// byte exists. Uses the bytes the job already knows (read by cpu_read
// or an earlier search and not made stale by a write since) before reading.
SQInteger nativeCpuWriteSafe(HSQUIRRELVM vm);
// cpu_fixed: d, first, last. Declares that the board shows the same bytes at
// first..last whatever the script writes; bytes known there outlive writes.
SQInteger nativeCpuFixed(HSQUIRRELVM vm);

// Saves a script assembles itself (a serial EEPROM read bit by bit).
// ram_put: d, value. Read RAM: stores the low 8 bits of value at the PRG
// cursor and advances it. ram_get: d. Write RAM: returns the save byte at
// the PRG cursor and advances it. Both raise an error at the end of the
// job's data.
SQInteger nativeRamPut(HSQUIRRELVM vm);
SQInteger nativeRamGet(HSQUIRRELVM vm);

// flash_configure: d, unlock1, unlock2, bank register, banks.
SQInteger nativeFlashConfigure(HSQUIRRELVM vm);
// flash_part: d, manufacturer code, device code. What the program's chip
// table (device/flashchips.h) knows of the part with these software-ID
// codes, as a table {name, size, sector, commands}; null for codes it does
// not know.
SQInteger nativeFlashPart(HSQUIRRELVM vm);

// show_log: d, text.
SQInteger nativeShowLog(HSQUIRRELVM vm);

} // namespace kd::script
