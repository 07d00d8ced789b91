// The Taito X1-005's own RAM, the only RAM on its boards (mappers 80 and
// 207): 128 bytes at 0x7F00-0x7F7F (repeated at 0x7F80), opened by writing
// 0xA3 to 0x7EF8 and locked by any other value. Games with a battery keep
// their save there; nothing answers at 0x6000-0x7EFF.
// Documents: NESdev Wiki "INES Mapper 080" (the RAM, its key) and "NES
// 2.0" (such a save is PRG-NVRAM of 128 bytes).

const X1005_RAM = 0x80;
const X1005_RAM_AT = 0x7F00;
const X1005_KEY_AT = 0x7EF8;
const X1005_KEY = 0xA3;

// The save is the chip's RAM whatever RAM size the settings hold: nobody
// has to know its size.
function x1005_ram_size(size)
{
    return X1005_RAM;
}

// Both SRAM jobs: the chip's 128 bytes, the RAM locked again afterwards.
function x1005_ram_dump(name, d, size)
{
    if (size != X1005_RAM)
        throw name + ": save size " + size + " is not the chip's " + X1005_RAM + " bytes";
    cpu_write(d, X1005_KEY_AT, X1005_KEY);
    ram_read_write(d, X1005_RAM_AT, X1005_RAM);
    cpu_write(d, X1005_KEY_AT, 0x00);
}
