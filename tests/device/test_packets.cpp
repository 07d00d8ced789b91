// Command packets: layout, framing, batching and flash chunking, checked on
// the bytes that land in CMD.CMD of a folder standing in for the volume; and
// the link's stability rule for the identification window, on scripted reads.
#include "device/cipher.h"
#include "device/dumper.h"
#include "device/link.h"
#include "device/packets.h"
#include "device/volume.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

using namespace kd::device;

namespace {

using Bytes = std::vector<uint8_t>;

// Bit-by-bit CRC-16/XMODEM, independent of the table in the library.
uint16_t referenceCrc(const uint8_t* data, size_t length)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        crc ^= uint16_t(data[i]) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
    }
    return crc;
}

uint32_t field16(const uint8_t* packet, uint32_t offset) { return packet[offset] | packet[offset + 1] << 8; }

const std::array<uint8_t, 8> kKey = {0x7C, 0xA1, 0x10, 0x45, 0x4A, 0x1A, 0x6E, 0x57};

// The first 8 bytes as the cipher turns them, computed on a copy.
std::array<uint8_t, 8> enciphered(const kd::device::PayloadCipher& cipher, const uint8_t* plain)
{
    std::array<uint8_t, 8> block;
    std::memcpy(block.data(), plain, 8);
    cipher.encipherPayload(block.data(), 8);
    return block;
}

// Never 0xFF: flash requests leave that byte out (flashChunking's erased
// rows put it where they want it).
Bytes pattern(size_t size)
{
    Bytes data(size);
    for (size_t i = 0; i < size; ++i) {
        data[i] = static_cast<uint8_t>(0xCC ^ (i * 13) ^ (i >> 8));
        if (data[i] == kErasedByte)
            data[i] = 0xFE;
    }
    return data;
}

// A cartridge read that follows a script: each read fills the whole range
// with the next byte of the script, or comes back short for -1.
std::vector<int> g_readScript;
size_t g_readsMade = 0;

uint32_t scriptedRead(uint32_t, uint8_t* buffer, uint32_t length)
{
    const int value = g_readsMade < g_readScript.size() ? g_readScript[g_readsMade] : -1;
    ++g_readsMade;
    if (value < 0)
        return length / 2;
    std::memset(buffer, value, length);
    return length;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<int>)

class TestPackets : public QObject {
    Q_OBJECT
    // The test program's dumper.
    kd::device::Dumper dumper;
    kd::device::PayloadCipher cipher;

    QTemporaryDir m_volume;

    QString commandPath() const { return m_volume.filePath(kCommandFile); }

    // What the last send left in CMD.CMD, checked to be whole framed packets.
    Bytes sent()
    {
        QFile file(commandPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray all = file.readAll();
        Bytes bytes(all.begin(), all.end());
        if (bytes.size() % kPacketSize != 0) {
            qWarning("CMD.CMD is not whole packets");
            return {};
        }
        // Each packet carries its own marker and CRC over its own bytes 0-509.
        for (size_t at = 0; at < bytes.size(); at += kPacketSize) {
            const uint8_t* p = bytes.data() + at;
            const uint16_t crc = referenceCrc(p, kCrcOffset);
            if (p[0] != kMarker || p[kCrcOffset] != crc >> 8 || p[kCrcOffset + 1] != (crc & 0xFF)) {
                qWarning("packet at %zu is not framed", at);
                return {};
            }
        }
        return bytes;
    }

    void useVolume() { dumper.setDumperVolume(m_volume.path().toStdString()); }

private slots:
    void initTestCase();
    void init() { useVolume(); }
    void failedInitStillInstallsOperations();
    void crcCheckValue();
    void fixedPackets_data();
    void fixedPackets();
    void byteWrites_data();
    void byteWrites();
    void byteRunWrapsAddress();
    void flashChunking_data();
    void flashChunking();
    void flashShortFinalChunk();
    void flashCommandPerBus();
    void emptyRequestsLeaveEmptyCommandFile();
    void configureFlashCarriesLow16Bits();
    void fetchKeyBlockReadsAfterRequest();
    void fetchKeyBlockWithoutVolumeKeepsBuffer();
    void readOperationsUseDump();
    void windowStabilityRule_data();
    void windowStabilityRule();
};

void TestPackets::initTestCase()
{
    QVERIFY(m_volume.isValid());
    cipher.setPayloadKey(kKey.data(), 8);
    dumper.setPayloadKey(kKey.data(), 8);
}

// Runs first, while the table is still empty.
void TestPackets::failedInitStillInstallsOperations()
{
    QVERIFY(dumper.deviceOps().readCpu == nullptr);
    dumper.setDumperVolume((m_volume.path() + "/missing").toStdString());
    QCOMPARE(dumper.initDevice(0), 0u);
    QVERIFY(dumper.deviceOps().readCpu && dumper.deviceOps().readPpu && dumper.deviceOps().writePpu
            && dumper.deviceOps().writeCpu);
    QVERIFY(dumper.deviceOps().writeCpuFlash && dumper.deviceOps().flashPrg && dumper.deviceOps().flashChr
            && dumper.deviceOps().writeCpuRun);
}

void TestPackets::crcCheckValue()
{
    const char digits[] = "123456789";
    QCOMPARE(crc16Xmodem(reinterpret_cast<const uint8_t*>(digits), 9), uint16_t(0x31C3));
    QCOMPARE(crc16Xmodem(nullptr, 0), uint16_t(0));
}

// Single-packet commands: whole packet compared, tail bytes as known values.
void TestPackets::fixedPackets_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QByteArray>("head"); // bytes 0.. that are not zero
    QTest::addColumn<int>("crc");
    QTest::newRow("init, flag 0") << 0 << QByteArray::fromHex("5A0E01") << 0xEE21;
    QTest::newRow("init, flag 1") << 1 << QByteArray::fromHex("5A0E0101000000000000000001") << 0x6431;
    QTest::newRow("key request") << 2 << QByteArray::fromHex("5AF004") << 0x5436;
}

void TestPackets::fixedPackets()
{
    QFETCH(int, which);
    QFETCH(QByteArray, head);
    QFETCH(int, crc);
    if (which == 2) {
        uint8_t block[16];
        dumper.fetchKeyBlock(block, sizeof block);
    } else {
        QCOMPARE(dumper.initDevice(uint8_t(which)), kPacketSize);
    }
    const Bytes bytes = sent();
    QCOMPARE(bytes.size(), size_t(kPacketSize));
    Bytes expected(kPacketSize, 0);
    std::memcpy(expected.data(), head.constData(), size_t(head.size()));
    expected[510] = uint8_t(crc >> 8);
    expected[511] = uint8_t(crc);
    QCOMPARE(bytes, expected);
}

void TestPackets::byteWrites_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("pairs");
    QTest::newRow("cpu, 1 pair") << int(cmd_cpu_write) << 1;
    QTest::newRow("cpu, 8 pairs") << int(cmd_cpu_write) << 8;
    QTest::newRow("cpu flash, 3 pairs") << int(cmd_cpu_flash_write) << 3;
    QTest::newRow("ppu, 8 pairs") << int(cmd_ppu_write) << 8;
}

// Only the low 16 bits of an address and the low 8 of a value are sent.
void TestPackets::byteWrites()
{
    QFETCH(int, command);
    QFETCH(int, pairs);
    QVERIFY(dumper.initDevice(0) != 0);
    const int32_t addresses[8] = {0x8000, 0x1FFFF, -1, 0x6000, 0x2AAA, 0x5555, 0x10000, 0xE000};
    const int32_t values[8] = {0xCC, 0x1AB, -2, 0x00, 0x55, 0xAA, 0x7F, 0x180};
    auto op = command == cmd_cpu_write   ? dumper.deviceOps().writeCpu
              : command == cmd_ppu_write ? dumper.deviceOps().writePpu
                                         : dumper.deviceOps().writeCpuFlash;
    QCOMPARE(op(addresses, values, uint32_t(pairs)), uint32_t(pairs) * kPacketSize);

    const Bytes bytes = sent();
    QCOMPARE(bytes.size(), size_t(pairs) * kPacketSize);
    for (int i = 0; i < pairs; ++i) {
        Bytes expected(kPacketSize, 0);
        expected[0] = kMarker;
        expected[1] = kGroupCartridge;
        expected[2] = uint8_t(command);
        expected[4] = uint8_t(addresses[i]);
        expected[5] = uint8_t(addresses[i] >> 8);
        expected[8] = 1;
        expected[12] = uint8_t(values[i]);
        const uint8_t* p = bytes.data() + size_t(i) * kPacketSize;
        const uint16_t crc = referenceCrc(expected.data(), kCrcOffset);
        expected[510] = uint8_t(crc >> 8);
        expected[511] = uint8_t(crc);
        QCOMPARE(Bytes(p, p + kPacketSize), expected);
    }
}

void TestPackets::byteRunWrapsAddress()
{
    QVERIFY(dumper.initDevice(0) != 0);
    const uint8_t data[4] = {0xCC, 0x01, 0xFF, 0x80};
    QCOMPARE(dumper.deviceOps().writeCpuRun(0xFFFE, data, 4), 4 * kPacketSize);
    const Bytes bytes = sent();
    QCOMPARE(bytes.size(), size_t(4 * kPacketSize));
    const uint32_t addresses[4] = {0xFFFE, 0xFFFF, 0x0000, 0x0001};
    for (int i = 0; i < 4; ++i) {
        const uint8_t* p = bytes.data() + i * kPacketSize;
        QCOMPARE(int(p[kGroupOffset]), int(kGroupCartridge));
        QCOMPARE(int(p[kCommandOffset]), int(cmd_cpu_write));
        QCOMPARE(field16(p, kAddressOffset), addresses[i]);
        QCOMPARE(field16(p, kLengthOffset), 1u);
        QCOMPARE(p[kDataOffset], data[i]);
        QVERIFY(std::all_of(p + kDataOffset + 1, p + kCrcOffset, [](uint8_t b) { return b == 0; }));
    }
}

void TestPackets::flashChunking_data()
{
    QTest::addColumn<uint>("address");
    QTest::addColumn<uint>("length");
    QTest::addColumn<QList<uint>>("erased"); // pairs of offset and length set to 0xFF
    QTest::addColumn<QList<uint>>("chunkAddresses");
    QTest::addColumn<QList<uint>>("chunkLengths");
    const QList<uint> none;
    QTest::newRow("480 at 0x8000") << 0x8000u << 480u << none << QList<uint>{0x8000} << QList<uint>{480};
    QTest::newRow("481 at 0x8000") << 0x8000u << 481u << none << QList<uint>{0x8000, 0x81E0} << QList<uint>{480, 1};
    QTest::newRow("960 at 0xFF00 wraps") << 0xFF00u << 960u << none << QList<uint>{0xFF00, 0x00E0}
                                         << QList<uint>{480, 480};
    QTest::newRow("8 at 0xC000") << 0xC000u << 8u << none << QList<uint>{0xC000} << QList<uint>{8};
    // Erased bytes are left out: the runs between them are chunks of their
    // own, cut at 480 as before.
    QTest::newRow("one erased byte") << 0x8000u << 100u << QList<uint>{40, 1} << QList<uint>{0x8000, 0x8029}
                                     << QList<uint>{40, 59};
    QTest::newRow("erased head and tail")
        << 0x8000u << 100u << QList<uint>{0, 10, 90, 10} << QList<uint>{0x800A} << QList<uint>{80};
    QTest::newRow("a long run after an erased gap")
        << 0x8000u << 1000u << QList<uint>{0, 2} << QList<uint>{0x8002, 0x81E2, 0x83C2} << QList<uint>{480, 480, 38};
    QTest::newRow("nothing but erased bytes")
        << 0x8000u << 300u << QList<uint>{0, 300} << QList<uint>{} << QList<uint>{};
    QList<uint> addresses, lengths;
    for (uint i = 0; i < 34; ++i) {
        addresses << 0x8000 + i * 480;
        lengths << 480;
    }
    addresses << 0xBFC0;
    lengths << 64;
    QTest::newRow("16 KiB at 0x8000") << 0x8000u << 16384u << none << addresses << lengths;
}

// Every chunk: its address and length, its first 8 bytes enciphered in the
// packet, the rest of the chunk as it was, the rest of the data field zero;
// the caller's data unchanged.
void TestPackets::flashChunking()
{
    QFETCH(uint, address);
    QFETCH(uint, length);
    QFETCH(QList<uint>, erased);
    QFETCH(QList<uint>, chunkAddresses);
    QFETCH(QList<uint>, chunkLengths);
    QVERIFY(dumper.initDevice(0) != 0);
    Bytes original = pattern(length);
    uint32_t erasedCount = 0;
    for (int i = 0; i + 1 < erased.size(); i += 2) {
        std::fill_n(original.begin() + erased[i], erased[i + 1], kErasedByte);
        erasedCount += erased[i + 1];
    }
    QCOMPARE(erasedBytes(original.data(), length), erasedCount);
    Bytes data = original;
    // A request of erased bytes only sends nothing and is done.
    const uint32_t expected = chunkAddresses.isEmpty() ? length : uint32_t(chunkAddresses.size()) * kPacketSize;
    if (chunkAddresses.isEmpty())
        QFile::remove(commandPath());
    QCOMPARE(dumper.deviceOps().flashPrg(address, data.data(), length), expected);
    if (chunkAddresses.isEmpty()) {
        QVERIFY(!QFileInfo::exists(commandPath()));
        return;
    }

    const Bytes bytes = sent();
    QCOMPARE(bytes.size(), size_t(chunkAddresses.size()) * kPacketSize);
    for (int i = 0; i < chunkAddresses.size(); ++i) {
        const uint8_t* p = bytes.data() + size_t(i) * kPacketSize;
        const uint32_t size = chunkLengths[i];
        const uint32_t offset = (chunkAddresses[i] - address) & 0xFFFF;
        QCOMPARE(int(p[kCommandOffset]), int(cmd_prg_data));
        QCOMPARE(field16(p, kAddressOffset), chunkAddresses[i]);
        QCOMPARE(field16(p, kLengthOffset), size);
        QVERIFY(std::all_of(p + 4 + 2, p + 8, [](uint8_t b) { return b == 0; }));

        if (size >= 8) { // shorter final chunks: flashShortFinalChunk
            const auto block = enciphered(cipher, original.data() + offset);
            QVERIFY(std::equal(block.begin(), block.end(), p + kDataOffset));
            QVERIFY(std::equal(original.begin() + offset + 8, original.begin() + offset + size, p + kDataOffset + 8));
            QVERIFY(std::all_of(p + kDataOffset + size, p + kCrcOffset, [](uint8_t b) { return b == 0; }));
        }
        QVERIFY(std::none_of(original.begin() + offset, original.begin() + offset + size,
                             [](uint8_t b) { return b == kErasedByte; }));
    }
    QVERIFY(data == original);
}

// A last chunk of fewer than 8 bytes is enciphered as one block padded with
// 0xFF; the packet gets all 8 bytes, and the caller's bytes stay.
void TestPackets::flashShortFinalChunk()
{
    QVERIFY(dumper.initDevice(0) != 0);
    const uint32_t length = 483; // 480 + 3
    Bytes data = pattern(length + 8);
    const Bytes original = data;
    QCOMPARE(dumper.deviceOps().flashPrg(0x8000, data.data(), length), 2 * kPacketSize);

    uint8_t padded[8];
    std::memset(padded, 0xFF, 8);
    std::memcpy(padded, original.data() + 480, 3);
    const auto block = enciphered(cipher, padded);

    const Bytes bytes = sent();
    const uint8_t* last = bytes.data() + kPacketSize;
    QCOMPARE(field16(last, kAddressOffset), 0x81E0u);
    QCOMPARE(field16(last, kLengthOffset), 3u);
    QVERIFY(std::equal(block.begin(), block.end(), last + kDataOffset));
    QVERIFY(std::all_of(last + kDataOffset + 8, last + kCrcOffset, [](uint8_t b) { return b == 0; }));
    QVERIFY(data == original);
}

void TestPackets::flashCommandPerBus()
{
    QVERIFY(dumper.initDevice(0) != 0);
    Bytes data = pattern(16);
    QCOMPARE(dumper.deviceOps().flashChr(0x1000, data.data(), 16), kPacketSize);
    const Bytes bytes = sent();
    QCOMPARE(int(bytes.at(kCommandOffset)), int(cmd_chr_data));
    QCOMPARE(field16(bytes.data(), kAddressOffset), 0x1000u);
}

// A request with nothing to send still replaces CMD.CMD, with an empty file.
void TestPackets::emptyRequestsLeaveEmptyCommandFile()
{
    QVERIFY(dumper.initDevice(0) != 0);
    uint8_t none[1] = {0xCC};
    QCOMPARE(dumper.deviceOps().flashPrg(0x8000, none, 0), 0u);
    QCOMPARE(QFileInfo(commandPath()).size(), 0);
    QCOMPARE(none[0], uint8_t(0xCC));

    QVERIFY(dumper.initDevice(0) != 0);
    QCOMPARE(dumper.deviceOps().writeCpuRun(0x6000, none, 0), 0u);
    QCOMPARE(QFileInfo(commandPath()).size(), 0);
}

void TestPackets::configureFlashCarriesLow16Bits()
{
    QCOMPARE(dumper.configureFlash(0x1D555, 0xAAAA, 0xFFFFC000, 0x0102), kPacketSize);
    const Bytes bytes = sent();
    QCOMPARE(bytes.size(), size_t(kPacketSize));
    Bytes expected(kPacketSize, 0);
    const uint8_t head[] = {kMarker,
                            kGroupCartridge,
                            cmd_flash_config,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0,
                            0x55,
                            0xD5,
                            0,
                            0,
                            0xAA,
                            0xAA,
                            0,
                            0,
                            0x00,
                            0xC0,
                            0,
                            0,
                            0x02,
                            0x01,
                            0,
                            0};
    std::memcpy(expected.data(), head, sizeof head);
    QVERIFY(std::equal(expected.begin(), expected.begin() + kCrcOffset, bytes.begin()));
}

void TestPackets::fetchKeyBlockReadsAfterRequest()
{
    QFile key(m_volume.filePath(kKeyFile));
    QVERIFY(key.open(QIODevice::WriteOnly));
    QByteArray content(0x10000, char(0xCC));
    for (int i = 0; i < 16; ++i)
        content[i] = char(0xA0 + i);
    key.write(content);
    key.close();

    uint8_t block[16] = {};
    QVERIFY(dumper.fetchKeyBlock(block, sizeof block));
    QCOMPARE(QByteArray(reinterpret_cast<char*>(block), 16), content.left(16));
    QCOMPARE(int(sent().at(kGroupOffset)), int(kGroupKey));
    QVERIFY(key.remove());
}

// No request sent, no read: the block keeps what it held.
void TestPackets::fetchKeyBlockWithoutVolumeKeepsBuffer()
{
    dumper.setDumperVolume((m_volume.path() + "/missing").toStdString());
    uint8_t block[16];
    std::memset(block, 0xCC, sizeof block);
    QVERIFY(!dumper.fetchKeyBlock(block, sizeof block));
    QVERIFY(std::all_of(block, block + 16, [](uint8_t b) { return b == 0xCC; }));
}

// Both buses read DUMP.ROM at the given address.
void TestPackets::readOperationsUseDump()
{
    QVERIFY(dumper.initDevice(0) != 0);
    QFile dump(m_volume.filePath(kDumpFile));
    QVERIFY(dump.open(QIODevice::WriteOnly));
    const Bytes content = pattern(0x10000);
    dump.write(reinterpret_cast<const char*>(content.data()), qint64(content.size()));
    dump.close();

    uint8_t buffer[8192];
    QCOMPARE(dumper.deviceOps().readCpu(0xE000, buffer, 8192), 8192u);
    QVERIFY(std::equal(buffer, buffer + 8192, content.begin() + 0xE000));
    QCOMPARE(dumper.deviceOps().readPpu(0x1FFF, buffer, 1), 1u);
    QCOMPARE(buffer[0], content[0x1FFF]);
}

void TestPackets::windowStabilityRule_data()
{
    QTest::addColumn<bool>("once");              // the window read once first, then confirmed
    QTest::addColumn<std::vector<int>>("reads"); // what each read delivers (-1: short)
    QTest::addColumn<int>("outcome");            // ReadCheck
    QTest::addColumn<int>("byte");               // what the window holds when Stable
    QTest::addColumn<int>("readsMade");

    const int stable = int(ReadCheck::Stable), shortRead = int(ReadCheck::Short);
    const int unstable = int(ReadCheck::Unstable);
    QTest::newRow("checked: two agree") << false << std::vector<int>{1, 1} << stable << 1 << 2;
    QTest::newRow("checked: the newest decides") << false << std::vector<int>{1, 2, 2} << stable << 2 << 3;
    QTest::newRow("checked: none agree") << false << std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8} << unstable << 0
                                         << 1 + kRereads;
    QTest::newRow("checked: first short") << false << std::vector<int>{-1} << shortRead << 0 << 1;
    // The single read is the first of the rule: no third read when it was right.
    QTest::newRow("once, confirmed") << true << std::vector<int>{1, 1} << stable << 1 << 2;
    QTest::newRow("once misread, the next two agree") << true << std::vector<int>{1, 2, 2} << stable << 2 << 3;
    QTest::newRow("once, confirmation short") << true << std::vector<int>{1, -1} << shortRead << 0 << 2;
    QTest::newRow("once short, read anew") << true << std::vector<int>{-1, 3, 3} << stable << 3 << 3;
    QTest::newRow("once, none agree") << true << std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8} << unstable << 0
                                      << 1 + kRereads;
}

void TestPackets::windowStabilityRule()
{
    QFETCH(bool, once);
    QFETCH(std::vector<int>, reads);
    QFETCH(int, outcome);
    QFETCH(int, byte);
    QFETCH(int, readsMade);
    const DeviceOps saved = dumper.deviceOps();
    DeviceOps scripted = saved;
    scripted.readCpu = scriptedRead;
    dumper.installDeviceOps(scripted);
    g_readScript = reads;
    g_readsMade = 0;
    DeviceLink link(dumper);
    DeviceLink::Window window{};
    ReadCheck got = ReadCheck::Short;
    if (once) {
        const ReadCheck first = link.readWindowOnce(window);
        QCOMPARE(g_readsMade, size_t(1));
        got = link.confirmWindow(window, first);
    } else {
        got = link.readWindow(window);
    }
    dumper.installDeviceOps(saved);
    QCOMPARE(int(got), outcome);
    QCOMPARE(int(g_readsMade), readsMade);
    if (outcome == int(ReadCheck::Stable))
        QVERIFY(std::all_of(window.begin(), window.end(), [byte](uint8_t b) { return b == byte; }));
}

QTEST_GUILESS_MAIN(TestPackets)
#include "test_packets.moc"
