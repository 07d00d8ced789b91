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
// The MMC3 flash board carries 512 KiB PRG and CHR flash chips on the full
// chip address; the chips decode command addresses on A14-A0. PRG: the
// fixed bank at 0xC000 (second to last) puts chip 0x5555 at CPU 0xD555 and
// R7 = 1 puts 0x2AAA at 0xAAAA, so data is programmed through R6 at 0x8000.
// CHR: with inversion on, R4 = 0x15 puts chip 0x5555 at PPU 0x0955 and
// R5 = 0x0A puts 0x2AAA at 0x0EAA; data goes through R0/R1 at 0x1000-0x1FFF.
// An image smaller than the chip keeps its banks at their own numbers, and
// its last two PRG banks also go into the chip's last two, which the MMC3
// fixes at 0xC000-0xFFFF: that is where the console and cpu_dump look.

import("mmc3");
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

function prg_unlock_banks(d)
{
    cpu_write(d, 0x8000, 7, 0x8001, 1);
}

function chr_unlock_banks(d)
{
    cpu_write(d, 0x8000, 0x84, 0x8001, 0x15, 0x8000, 0x85, 0x8001, 0x0A);
}

// JEDEC chip erase: unlock, 0x80, unlock, 0x10. The program polls the chip
// until it reads 0xFF.
function cpu_erase(d, size, size2)
{
    prg_unlock_banks(d);
    cpu_write_flash(d, 0xD555, 0xAA, 0xAAAA, 0x55, 0xD555, 0x80,
                       0xD555, 0xAA, 0xAAAA, 0x55, 0xD555, 0x10);
}

function ppu_erase(d, size, size2)
{
    chr_unlock_banks(d);
    ppu_write(d, CHR_UNLOCK1, 0xAA, CHR_UNLOCK2, 0x55, CHR_UNLOCK1, 0x80,
                 CHR_UNLOCK1, 0xAA, CHR_UNLOCK2, 0x55, CHR_UNLOCK1, 0x10);
}

function check_chr_flash(size)
{
    check_size(board.name, "CHR", size, 4 * CHR_BANK, board.chr_max);
}

// Asked before anything is erased: the sizes this board can be flashed with.
function flash_check(prg, chr)
{
    board.check_prg(prg);
    if (chr != 0)
        check_chr_flash(chr);
}

// The image's last 16 KiB go into the fixed banks, the chip's last two,
// where the console looks for them; the others through R6.
function cpu_flash(d, size, size2)
{
    board.check_prg(size);
    prg_unlock_banks(d);
    flash_configure(d, 0xD555, 0xAAAA, 0, 0);
    for (local b = 0; b < size / PRG_BANK - 2; b++) {
        cpu_write(d, 0x8000, 6, 0x8001, b);
        prg_flash(d, 0x8000, PRG_BANK);
    }
    prg_flash(d, 0xC000, 2 * PRG_BANK);
}

// 4 KiB per request through R0/R1 at 0x1000-0x1FFF (inversion on).
function ppu_flash(d, size, size2)
{
    check_chr_flash(size);
    chr_unlock_banks(d);
    flash_configure(d, CHR_UNLOCK1, CHR_UNLOCK2, 0, 0);
    for (local k = 0; k < size / CHR_BANK; k += 4) {
        cpu_write(d, 0x8000, 0x80, 0x8001, k, 0x8000, 0x81, 0x8001, k + 2);
        chr_flash(d, 0x1000, 4 * CHR_BANK);
    }
}
