// Library eeprom24c0x: the save of a board that keeps it in a 24C01 or
// 24C02 serial EEPROM which the mapper drives bit by bit through one
// register (Bandai LZ93D50: mappers 16, 157, 159). A script loads it with
// import("eeprom24c0x") and says which chip its board carries and how the
// chip's lines are wired:
//
//     import("eeprom24c0x");
//     eeprom <- Eeprom24C0x("Bandai FCG", X24C02, LZ93D50_EEPROM);
//     function ram_size(size) { return eeprom.size; }
//     function ram_dump(d, size, size2) { eeprom.ram_dump(d, size); }
//
// The .sav is the chip's array in address order, as emulators load it: its
// size is the chip's whatever the settings say.

// The chips. 24C02: 256 bytes; a device select (1010, address pins low,
// R/W) comes first, then a write sends the word address; a read starts
// with a dummy write of address 0. X24C01: 128 bytes and no device select:
// the first byte after START is the 7-bit word address and R/W.
X24C02 <- {size = 256, select = 0xA0};
X24C01 <- {size = 128, select = null};

// The LZ93D50's wiring, register D: bit 5 drives SCL, bit 6 SDA, bit 7 set
// stops the mapper driving SDA so that the chip can; reads of 0x6000-0x7FFF
// show SDA on bit 4.
LZ93D50_EEPROM <- {reg = 0x800D, scl = 0x20, sda = 0x40, sda_in = 0x80, port = 0x6000, bit = 0x10};

// The chip's two lines, clocked bit by bit: line levels queue up and go out
// eight register writes to a batch, and each bit read back (cpu_peek) sends
// what is queued first.
class EepromBus {
    d = null;
    queue = null;
    name = null;
    reg = 0;
    scl = 0;
    sda = 0;
    port = 0;
    bit = 0;

    constructor(handle, board, wiring)
    {
        d = handle;
        queue = [];
        name = board;
        reg = wiring.reg;
        scl = wiring.scl;
        sda = wiring.sda | wiring.sda_in;
        port = wiring.port;
        bit = wiring.bit;
    }

    function send()
    {
        if (queue.len() == 0)
            return;
        local args = [getroottable(), d];
        foreach (v in queue) {
            args.push(reg);
            args.push(v);
        }
        queue.clear();
        ::cpu_write.acall(args);
    }

    // SDA high is released both ways, so a high line is the chip's to pull.
    function lines(high_scl, high_sda)
    {
        queue.push((high_scl ? scl : 0) | (high_sda ? sda : 0));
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
        local b = (::cpu_peek(d, port) & bit) != 0;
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
        throw name + ": " + text;
    }
}

// The save of one board: name starts its error messages.
class Eeprom24C0x {
    name = null;
    size = 0;
    select = null;
    wiring = null;
    // Acknowledge polls while a write cycle runs (10 ms at most).
    polls = 500;

    constructor(board, chip, lines)
    {
        name = board;
        size = chip.size;
        select = chip.select;
        wiring = lines;
    }

    // Serves both SRAM jobs; a write job lends ram_get, a read job ram_put.
    // A read reads the chip twice and keeps it only when both agree; a
    // write reads it back.
    function ram_dump(d, bytes)
    {
        if (bytes != size)
            throw name + ": the EEPROM holds " + size + " bytes, not " + bytes;
        local bus = EepromBus(d, name, wiring);
        bus.recover();
        if ("ram_get" in getroottable()) {
            local save = [];
            for (local a = 0; a < bytes; a++)
                save.push(::ram_get(d));
            write(bus, save);
            if (!same(save, read(bus)))
                throw name + ": the EEPROM does not read back the save";
        } else {
            local first = read(bus);
            if (!same(first, read(bus)))
                throw name + ": the EEPROM read differently twice; clean the contacts and try again";
            foreach (v in first)
                ::ram_put(d, v);
        }
    }

    // The whole array, read from address 0 to the end in one sequential
    // read.
    function read(bus)
    {
        bus.start();
        if (!read_select(bus))
            bus.fail("the EEPROM does not answer");
        local bytes = [];
        for (local a = 0; a < size; a++)
            bytes.push(bus.byte_in(a + 1 < size));
        bus.stop();
        bus.send();
        return bytes;
    }

    // During its write cycle the chip acknowledges nothing: select it until
    // it does (acknowledge polling), then write one byte. Byte writes suit
    // every page size.
    function write(bus, bytes)
    {
        for (local a = 0; a < size; a++) {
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

    // After a START: the chip set to read from address 0.
    function read_select(bus)
    {
        if (select == null) {
            bus.start();
            return bus.byte_out(1);
        }
        if (!write_select(bus, 0))
            return false;
        bus.start();
        return bus.byte_out(select | 1);
    }

    // The chip acknowledged a write of the word address.
    function write_select(bus, address)
    {
        for (local i = 0; i < polls; i++) {
            bus.start();
            if (select == null) {
                if (bus.byte_out(address << 1))
                    return true;
            } else if (bus.byte_out(select)) {
                return bus.byte_out(address);
            }
        }
        return false;
    }

    function same(a, b)
    {
        foreach (i, v in a)
            if (b[i] != v)
                return false;
        return true;
    }
}
