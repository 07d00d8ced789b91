// kdriver-mapper: 3; boards: CNROM, CNROM flash board; dump: yes; sram: no; flash: yes
//
// Mapper 3 (CNROM): 16 KiB (seen twice) or 32 KiB of fixed PRG; a write to
// 0x8000-0xFFFF selects the 8 KiB CHR bank.
//
// Bus conflicts: the switches go through cpu_write_safe (mapper/lib/latch.nut).
//
// The CNROM flash board (mapper/lib/flash.nut): the PRG chip on CPU A14-A0
// (32 KiB reached: chip 0x5555 at CPU 0xD555, 0x2AAA at 0xAAAA), the CHR
// chip on PPU A12-A0 with the four bits of its latch (a 74HC161) on A13-A16:
// 128 KiB of it reached. A CHR command address
// needs its bank latched: 0x5555 is PPU 0x1555 in bank 2, 0x2AAA is PPU
// 0x0AAA in bank 1. To program bank b the device switches the latch between
// its unlock cycles itself, at an address of the fixed PRG whose byte holds
// every bit it writes (2, 1 and b), which a safe write finds: there the
// latch takes each value whole despite the bus conflicts.

import("latch");
import("flash");
board <- Latch({
    name = "CNROM",
    conflicts = true,
    chr_bank = 0x2000,
    chr_max = 0x200000       // 256 banks: 8 latch bits
});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}

prg_chip <- FlashSocket({
    name = "CNROM PRG",
    unit = 0x8000,
    reach = 0x8000,
    at = function(d, chip) { return 0x8000 | (chip & 0x7FFF); },
    prepare = function(d) { ::flash_configure(d, 0xD555, 0xAAAA, 0, 0); },
    program = function(d, chip, from, length) { ::prg_flash_at(d, 0x8000 + chip, length, from); }
});

chr_chip <- FlashSocket({
    name = "CNROM CHR",
    chr = true,
    unit = 0x2000,
    reach = 0x20000,
    at = function(d, chip) {
        ::board.switch_chr(d, chip >> 13);
        return chip & 0x1FFF;
    },
    program = function(d, chip, from, length) {
        local bank = chip >> 13;
        local reg = ::cpu_write_safe(d, 0x8000, 0xFFFF, 0x03 | bank);
        ::cpu_write(d, reg, bank);
        ::board.chr_now = bank;
        ::flash_configure(d, 0x1555, 0x0AAA, reg, 0x0102);
        ::chr_flash_at(d, chip & 0x1FFF, length, from);
    }
});

// Asked before anything is sent to the cartridge: the sizes this board can
// be flashed with.
function flash_check(prg, chr)
{
    fixed_prg_at(board.name, prg);
    check_size(board.name, "CHR", chr, board.chr_bank, board.chr_max);
    chr_chip.check("CHR", chr);
}

function cpu_flash_id(d, size, chr) { return prg_chip.identify(d); }
function ppu_flash_id(d, size, size2) { return chr_chip.identify(d); }
function cpu_erase(d, size, size2) { prg_chip.erase(d); }
function ppu_erase(d, size, size2) { chr_chip.erase(d); }
function cpu_flash(d, size, size2) { prg_chip.program_image(d, size); }
function ppu_flash(d, size, size2) { chr_chip.program_image(d, size); }
