// kdriver-mapper: 1; boards: SxROM (MMC1), SEROM, SHROM, SH1ROM, SKROM, SLROM, SNROM, SOROM, SUROM, SXROM, MMC1 flash boards; dump: yes; sram: yes; flash: yes
//
// Mapper 1 (MMC1); the banking is in mapper/lib/mmc1.nut. PRG is read in
// 32 KiB mode, which SEROM, SHROM and SH1ROM (PRG A14 from the CPU) show
// alike; on SUROM and SXROM (512 KiB) CHR bank 0 bit 4 picks the 256 KiB
// half. PRG RAM: 8 KiB at 0x6000 (SNROM gates it with CHR bank 0 bit 4 too);
// SOROM pages 16 KiB by CHR bank 0 bit 3, SXROM 32 KiB by bits 3-2.
//
// The MMC1 flash boards (mapper/lib/flash.nut) are programmed in 32 KiB PRG
// mode, where CPU A14 is chip A14: chip 0x5555 and 0x2AAA are CPU 0xD555 and
// 0xAAAA in every bank. With CHR RAM (the SNROM/SUROM wiring) CHR bank 0 bit
// 4 is PRG A18, 512 KiB; with a CHR flash chip (the SKROM wiring) it is CHR
// A16 and PRG stops at 256 KiB. CHR is programmed 4 KiB at a time through
// CHR bank 0 in 4 KiB mode. The MMC1 loads a register in five writes, which
// the device's one-write bank switch between unlock cycles cannot do, so
// the CHR chip's 0x2AAA (PPU 0x0AAA) lies in the bank being programmed:
// only a part that compares its commands on A10-A0 (Am29F040B) can be
// programmed there, and one that wants A14-A0 (SST39SF0x0) is refused at
// its ID, before anything is erased.

import("mmc1");
import("flash");
board <- Mmc1({name = "MMC1"});

function cpu_dump(d, size, crc)
{
    board.cpu_dump(d, size);
}

function ppu_dump(d, size, crc)
{
    board.ppu_dump(d, size);
}

function ram_dump(d, size, size2)
{
    board.ram_dump(d, size);
}

// PRG 32 KiB mode; CHR 4 KiB mode on the board with CHR flash. Set by the
// PRG ID step from the image: CHR ROM means the SKROM wiring.
flash_control <- 0x00;

// PRG 32 KiB bank b, PRG RAM off; past 256 KiB CHR bank 0 bit 4 is A18.
function flash_select(d, b)
{
    board.start(d, flash_control);
    if (prg_chip.reach > 0x40000)
        board.load(d, 0xA000, (b >> 3) << 4);
    board.load(d, 0xE000, board.prg_ram_off | ((b & 7) << 1));
}

prg_chip <- FlashSocket({
    name = "MMC1 PRG",
    unit = 0x8000,
    reach = 0x80000,
    at = function(d, chip) {
        ::flash_select(d, chip >> 15);
        return 0x8000 | (chip & 0x7FFF);
    },
    prepare = function(d) { ::flash_configure(d, 0xD555, 0xAAAA, 0, 0); },
    program = function(d, chip, from, length) {
        ::flash_select(d, chip >> 15);
        ::prg_flash_at(d, 0x8000 | (chip & 0x7FFF), length, from);
    }
});

chr_chip <- FlashSocket({
    name = "MMC1 CHR",
    chr = true,
    unit = 0x1000,
    reach = 0x20000,
    lines = 0x0FFF,
    at = function(d, chip) {
        ::board.start(d, ::flash_control);
        if ((chip >> 12) == 5) {
            ::board.load(d, 0xC000, 5);
            return 0x1000 | (chip & 0x0FFF);
        }
        ::board.load(d, 0xA000, chip >> 12);
        return chip & 0x0FFF;
    },
    prepare = function(d) { ::flash_configure(d, 0x1555, 0x0AAA, 0, 0); },
    program = function(d, chip, from, length) {
        ::board.load(d, 0xA000, chip >> 12);
        ::chr_flash_at(d, chip & 0x0FFF, length, from);
    }
});

// Asked before anything is sent to the cartridge: the sizes this board can
// be flashed with.
function flash_check(prg, chr)
{
    check_size(board.name, "PRG", prg, 0x8000, chr != 0 ? 0x40000 : 0x80000);
    prg_chip.check("PRG", prg);
    if (chr != 0) {
        check_size(board.name, "CHR", chr, 0x1000, 0x20000);
        chr_chip.check("CHR", chr);
    }
}

function cpu_flash_id(d, size, chr)
{
    flash_control = chr != 0 ? 0x10 : 0x00;
    prg_chip.reach = chr != 0 ? 0x40000 : 0x80000;
    return prg_chip.identify(d);
}
function ppu_flash_id(d, size, size2) { return chr_chip.identify(d); }
function cpu_erase(d, size, size2) { prg_chip.erase(d); }
function ppu_erase(d, size, size2) { chr_chip.erase(d); }
function cpu_flash(d, size, size2) { prg_chip.program_image(d, size); }
function ppu_flash(d, size, size2) { chr_chip.program_image(d, size); }
