// kdriver-mapper: 157; boards: Bandai Datach; dump: yes; sram: yes; flash: no
//
// Mapper 157 (Bandai Datach Joint ROM System: an LZ93D50 in the base unit).
// Register 8 at 0x8008 (any address 0x8000-0xFFFF with A3-A0 = 8) is the
// 16 KiB PRG bank at 0x8000; the last bank is fixed at 0xC000. CHR is 8 KiB
// of RAM in the base unit, so there is no CHR to dump. The saves are serial
// EEPROMs: the base unit's 24C02, driven bit by bit through register D
// (ram_dump), and on some game packs a 24C01 clocked from another register,
// which this script does not read.
//
// How the shipped scripts are written (mapper/README.md has the details):
//  - d is the job's handle; pass it unchanged as the first argument of
//    every native.
//  - Sizes arrive in bytes. Reads and flash calls take or fill the job's
//    buffer at its cursor, in call order: visit each bank once, lowest
//    first, and cover the whole size, no more.
//  - One read or flash call moves at most 0x4000 bytes here (lengths are
//    taken modulo 65536, so never ask for 0x10000 in one call).
//  - cpu_write, ppu_write and cpu_write_flash take up to 8 address/value
//    pairs and send them as one batch; group the writes of one bank switch.
//  - A size the board cannot have is an error (throw): a half-read image
//    must not look like a good one.

const PRG_BANK = 0x4000;
const PRG_MAX = 0x40000;   // 4 bank bits

// The last bank is always at 0xC000.
function cpu_dump(d, size, crc)
{
    if (size <= 0 || size % PRG_BANK != 0 || size > PRG_MAX)
        throw "Datach: PRG size " + size + " is not a multiple of " + PRG_BANK + " up to " + PRG_MAX;
    for (local b = 0; b < size / PRG_BANK - 1; b++) {
        cpu_write(d, 0x8008, b);
        cpu_read(d, 0x8000, PRG_BANK);
    }
    cpu_read(d, 0xC000, PRG_BANK);
}

const NAME = "Datach";

// 24C02: 256 bytes; a device select (1010, address pins low, R/W) comes
// first, then a write sends the word address. A read starts with a dummy
// write of address 0.
const EEPROM_SIZE = 256;
const SELECT = 0xA0;

// The save: a serial EEPROM behind register D. Bit 5 drives SCL, bit 6
// SDA, bit 7 set stops the mapper driving SDA so that the chip can; reads of
// 0x6000-0x7FFF show SDA on bit 4. The chip is clocked bit by bit: line
// levels queue up and go out eight register writes to a batch, and each
// bit read back (cpu_peek) sends what is queued first.
const REG_D = 0x800D;
const SCL = 0x20;
const SDA = 0x40;
const SDA_IN = 0x80;
const SDA_PORT = 0x6000;
const SDA_BIT = 0x10;
// Acknowledge polls while a write cycle runs (10 ms at most).
const POLLS = 500;

// The .sav is the chip's array, in address order, as emulators load it.
function ram_size(size)
{
    return EEPROM_SIZE;
}

class EepromBus {
    d = null;
    queue = null;

    constructor(handle)
    {
        d = handle;
        queue = [];
    }

    function send()
    {
        if (queue.len() == 0)
            return;
        local args = [getroottable(), d];
        foreach (v in queue) {
            args.push(REG_D);
            args.push(v);
        }
        queue.clear();
        ::cpu_write.acall(args);
    }

    // SDA high is released both ways, so a high line is the chip's to pull.
    function lines(scl, sda)
    {
        queue.push((scl ? SCL : 0) | (sda ? SDA | SDA_IN : 0));
        if (queue.len() == 8)
            send();
    }

    function start()
    {
        lines(false, true);
        lines(true, true);
        lines(true, false);
        lines(false, false);
    }

    function stop()
    {
        lines(false, false);
        lines(true, false);
        lines(true, true);
    }

    function bit_out(b)
    {
        lines(false, b);
        lines(true, b);
        lines(false, b);
    }

    function bit_in()
    {
        lines(false, true);
        lines(true, true);
        send();
        local b = (::cpu_peek(d, SDA_PORT) & SDA_BIT) != 0;
        lines(false, true);
        return b;
    }

    // True when the chip acknowledged the byte.
    function byte_out(v)
    {
        for (local i = 7; i >= 0; i--)
            bit_out(((v >> i) & 1) != 0);
        return !bit_in();
    }

    function byte_in(ack)
    {
        local v = 0;
        for (local i = 0; i < 8; i++)
            v = (v << 1) | (bit_in() ? 1 : 0);
        bit_out(!ack);
        return v;
    }

    // Nine clocks with SDA released end whatever the chip was sending, then
    // STOP leaves it idle.
    function recover()
    {
        for (local i = 0; i < 9; i++)
            bit_out(true);
        stop();
    }

    // Sends the STOP and the queue, then raises the error.
    function fail(text)
    {
        stop();
        send();
        throw NAME + ": " + text;
    }
}

// The whole array, read from address 0 to the end in one sequential read.
function eeprom_read(bus)
{
    bus.start();
    if (!read_select(bus))
        bus.fail("the EEPROM does not answer");
    local bytes = [];
    for (local a = 0; a < EEPROM_SIZE; a++)
        bytes.push(bus.byte_in(a + 1 < EEPROM_SIZE));
    bus.stop();
    bus.send();
    return bytes;
}

// During its write cycle the chip acknowledges nothing: select it until it
// does (acknowledge polling), then write one byte. Byte writes suit every
// page size.
function eeprom_write(bus, bytes)
{
    for (local a = 0; a < EEPROM_SIZE; a++) {
        if (!write_select(bus, a))
            bus.fail("the EEPROM does not answer at address " + a);
        if (!bus.byte_out(bytes[a]))
            bus.fail("the EEPROM did not take the byte at address " + a);
        bus.stop();
    }
    // The last write cycle ends before the job does.
    if (!write_select(bus, 0))
        bus.fail("the EEPROM does not finish writing");
    bus.stop();
    bus.send();
}

function same(a, b)
{
    foreach (i, v in a)
        if (b[i] != v)
            return false;
    return true;
}

// Serves both SRAM jobs; a write job lends ram_get, a read job ram_put.
// A read reads the chip twice and keeps it only when both agree; a write
// reads it back.
function ram_dump(d, size, size2)
{
    if (size != EEPROM_SIZE)
        throw NAME + ": the EEPROM holds " + EEPROM_SIZE + " bytes, not " + size;
    local bus = EepromBus(d);
    bus.recover();
    if ("ram_get" in getroottable()) {
        local bytes = [];
        for (local a = 0; a < size; a++)
            bytes.push(ram_get(d));
        eeprom_write(bus, bytes);
        if (!same(bytes, eeprom_read(bus)))
            throw NAME + ": the EEPROM does not read back the save";
    } else {
        local first = eeprom_read(bus);
        if (!same(first, eeprom_read(bus)))
            throw NAME + ": the EEPROM read differently twice; clean the contacts and try again";
        foreach (v in first)
            ram_put(d, v);
    }
}

function read_select(bus)
{
    if (!write_select(bus, 0))
        return false;
    bus.start();
    return bus.byte_out(SELECT | 1);
}

function write_select(bus, address)
{
    for (local i = 0; i < POLLS; i++) {
        bus.start();
        if (bus.byte_out(SELECT))
            return bus.byte_out(address);
    }
    return false;
}
