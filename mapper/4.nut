// kdriver-mapper: 4; boards: TxROM (MMC3), TKROM, HKROM (MMC6), MMC3 flash board; dump: yes; sram: yes; flash: yes
//
// Mapper 4 (MMC3); the banking is in mapper/lib/mmc3.nut. PRG is read with
// the last switch beside the fixed banks in one 32 KiB read, CHR 16 KiB per
// three batches through the A12 inversion. 0xA001 bit 7 enables the 8 KiB
// PRG RAM at 0x6000.
//
// MMC6 (HKROM: StarTropics, Zoda's Revenge) banks the same way but has 1 KiB
// of RAM inside the chip at 0x7000-0x73FF (mirrored up to 0x7FFF), enabled
// by 0x8000 bit 5; 0xA001 then enables each 512-byte half for reading (bits
// 7 and 5, upper and lower) and writing (bits 6 and 4). Nothing on the bus
// tells the two chips apart safely, so the RAM size chooses: 1 KiB means an
// MMC6, and its save is those 1024 bytes in address order, the size and
// layout emulators keep for HKROM games. Every bank switch here writes
// 0x8000 with bit 5 clear, which keeps an MMC6's RAM off during dumps.
//
// The MMC3 flash board carries PRG and CHR flash chips on the MMC3's bank
// outputs (mapper/lib/flash.nut). PRG: the fixed bank at 0xC000 (second to
// last: chip A14 = 1, A13 = 0 on any chip) puts chip 0x5555 at CPU 0xD555
// and R7 = 1 puts 0x2AAA at 0xAAAA, so data is programmed through R6 at
// 0x8000. CHR: with inversion on, R4 = 0x15 puts chip 0x5555 at PPU 0x0955
// and R5 = 0x0A puts 0x2AAA at 0x0EAA; data goes through R0/R1 at
// 0x1000-0x1FFF. The image repeats through the chip, so its last two PRG
// banks are also the chip's last two, which the MMC3 fixes at 0xC000-0xFFFF.

import("mmc3");
import("flash");
board <- Mmc3({name = "MMC3", join = true, chr_16k = true});

const PRG_BANK = 0x2000;
const CHR_BANK = 0x0400;
const MMC6_RAM = 0x400;

const CHR_UNLOCK1 = 0x0955;
const CHR_UNLOCK2 = 0x0EAA;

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
    if (size != MMC6_RAM) {
        board.ram_dump(d, size);
        return;
    }
    // MMC6: the RAM on, both halves readable and writable; afterwards the
    // halves off, then the RAM.
    cpu_write(d, 0x8000, 0x20, 0xA001, 0xF0);
    ram_read_write(d, 0x7000, size);
    cpu_write(d, 0xA001, 0x00, 0x8000, 0x00);
}

prg_chip <- FlashSocket({
    name = "MMC3 PRG",
    unit = PRG_BANK,
    reach = 0x200000,   // R6/R7: 8 bits of 8 KiB banks
    at = function(d, chip) {
        local bank = chip >> 13;
        if (bank == 2)
            return 0xC000 | (chip & 0x1FFF);  // the fixed second-to-last bank
        ::cpu_write(d, 0x8000, 6 + bank, 0x8001, bank);
        return (bank == 1 ? 0xA000 : 0x8000) | (chip & 0x1FFF);
    },
    prepare = function(d) {
        ::cpu_write(d, 0x8000, 7, 0x8001, 1);
        ::flash_configure(d, 0xD555, 0xAAAA, 0, 0);
    },
    program = function(d, chip, from, length) {
        ::cpu_write(d, 0x8000, 6, 0x8001, chip >> 13);
        ::prg_flash_at(d, 0x8000 | (chip & 0x1FFF), length, from);
    }
});

chr_chip <- FlashSocket({
    name = "MMC3 CHR",
    chr = true,
    unit = 4 * CHR_BANK,
    reach = 0x40000,    // R0-R5: 8 bits of 1 KiB banks
    at = function(d, chip) {
        local k = chip >> 10;
        if (k == 0x15) {
            ::cpu_write(d, 0x8000, 0x84, 0x8001, k);
            return 0x0800 | (chip & 0x3FF);
        }
        if (k == 0x0A) {
            ::cpu_write(d, 0x8000, 0x85, 0x8001, k);
            return 0x0C00 | (chip & 0x3FF);
        }
        ::cpu_write(d, 0x8000, 0x82, 0x8001, k);
        return chip & 0x3FF;
    },
    prepare = function(d) {
        ::cpu_write(d, 0x8000, 0x84, 0x8001, 0x15, 0x8000, 0x85, 0x8001, 0x0A);
        ::flash_configure(d, CHR_UNLOCK1, CHR_UNLOCK2, 0, 0);
    },
    program = function(d, chip, from, length) {
        local k = chip >> 10;
        ::cpu_write(d, 0x8000, 0x80, 0x8001, k, 0x8000, 0x81, 0x8001, k + 2);
        ::chr_flash_at(d, 0x1000 | (chip & 0xFFF), length, from);
    }
});

// Asked before anything is sent to the cartridge: the sizes this board can
// be flashed with.
function flash_check(prg, chr)
{
    board.check_prg(prg);
    prg_chip.check("PRG", prg);
    if (chr != 0) {
        check_size(board.name, "CHR", chr, 4 * CHR_BANK, board.chr_max);
        chr_chip.check("CHR", chr);
    }
}

function cpu_flash_id(d, size, chr) { return prg_chip.identify(d); }
function ppu_flash_id(d, size, size2) { return chr_chip.identify(d); }
function cpu_erase(d, size, size2) { prg_chip.erase(d); }
function ppu_erase(d, size, size2) { chr_chip.erase(d); }
function cpu_flash(d, size, size2) { prg_chip.program_image(d, size); }
function ppu_flash(d, size, size2) { chr_chip.program_image(d, size); }
