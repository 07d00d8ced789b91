// Library vrc24: the banking of Konami's VRC2 and VRC4 (mappers 21, 22, 23,
// 25). A script loads it with import("vrc24") and says how its boards wire
// the chip:
//
//     import("vrc24");
//     board <- Vrc24({name = "VRC4a/c", r1 = 0x42, r2 = 0x84, r3 = 0xC6, chr_max = 0x80000});
//     function cpu_dump(d, size, crc) { board.cpu_dump(d, size); }
//
// Registers come in groups of four per 4 KiB (0x8000, 0x9000, ... 0xE000);
// the two address lines that pick one of the four are what the board
// numbers differ in. r1, r2 and r3 are the offsets of registers 1, 2 and 3
// of a group: a script whose number covers several wirings sets both lines
// of a pair, at an offset every one of them decodes alike. 0x8000 and 0xA000
// are the 8 KiB PRG banks at 0x8000 and 0xA000; the last two banks are fixed
// at 0xC000. 0xB000-0xE000 hold eight 1 KiB CHR banks, two registers each
// (low nibble, then the high bits). Register 2 of 0x9000 is VRC4's control:
// bit 1 PRG swap mode (kept 0), bit 0 PRG RAM enable (8 KiB at 0x6000); VRC2
// takes it as mirroring and keeps its RAM on.
//
// The parameters: name starts the error messages; chr_max is the largest
// CHR; chr_shift (default 0) how far the board shifts a CHR bank number
// before the register (VRC2a: 1, the chip's CHR A10 unconnected).

import("common");

class Vrc24 {
    name = null;
    r1 = 0;
    r2 = 0;
    r3 = 0;
    chr_max = 0;
    chr_shift = 0;
    prg_bank = 0x2000;
    prg_max = 0x40000;   // 5 bank bits
    chr_bank = 0x0400;
    ram_max = 0x2000;

    constructor(wiring)
    {
        name = wiring.name;
        r1 = wiring.r1;
        r2 = wiring.r2;
        r3 = wiring.r3;
        chr_max = wiring.chr_max;
        if ("chr_shift" in wiring)
            chr_shift = wiring.chr_shift;
    }

    // Two 8 KiB banks per switch; the last two are always at 0xC000-0xFFFF.
    function cpu_dump(d, size)
    {
        ::check_size(name, "PRG", size, 2 * prg_bank, prg_max);
        ::cpu_write(d, 0x9000 + r2, 0);
        for (local b = 0; b < size / prg_bank - 2; b += 2) {
            ::cpu_write(d, 0x8000, b, 0xA000, b + 1);
            ::cpu_read(d, 0x8000, 2 * prg_bank);
        }
        ::cpu_read(d, 0xC000, 2 * prg_bank);
    }

    // Four 1 KiB banks, k to k + 3, from the register group at a: two CHR
    // banks per group.
    function chr_banks(d, a, k)
    {
        local v0 = k << chr_shift, v1 = (k + 1) << chr_shift, v2 = (k + 2) << chr_shift, v3 = (k + 3) << chr_shift;
        ::cpu_write(d, a, v0, a + r1, v0 >> 4, a + r2, v1, a + r3, v1 >> 4,
                       a + 0x1000, v2, a + 0x1000 + r1, v2 >> 4,
                       a + 0x1000 + r2, v3, a + 0x1000 + r3, v3 >> 4);
    }

    function ppu_dump(d, size)
    {
        ::check_size(name, "CHR", size, 8 * chr_bank, chr_max);
        for (local k = 0; k < size / chr_bank; k += 8) {
            chr_banks(d, 0xB000, k);
            chr_banks(d, 0xD000, k + 4);
            ::ppu_read(d, 0x0000, 8 * chr_bank);
        }
    }

    // Serves both SRAM jobs: ram_read_write reads in one, writes in the
    // other. The RAM is disabled again afterwards, as at power-on.
    function ram_dump(d, size)
    {
        ::check_ram_size(name, size, ram_max);
        ::cpu_write(d, 0x9000 + r2, 0x01);
        ::ram_read_write(d, 0x6000, size);
        ::cpu_write(d, 0x9000 + r2, 0x00);
    }
}
