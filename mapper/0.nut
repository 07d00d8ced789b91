// kdriver-mapper: 0; boards: NROM-128, NROM-256, NROM flash board; dump: yes; sram: yes; flash: yes
//
// Mapper 0 (NROM): no registers. PRG is 16 KiB (seen at 0x8000 and again
// at 0xC000) or 32 KiB at 0x8000; CHR is one 8 KiB bank at PPU 0x0000.
//
// The NROM flash board carries a PRG flash chip on CPU A14-A0 (CPU 0xD555
// is the chip's 0x5555, 0xAAAA its 0x2AAA) and a CHR flash chip on PPU
// A12-A0 (PPU 0x1555 and 0x0AAA). A 16 KiB image is flashed at 0xC000, where
// the console finds its vectors and where cpu_dump reads it back.

import("common");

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

// JEDEC chip erase: unlock, 0x80, unlock, 0x10. The program polls the chip
// until it reads 0xFF.
function cpu_erase(d, size, size2)
{
    cpu_write_flash(d, 0xD555, 0xAA, 0xAAAA, 0x55, 0xD555, 0x80,
                       0xD555, 0xAA, 0xAAAA, 0x55, 0xD555, 0x10);
}

function ppu_erase(d, size, size2)
{
    ppu_write(d, 0x1555, 0xAA, 0x0AAA, 0x55, 0x1555, 0x80,
                 0x1555, 0xAA, 0x0AAA, 0x55, 0x1555, 0x10);
}

// Asked before anything is erased: the sizes this board can be flashed with.
function flash_check(prg, chr)
{
    prg_base(prg);
    if (chr != 0)
        check_chr(chr);
}
function cpu_flash(d, size, size2)
{
    local start = prg_base(size);
    flash_configure(d, 0xD555, 0xAAAA, 0, 0);
    for (local done = 0; done < size; done += PRG_16K)
        prg_flash(d, start + done, PRG_16K);
}

function ppu_flash(d, size, size2)
{
    check_chr(size);
    flash_configure(d, 0x1555, 0x0AAA, 0, 0);
    chr_flash(d, 0x0000, size);
}
