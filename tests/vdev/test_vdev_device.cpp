// The device behind the volume: packet checks, command execution, the key
// block, DUMP.ROM addressing, flash data through the cipher and the flash
// configuration, and the faults. Packets are built here byte by byte.

#define OPENSSL_SUPPRESS_DEPRECATED // low-level Blowfish, as in the device

#include "board_registry.h"
#include "control.h"
#include "crc16.h"
#include "device.h"
#include "vdev_test_util.h"

#include <QtTest>

#include <openssl/blowfish.h>

#include <cstring>
#include <set>

using namespace kd::vdev;
using namespace vdevtest;

namespace {

// A packet as the program frames it: marker, fields, CRC high byte first.
struct Packet {
    // Zeroing matters: the validation rows expect a stray non-zero byte outside a command's fields
    // to be refused, so a builder sets just the bytes it needs.
    uint8_t b[512] = {};
    // QVariant needs a default constructor, and the test table stores packets in one.
    Packet() = default;
    Packet(uint8_t group, uint8_t command)
    {
        b[1] = group;
        b[2] = command;
    }
    // Low byte first at offsets 4 and 5. Bytes 6 and 7 stay zero; a value there counts as an
    // address above 16 bits and is refused.
    Packet& address(uint16_t a)
    {
        b[4] = a & 0xFF;
        b[5] = a >> 8;
        return *this;
    }
    Packet& length(uint32_t n)
    {
        // Little-endian over offsets 8 to 11: a length of 480 (0x1E0) gives E0 01 00 00.
        for (int i = 0; i < 4; ++i)
            b[8 + i] = static_cast<uint8_t>(n >> (8 * i));
        return *this;
    }
    // Sets one raw byte without a bounds check, so the offset must be below 512. A change made
    // after frame() leaves the CRC stale until frame() runs again.
    Packet& at(size_t offset, uint8_t value)
    {
        b[offset] = value;
        return *this;
    }
    // Must come last in a chain. The CRC covers bytes 0 to 509, marker included, so the marker is
    // written first. Framing an already framed packet again is fine, because the old CRC bytes lie
    // outside the range.
    Packet& frame()
    {
        b[0] = 0x5A;
        const uint16_t crc = crc16Xmodem(b, 510);
        b[510] = crc >> 8;
        b[511] = crc & 0xFF;
        return *this;
    }
};

// The flag goes both into the option byte and into the first data byte, and the two must agree.
// The length stays 0 even though byte 12 is used; init with length 1 is refused.
Packet init(uint8_t flag = 0) { return Packet(0x0E, 0x01).at(3, flag).at(12, flag).frame(); }
Packet keyRequest() { return Packet(0xF0, 0x04).frame(); }
Packet cpuWrite(uint16_t a, uint8_t v) { return Packet(0x0E, 0x05).address(a).length(1).at(12, v).frame(); }
Packet cpuFlashWrite(uint16_t a, uint8_t v) { return Packet(0x0E, 0x06).address(a).length(1).at(12, v).frame(); }
// Each 16-bit value sits in a 4-byte slot starting at offset 12, low byte first, with the slot's
// upper two bytes zero. For reg = 0xC000 the slot starts at 20, so b[20] = 0x00 and b[21] = 0xC0.
Packet flashConfig(uint16_t u1, uint16_t u2, uint16_t reg, uint16_t banks)
{
    Packet p(0x0E, 0x0B);
    const uint16_t v[4] = {u1, u2, reg, banks};
    for (int i = 0; i < 4; ++i)
        p.at(12 + 4 * i, v[i] & 0xFF).at(13 + 4 * i, v[i] >> 8);
    return p.frame();
}

// Enciphers a block the way the program does: little-endian halves.
void encipher(const uint8_t key[8], uint8_t block[8])
{
    BF_KEY k;
    BF_set_key(&k, 8, key);
    uint8_t in[8], out[8];
    // Blowfish's ECB call reads each 4-byte half high byte first, so the bytes of each half are
    // reversed: index 0 takes 3, 1 takes 2, 4 takes 7. The mapping is its own inverse, so the same
    // expression restores the order on the way out.
    for (int i = 0; i < 8; ++i)
        in[i] = block[(i & ~3) + 3 - (i & 3)];
    BF_ecb_encrypt(in, out, &k, BF_ENCRYPT);
    for (int i = 0; i < 8; ++i)
        block[i] = out[(i & ~3) + 3 - (i & 3)];
}

// One flash data packet; a chunk shorter than 8 bytes is padded with 0xFF
// into a whole cipher block.
Packet flashData(bool chr, uint16_t address, const std::vector<uint8_t>& chunk, const uint8_t key[8])
{
    Packet p(0x0E, chr ? 0x0A : 0x09);
    // The length is the chunk's real size, not the padded one. A 3-byte chunk says 3, yet its
    // cipher block still fills bytes 12 to 19.
    p.address(address).length(static_cast<uint32_t>(chunk.size()));
    uint8_t block[8];
    std::memset(block, 0xFF, 8);
    std::memcpy(block, chunk.data(), std::min<size_t>(8, chunk.size()));
    encipher(key, block);
    std::memcpy(p.b + 12, block, 8);
    // Just the first 8 bytes are enciphered; the rest of the chunk travels in the clear.
    for (size_t i = 8; i < chunk.size(); ++i)
        p.b[12 + i] = chunk[i];
    return p.frame();
}

// Lays the packets end to end in one buffer, since the device takes a batch as contiguous bytes
// and splits it into 512-byte packets itself.
BatchReport run(VirtualDevice& d, std::initializer_list<Packet> packets)
{
    std::vector<uint8_t> batch;
    for (const Packet& p : packets)
        batch.insert(batch.end(), p.b, p.b + 512);
    return d.executeBatch(batch.data(), batch.size());
}

// The board name must be one that findBoard knows, because the result is dereferenced unchecked.
// The seed feeds the device's random choices; tests that compare devices pass it explicitly.
std::unique_ptr<VirtualDevice> deviceWith(const char* board, BoardSetup setup, uint64_t seed = 1)
{
    return std::make_unique<VirtualDevice>(findBoard(board, false)->make(setup), seed);
}

// Flash programming can only clear bits, so the chips start erased at 0xFF. That also lets a test
// read 0xFF as "nothing was programmed here".
BoardSetup blankFlash()
{
    BoardSetup s;
    s.prg.assign(0x80000, 0xFF);
    s.chr.assign(0x2000, 0xFF);
    return s;
}

// Starts from 0 so that a read which delivers nothing fails the checks that expect 0xFF instead of
// passing by chance.
uint8_t dumpByte(VirtualDevice& d, uint32_t offset)
{
    uint8_t b = 0;
    d.readDump(offset, &b, 1);
    return b;
}

} // namespace

// Lets QtTest carry a Packet through addColumn and QFETCH. It has to stand at global scope,
// outside the anonymous namespace.
Q_DECLARE_METATYPE(Packet)

class TestVdevDevice : public QObject {
    Q_OBJECT

private slots:
    // The bitwise CRC against the published check value and against the
    // program's documented packet endings.
    void crc()
    {
        QCOMPARE(crc16Xmodem(reinterpret_cast<const uint8_t*>("123456789"), 9), uint16_t(0x31C3));
        // Comparing the two final bytes separately also pins their order: init(0) must end in EE
        // 21, the high byte of 0xEE21 first.
        const Packet i0 = init(0), i1 = init(1), key = keyRequest();
        QCOMPARE(i0.b[510], uint8_t(0xEE));
        QCOMPARE(i0.b[511], uint8_t(0x21));
        QCOMPARE(i1.b[510], uint8_t(0x64));
        QCOMPARE(i1.b[511], uint8_t(0x31));
        QCOMPARE(key.b[510], uint8_t(0x54));
        QCOMPARE(key.b[511], uint8_t(0x36));
    }

    void validation_data()
    {
        QTest::addColumn<Packet>("packet");
        QTest::addColumn<int>("reason");
        const uint8_t key[8] = {};
        auto reframed = [](Packet p, size_t offset, uint8_t value) { return p.at(offset, value).frame(); };
        const int ok = int(Reject::None);
        QTest::newRow("init") << init(0) << ok;
        QTest::newRow("init, old adapter") << init(1) << ok;
        QTest::newRow("key request") << keyRequest() << ok;
        QTest::newRow("cpu write") << cpuWrite(0x8000, 0xCC) << ok;
        QTest::newRow("cpu flash write") << cpuFlashWrite(0xD555, 0xAA) << ok;
        QTest::newRow("ppu write") << Packet(0x0E, 0x08).address(0x1555).length(1).at(12, 0xAA).frame() << ok;
        QTest::newRow("prg data, 480") << flashData(false, 0x8000, std::vector<uint8_t>(480, 0xCC), key) << ok;
        QTest::newRow("chr data, 3") << flashData(true, 0x0000, {0xCC, 0xCC, 0xCC}, key) << ok;
        QTest::newRow("flash config") << flashConfig(0x9555, 0xAAAA, 0xC000, 0x0001) << ok;

        Packet badMarker = init(0);
        badMarker.b[0] = 0x5B;
        QTest::newRow("marker") << badMarker << int(Reject::Marker);
        Packet badCrc = cpuWrite(0x8000, 0xCC);
        badCrc.b[511] ^= 1;
        QTest::newRow("crc byte") << badCrc << int(Reject::Crc);
        Packet changed = cpuWrite(0x8000, 0xCC);
        changed.b[12] = 0xCD;
        QTest::newRow("data changed after framing") << changed << int(Reject::Crc);
        QTest::newRow("unknown command") << Packet(0x0E, 0x07).frame() << int(Reject::Command);
        QTest::newRow("key request in the cartridge group") << Packet(0x0E, 0x04).frame() << int(Reject::Command);
        QTest::newRow("cpu write, length 0") << reframed(cpuWrite(0x8000, 0xCC), 8, 0) << int(Reject::Length);
        QTest::newRow("cpu write, length 2") << reframed(cpuWrite(0x8000, 0xCC), 8, 2) << int(Reject::Length);
        QTest::newRow("init, length 1") << reframed(init(0), 8, 1) << int(Reject::Length);
        QTest::newRow("prg data, length 0")
            << reframed(flashData(false, 0x8000, {1, 2, 3}, key), 8, 0) << int(Reject::Length);
        QTest::newRow("prg data, length 481")
            << reframed(reframed(flashData(false, 0x8000, std::vector<uint8_t>(480, 0xCC), key), 8, 0xE1), 9, 1)
            << int(Reject::Length);
        QTest::newRow("length above 16 bits") << reframed(cpuWrite(0x8000, 0xCC), 10, 1) << int(Reject::Length);
        QTest::newRow("init option 2") << reframed(reframed(init(0), 3, 2), 12, 2) << int(Reject::Reserved);
        QTest::newRow("init data differs from option") << reframed(init(1), 12, 0) << int(Reject::Reserved);
        QTest::newRow("cpu write with an option") << reframed(cpuWrite(0x8000, 0xCC), 3, 1) << int(Reject::Reserved);
        QTest::newRow("address above 16 bits") << reframed(cpuWrite(0x8000, 0xCC), 6, 1) << int(Reject::Reserved);
        QTest::newRow("key request with an address") << reframed(keyRequest(), 4, 1) << int(Reject::Reserved);
        QTest::newRow("cpu write, stray data") << reframed(cpuWrite(0x8000, 0xCC), 13, 0xCC) << int(Reject::Reserved);
        QTest::newRow("stray byte before the CRC") << reframed(keyRequest(), 509, 0xCC) << int(Reject::Reserved);
        QTest::newRow("prg data past its length")
            << reframed(flashData(false, 0x8000, std::vector<uint8_t>(100, 0xCC), key), 112, 0xCC)
            << int(Reject::Reserved);
        QTest::newRow("short chunk past its cipher block")
            << reframed(flashData(false, 0x8000, {1, 2, 3}, key), 20, 0xCC) << int(Reject::Reserved);
        QTest::newRow("flash config, high half of a value")
            << reframed(flashConfig(0xD555, 0xAAAA, 0, 0), 14, 1) << int(Reject::Reserved);
    }
    void validation()
    {
        QFETCH(Packet, packet);
        QFETCH(int, reason);
        Command command;
        QCOMPARE(int(validatePacket(packet.b, command)), reason);
    }

    // A rejected packet is counted and skipped; the rest of the batch runs.
    void batchGoesOnAfterRejects()
    {
        auto d = deviceWith("uxrom", setupFor(0x20000, 0));
        // The CRC is damaged after framing, so the fields are valid and the checksum is the sole
        // reason for the reject.
        Packet bad = cpuWrite(0xFFF0, 3);
        bad.b[510] ^= 0xFF;
        const BatchReport r = run(*d, {init(), bad, cpuWrite(0x8000, 5), Packet(0x0E, 0x7F).frame()});
        QCOMPARE(r.packets, size_t(4));
        QCOMPARE(r.rejected, size_t(2));
        QCOMPARE(r.entries, (std::vector<std::string>{"init", "rejected:crc", "cpu_write", "rejected:command"}));
        // The good write took effect: bank 5 ANDed with the ROM byte 0xCC
        // under 0x8000 is bank 4.
        uint8_t w[4];
        d->readDump(0x8000, w, 4);
        // Banks here are 0x4000 bytes, so bank 4 starts at ROM offset 0x10000.
        QCOMPARE(decode(w[0], w[1], w[2], w[3]), 0x10000L);
        QCOMPARE(d->stats().batches, uint64_t(1));
        QCOMPARE(d->stats().packets, uint64_t(4));
        QCOMPARE(d->stats().rejected, uint64_t(2));

        // A batch that ends in a partial packet: the partial one is rejected.
        const Packet whole = init();
        std::vector<uint8_t> partial(whole.b, whole.b + 512);
        // 700 bytes are one whole packet and 188 bytes of a second. The remainder counts as a
        // packet too, hence two packets and one reject.
        partial.resize(700, 0xCC);
        const BatchReport p = d->executeBatch(partial.data(), partial.size());
        QCOMPARE(p.packets, size_t(2));
        QCOMPARE(p.rejected, size_t(1));
        QCOMPARE(p.entries.back(), std::string("rejected:truncated"));
        QCOMPARE(d->stats().batches, uint64_t(2));
        // The counters run on across batches: two rejects from the first and one from this.
        QCOMPARE(d->stats().rejected, uint64_t(3));
    }

    void initRestoresPowerOn()
    {
        BoardSetup s = setupFor(0x40000, 0x2000);
        auto d = deviceWith("mmc3", s);
        run(*d, {cpuWrite(0x8000, 7), cpuWrite(0x8001, 9), flashConfig(0x9555, 0x8AAA, 0xC000, 0x0001), init(1)});
        QVERIFY(d->oldAdapter());
        QCOMPARE(d->flashConfig().unlock1, uint16_t(0xD555));
        QCOMPARE(d->flashConfig().unlock2, uint16_t(0xAAAA));
        QCOMPARE(d->flashConfig().bankReg, uint16_t(0));
        uint8_t w[4];
        d->readDump(0xA000, w, 4);
        QCOMPARE(decode(w[0], w[1], w[2], w[3]), 0x2000L); // R7 back to 1
    }

    // With the latches coming up anywhere, a board's plain latches take a
    // value drawn from the seed at power-on, and the start command leaves
    // what the last write left there; a chip with a reset of its own, and
    // every board with the option off, goes back to its power-on banks.
    void startCommandAndLatches_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("anywhere");
        QTest::addColumn<long>("afterInit"); // the image offset CPU 0x8000 shows after the write and the start command
        QTest::newRow("m241, latches anywhere: the bank stays") << "m241" << true << 0x28000L;
        QTest::newRow("m241, latches at 0: the start command clears it") << "m241" << false << 0L;
        QTest::newRow("mmc3, latches anywhere: its reset still counts") << "mmc3" << true << 0L;
    }
    void startCommandAndLatches()
    {
        QFETCH(QString, board);
        QFETCH(bool, anywhere);
        QFETCH(long, afterInit);
        auto d = deviceWith(board.toLatin1().constData(), setupFor(0x40000, 0x2000));
        Faults f;
        f.latchesAnywhere = anywhere;
        d->setFaults(f);
        // m241 takes its 32 KiB bank anywhere at 0x8000-0xFFFF; the MMC3's R6
        // is selected at 0x8000 and loaded at 0x8001.
        if (board == "m241")
            run(*d, {cpuWrite(0x8000, 5), init()});
        else
            run(*d, {cpuWrite(0x8000, 6), cpuWrite(0x8001, 9), init()});
        uint8_t w[4];
        d->readDump(0x8000, w, 4);
        QCOMPARE(decode(w[0], w[1], w[2], w[3]), afterInit);
    }

    // The power-on value is the seed's: the same seed, the same banks; over
    // a few seeds an AxROM comes up in more than one bank.
    void latchesComeUpFromTheSeed()
    {
        std::set<long> banks;
        for (uint64_t seed = 1; seed <= 8; ++seed) {
            long first = -1;
            for (int again = 0; again < 2; ++again) {
                auto d = deviceWith("axrom", setupFor(0x40000, 0), seed);
                Faults f;
                f.latchesAnywhere = true;
                d->setFaults(f);
                uint8_t w[4];
                d->readDump(0x8000, w, 4);
                const long at = decode(w[0], w[1], w[2], w[3]);
                QVERIFY2(again == 0 || at == first, "one seed, two power-on banks");
                first = at;
            }
            banks.insert(first);
        }
        QVERIFY2(banks.size() > 1, "every seed gave the same power-on bank");
    }

    // The read counters: each DUMP.ROM read counts once on every chip page
    // it reached, through the banks mapped at the time.
    void readCounters()
    {
        auto d = deviceWith("uxrom", latchSetup(0x10000, 0));
        std::vector<uint8_t> buffer(0x8000);
        d->readDump(0x8000, buffer.data(), 0x8000); // bank 0 and the fixed bank 3
        run(*d, {cpuWrite(0xFFF0, 1)});             // bank 1, at a byte of 0xFF (bus conflicts)
        d->readDump(0x8000, buffer.data(), 0x1000); // bank 1's first page
        d->readDump(0x8000, buffer.data(), 0x1000);
        d->readDump(0x0000, buffer.data(), 0x2000); // CHR RAM
        const std::vector<uint64_t> prg = {1, 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
        QVERIFY(d->stats().prgPageReads == prg);
        QVERIFY(d->stats().chrPageReads == std::vector<uint64_t>(8, 1));
    }

    // A weak page: its one weak cell reads 0 or 1 by chance, so reads of
    // the page differ now and then and only there; with every cell weak,
    // no two reads of the page agree.
    void weakPages_data()
    {
        QTest::addColumn<bool>("everyCell");
        QTest::newRow("one cell") << false;
        QTest::newRow("every cell") << true;
    }
    void weakPages()
    {
        QFETCH(bool, everyCell);
        auto d = deviceWith("nrom", setupFor(0x8000, 0x2000));
        Faults f;
        f.weakPages = {Faults::WeakPage{false, 2, everyCell}};
        d->setFaults(f);
        const auto read = [&d](uint16_t at) {
            std::vector<uint8_t> page(0x1000);
            d->readDump(at, page.data(), uint32_t(page.size()));
            return page;
        };
        int differed = 0;
        for (int i = 0; i < 16; ++i) {
            QVERIFY(read(0x9000) == read(0x9000)); // page 1
            QVERIFY(read(0xB000) == read(0xB000)); // page 3
            const std::vector<uint8_t> a = read(0xA000), b = read(0xA000);
            differed += a != b;
            size_t bytes = 0;
            for (size_t j = 0; j < a.size(); ++j)
                bytes += a[j] != b[j];
            QVERIFY(everyCell || bytes <= 1);
        }
        QVERIFY(everyCell ? differed == 16 : differed > 0 && differed < 16);
    }

    // Dirty contacts on reads: a data line at a level in every byte, an
    // address line the cartridge sees at a level; writes are not touched.
    void dirtyContacts_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<uint16_t>("read");  // DUMP.ROM offset
        QTest::addColumn<uint16_t>("shows"); // the offset whose byte it gives, the contact clean
        QTest::addColumn<int>("kept");       // the bits that read as they should
        QTest::addColumn<int>("set");        // the bits that read 1 whatever they hold
        QTest::newRow("CPU D3 at 0") << "cpu:d3:0" << uint16_t(0x9234) << uint16_t(0x9234) << 0xF7 << 0x00;
        QTest::newRow("CPU D6 at 1") << "cpu:d6:1" << uint16_t(0x9234) << uint16_t(0x9234) << 0xFF << 0x40;
        QTest::newRow("PPU D0 open") << "ppu:d0:open" << uint16_t(0x0234) << uint16_t(0x0234) << 0xFF << 0x01;
        QTest::newRow("CPU A13 at 0") << "cpu:a13:0" << uint16_t(0xA345) << uint16_t(0x8345) << 0xFF << 0x00;
        QTest::newRow("CPU A2 at 1") << "cpu:a2:1" << uint16_t(0x8101) << uint16_t(0x8105) << 0xFF << 0x00;
        QTest::newRow("PPU A10 open") << "ppu:a10:open" << uint16_t(0x1456) << uint16_t(0x1056) << 0xFF << 0x00;
        QTest::newRow("PPU A0 at 1 leaves the CPU alone")
            << "ppu:a0:1" << uint16_t(0x8100) << uint16_t(0x8100) << 0xFF << 0x00;
    }
    void dirtyContacts()
    {
        QFETCH(QString, contact);
        QFETCH(uint16_t, read);
        QFETCH(uint16_t, shows);
        QFETCH(int, kept);
        QFETCH(int, set);
        auto clean = deviceWith("nrom", setupFor(0x8000, 0x2000));
        auto dirty = deviceWith("nrom", setupFor(0x8000, 0x2000));
        Faults f;
        std::string error;
        QVERIFY(applyFaultOption("dirty-contact=" + contact.toStdString(), f, error));
        dirty->setFaults(f);
        QCOMPARE(int(dumpByte(*dirty, read)), (dumpByte(*clean, shows) & kept) | set);
    }

    void keyBlockAndIdentification()
    {
        auto d = deviceWith("nrom", setupFor(0x8000, 0x2000), 7);
        uint8_t file[32];
        // Before the first key request the key block reads as zeros, at full length.
        QCOMPARE(d->readIdFile(0, file, 16), size_t(16));
        QVERIFY(std::all_of(file, file + 16, [](uint8_t b) { return b == 0; }));

        run(*d, {keyRequest()});
        uint8_t first[16];
        d->readIdFile(0, first, 16);
        QVERIFY(!std::all_of(first, first + 16, [](uint8_t b) { return b == 0; }));
        // A second request must produce a different block, not repeat the first.
        run(*d, {keyRequest()});
        uint8_t second[16];
        d->readIdFile(0, second, 16);
        QVERIFY(std::memcmp(first, second, 16) != 0);
        // A rejected key request changes nothing.
        Packet bad = keyRequest();
        bad.b[0] = 0;
        run(*d, {bad});
        // The buffer is reused for the current block, which must still equal the second one.
        d->readIdFile(0, first, 16);
        QVERIFY(std::memcmp(first, second, 16) == 0);

        QCOMPARE(d->readIdFile(0x8000, file, 16), size_t(16));
        // The entries not listed are zero, so this also checks that bytes 6 to 15 of the
        // identification are zero.
        const uint8_t id[16] = {'K', 'D', 'R', 'V', 3, 0};
        QVERIFY(std::memcmp(file, id, 16) == 0);
        // Reads straddling the identification, and past the end.
        QCOMPARE(d->readIdFile(0x7FFE, file, 4), size_t(4));
        // The read starts at 0x7FFE, so its third byte is the one at 0x8000. The file ends at
        // 0x10000: a read of 32 at 0xFFF0 gets 16 bytes, and one at the end gets 0.
        QCOMPARE(file[2], uint8_t('K'));
        QCOMPARE(d->readIdFile(0xFFF0, file, 32), size_t(16));
        QCOMPARE(d->readIdFile(0x10000, file, 32), size_t(0));
    }

    void dumpAddressing()
    {
        auto d = deviceWith("nrom", setupFor(0x8000, 0x2000));
        uint8_t w[8];
        d->readDump(0x1000, w, 4);
        QCOMPARE(decode(w[0], w[1], w[2], static_cast<uint8_t>(w[3] ^ 0x80)), 0x1000L); // CHR
        d->readDump(0xE000, w, 4);
        QCOMPARE(decode(w[0], w[1], w[2], w[3]), 0x6000L); // PRG
        QCOMPARE(dumpByte(*d, 0x2000), uint8_t(0xFF));     // no nametable RAM
        QCOMPARE(dumpByte(*d, 0x4000), uint8_t(0xFF));     // below the cartridge space
        QCOMPARE(d->readDump(0xFFFC, w, 8), size_t(4));
        QCOMPARE(d->readDump(0x10000, w, 8), size_t(0));
    }

    void noCartridge()
    {
        // A null board stands for an empty slot. Reads still return the full length, filled with
        // 0xFF, and packets are still accepted rather than rejected.
        VirtualDevice empty(nullptr, 1);
        uint8_t buf[64];
        QCOMPARE(empty.readDump(0xE000, buf, 64), size_t(64));
        QVERIFY(std::all_of(buf, buf + 64, [](uint8_t b) { return b == 0xFF; }));
        QCOMPARE(run(empty, {init(), cpuWrite(0x8000, 1), keyRequest()}).rejected, size_t(0));

        // The fault empties a filled slot, and writes meanwhile go nowhere.
        auto d = deviceWith("uxrom", setupFor(0x20000, 0));
        Faults f;
        f.noCartridge = true;
        d->setFaults(f);
        QCOMPARE(dumpByte(*d, 0x8000), uint8_t(0xFF));
        QCOMPARE(dumpByte(*d, 0x0000), uint8_t(0xFF));
        run(*d, {cpuWrite(0xFFF0, 0xFF)});
        // setFaults replaces the whole set, so a default Faults puts the cartridge back. Offset 0
        // then shows that the bank register never saw the write.
        d->setFaults(Faults{});
        uint8_t w[4];
        d->readDump(0x8000, w, 4);
        QCOMPARE(decode(w[0], w[1], w[2], w[3]), 0L);
    }

    // The bus with nothing driving it keeps what it last carried: the
    // address's high byte on the CPU side, its low byte on the PPU side
    // (A0-A7 share the PPU's data lines); a board's own open addresses the same.
    void floatingBus()
    {
        Faults f;
        f.floatingBus = true;
        VirtualDevice empty(nullptr, 1);
        empty.setFaults(f);
        QCOMPARE(dumpByte(empty, 0x6000), uint8_t(0x60));
        QCOMPARE(dumpByte(empty, 0x7FFF), uint8_t(0x7F));
        QCOMPARE(dumpByte(empty, 0xE123), uint8_t(0xE1));
        QCOMPARE(dumpByte(empty, 0x0123), uint8_t(0x23));
        auto d = deviceWith("nrom", setupFor(0x8000, 0x2000));
        d->setFaults(f);
        QCOMPARE(dumpByte(*d, 0x6ABC), uint8_t(0x6A)); // no SRAM on this board
        QCOMPARE(dumpByte(*d, 0x2345), uint8_t(0x45)); // no nametable RAM in a dumper
        d->setFaults(Faults{});
        QCOMPARE(dumpByte(*d, 0x6ABC), uint8_t(0xFF));
    }

    // One save RAM byte reads wrong, the same until the next command batch;
    // the RAM itself keeps its bytes.
    void sramDrift()
    {
        auto d = deviceWith("nrom", setupFor(0x8000, 0x2000, true));
        std::vector<uint8_t>& ram = *d->board()->sram();
        for (size_t i = 0; i < ram.size(); ++i)
            ram[i] = uint8_t(0xC3 ^ i ^ (i >> 8));
        const std::vector<uint8_t> truth = ram;
        Faults f;
        f.sramDrift = true;
        d->setFaults(f);
        const auto window = [&d]() {
            std::vector<uint8_t> w(0x2000);
            d->readDump(0x6000, w.data(), w.size());
            return w;
        };
        const auto wrong = [&truth](const std::vector<uint8_t>& w) {
            int n = 0;
            for (size_t i = 0; i < w.size(); ++i)
                n += w[i] != truth[i];
            return n;
        };
        const std::vector<uint8_t> first = window();
        QCOMPARE(wrong(first), 1);
        QVERIFY(window() == first);
        run(*d, {cpuWrite(0x8000, 0)});
        const std::vector<uint8_t> second = window();
        QCOMPARE(wrong(second), 1);
        QVERIFY(second != first);
        QVERIFY(ram == truth);
        d->setFaults(Faults{});
        QCOMPARE(wrong(window()), 0);
    }

    // The published all-zero-key vector, with each 4-byte half reversed.
    void decipherKnownBlock()
    {
        BF_KEY key;
        const uint8_t zeroKey[8] = {};
        BF_set_key(&key, 8, zeroKey);
        const uint8_t cipher[8] = {0x45, 0x97, 0xF9, 0x4E, 0x78, 0xDD, 0x98, 0x61};
        uint8_t plain[8];
        // Calls the device's decipher step directly, without encipher() above. If both had the
        // same wrong byte order, the round trips in the other tests would still agree; a fixed
        // vector does not.
        decipherPayloadBlock(key, cipher, plain);
        const uint8_t zeros[8] = {};
        QVERIFY(std::memcmp(plain, zeros, 8) == 0);
    }

    void prgDataProgramsDecipheredChunks()
    {
        auto d = deviceWith("nrom-flash", blankFlash());
        // The key request must run before keyBlock() is read, since it replaces the block. The
        // first 8 bytes of the block are the cipher key.
        run(*d, {init(), keyRequest()});
        uint8_t key[8];
        std::memcpy(key, d->keyBlock().data(), 8);

        std::vector<uint8_t> data(500);
        // The value changes from byte to byte, so a shifted or swapped byte shows up in the
        // comparison.
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = static_cast<uint8_t>(0xC0 ^ i);
        // 500 bytes do not fit one packet, so they split into 480 and 20. The second packet goes
        // to 0x81E0 and has its own enciphered first block.
        const std::vector<uint8_t> first(data.begin(), data.begin() + 480), rest(data.begin() + 480, data.end());
        const BatchReport r = run(*d, {flashData(false, 0x8000, first, key), flashData(false, 0x8000 + 480, rest, key),
                                       flashData(false, 0x9000, {0x11, 0x22, 0x33}, key)});
        QCOMPARE(r.rejected, size_t(0));
        std::vector<uint8_t> back(data.size());
        d->readDump(0x8000, back.data(), back.size());
        QVERIFY(back == data);
        // A short final chunk writes only its own bytes.
        uint8_t tail[4];
        d->readDump(0x9000, tail, 4);
        QCOMPARE(tail[0], uint8_t(0x11));
        QCOMPARE(tail[2], uint8_t(0x33));
        QCOMPARE(tail[3], uint8_t(0xFF));

        // Under another key the first 8 bytes come out as noise.
        uint8_t wrong[8] = {1, 2, 3, 4, 5, 6, 7, 8};
        // The device cannot tell a wrong key from a right one, so the packet is programmed anyway.
        // Bytes 8 to 15 were never enciphered and arrive intact.
        run(*d, {flashData(false, 0xA000, std::vector<uint8_t>(16, 0xCC), wrong)});
        uint8_t got[16];
        d->readDump(0xA000, got, 16);
        QVERIFY(std::memcmp(got, std::vector<uint8_t>(8, 0xCC).data(), 8) != 0);
        QVERIFY(std::all_of(got + 8, got + 16, [](uint8_t b) { return b == 0xCC; }));
    }

    void chrDataUsesPpuUnlockAddresses()
    {
        auto d = deviceWith("nrom-flash", blankFlash());
        // No key request is sent in this test, so the chunk has to be enciphered with the key
        // block's power-on value.
        const uint8_t zeroKey[8] = {};
        const std::vector<uint8_t> chunk(32, 0x3C);
        // With the PRG defaults the CHR chip never sees its unlock cycles.
        run(*d, {flashData(true, 0x0100, chunk, zeroKey)});
        QCOMPARE(dumpByte(*d, 0x0100), uint8_t(0xFF));
        // The default unlock addresses 0xD555 and 0xAAAA lie outside the 8 KiB of CHR; 0x1555 and
        // 0x0AAA lie inside it. The 32 bytes then fill 0x0100 to 0x011F, and 0x0120 must stay
        // erased.
        run(*d, {flashConfig(0x1555, 0x0AAA, 0, 0), flashData(true, 0x0100, chunk, zeroKey)});
        QCOMPARE(dumpByte(*d, 0x0100), uint8_t(0x3C));
        QCOMPARE(dumpByte(*d, 0x011F), uint8_t(0x3C));
        QCOMPARE(dumpByte(*d, 0x0120), uint8_t(0xFF));
    }

    // UNROM-512 needs its bank register for the unlock cycles; the device
    // puts back the bank the script selected before writing the data byte.
    void flashConfigWithBankRegister()
    {
        auto d = deviceWith("unrom512", blankFlash());
        const uint8_t zeroKey[8] = {};
        const std::vector<uint8_t> chunk(16, 0x5A);
        // peek() takes an offset in the chip and so does not depend on the selected bank. The
        // pointer belongs to the board and is valid while d lives.
        FlashChip* chip = d->board()->prgFlash();

        run(*d, {init(), cpuWrite(0xC000, 2), flashData(false, 0x8000, chunk, zeroKey)});
        QCOMPARE(chip->peek(2 * 0x4000), uint8_t(0xFF)); // default configuration: nothing programmed

        // The last value holds the bank for the first unlock address in its low byte and for the
        // second in its high byte. 0x9555 in bank 1 is chip address 0x4000 + 0x1555 = 0x5555, and
        // 0xAAAA in bank 0 is 0x2AAA, the pair this chip answers to.
        run(*d, {init(), flashConfig(0x9555, 0xAAAA, 0xC000, 0x0001), cpuWrite(0xC000, 2),
                 flashData(false, 0x8000, chunk, zeroKey)});
        QCOMPARE(chip->peek(2 * 0x4000), uint8_t(0x5A));
        QCOMPARE(chip->peek(2 * 0x4000 + 15), uint8_t(0x5A));
        // Bank 1 was selected for an unlock cycle, so data landing here would mean the script's
        // bank was not put back.
        QCOMPARE(chip->peek(1 * 0x4000), uint8_t(0xFF));
        QCOMPARE(chip->peek(0x1555 + 0x4000), uint8_t(0xFF)); // unlock cycles program nothing
        QCOMPARE(dumpByte(*d, 0x8000), uint8_t(0x5A));        // bank 2 is selected again

        // Unlock banks swapped: the chip sees 0x1555 and 0x6AAA.
        run(*d, {flashConfig(0x9555, 0xAAAA, 0xC000, 0x0100), flashData(false, 0x8100, chunk, zeroKey)});
        // There is no init in this batch, so bank 2 is still selected and 0x8100 would be chip
        // offset 0x8100.
        QCOMPARE(chip->peek(2 * 0x4000 + 0x100), uint8_t(0xFF));
    }

    void eraseByPacketsAndHangFault()
    {
        BoardSetup s = blankFlash();
        // Any value other than 0xFF will do, so that an erase is visible.
        std::fill(s.prg.begin(), s.prg.end(), 0xCC);
        // With no erase time, the hang fault alone can keep the chip busy.
        s.eraseTime = std::chrono::milliseconds(0);
        auto d = deviceWith("nrom-flash", s);
        Faults f;
        f.eraseHang = true;
        d->setFaults(f);
        // The usual six-cycle chip erase: unlock pair, 0x80, unlock pair again, then 0x10. The
        // order matters, as the chip follows it step by step.
        run(*d, {cpuFlashWrite(0xD555, 0xAA), cpuFlashWrite(0xAAAA, 0x55), cpuFlashWrite(0xD555, 0x80),
                 cpuFlashWrite(0xD555, 0xAA), cpuFlashWrite(0xAAAA, 0x55), cpuFlashWrite(0xD555, 0x10)});
        // Read several times because a busy flash chip answers with status bits that toggle
        // between reads; none of the answers may look like erased data.
        for (int i = 0; i < 4; ++i)
            QVERIFY(dumpByte(*d, 0xE000) != 0xFF);
        d->setFaults(Faults{});
        // Once the fault is lifted the erase counts as finished, and both ends of the mapped range
        // are blank.
        QCOMPARE(dumpByte(*d, 0xE000), uint8_t(0xFF));
        QCOMPARE(dumpByte(*d, 0x8000), uint8_t(0xFF));
    }

    void flakyReads()
    {
        // The reference has the same contents but no faults set, so a difference from it comes
        // from the flaky reads.
        auto clean = deviceWith("nrom", setupFor(0x8000, 0x2000), 5);
        std::vector<uint8_t> good(2048);
        clean->readDump(0xE000, good.data(), good.size());

        auto flakyDevice = [](uint64_t seed) {
            auto d = deviceWith("nrom", setupFor(0x8000, 0x2000), seed);
            Faults f;
            f.flakyRate = 1.0;
            d->setFaults(f);
            return d;
        };
        auto a = flakyDevice(5), b = flakyDevice(5);
        // Both devices must make the same reads in the same order, since each read may advance the
        // random sequence.
        for (int round = 0; round < 3; ++round) {
            std::vector<uint8_t> ra(2048), rb(2048);
            a->readDump(0xE000, ra.data(), ra.size());
            b->readDump(0xE000, rb.data(), rb.size());
            QVERIFY(ra == rb); // the seed decides
            size_t differing = 0;
            for (size_t i = 0; i < ra.size(); ++i)
                differing += ra[i] != good[i];
            // At rate 1.0 a 2048-byte read has exactly one wrong byte: the rate applies to the
            // read, not to each byte.
            QCOMPARE(differing, size_t(1));
        }
    }
};

QTEST_APPLESS_MAIN(TestVdevDevice)
#include "test_vdev_device.moc"
