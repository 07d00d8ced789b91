// The job worker: iNES header, CRC-32, output files, and whole jobs run on a
// folder that stands in for the dumper.
#include <QDir>
#include <QTemporaryFile>
#include <QtTest>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstring>
#include <vector>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include "../support/testworker.h"
#include "device/cipher.h"
#include "format/crc32.h"
#include "format/ines.h"
#include "jobfixture.h"
#include "jobs/famicomthread.h"
#include "jobs/identifywindow.h"
#include "jobs/outputfile.h"
#include "report/savecheck.h"

using namespace kdtest;
using kd::format::InesCheck;

Q_DECLARE_METATYPE(InesCheck)
Q_DECLARE_METATYPE(kd::format::Timing)
Q_DECLARE_METATYPE(FamicomThread::JobKind)

namespace {

// A dump script: the whole PRG as NROM shows it, up to the top of the CPU
// bus (16 KiB at 0xC000), the whole CHR from PPU 0. It reports the
// arguments it got.
const char kDumpScript[] = R"(
function cpu_dump(d, size, crc) {
  show_log(d, "cpu_dump " + size + " " + crc);
  cpu_read(d, 0x10000 - size, size);
}
function ppu_dump(d, size, crc) {
  show_log(d, "ppu_dump " + size + " " + crc);
  ppu_read(d, 0, size);
}
function ram_dump(d, size, same) {
  cpu_write(d, 0x8000, 0x80);
  ram_read_write(d, 0x6000, size);
}
)";

QByteArray header(const char* hex) { return QByteArray::fromHex(hex); }

} // namespace

class TestJobs : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_files;

    kd::jobs::JobSpec prepare(TestWorker& w, FamicomThread::JobKind kind, const QString& file,
                              const char* script = kDumpScript)
    {
        return w.jobSpec(kind, file, writeScript(m_files, script));
    }

private slots:
    void inesHeader_data()
    {
        QTest::addColumn<int>("prg");
        QTest::addColumn<int>("chr");
        QTest::addColumn<int>("mapper");
        QTest::addColumn<int>("mirroring");
        QTest::addColumn<int>("ram");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("mapper 4, vertical, battery")
            << 131072 << 131072 << 4 << 0 << 8192 << header("4E45531A08104300 0000000000000000");
        QTest::newRow("mapper 69, horizontal")
            << 262144 << 262144 << 69 << 1 << 0 << header("4E45531A10205040 0000000000000000");
        QTest::newRow("auto mirroring, no CHR")
            << 32768 << 0 << 0 << 3 << 0 << header("4E45531A02000000 0000000000000000");
        QTest::newRow("four-screen") << 16384 << 8192 << 18 << 4 << 0 << header("4E45531A01012810 0000000000000000");
        QTest::newRow("unit counts kept to 8 bits")
            << 4194304 << 2097152 << 255 << 2 << 0 << header("4E45531A0000F0F0 0000000000000000");
    }
    void inesHeader()
    {
        QFETCH(int, prg);
        QFETCH(int, chr);
        QFETCH(int, mapper);
        QFETCH(int, mirroring);
        QFETCH(int, ram);
        QFETCH(QByteArray, expected);
        uint8_t out[kd::format::kInesHeaderSize];
        std::memset(out, 0xCC, sizeof out);
        kd::format::buildInesHeader(prg, chr, mapper, mirroring, ram, out);
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), sizeof out).toHex(), expected.toHex());
    }

    // Every reader's reading of an image file: header, sizes, mapper (with an
    // NES 2.0 header's high bits), the trainer skipped, and a file shorter
    // than its header says refused.
    void inesImage_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<InesCheck>("result");
        QTest::addColumn<int>("mapper");
        QTest::addColumn<int>("prg");
        QTest::addColumn<int>("chr");
        QTest::addColumn<int>("trainer");
        QTest::addColumn<int>("mirroring");
        const auto image = [](const char* hex, int data) { return header(hex) + QByteArray(data, char(0xCC)); };
        const int vertical = kd::catalogue::kMirrorVertical, horizontal = kd::catalogue::kMirrorHorizontal;
        QTest::newRow("10 bytes") << header("4E45531A020143000000") << InesCheck::LengthError << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("not iNES") << QByteArray(16 + 16384, char(0xCC)) << InesCheck::FormatError << 0 << 0 << 0 << 0
                                  << 0;
        QTest::newRow("mapper 4, battery, vertical") << image("4E45531A02014300 0000000000000000", 40960)
                                                     << InesCheck::Ok << 4 << 32768 << 8192 << 0 << vertical;
        QTest::newRow("NES 2.0 bits in byte 7 are no mapper bits")
            << image("4E45531A01014148 0000000000000000", 24576) << InesCheck::Ok << 0x44 << 16384 << 8192 << 0
            << vertical;
        QTest::newRow("mapper 69, bytes after the CHR") << image("4E45531A01015040 CCCCCCCCCCCCCCCC", 24576 + 100)
                                                        << InesCheck::Ok << 69 << 16384 << 8192 << 0 << horizontal;
        QTest::newRow("four-screen") << image("4E45531A01002800 0000000000000000", 16384) << InesCheck::Ok << 2 << 16384
                                     << 0 << 0 << int(kd::catalogue::kMirrorFourScreen);
        QTest::newRow("NES 2.0 mapper 0x104") << image("4E45531A01014008 0100000000000000", 24576) << InesCheck::Ok
                                              << 0x104 << 16384 << 8192 << 0 << horizontal;
        QTest::newRow("trainer skipped") << image("4E45531A01010400 0000000000000000", 512 + 24576) << InesCheck::Ok
                                         << 0 << 16384 << 8192 << 512 << horizontal;
        QTest::newRow("trainer, one CHR byte short")
            << image("4E45531A01010400 0000000000000000", 512 + 24575) << InesCheck::LengthError << 0 << 16384 << 8192
            << 512 << horizontal;
        QTest::newRow("shorter than declared") << image("4E45531A02010000 0000000000000000", 32768)
                                               << InesCheck::LengthError << 0 << 32768 << 8192 << 0 << horizontal;
        QTest::newRow("sizes beyond any file") << image("4E45531AFDFD0008 00FF000000000000", 64)
                                               << InesCheck::LengthError << 0 << INT_MAX << INT_MAX << 0 << horizontal;
    }
    void inesImage()
    {
        QFETCH(QByteArray, file);
        QFETCH(InesCheck, result);
        QFETCH(int, mapper);
        QFETCH(int, prg);
        QFETCH(int, chr);
        QFETCH(int, trainer);
        QFETCH(int, mirroring);
        const auto* bytes = reinterpret_cast<const uint8_t*>(file.constData());
        kd::format::InesImage got;
        QCOMPARE(kd::format::parseInesImage(bytes, uint64_t(file.size()), got), result);
        if (result == InesCheck::FormatError || file.size() < int(kd::format::kInesHeaderSize))
            return;
        // The header's facts are read whether or not the file holds its data.
        QCOMPARE(got.mapper, mapper);
        QCOMPARE(got.prgSize, prg);
        QCOMPARE(got.chrSize, chr);
        QCOMPARE(int(got.trainerSize), trainer);
        QCOMPARE(got.mirroring, mirroring);
        QCOMPARE(got.battery, (uint8_t(file[6]) & 0x02) != 0);
        QCOMPARE(int(got.prgOffset), 16 + trainer);
        QCOMPARE(qint64(got.chrOffset), qint64(16) + trainer + prg);
    }

    // Each board's NES 2.0 header from what a dump knows (mapper, sizes, the
    // settings' RAM, the save size the script gives, the catalogue's timing),
    // against the bytes the NES 2.0 documentation gives for such a cartridge:
    // 16 KiB PRG units and 8 KiB CHR units in bytes 4/5 (byte 9 their high
    // nibbles), byte 7 = mapper high nibble | 0x08, byte 10 = PRG-NVRAM shift
    // << 4 | PRG-RAM shift, byte 11 the same for CHR, 64 << shift bytes.
    void nes2Header_data()
    {
        QTest::addColumn<int>("prg");
        QTest::addColumn<int>("chr");
        QTest::addColumn<int>("mapper");
        QTest::addColumn<int>("mirroring");
        QTest::addColumn<int>("ram");
        QTest::addColumn<int>("save");
        QTest::addColumn<kd::format::Timing>("timing");
        QTest::addColumn<QByteArray>("expected");
        using kd::format::Timing;
        // NROM, horizontal, nothing saved: byte 6 0x00, CHR ROM so no CHR RAM.
        QTest::newRow("NROM") << 16384 << 8192 << 0 << 1 << 0 << 0 << Timing::Ntsc
                              << header("4E45531A01010008 0000000000000000");
        // MMC1 with an 8 KiB battery RAM and CHR ROM: battery bit, PRG-NVRAM 8 KiB (shift 7).
        QTest::newRow("MMC1, battery") << 131072 << 16384 << 1 << 3 << 8192 << 8192 << Timing::Ntsc
                                       << header("4E45531A08021208 0000700000000000");
        // MMC3 with CHR RAM and a battery: PRG-NVRAM 8 KiB, CHR-RAM 8 KiB (shift 7).
        QTest::newRow("MMC3, CHR RAM, battery")
            << 524288 << 0 << 4 << 3 << 8192 << 8192 << Timing::Ntsc << header("4E45531A20004208 0000700700000000");
        QTest::newRow("MMC3, vertical, no save")
            << 131072 << 131072 << 4 << 0 << 0 << 0 << Timing::Ntsc << header("4E45531A08104108 0000000000000000");
        // Bandai LZ93D50 with a 24C02: the 256 bytes are PRG-NVRAM, byte value 0x20.
        QTest::newRow("mapper 16, 24C02 EEPROM") << 262144 << 262144 << 16 << 3 << 8192 << 256 << Timing::Ntsc
                                                 << header("4E45531A10200218 0000200000000000");
        // With a 24C01: 128 bytes, byte value 0x10.
        QTest::newRow("mapper 159, 24C01 EEPROM") << 262144 << 131072 << 159 << 3 << 8192 << 128 << Timing::Ntsc
                                                  << header("4E45531A1010F298 0000100000000000");
        // Namco 163: the chip's 128 bytes are in no RAM field; with PRG RAM the
        // battery RAM is PRG-NVRAM 8192, without it only the battery bit says so.
        QTest::newRow("Namco 163, battery and PRG RAM") << 131072 << 131072 << 19 << 3 << 8192 << 8320 << Timing::Ntsc
                                                        << header("4E45531A08103218 0000700000000000");
        QTest::newRow("Namco 163, chip RAM only") << 131072 << 131072 << 19 << 3 << 1024 << 128 << Timing::Ntsc
                                                  << header("4E45531A08103218 0000000000000000");
        QTest::newRow("Namco 163, no battery")
            << 131072 << 131072 << 19 << 3 << 0 << 0 << Timing::Ntsc << header("4E45531A08103018 0000000000000000");
        // CPROM carries 16 KiB of CHR RAM: shift 8.
        QTest::newRow("CPROM") << 32768 << 0 << 13 << 0 << 0 << 0 << Timing::Ntsc
                               << header("4E45531A0200D108 0000000800000000");
        QTest::newRow("four-screen, PAL")
            << 131072 << 65536 << 4 << 4 << 0 << 0 << Timing::Pal << header("4E45531A08084808 0000000001000000");
        QTest::newRow("multiple-region") << 32768 << 8192 << 0 << 0 << 0 << 0 << Timing::MultipleRegion
                                         << header("4E45531A02010108 0000000002000000");
        // 8 KiB of PRG is half a unit: 2^13 * 1 in the exponent form, MSB nibble 0xF.
        QTest::newRow("8 KiB PRG, exponent form")
            << 8192 << 8192 << 0 << 1 << 0 << 0 << Timing::Ntsc << header("4E45531A3401000800 0F000000000000");
        // 24 KiB of PRG: 2^13 * 3.
        QTest::newRow("24 KiB PRG, exponent form")
            << 24576 << 8192 << 0 << 1 << 0 << 0 << Timing::Ntsc << header("4E45531A3501000800 0F000000000000");
    }
    void nes2Header()
    {
        QFETCH(int, prg);
        QFETCH(int, chr);
        QFETCH(int, mapper);
        QFETCH(int, mirroring);
        QFETCH(int, ram);
        QFETCH(int, save);
        QFETCH(kd::format::Timing, timing);
        QFETCH(QByteArray, expected);
        uint8_t out[kd::format::kInesHeaderSize];
        std::memset(out, 0xCC, sizeof out);
        const kd::format::Nes2Facts facts = kd::format::nes2FactsFor(mapper, chr, ram, save, timing);
        QVERIFY(kd::format::buildNes2Header(prg, chr, mapper, mirroring, facts, out));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), sizeof out).toHex(), expected.toHex());

        // Our own reader takes it back unchanged.
        kd::format::InesImage back;
        QCOMPARE(kd::format::parseInesHeader(out, sizeof out, back), InesCheck::Ok);
        QCOMPARE(back.mapper, mapper);
        QVERIFY(back.nes2);
        QCOMPARE(back.prgSize, prg);
        QCOMPARE(back.chrSize, chr);
    }

    // A database's header for the cartridge gives the board: its submapper,
    // work RAM and CHR RAM; the battery memory stays the job's.
    void nes2KnownBoard()
    {
        kd::format::Nes2Facts board;
        board.submapper = 5;
        board.prgRam = 8192;
        board.prgNvram = 128; // not taken: the save is the job's
        board.chrRam = 32768;
        const kd::format::Nes2Facts withChrRom =
            kd::format::nes2FactsFor(16, 8192, 8192, 256, kd::format::Timing::Ntsc, &board);
        QCOMPARE(withChrRom.submapper, 5);
        QCOMPARE(withChrRom.prgRam, 8192);
        QCOMPARE(withChrRom.prgNvram, 256);
        QCOMPARE(withChrRom.chrRam, 0);
        const kd::format::Nes2Facts withChrRam = kd::format::nes2FactsFor(4, 0, 0, 0, kd::format::Timing::Pal, &board);
        QCOMPARE(withChrRam.chrRam, 32768);
        QCOMPARE(withChrRam.prgNvram, 0);
        QVERIFY(!withChrRam.battery);
        QCOMPARE(withChrRam.timing, kd::format::Timing::Pal);
    }

    void nes2HeaderRefused_data()
    {
        QTest::addColumn<int>("prg");
        QTest::addColumn<int>("chr");
        QTest::addColumn<int>("mapper");
        QTest::newRow("9 KiB PRG: neither form") << 9216 << 8192 << 0;
        QTest::newRow("9 KiB CHR: neither form") << 16384 << 9216 << 0;
        QTest::newRow("mapper above 4095") << 16384 << 8192 << 4096;
    }
    void nes2HeaderRefused()
    {
        QFETCH(int, prg);
        QFETCH(int, chr);
        QFETCH(int, mapper);
        uint8_t out[kd::format::kInesHeaderSize];
        std::memset(out, 0xCC, sizeof out);
        QVERIFY(!kd::format::buildNes2Header(prg, chr, mapper, 0, kd::format::Nes2Facts(), out));
        QCOMPARE(QByteArray(reinterpret_cast<char*>(out), sizeof out), QByteArray(16, char(0xCC)));
    }

    // NES 2.0 headers from elsewhere: sizes in both forms, and mapper bits 8-11
    // (which no script, 0-255, serves: the flash check refuses those).
    void nes2Read_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("mapper");
        QTest::addColumn<int>("prg");
        QTest::addColumn<int>("chr");
        QTest::newRow("unit counts with MSB")
            << header("4E45531A0002 0008 0021 000000000000") << 0 << 0x100 * 16384 << 0x202 * 8192;
        QTest::newRow("exponent form 2^20 * 5")
            << header("4E45531A5201 0008 000F 000000000000") << 0 << (5 << 20) << 8192;
        QTest::newRow("exponent beyond any file") << header("4E45531AFD00 0008 000F 000000000000") << 0 << INT_MAX << 0;
        QTest::newRow("mapper 256") << header("4E45531A0101 0008 0100 000000000000") << 256 << 16384 << 8192;
        QTest::newRow("submapper alone is fine") << header("4E45531A0101 4108 3000 000000000000") << 4 << 16384 << 8192;
    }
    void nes2Read()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, mapper);
        QFETCH(int, prg);
        QFETCH(int, chr);
        kd::format::InesImage got;
        QCOMPARE(
            kd::format::parseInesHeader(reinterpret_cast<const uint8_t*>(file.constData()), uint64_t(file.size()), got),
            InesCheck::Ok);
        QVERIFY(got.nes2);
        QCOMPARE(got.mapper, mapper);
        QCOMPARE(got.prgSize, prg);
        QCOMPARE(got.chrSize, chr);
    }

    void crc32_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<quint32>("crc");
        QTest::newRow("empty") << QByteArray() << quint32(0);
        QTest::newRow("check string") << QByteArray("123456789") << quint32(0xCBF43926);
        QTest::newRow("one byte") << QByteArray("a") << quint32(0xE8B7BE43);
        QTest::newRow("pattern") << QByteArray(8192, char(0xCC)) << quint32(0x1EC0EA7F);
    }
    void crc32()
    {
        QFETCH(QByteArray, data);
        QFETCH(quint32, crc);
        QCOMPARE(FamicomThread::computeCrc32(reinterpret_cast<const uint8_t*>(data.constData()), uint32_t(data.size())),
                 crc);
    }

    // Every length and start offset around the eight-byte steps and the
    // 16- and 64-byte blocks of the carry-less multiply, and a dump-sized
    // block, against the CRC computed one bit at a time; the table form on
    // its own too, which hosts with a carry-less multiply use only for short
    // data.
    void crc32MatchesBitwise()
    {
        std::vector<uint8_t> data(0x40000 + 16);
        uint32_t x = 0x12345678u;
        for (uint8_t& b : data)
            b = uint8_t((x = x * 1103515245u + 12345u) >> 24);
        const auto bitwise = [&data](uint32_t start, uint32_t length) {
            uint32_t crc = 0xFFFFFFFFu;
            for (uint32_t i = 0; i < length; ++i) {
                crc ^= data[start + i];
                for (int bit = 0; bit < 8; ++bit)
                    crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
            }
            return ~crc;
        };
        std::vector<uint32_t> lengths;
        for (uint32_t length = 0; length <= 200; ++length)
            lengths.push_back(length);
        lengths.insert(lengths.end(), {255, 256, 257, 1000, 4096 + 7, 0x40000});
        for (uint32_t start = 0; start < 16; ++start)
            for (uint32_t length : lengths) {
                const uint32_t want = bitwise(start, length);
                QCOMPARE(FamicomThread::computeCrc32(data.data() + start, length), want);
                QCOMPARE(kd::format::crc32Portable(data.data() + start, length), want);
            }
    }

    void writeOutputFileReplacesWholeFile()
    {
        const QString path = m_files.filePath("out.bin");
        QVERIFY(writeFile(path, QByteArray(100, char(0x11))));
        const QByteArray block(40, char(0xCC));
        QCOMPARE(kd::jobs::writeOutputFile(path, reinterpret_cast<const uint8_t*>(block.data()), 40), 40u);
        QCOMPARE(readFile(path), block);

        QCOMPARE(kd::jobs::writeOutputFile(m_files.filePath("empty.bin"), nullptr, 0), 0u);
        QVERIFY(QFileInfo(m_files.filePath("empty.bin")).isFile());

        QCOMPARE(kd::jobs::writeOutputFile(m_files.filePath("missing/out.bin"),
                                           reinterpret_cast<const uint8_t*>(block.data()), 40),
                 0u);
    }

    void writeOutputFileFailureKeepsOldFile()
    {
        // A file-size limit makes the write fail part-way, as a full medium would.
#ifdef _WIN32
        QSKIP("Windows has no file-size limit to make a write fail part-way");
#else
        QTemporaryDir dir;
        const QString path = dir.filePath("keep.sav");
        const QByteArray old(64, char(0x5A));
        QVERIFY(writeFile(path, old));
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const QByteArray block(65536, char(0xCC));
        const uint32_t written =
            kd::jobs::writeOutputFile(path, reinterpret_cast<const uint8_t*>(block.data()), uint32_t(block.size()));
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(written, 0u);
        QCOMPARE(readFile(path), old);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.sav"});
#endif
    }

    void busyWaitWaitsAtLeastTheTime()
    {
        QElapsedTimer t;
        t.start();
        FamicomThread::busyWait(30);
        QVERIFY(t.elapsed() >= 29);
    }

    // The window is one value: read with the stability rule or once, its key
    // the CRC-32 of what was read, and a checked window is not read again.
    void identifyWindow()
    {
        FakeVolume vol;
        TestWorker w;
        vol.attach(w.dumper());
        kd::device::DeviceLink link(w.dumper());
        QCOMPARE(link.open(0), kd::device::DeviceLink::Open::Ok);
        const QByteArray before = vol.dump().mid(0xE000, 0x2000);
        const auto crc = [](const QByteArray& b) {
            return kd::format::crc32(reinterpret_cast<const uint8_t*>(b.constData()), uint32_t(b.size()));
        };

        const kd::jobs::IdentifyWindow checked = kd::jobs::readIdentifyWindow(link);
        QVERIFY(checked.stable() && checked.checked && !checked.blank());
        QCOMPARE(checked.windowKey, crc(before));
        const kd::jobs::IdentifyWindow once = kd::jobs::readIdentifyWindowOnce(link);
        QVERIFY(once.stable() && !once.checked);
        QCOMPARE(once.windowKey, checked.windowKey);

        // The cartridge changes: a checked window stays as it was read, one
        // read once is read again by the rule and takes what it now shows.
        QByteArray after = vol.dump();
        after.replace(0xE000, 0x2000, QByteArray(0x2000, char(0xFF)));
        vol.setDump(after);
        const kd::jobs::IdentifyWindow kept = kd::jobs::confirmIdentifyWindow(link, checked);
        QCOMPARE(kept.windowKey, checked.windowKey);
        QVERIFY(kept.bytes == checked.bytes);
        const kd::jobs::IdentifyWindow confirmed = kd::jobs::confirmIdentifyWindow(link, once);
        QVERIFY(confirmed.checked && confirmed.blank());
        QCOMPARE(confirmed.windowKey, crc(QByteArray(0x2000, char(0xFF))));
    }

    void noDumper_data()
    {
        QTest::addColumn<FamicomThread::JobKind>("kind");
        QTest::newRow("dump") << FamicomThread::dump_rom;
        QTest::newRow("flash") << FamicomThread::flash_rom;
        QTest::newRow("read sram") << FamicomThread::read_sram;
        QTest::newRow("write sram") << FamicomThread::write_sram;
    }
    void noDumper()
    {
        QFETCH(FamicomThread::JobKind, kind);
        TestWorker w; // its dumper has no volume to find
        Recorder rec(w);
        kd::jobs::JobSpec s = prepare(w, kind, m_files.filePath("none.bin"));
        s.ramSize = 8192;
        QVERIFY(runJob(w, s));
        QCOMPARE(rec.logs(), QStringList{"Can not open DE Vedada."});
        QCOMPARE(rec.outcome(), 0);
    }

    // The dumper is there but does not play along: no job goes further, and
    // the file named for the job is neither made nor changed.
    void deviceRefusesJob_data()
    {
        QTest::addColumn<FamicomThread::JobKind>("kind");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("start command not taken") << FamicomThread::dump_rom << "init"
                                                 << "Initialize device error.";
        QTest::newRow("start command not taken, flash") << FamicomThread::flash_rom << "init"
                                                        << "Initialize device error.";
        QTest::newRow("cartridge unreadable, dump") << FamicomThread::dump_rom << "read"
                                                    << "Read cartridge error.";
        QTest::newRow("cartridge unreadable, SRAM write") << FamicomThread::write_sram << "read"
                                                          << "Read cartridge error.";
    }
    void deviceRefusesJob()
    {
        QFETCH(FamicomThread::JobKind, kind);
        QFETCH(QString, fault);
        QFETCH(QString, message);
        FakeVolume vol;
        if (fault == "init") {
            // A folder where the command file should be: every send fails.
            QVERIFY(QDir(vol.folder()).mkdir(QString::fromLatin1(kd::device::kCommandFile)));
        } else {
            // The cartridge window at 0xE000 lies past the end of what reads.
            vol.setDump(vol.dump().left(0x8000));
        }
        const QString file = m_files.filePath("refused.bin");
        const QByteArray before(8192, char(0x5A));
        QVERIFY(writeFile(file, before));
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        kd::jobs::JobSpec s = prepare(w, kind, file);
        s.ramSize = 8192;
        QVERIFY(runJob(w, s));
        QCOMPARE(rec.logs(), QStringList{message});
        QCOMPARE(rec.outcome(), 0);
        QCOMPARE(readFile(file), before);
    }

    void unknownJobKind()
    {
        FakeVolume vol;
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        kd::jobs::JobSpec s = prepare(w, FamicomThread::JobKind(7), m_files.filePath("x.bin"));
        QVERIFY(runJob(w, s));
        QCOMPARE(rec.logs(), QStringList{"Unknow operate."});
        QCOMPARE(rec.outcome(), 0);
    }

    void dump_data()
    {
        QTest::addColumn<int>("chr");
        QTest::addColumn<QString>("chrCrcLine");
        QTest::newRow("with CHR") << 8192 << "CHR CRC: 0x44fbf94f";
        QTest::newRow("without CHR") << 0 << "CHR CRC: 0x00000000";
    }
    void dump()
    {
        QFETCH(int, chr);
        QFETCH(QString, chrCrcLine);
        FakeVolume vol;
        // The window's key has its top bit set: the scripts get it as a
        // negative integer.
        const quint32 key = vol.setNegativeWindowKey();
        QVERIFY(key != 0);
        // And 4 bytes below the window force the PRG checksum to 0x002a3a3f:
        // leading zeros must be dropped.
        QByteArray rom = vol.dump();
        rom.replace(0xC000, 4, QByteArray::fromHex("3248db92"));
        vol.setDump(rom);
        const QString keyText = QString::number(qint32(key));

        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        const QString out = m_files.filePath("dump.nes");
        kd::jobs::JobSpec s = prepare(w, FamicomThread::dump_rom, out);
        s.mapperNumber = 2;
        s.prgSize = 16384;
        s.chrSize = chr;
        s.ramSize = 0;
        s.mirroring = 0;
        w.canceled(); // a cancel before the job must not carry over
        QVERIFY(runJob(w, s));

        QCOMPARE(rec.outcome(), 1);
        QCOMPARE(w.cancelRequested.load(), 0);
        QStringList expected{"Start dump PRG...", "cpu_dump 16384 " + keyText, "Dump PRG finish."};
        if (chr)
            expected << "Start dump CHR..."
                     << "ppu_dump 8192 " + keyText << "Dump CHR finish.";
        expected << "Confirmed by reading: every range read the same twice."
                 << "PRG CRC: 0x002a3a3f" << chrCrcLine;
        QCOMPARE(rec.logs(), expected);

        QByteArray file = readFile(out);
        QCOMPARE(file.size(), 16 + 16384 + chr);
        QCOMPARE(file.left(16),
                 header(chr ? "4E45531A01012100 0000000000000000" : "4E45531A01002100 0000000000000000"));
        QCOMPARE(file.mid(16, 16384), rom.mid(0xC000, 16384));
        QCOMPARE(file.mid(16 + 16384), rom.left(chr));

        // Progress: one report per read, never backwards, total = buffer length.
        const auto p = rec.progress();
        QCOMPARE(p.size(), (chr ? 2 : 1) + 1);
        QCOMPARE(p[0], qMakePair(16 + 16384, 16 + 16384 + chr));
        if (chr)
            QCOMPARE(p[1], qMakePair(16 + 16384 + chr, 16 + 16384 + chr));
    }

    void readSram()
    {
        FakeVolume vol;
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        const QString out = m_files.filePath("game.sav");
        kd::jobs::JobSpec s = prepare(w, FamicomThread::read_sram, out);
        s.ramSize = 8192;
        s.prgSize = 1;
        QVERIFY(runJob(w, s));
        QCOMPARE(rec.logs(), (QStringList{"Start read SRAM...", "SRAM read finish.",
                                          "Reading the save a second time to compare.", "Start read SRAM...",
                                          "SRAM read finish.", "Confirmed by reading: the save read the same twice."}));
        QCOMPARE(rec.outcome(), 1);
        QCOMPARE(w.prgSize, 8192);
        QCOMPARE(readFile(out), vol.dump().mid(0x6000, 8192));
        // Both passes on one bar: its total never changes, its value never goes back.
        const auto p = rec.progress();
        QVERIFY(!p.isEmpty());
        int last = 0;
        for (const auto& step : p.mid(0, p.size() - 1)) {
            QCOMPARE(step.second, 2 * 8192);
            QVERIFY(step.first >= last);
            last = step.first;
        }
    }

    // The rule that tells a save from a bus nothing drives.
    void judgeSave_data()
    {
        QTest::addColumn<QByteArray>("save");
        QTest::addColumn<int>("answer"); // kd::report::SaveAnswer
        const auto floating = [](int size, int start) {
            QByteArray b(size, '\0');
            for (int i = 0; i < size; ++i)
                b[i] = char((0x6000 + (start - 0x6000 + i) % 0x2000) >> 8);
            return b;
        };
        QByteArray game(8192, char(0xFF)); // a save with a little in it, the rest erased
        game[100] = 0x12;
        QByteArray nearly = floating(8192, 0x6000);
        nearly[4000] = char(nearly[4000] ^ 1);
        using A = kd::report::SaveAnswer;
        QTest::newRow("all 0xFF") << QByteArray(8192, char(0xFF)) << int(A::SameByte);
        QTest::newRow("all 0x00") << QByteArray(8192, '\0') << int(A::AllZero);
        QTest::newRow("all 0x55") << QByteArray(8192, char(0x55)) << int(A::SameByte);
        QTest::newRow("one byte") << QByteArray(1, char(0x5A)) << int(A::SameByte);
        QTest::newRow("one byte differs") << game << int(A::Answers);
        QTest::newRow("floating, 8 KiB at 0x6000") << floating(8192, 0x6000) << int(A::AddressBus);
        QTest::newRow("floating, paged 32 KiB") << floating(32768, 0x6000) << int(A::AddressBus);
        QTest::newRow("floating, 1 KiB at 0x7000") << floating(1024, 0x7000) << int(A::AddressBus);
        QTest::newRow("floating but one bit") << nearly << int(A::Answers);
        QTest::newRow("empty") << QByteArray() << int(A::Answers);
    }
    void judgeSave()
    {
        QFETCH(QByteArray, save);
        QFETCH(int, answer);
        uint8_t value = 0;
        QCOMPARE(int(kd::report::judgeSave(reinterpret_cast<const uint8_t*>(save.constData()), uint32_t(save.size()),
                                           value)),
                 answer);
        if (answer == int(kd::report::SaveAnswer::SameByte) || answer == int(kd::report::SaveAnswer::AllZero))
            QCOMPARE(int(value), int(uint8_t(save[0])));
    }

    // What a save RAM that did not answer reads like: the job fails and the
    // user's earlier save stays as it was.
    void readSramRefusesNoAnswer_data()
    {
        QTest::addColumn<QByteArray>("window"); // what CPU 0x6000-0x7FFF reads
        QTest::addColumn<QString>("line");      // the start of the line that says so
        QByteArray openBus(8192, '\0');
        for (int i = 0; i < 8192; ++i)
            openBus[i] = char((0x6000 + i) >> 8);
        QTest::newRow("pulled up") << QByteArray(8192, char(0xFF)) << "The save RAM reads 0xff at every address";
        QTest::newRow("floating bus") << openBus << "The save RAM reads as an open bus";
    }

    // A save of zeros everywhere is RAM that is new or was erased (an empty
    // slot reads 0xFF): read again, saved, and said.
    void readSramTakesAFreshSave()
    {
        FakeVolume vol;
        QByteArray dump = vol.dump();
        dump.replace(0x6000, 8192, QByteArray(8192, '\0'));
        vol.setDump(dump);
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        const QString out = m_files.filePath("fresh.sav");
        kd::jobs::JobSpec s = prepare(w, FamicomThread::read_sram, out);
        s.ramSize = 8192;
        QVERIFY(runJob(w, s));
        QCOMPARE(rec.outcome(), 1);
        const QStringList logs = rec.logs();
        QVERIFY2(logs.contains("The save RAM reads 0x00 at every address: it looks new or erased. It is read again "
                               "and saved all the same."),
                 qPrintable(logs.join('\n')));
        QVERIFY(logs.contains("Confirmed by reading: the save read the same twice."));
        QCOMPARE(readFile(out), QByteArray(8192, '\0'));
    }
    void readSramRefusesNoAnswer()
    {
        QFETCH(QByteArray, window);
        QFETCH(QString, line);
        FakeVolume vol;
        QByteArray dump = vol.dump();
        dump.replace(0x6000, window.size(), window);
        vol.setDump(dump);
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        const QString out = m_files.filePath("kept.sav");
        const QByteArray before(8192, char(0x5A));
        QVERIFY(writeFile(out, before));
        kd::jobs::JobSpec s = prepare(w, FamicomThread::read_sram, out);
        s.ramSize = 8192;
        QVERIFY(runJob(w, s));
        QCOMPARE(rec.outcome(), 0);
        QVERIFY2(rec.logs().last().startsWith(line), qPrintable(rec.logs().join('\n')));
        QVERIFY(rec.logs().last().endsWith(QDir::toNativeSeparators(out) + " was left as it was."));
        QVERIFY(!rec.logs().contains("Reading the save a second time to compare."));
        QCOMPARE(readFile(out), before);
    }

    void writeSram_data()
    {
        QTest::addColumn<int>("savSize");
        QTest::newRow("short file") << 63;
        QTest::newRow("exact file") << 64;
        QTest::newRow("longer file") << 100;
    }
    void writeSram()
    {
        QFETCH(int, savSize);
        FakeVolume vol;
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        QByteArray sav(savSize, '\0');
        for (int i = 0; i < savSize; ++i)
            sav[i] = char(0xA0 + i);
        const QString in = m_files.filePath("in.sav");
        QVERIFY(writeFile(in, sav));
        kd::jobs::JobSpec s = prepare(w, FamicomThread::write_sram, in);
        s.ramSize = 64;
        // The folder's DUMP.ROM does not change with the writes: it shows the
        // file at 0x6000, as a save RAM that took them would.
        QByteArray dump = vol.dump();
        dump.replace(0x6000, qMin(savSize, 64), sav.left(64));
        vol.setDump(dump);
        // The batch the write step sent, taken before the read-back sends its own.
        QByteArray batch;
        QObject::connect(
            &w, &FamicomThread::log, &w,
            [&batch, &vol](const QString& line) {
                if (line == "SRAM write finish.")
                    batch = vol.commands();
            },
            Qt::DirectConnection);
        QVERIFY(runJob(w, s));
        if (savSize < 64) {
            QCOMPARE(rec.logs(), QStringList{"Load file failed."});
            QCOMPARE(rec.outcome(), 0);
            return;
        }
        QStringList expected{
            "Start write SRAM...", "SRAM write finish.", "Reading the save back to compare with the file.",
            "Start read SRAM...",  "SRAM read finish.",  "Confirmed by reading: the save RAM reads back as the file."};
        if (savSize > 64)
            expected.prepend(QString("The file holds %1 bytes and the save RAM 64: its first 64 bytes are written, "
                                     "the other %2 ignored.")
                                 .arg(savSize)
                                 .arg(savSize - 64));
        QCOMPARE(rec.logs(), expected);
        QCOMPARE(rec.outcome(), 1);
        // The write step's batch is the SRAM run: one CPU write per byte, from 0x6000.
        QCOMPARE(batch.size(), 64 * 512);
        for (int i = 0; i < 64; ++i) {
            QCOMPARE(packetByte(batch, i, kd::device::kCommandOffset), int(kd::device::cmd_cpu_write));
            QCOMPARE(packetField16(batch, i, kd::device::kAddressOffset), 0x6000 + i);
            QCOMPARE(packetByte(batch, i, kd::device::kDataOffset), 0xA0 + i);
        }
    }

    // A save RAM that does not keep what is written: the read-back shows it.
    void writeSramNotHeld()
    {
        FakeVolume vol;
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        QByteArray sav(64, '\0');
        for (int i = 0; i < 64; ++i)
            sav[i] = char(0xA0 + i);
        QByteArray dump = vol.dump();
        dump.replace(0x6000, 64, sav);
        dump[0x6000 + 10] = char(0x33);
        dump[0x6000 + 20] = char(0x44);
        vol.setDump(dump);
        const QString in = m_files.filePath("held.sav");
        QVERIFY(writeFile(in, sav));
        kd::jobs::JobSpec s = prepare(w, FamicomThread::write_sram, in);
        s.ramSize = 64;
        QVERIFY(runJob(w, s));
        QCOMPARE(rec.outcome(), 0);
        QCOMPARE(rec.logs().last(),
                 QString("The save RAM does not hold the file: 2 of its 64 bytes read back differently, the first at "
                         "offset 0x000a. An empty slot, a board without battery RAM, or a RAM size larger than the "
                         "cartridge's."));
        QCOMPARE(readFile(in), sav);
    }

    // A folder that cannot take the file: the job stops before the dumper is
    // opened and says why.
    void destinationRefused_data()
    {
        QTest::addColumn<FamicomThread::JobKind>("kind");
        QTest::addColumn<QString>("target"); // below the test's folder
        QTest::addColumn<QString>("line");   // %1: the target's folder, %2: the target
        QTest::newRow("dump, no folder") << FamicomThread::dump_rom << "no/such/folder/dump.nes"
                                         << "The folder %1 does not exist: the job did not start.";
        QTest::newRow("read RAM, no folder") << FamicomThread::read_sram << "missing/game.sav"
                                             << "The folder %1 does not exist: the job did not start.";
        QTest::newRow("dump onto a folder") << FamicomThread::dump_rom << "taken"
                                            << "%2 is a folder: give the name of a file. The job did not start.";
        // Refused for root too, who could write there: the folder's mode says
        // no.
        QTest::newRow("read-only folder") << FamicomThread::read_sram << "locked/game.sav"
                                          << "The folder %1 is read-only: no file can be saved in it. The job did "
                                             "not start.";
    }
    void destinationRefused()
    {
        QFETCH(FamicomThread::JobKind, kind);
        QFETCH(QString, target);
        QFETCH(QString, line);
        QVERIFY(QDir(m_files.path()).mkpath("taken"));
        QVERIFY(QDir(m_files.path()).mkpath("locked"));
        QFile::setPermissions(m_files.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
        const QString path = m_files.filePath(target);
        FakeVolume vol;
        vol.clearCommands();
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        kd::jobs::JobSpec s = prepare(w, kind, path);
        s.prgSize = 16384;
        s.chrSize = 0;
        s.ramSize = 8192;
        QVERIFY(runJob(w, s));
        QFile::setPermissions(m_files.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(rec.outcome(), 0);
        const QStringList logs = rec.logs();
        QCOMPARE(logs.size(), 1);
        const QString want = QString(line)
                                 .replace("%1", QDir::toNativeSeparators(QFileInfo(path).absolutePath()))
                                 .replace("%2", QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
        const int star = want.indexOf('*');
        if (star < 0)
            QCOMPARE(logs[0], want);
        else
            QVERIFY2(logs[0].startsWith(want.left(star)) && logs[0].endsWith(want.mid(star + 1)), qPrintable(logs[0]));
        // Nothing reached the dumper, and no file appeared.
        QVERIFY(!QFile::exists(vol.path(kd::device::kCommandFile)));
        QVERIFY(!QFileInfo(path).isFile());
    }

    // The folder goes away while the job runs: saving fails with the
    // system's reason.
    void saveFailure()
    {
        FakeVolume vol;
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        const QString folder = m_files.filePath("vanishing");
        QVERIFY(QDir().mkpath(folder));
        kd::jobs::JobSpec s = prepare(w, FamicomThread::dump_rom, folder + "/dump.nes");
        s.prgSize = 16384;
        s.chrSize = 0;
        QObject::connect(
            &w, &FamicomThread::log, &w,
            [folder](const QString& line) {
                if (line == "Dump PRG finish.")
                    QDir(folder).removeRecursively();
            },
            Qt::DirectConnection);
        QVERIFY(runJob(w, s));
        const QStringList logs = rec.logs();
        QVERIFY2(logs.last().startsWith("Saving " + QDir::toNativeSeparators(folder + "/dump.nes") + " failed: "),
                 qPrintable(logs.join('\n')));
        QVERIFY(logs.last().size() > QString("Saving " + folder + "/dump.nes failed: ").size());
        QCOMPARE(logs.mid(logs.size() - 4, 2),
                 (QStringList{"PRG CRC: 0x"
                                  + kd::format::crc32Text(kd::format::crc32(
                                      reinterpret_cast<const uint8_t*>(vol.dump().constData() + 0xC000), 16384)),
                              "CHR CRC: 0x00000000"}));
        QCOMPARE(logs[logs.size() - 2], QString("Save file error."));
        QCOMPARE(rec.outcome(), 0);
    }

    // The script read less than the job's areas: the job fails and the user's
    // earlier file stays as it was.
    void incompleteRead_data()
    {
        QTest::addColumn<FamicomThread::JobKind>("kind");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("line");
        QTest::newRow("dump") << FamicomThread::dump_rom
                              << "function cpu_dump(d, s, c) { cpu_read(d, 0x8000, s / 2); }"
                                 "function ppu_dump(d, s, c) {}"
                              << "Incomplete dump: 8192 PRG bytes and 8192 CHR bytes were not read.";
        QTest::newRow("sram") << FamicomThread::read_sram
                              << "function ram_dump(d, s, t) { ram_read_write(d, 0x6000, 100); }"
                              << "Incomplete SRAM read: 8092 bytes were not read.";
    }
    void incompleteRead()
    {
        QFETCH(FamicomThread::JobKind, kind);
        QFETCH(QString, script);
        QFETCH(QString, line);
        FakeVolume vol;
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        const QString out = m_files.filePath("partial.bin");
        const QByteArray earlier(100, char(0xCC));
        QVERIFY(writeFile(out, earlier));
        kd::jobs::JobSpec s = prepare(w, kind, out, script.toUtf8().constData());
        s.prgSize = 16384;
        s.chrSize = 8192;
        s.ramSize = 8192;
        QVERIFY(runJob(w, s));
        QCOMPARE(rec.logs().last(), line);
        QCOMPARE(rec.outcome(), 0);
        QCOMPARE(readFile(out), earlier);
    }

    void shortDeviceReadFailsTheJob()
    {
        FakeVolume vol;
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        // 32 KiB from 0xC000 runs past the end of the cartridge window: only
        // 16 KiB come back. The script asks for the rest separately, so all
        // bytes arrive, but the job must still not claim success.
        kd::jobs::JobSpec s =
            prepare(w, FamicomThread::dump_rom, m_files.filePath("short.nes"),
                    "function cpu_dump(d, s, c) { cpu_read(d, 0xC000, s); cpu_read(d, 0x8000, 0x4000); }");
        s.prgSize = 32768;
        s.chrSize = 0;
        QVERIFY(runJob(w, s));
        QCOMPARE(rec.logs().last(),
                 QString("Device error: 1 cartridge reads came back short and 0 command sends failed."));
        QCOMPARE(rec.outcome(), 0);
        QVERIFY(!rec.logged("Incomplete"));
    }

    void flashRefusesShortImage_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::newRow("shorter than a header") << QByteArray(10, char(0xCC));
        QByteArray lying = header("4E45531A02010000 0000000000000000");
        lying.append(QByteArray(32768 + 8191, char(0xCC)));
        QTest::newRow("header declares more than the file") << lying;
    }
    void flashRefusesShortImage()
    {
        QFETCH(QByteArray, image);
        FakeVolume vol;
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        const QString in = m_files.filePath("bad.nes");
        QVERIFY(writeFile(in, image));
        kd::jobs::JobSpec s = prepare(w, FamicomThread::flash_rom, in);
        QVERIFY(runJob(w, s));
        QCOMPARE(rec.logs(), QStringList{"ROM file length error."});
        QCOMPARE(rec.outcome(), 0);
        // Nothing went out after the init packet: no key request, no script.
        const QByteArray batch = vol.commands();
        QCOMPARE(batch.size(), 512);
        QCOMPARE(packetByte(batch, 0, kd::device::kCommandOffset), int(kd::device::cmd_init));
    }

    void flashTakesSizesFromImage()
    {
        FakeVolume vol;
        vol.setDumpByte(0xE000, 0xFF); // PRG erased at the first poll
        vol.setDumpByte(0x0000, 0xFF); // CHR too
        QByteArray image = header("4E45531A02010000 0000000000000000");
        for (int i = 0; i < 32768 + 8192; ++i)
            image.append(char(dumpPattern(uint32_t(i) + 0x1234)));
        // After the flash the cartridge shows the image (PRG at CPU 0x8000, CHR
        // at PPU 0), which the job reads back; the bytes the erase polls read
        // (CPU 0xE000, PPU 0) read as erased, so both polls end at once.
        image[16 + 0x6000] = char(0xFF);
        image[16 + 32768] = char(0xFF);
        QByteArray dump = vol.dump();
        dump.replace(0x8000, 32768, image.mid(16, 32768));
        dump.replace(0x0000, 8192, image.mid(16 + 32768, 8192));
        vol.setDump(dump);
        const QString in = m_files.filePath("good.nes");
        QVERIFY(writeFile(in, image));

        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        kd::jobs::JobSpec s =
            prepare(w, FamicomThread::flash_rom, in,
                    "function cpu_flash_id(d, a, b) { show_log(d, \"cpu_flash_id \" + a + \" \" + b); return 0xBFB7; }"
                    "function ppu_flash_id(d, a, b) { return 0xBFB5; }"
                    "function cpu_erase(d, a, b) { show_log(d, \"cpu_erase \" + a + \" \" + b); }"
                    "function ppu_erase(d, a, b) { show_log(d, \"ppu_erase \" + a + \" \" + b); }"
                    "function cpu_flash(d, a, b) { prg_flash(d, 0x8000, a); }"
                    "function ppu_flash(d, a, b) { chr_flash(d, 0x0000, a); }"
                    "function cpu_dump(d, a, b) { cpu_read(d, 0x8000, a); }"
                    "function ppu_dump(d, a, b) { ppu_read(d, 0x0000, a); }");
        s.prgSize = 1; // the settings panel's values do not count
        s.chrSize = 0;
        QVERIFY(runJob(w, s));
        const uint64_t erased = uint64_t(std::count(image.begin() + 16, image.end(), char(0xFF)));
        QCOMPARE(rec.logs(),
                 (QStringList{"Reading the PRG flash chip's ID...",
                              "cpu_flash_id 32768 8192",
                              "Flash chip: SST39SF040, 512 KiB",
                              "Reading the CHR flash chip's ID...",
                              "CHR flash chip: SST39SF010A, 128 KiB",
                              "Start erase PRG...",
                              "cpu_erase 32768 32768",
                              "Erase PRG finish.",
                              "Start erase CHR...",
                              "ppu_erase 8192 8192",
                              "Erase CHR finish.",
                              "Start flash PRG...",
                              "Flash PRG finish.",
                              "Start flash CHR...",
                              "Flash CHR finish.",
                              QString("%1 bytes programmed, %2 already erased.").arg(32768 + 8192 - erased).arg(erased),
                              "Start reading back PRG...",
                              "PRG read back.",
                              "Start reading back CHR...",
                              "CHR read back."}));
        QCOMPARE(rec.outcome(), 1);
        QCOMPARE(w.prgSize, 32768);
        QCOMPARE(w.chrSize, 8192);

        // The last batch is the CHR: a chunk for every run of bytes other than
        // 0xFF, each with its first 8 bytes enciphered under the first 8 bytes
        // of the device's key block; together they hold every such byte.
        const QByteArray batch = vol.commands();
        const uint8_t key[8] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};
        kd::device::PayloadCipher cipher;
        cipher.setPayloadKey(key, 8);
        const QByteArray chr = image.mid(16 + 32768);
        QByteArray covered(chr.size(), char(0xFF));
        for (int i = 0; i < batch.size() / 512; ++i) {
            QCOMPARE(packetByte(batch, i, kd::device::kCommandOffset), int(kd::device::cmd_chr_data));
            const int at = packetField16(batch, i, kd::device::kAddressOffset);
            const int length = packetField16(batch, i, kd::device::kLengthOffset);
            QByteArray chunk = chr.mid(at, length);
            QVERIFY(!chunk.contains(char(0xFF)));
            covered.replace(at, length, chunk);
            if (length >= 8) {
                cipher.encipherPayload(reinterpret_cast<uint8_t*>(chunk.data()), 8);
                QCOMPARE(batch.mid(i * 512 + 12, length), chunk);
            }
        }
        QCOMPARE(covered, chr);
    }
};

QTEST_GUILESS_MAIN(TestJobs)
#include "test_jobs.moc"
