// Library jycompany: the banking of the J.Y. Company ASIC (mappers 90, 209,
// 211), as far as a dump needs it. A script loads it with
// import("jycompany"):
//
//     import("jycompany");
//     board <- JyCompany("J.Y. Company");
//     function cpu_dump(d, size, crc) { board.cpu_dump(d, size); }
//
// 0xD000 is the mode: bits 0-1 the PRG layout (2: four 8 KiB banks, PRG 0-2
// from 0x8000-0x8002 and the last bank at 0xE000), bits 3-4 the CHR layout
// (0: one 8 KiB bank from CHR 0), bit 7 PRG at 0x6000 (kept 0). CHR bank
// registers take their low byte at 0x9000-0x9007 and their high byte at
// 0xA000-0xA007. The multiplier, IRQ and nametable registers play no part
// in a dump. The name starts the error messages.

import("common");

class JyCompany {
    name = null;
    prg_bank = 0x2000;
    prg_max = 0x100000;   // 128 banks: 7 bank bits
    chr_bank = 0x2000;
    chr_max = 0x200000;   // 256 x 8 KiB from the low byte
    mode_8k = 0x02;       // 0xD000: 8 KiB PRG banks, one 8 KiB CHR bank

    constructor(board)
    {
        name = board;
    }

    function cpu_dump(d, size)
    {
        ::check_size(name, "PRG", size, prg_bank, prg_max);
        ::cpu_write(d, 0xD000, mode_8k);
        for (local b = 0; b < size / prg_bank; b++) {
            ::cpu_write(d, 0x8000, b);
            ::cpu_read(d, 0x8000, prg_bank);
        }
    }

    function ppu_dump(d, size)
    {
        ::check_size(name, "CHR", size, chr_bank, chr_max);
        ::cpu_write(d, 0xD000, mode_8k);
        for (local b = 0; b < size / chr_bank; b++) {
            ::cpu_write(d, 0x9000, b & 0xFF, 0xA000, b >> 8);
            ::ppu_read(d, 0x0000, chr_bank);
        }
    }
}
