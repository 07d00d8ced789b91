// kdriver-mapper: 77; boards: Irem (Napoleon Senki); dump: yes; sram: no; flash: no
//
// Mapper 77 (Irem, Napoleon Senki): a write to 0x8000-0xFFFF selects the
// 32 KiB PRG bank (bits 0-3) and the 2 KiB CHR ROM bank at PPU 0x0000
// (bits 4-7). The rest of the pattern tables is CHR RAM, so CHR ROM is
// read 2 KiB per switch through 0x0000. No PRG RAM.
//
// Bus conflicts: the latch sees the written value ANDed with the ROM byte
// at the written address. cpu_write_safe writes each value where the
// 32 KiB bank mapped at that moment holds a byte with all its 1 bits (and
// fails the dump when it holds none); after a read that bank is known, so
// only switches without a read just before read ROM for it.

const PRG_BANK = 0x8000;
const PRG_MAX = 0x80000;   // 16 banks: bits 0-3
const CHR_BANK = 0x0800;
const CHR_MAX = 0x8000;    // 16 banks: bits 4-7

function check_size(what, size, unit, max)
{
    if (size <= 0 || size % unit != 0 || size > max)
        throw "Mapper 77: " + what + " size " + size + " is not a multiple of " + unit + " up to " + max;
}

function cpu_dump(d, size, crc)
{
    check_size("PRG", size, PRG_BANK, PRG_MAX);
    for (local b = 0; b < size / PRG_BANK; b++) {
        cpu_write_safe(d, 0x8000, 0xFFFF, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
}

function ppu_dump(d, size, crc)
{
    check_size("CHR", size, CHR_BANK, CHR_MAX);
    for (local b = 0; b < size / CHR_BANK; b++) {
        cpu_write_safe(d, 0x8000, 0xFFFF, b << 4);
        ppu_read(d, 0x0000, CHR_BANK);
    }
}
