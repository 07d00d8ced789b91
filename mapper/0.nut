// kdriver-mapper: 0; boards: NROM-128, NROM-256, NROM flash board; dump: yes; sram: yes; flash: yes
//
// Mapper 0 (NROM): no registers. PRG is 16 KiB (seen at 0x8000 and again
// at 0xC000) or 32 KiB at 0x8000; CHR is one 8 KiB bank at PPU 0x0000.
//
// The NROM flash board carries a PRG flash chip on CPU A14-A0 (CPU 0xD555
// is the chip's 0x5555, 0xAAAA its 0x2AAA) and a CHR flash chip on PPU
// A12-A0 (PPU 0x1555 and 0x0AAA), their higher lines tied low: the board
// reaches 32 KiB of the PRG chip and 8 KiB of the CHR chip. Flashing goes
// through mapper/lib/flash.nut: a 16 KiB image fills both halves of the
// 32 KiB, as a 16 KiB ROM shows at 0x8000 and 0xC000. The CHR socket
// presents A12-A0 only, so it programs a part that compares its commands
// on A10-A0 (Am29F040B), not an SST39SF0x0, which wants 5555h on A14-A0.

import("common");
import("flash");

const PRG_16K = 0x4000;
const CHR_8K = 0x2000;

function prg_base(size)
{
    return fixed_prg_at("NROM", size);
}

function check_chr(size)
{
    if (size != CHR_8K)
        throw "NROM: CHR must be 8 KiB, not " + size + " bytes";
}

function cpu_dump(d, size, crc)
{
    cpu_read(d, prg_base(size), size);
}

function ppu_dump(d, size, crc)
{
    check_chr(size);
    ppu_read(d, 0x0000, size);
}

// Some NROM boards (and the flash board) carry 8 KiB of battery RAM at
// 0x6000-0x7FFF with no enable register: read or write it in place.
const RAM_MAX = 0x2000;

function ram_dump(d, size, size2)
{
    check_ram_size("NROM", size, RAM_MAX);
    ram_read_write(d, 0x6000, size);
}

prg_chip <- FlashSocket({
    name = "NROM PRG",
    unit = 0x8000,
    reach = 0x8000,
    at = function(d, chip) { return 0x8000 | (chip & 0x7FFF); },
    prepare = function(d) { ::flash_configure(d, 0xD555, 0xAAAA, 0, 0); },
    program = function(d, chip, from, length) { ::prg_flash_at(d, 0x8000 + chip, length, from); }
});

chr_chip <- FlashSocket({
    name = "NROM CHR",
    chr = true,
    unit = CHR_8K,
    reach = CHR_8K,
    lines = 0x1FFF,
    at = function(d, chip) { return chip & 0x1FFF; },
    prepare = function(d) { ::flash_configure(d, 0x1555, 0x0AAA, 0, 0); },
    program = function(d, chip, from, length) { ::chr_flash_at(d, chip, length, from); }
});

// Asked before anything is sent to the cartridge: the sizes this board can
// be flashed with.
function flash_check(prg_size, chr_size)
{
    prg_base(prg_size);
    if (chr_size != 0)
        check_chr(chr_size);
}

function cpu_flash_id(d, size, chr_size) { return prg_chip.identify(d); }
function ppu_flash_id(d, size, size2) { return chr_chip.identify(d); }
function cpu_erase(d, size, size2) { prg_chip.erase(d); }
function ppu_erase(d, size, size2) { chr_chip.erase(d); }
function cpu_flash(d, size, size2) { prg_chip.program_image(d, size); }
function ppu_flash(d, size, size2) { chr_chip.program_image(d, size); }
