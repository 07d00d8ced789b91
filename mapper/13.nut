// kdriver-mapper: 13; boards: CPROM; dump: yes; sram: no; flash: no
//
// Mapper 13 (CPROM): 32 KiB of fixed PRG; the latch at 0x8000-0xFFFF only
// pages the 16 KiB CHR RAM at PPU 0x1000. CHR is RAM: nothing to dump
// there, and nothing to switch for the PRG. No PRG RAM.

function cpu_dump(d, size, crc)
{
    if (size != 0x8000)
        throw "CPROM: PRG must be 32 KiB, not " + size + " bytes";
    cpu_read(d, 0x8000, size);
}
