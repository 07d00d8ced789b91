// The native functions a mapper script calls. Each turns one call into one
// device operation and, for bulk data, one step of the job's cursors.
//
// Stack layout inside a native: 1 = this, 2 = d (the ScriptJob as a user
// pointer), 3.. = the native's own arguments. Integers arrive as the
// interpreter's integers and are taken as signed 32-bit values.
#pragma once

#include <squirrel.h>

namespace kd::script {

// Bulk natives: d, address, length. They fill or take the job's block at
// its cursors and report progress.
SQInteger nativeCpuRead(HSQUIRRELVM vm);   // cpu_read, and ram_read_write when reading SRAM
SQInteger nativePpuRead(HSQUIRRELVM vm);   // ppu_read
SQInteger nativePrgFlash(HSQUIRRELVM vm);  // prg_flash
SQInteger nativeChrFlash(HSQUIRRELVM vm);  // chr_flash
SQInteger nativeRamWrite(HSQUIRRELVM vm);  // ram_read_write when writing SRAM

// Byte writes: d, then up to 8 address/value pairs. They ignore argument 1.
SQInteger nativeCpuWrite(HSQUIRRELVM vm);       // cpu_write
SQInteger nativePpuWrite(HSQUIRRELVM vm);       // ppu_write
SQInteger nativeCpuWriteFlash(HSQUIRRELVM vm);  // cpu_write_flash

// flash_configure: d, unlock1, unlock2, bank register, banks.
SQInteger nativeFlashConfigure(HSQUIRRELVM vm);

// show_log: d, text.
SQInteger nativeShowLog(HSQUIRRELVM vm);

}  // namespace kd::script
