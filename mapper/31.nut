// kdriver-mapper: 31; boards: INL NSF-style board; dump: yes; sram: no; flash: no
//
// Mapper 31: eight registers at 0x5000-0x5FFF, picked by A2-A0 (0x5FF8-
// 0x5FFF), each the 4 KiB PRG bank at 0x8000 + n * 0x1000. So one call of
// eight pairs maps 32 KiB. CHR is 8 KiB, not banked: RAM on the catalogue's
// cartridges; a ROM is read as it is. No PRG RAM.

const PRG_WINDOW = 0x8000;
const PRG_MAX = 0x100000;  // 256 banks of 4 KiB
const CHR_MAX = 0x2000;

function cpu_dump(d, size, crc)
{
    if (size <= 0 || size % 0x4000 != 0 || size > PRG_MAX)
        throw "Mapper 31: PRG size " + size + " is not a multiple of 16 KiB up to " + PRG_MAX;
    if (size < PRG_WINDOW) {
        cpu_write(d, 0x5FF8, 0, 0x5FF9, 1, 0x5FFA, 2, 0x5FFB, 3);
        cpu_read(d, 0x8000, size);
        return;
    }
    for (local k = 0; k < size / 0x1000; k += 8) {
        cpu_write(d, 0x5FF8, k, 0x5FF9, k + 1, 0x5FFA, k + 2, 0x5FFB, k + 3,
                     0x5FFC, k + 4, 0x5FFD, k + 5, 0x5FFE, k + 6, 0x5FFF, k + 7);
        cpu_read(d, 0x8000, PRG_WINDOW);
    }
}

function ppu_dump(d, size, crc)
{
    if (size != CHR_MAX)
        throw "Mapper 31: CHR must be 8 KiB, not " + size + " bytes";
    ppu_read(d, 0x0000, size);
}
