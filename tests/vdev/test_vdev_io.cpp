// The virtual dumper's files outside the volume and its inputs: control
// lines, the batch recording, the stats file, the .sav file and iNES images.

#include "control.h"
#include "ines.h"
#include "recorder.h"
#include "volume.h"

#include <QtTest>

#include <fstream>
#include <iterator>

using namespace kd::vdev;

namespace {

std::string readText(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> inesFile(uint8_t prgUnits, uint8_t chrUnits, uint8_t flags6, uint8_t flags7, bool trainer = false)
{
    std::vector<uint8_t> f = {'N', 'E', 'S', 0x1A, prgUnits, chrUnits, flags6, flags7, 0, 0, 0, 0, 0, 0, 0, 0};
    if (trainer)
        f.insert(f.end(), 512, 0x77);
    f.insert(f.end(), size_t(prgUnits) * 0x4000, 0xCC);
    f.insert(f.end(), size_t(chrUnits) * 0x2000, 0x33);
    return f;
}

} // namespace

class TestVdevIo : public QObject {
    Q_OBJECT

private slots:
    void controlLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<bool>("unplugged");
        QTest::addColumn<bool>("eraseHang");
        QTest::addColumn<bool>("noCartridge");
        QTest::addColumn<double>("flaky");
        QTest::addColumn<bool>("saveSram");
        QTest::addColumn<QString>("cartridge");
        // Starting state for every row: erase-hang on, flaky 0.5.
        QTest::newRow("unplug on") << "unplug on" << true << true << true << false << 0.5 << false << QString();
        QTest::newRow("erase-hang off") << "erase-hang off" << true << false << false << false << 0.5 << false
                                        << QString();
        QTest::newRow("no-cart 1") << "no-cart 1" << true << false << true << true << 0.5 << false << QString();
        QTest::newRow("flaky") << "flaky 0.05" << true << false << true << false << 0.05 << false << QString();
        QTest::newRow("flaky 0") << "  flaky   0  " << true << false << true << false << 0.0 << false << QString();
        QTest::newRow("save-sram") << "save-sram" << true << false << true << false << 0.5 << true << QString();
        QTest::newRow("comment") << "# unplug on" << true << false << true << false << 0.5 << false << QString();
        QTest::newRow("blank") << "" << true << false << true << false << 0.5 << false << QString();
        QTest::newRow("unknown") << "explode on" << false << false << true << false << 0.5 << false << QString();
        QTest::newRow("switch without value")
            << "unplug" << false << false << true << false << 0.5 << false << QString();
        QTest::newRow("bad switch") << "unplug yes" << false << false << true << false << 0.5 << false << QString();
        QTest::newRow("flaky above 1") << "flaky 1.5" << false << false << true << false << 0.5 << false << QString();
        QTest::newRow("flaky not a number")
            << "flaky lots" << false << false << true << false << 0.5 << false << QString();
        QTest::newRow("extra word") << "unplug on now" << false << false << true << false << 0.5 << false << QString();
        // The rest of the line names the cartridge, blanks and all.
        QTest::newRow("cartridge") << "cartridge  games/Kid Icarus.nes " << true << false << true << false << 0.5
                                   << false << "games/Kid Icarus.nes";
        QTest::newRow("cartridge none") << "cartridge none" << true << false << true << false << 0.5 << false << "none";
        QTest::newRow("cartridge without file")
            << "cartridge" << false << false << true << false << 0.5 << false << QString();
        QTest::newRow("save-sram with argument")
            << "save-sram now" << false << false << true << false << 0.5 << false << QString();
    }
    void controlLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, ok);
        QFETCH(bool, unplugged);
        QFETCH(bool, eraseHang);
        QFETCH(bool, noCartridge);
        QFETCH(double, flaky);
        QFETCH(bool, saveSram);
        QFETCH(QString, cartridge);
        Faults f;
        f.eraseHang = true;
        f.flakyRate = 0.5;
        ControlEffect effect;
        std::string error;
        QCOMPARE(applyControlLine(line.toStdString(), f, effect, error), ok);
        QCOMPARE(error.empty(), ok);
        QCOMPARE(f.unplugged, unplugged);
        QCOMPARE(f.eraseHang, eraseHang);
        QCOMPARE(f.noCartridge, noCartridge);
        QCOMPARE(f.flakyRate, flaky);
        QCOMPARE(effect.saveSram, saveSram);
        QCOMPARE(QString::fromStdString(effect.cartridge), cartridge);
    }

    // Every word of the table parses in the form its kind takes, and as a
    // --fault option when it is a fault.
    void everyControlWordParses()
    {
        for (const ControlWord& w : controlWords()) {
            const std::string name = w.name;
            const bool fault = w.kind != ControlWord::Kind::Action && w.kind != ControlWord::Kind::File;
            const std::string list = w.kind == ControlWord::Kind::List ? std::string(w.example) : std::string();
            const std::string line = name
                                     + (w.kind == ControlWord::Kind::Switch ? " on"
                                        : w.kind == ControlWord::Kind::Rate ? " 0.25"
                                        : w.kind == ControlWord::Kind::File ? " game.nes"
                                        : w.kind == ControlWord::Kind::List ? " " + list
                                                                            : "");
            Faults f;
            ControlEffect effect;
            std::string error;
            QVERIFY2(applyControlLine(line, f, effect, error), line.c_str());
            Faults viaOption;
            const std::string option = name
                                       + (w.kind == ControlWord::Kind::Rate   ? "=0.25"
                                          : w.kind == ControlWord::Kind::List ? "=" + list
                                                                              : "");
            QCOMPARE(applyFaultOption(option, viaOption, error), fault);
            if (fault) {
                QCOMPARE(viaOption.unplugged, f.unplugged);
                QCOMPARE(viaOption.eraseHang, f.eraseHang);
                QCOMPARE(viaOption.noCartridge, f.noCartridge);
                QCOMPARE(viaOption.noKey, f.noKey);
                QCOMPARE(viaOption.flakyRate, f.flakyRate);
                QVERIFY(viaOption.weakPages == f.weakPages);
                QVERIFY(viaOption.cpuContacts == f.cpuContacts && viaOption.ppuContacts == f.ppuContacts);
            }
        }
    }

    // The weak pages' list: each item an area and a page, then :all.
    void weakPagesList_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("pages"); // what the faults hold after it, as "prg:N[:all]" items
        QTest::newRow("one PRG page") << "weak-rom prg:3" << true << "prg:3";
        QTest::newRow("a CHR page, every cell") << "weak-rom chr:10:all" << true << "chr:10:all";
        QTest::newRow("two") << "weak-rom prg:0,chr:1" << true << "prg:0,chr:1";
        QTest::newRow("none") << "weak-rom none" << true << "";
        QTest::newRow("no page") << "weak-rom prg" << false << "prg:7";
        QTest::newRow("not an area") << "weak-rom ram:3" << false << "prg:7";
        QTest::newRow("not a number") << "weak-rom prg:x" << false << "prg:7";
        QTest::newRow("not all") << "weak-rom prg:3:some" << false << "prg:7";
        QTest::newRow("nothing") << "weak-rom" << false << "prg:7";
    }
    void weakPagesList()
    {
        QFETCH(QString, line);
        QFETCH(bool, ok);
        QFETCH(QString, pages);
        Faults f;
        f.weakPages = {Faults::WeakPage{false, 7, false}};
        ControlEffect effect;
        std::string error;
        QCOMPARE(applyControlLine(line.toStdString(), f, effect, error), ok);
        QStringList got;
        for (const Faults::WeakPage& w : f.weakPages)
            got << QStringLiteral("%1:%2%3").arg(w.chr ? "chr" : "prg").arg(w.page).arg(w.everyCell ? ":all" : "");
        QCOMPARE(got.join(','), pages);
    }

    // The dirty contacts' list: each item a bus, a line and its level.
    void contactsList_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("cpuAddress0");
        QTest::addColumn<int>("cpuAddress1");
        QTest::addColumn<int>("cpuData0");
        QTest::addColumn<int>("cpuData1");
        QTest::addColumn<int>("ppuAddress0");
        QTest::addColumn<int>("ppuData1");
        // Starting state for every row: CPU A1 seen as 1.
        QTest::newRow("CPU D3 at 0") << "dirty-contact cpu:d3:0" << true << 0 << 0 << 0x08 << 0 << 0 << 0;
        QTest::newRow("CPU D7 at 1") << "dirty-contact cpu:d7:1" << true << 0 << 0 << 0 << 0x80 << 0 << 0;
        QTest::newRow("PPU D0 open reads 1") << "dirty-contact ppu:d0:open" << true << 0 << 0 << 0 << 0 << 0 << 0x01;
        QTest::newRow("PPU A10 open is 0") << "dirty-contact ppu:a10:open" << true << 0 << 0 << 0 << 0 << 0x0400 << 0;
        QTest::newRow("CPU A14 at 1, A0 at 0")
            << "dirty-contact cpu:a14:1,cpu:a0:0" << true << 0x0001 << 0x4000 << 0 << 0 << 0 << 0;
        QTest::newRow("none") << "dirty-contact none" << true << 0 << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("PPU has no A14") << "dirty-contact ppu:a14:0" << false << 0 << 0x0002 << 0 << 0 << 0 << 0;
        QTest::newRow("no D8") << "dirty-contact cpu:d8:0" << false << 0 << 0x0002 << 0 << 0 << 0 << 0;
        QTest::newRow("not a bus") << "dirty-contact ram:d0:0" << false << 0 << 0x0002 << 0 << 0 << 0 << 0;
        QTest::newRow("not a level") << "dirty-contact cpu:d0:x" << false << 0 << 0x0002 << 0 << 0 << 0 << 0;
        QTest::newRow("no level") << "dirty-contact cpu:d0" << false << 0 << 0x0002 << 0 << 0 << 0 << 0;
    }
    void contactsList()
    {
        QFETCH(QString, line);
        QFETCH(bool, ok);
        QFETCH(int, cpuAddress0);
        QFETCH(int, cpuAddress1);
        QFETCH(int, cpuData0);
        QFETCH(int, cpuData1);
        QFETCH(int, ppuAddress0);
        QFETCH(int, ppuData1);
        Faults f;
        f.cpuContacts.address1 = 0x0002;
        ControlEffect effect;
        std::string error;
        QCOMPARE(applyControlLine(line.toStdString(), f, effect, error), ok);
        QCOMPARE(int(f.cpuContacts.address0), cpuAddress0);
        QCOMPARE(int(f.cpuContacts.address1), cpuAddress1);
        QCOMPARE(int(f.cpuContacts.data0), cpuData0);
        QCOMPARE(int(f.cpuContacts.data1), cpuData1);
        QCOMPARE(int(f.ppuContacts.address0), ppuAddress0);
        QCOMPARE(int(f.ppuContacts.data1), ppuData1);
    }

    void controlTextAppliesGoodLines()
    {
        Faults f;
        ControlEffect effect;
        std::string error;
        QVERIFY(!applyControlText("unplug on\nbogus\nflaky 0.25\nunplug off\n", f, effect, error));
        QVERIFY(error.find("bogus") != std::string::npos);
        QVERIFY(!f.unplugged); // the later line wins
        QCOMPARE(f.flakyRate, 0.25);
    }

    void recording()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.path() + "/deep/record";
        Recorder r;
        std::string error;
        QVERIFY(r.open(dir.toStdString(), error));

        BatchReport report;
        report.bytes = 2560;
        report.packets = 5;
        report.rejected = 1;
        report.entries = {"init", "cpu_write", "cpu_write", "rejected:crc", "cpu_write"};
        QCOMPARE(Recorder::logLine(7, report),
                 std::string(
                     "batch=000007 bytes=2560 packets=5 rejected=1 commands=init,cpu_write*2,rejected:crc,cpu_write"));

        const std::vector<uint8_t> batch(1024, 0xCC);
        QVERIFY(r.record(1, batch.data(), batch.size(), report, error));
        QVERIFY(r.record(2, batch.data(), 512, BatchReport{}, error));
        QCOMPARE(readText(dir + "/batch-000001.bin"), std::string(1024, '\xCC'));
        QCOMPARE(readText(dir + "/batch-000002.bin").size(), size_t(512));
        const std::string log = readText(dir + "/batches.log");
        QCOMPARE(std::count(log.begin(), log.end(), '\n'), 2L);
        QVERIFY(log.rfind("batch=000002 bytes=0 packets=0 rejected=0 commands=\n") != std::string::npos);
    }

    void statsFile()
    {
        QTemporaryDir tmp;
        const QString path = tmp.path() + "/stats";
        DeviceStats s;
        s.batches = 3;
        s.packets = 10;
        s.rejected = 2;
        s.initBatches = 1;
        s.dumpBytesRead = 40960;
        s.keyFileBytesRead = 512;
        s.flashErases = 4;
        s.flashBytesProgrammed = 300;
        s.prgPageReads = {2, 2, 3, 2};
        s.chrPageReads = {2, 2};
        BatchReport last;
        last.bytes = 1024;
        last.packets = 2;
        last.rejected = 1;
        std::string error;
        QVERIFY(writeStatsFile(path.toStdString(), s, last, error));
        QCOMPARE(readText(path),
                 std::string("batches 3\npackets 10\nrejected 2\ninit-batches 1\ndump-bytes-read 40960\n"
                             "key-file-bytes-read 512\nflash-erases 4\nflash-bytes-programmed 300\n"
                             "prg-page-reads 2 2 3 2\nchr-page-reads 2 2\nlast-bytes 1024\n"
                             "last-packets 2\nlast-rejected 1\n"));
        QVERIFY(!QFile::exists(path + ".tmp"));
        QVERIFY(!writeStatsFile((tmp.path() + "/missing/stats").toStdString(), s, last, error));
    }

    void latencyModels_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("commandMs");
        QTest::addColumn<double>("kibMs");
        QTest::newRow("full speed") << "full" << true << 1.0 << 1.0;
        QTest::newRow("high speed") << "high" << true << 0.25 << 0.033;
        QTest::newRow("own figures") << "0.5,2" << true << 0.5 << 2.0;
        QTest::newRow("none") << "0,0" << true << 0.0 << 0.0;
        QTest::newRow("one figure") << "2" << false << 0.0 << 0.0;
        QTest::newRow("negative") << "-1,2" << false << 0.0 << 0.0;
        QTest::newRow("trailing text") << "1,2ms" << false << 0.0 << 0.0;
        QTest::newRow("empty second") << "1," << false << 0.0 << 0.0;
        QTest::newRow("name in capitals") << "HIGH" << false << 0.0 << 0.0;
        QTest::newRow("empty") << "" << false << 0.0 << 0.0;
    }

    void latencyModels()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(double, commandMs);
        QFETCH(double, kibMs);
        Latency latency;
        std::string error;
        QCOMPARE(parseLatency(text.toStdString(), latency, error), ok);
        QCOMPARE(latency.commandMs, commandMs);
        QCOMPARE(latency.kibMs, kibMs);
        QCOMPARE(error.empty(), ok);
    }

    // The link's time runs to a deadline: every sleep here wakes 0.3 ms
    // late and the program takes 0.1 ms between operations, yet a run of
    // them takes the model's time and the program's, with one late wake-up
    // (the last) on top, not one per operation.
    void latencyKeepsToItsDeadline()
    {
        using namespace std::chrono;
        using Time = FlashChip::TimePoint;
        constexpr microseconds kLate{300}, kProgram{100};
        Time now = Time() + hours(1);
        VolumeSettings settings;
        settings.latency = {1.0, 0.5}; // 1 ms per command file, 0.5 ms per KiB
        settings.clock = [&now]() { return now; };
        settings.sleepUntil = [&now, kLate](Time until) { now = std::max(now, until) + kLate; };
        VirtualVolume volume([](const std::string&) {});
        std::string error;
        QVERIFY2(volume.start(settings, error), error.c_str());
        const Time start = now;
        const uint8_t packet[512] = {0x5A};
        uint8_t bytes[2048];
        constexpr int kRounds = 20;
        for (int i = 0; i < kRounds; ++i) {
            QCOMPARE(volume.create(VolumeFile::Command), 0);
            QCOMPARE(volume.write(VolumeFile::Command, 0, packet, sizeof packet), 512);
            QCOMPARE(volume.flush(VolumeFile::Command), 0); // the batch: 1 ms
            now += kProgram;
            QCOMPARE(volume.read(VolumeFile::Dump, 0xE000, bytes, sizeof bytes), 2048); // 2 KiB: 1 ms
            now += kProgram;
        }
        const microseconds model = kRounds * (2 * milliseconds(1) + 2 * kProgram);
        QCOMPARE(duration_cast<microseconds>(now - start).count(), (model + kLate).count());
        QCOMPARE(volume.stats().dumpBytesRead, uint64_t(kRounds * sizeof bytes));
    }

    void sramFile()
    {
        QTemporaryDir tmp;
        const std::string path = (tmp.path() + "/game.sav").toStdString();
        std::vector<uint8_t> sram(0x2000, 0xCC);
        std::string error;
        QVERIFY(loadSramFile(path, sram, error)); // a new save file
        QCOMPARE(sram[0], uint8_t(0xCC));

        std::vector<uint8_t> content(0x2000);
        for (size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<uint8_t>(i * 7 + 1);
        QVERIFY(saveSramFile(path, content, error));
        std::vector<uint8_t> back(0x2000, 0xCC);
        QVERIFY(loadSramFile(path, back, error));
        QVERIFY(back == content);

        // A short file fills only the start.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "AB";
        std::vector<uint8_t> partial(0x2000, 0xCC);
        QVERIFY(loadSramFile(path, partial, error));
        QCOMPARE(partial[0], uint8_t('A'));
        QCOMPARE(partial[1], uint8_t('B'));
        QCOMPARE(partial[2], uint8_t(0xCC));
    }

    void inesHeaders_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("mapper");
        QTest::addColumn<int>("mirroring");
        QTest::addColumn<bool>("battery");
        QTest::addColumn<int>("prgSize");
        QTest::addColumn<int>("chrSize");
        auto bytes = [](const std::vector<uint8_t>& v) {
            return QByteArray(reinterpret_cast<const char*>(v.data()), int(v.size()));
        };
        const int H = int(Mirroring::Horizontal), V = int(Mirroring::Vertical), F = int(Mirroring::FourScreen);
        QTest::newRow("NROM vertical") << bytes(inesFile(1, 1, 0x01, 0x00)) << true << 0 << V << false << 0x4000
                                       << 0x2000;
        QTest::newRow("MMC3 battery") << bytes(inesFile(8, 16, 0x42, 0x00)) << true << 4 << H << true << 0x20000
                                      << 0x20000;
        QTest::newRow("mapper from both nibbles")
            << bytes(inesFile(2, 1, 0x20, 0x40)) << true << 66 << H << false << 0x8000 << 0x2000;
        QTest::newRow("four-screen") << bytes(inesFile(2, 0, 0x49, 0x00)) << true << 4 << F << false << 0x8000 << 0;
        QTest::newRow("trainer skipped") << bytes(inesFile(1, 0, 0x04, 0x00, true)) << true << 0 << H << false << 0x4000
                                         << 0;
        QTest::newRow("shorter than a header") << QByteArray("NES\x1a", 4) << false << 0 << 0 << false << 0 << 0;
        QTest::newRow("wrong magic") << bytes([&] {
            auto v = inesFile(1, 1, 0, 0);
            v[3] = 0x1B;
            return v;
        }()) << false << 0 << 0 << false
                                     << 0 << 0;
        QTest::newRow("no PRG") << bytes(inesFile(0, 1, 0, 0)) << false << 0 << 0 << false << 0 << 0;
        QTest::newRow("truncated CHR") << bytes([&] {
            auto v = inesFile(1, 1, 0, 0);
            v.pop_back();
            return v;
        }()) << false << 0 << 0 << false
                                       << 0 << 0;
    }
    void inesHeaders()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, ok);
        QFETCH(int, mapper);
        QFETCH(int, mirroring);
        QFETCH(bool, battery);
        QFETCH(int, prgSize);
        QFETCH(int, chrSize);
        InesImage image;
        std::string error;
        QCOMPARE(parseInes(std::vector<uint8_t>(file.begin(), file.end()), image, error), ok);
        QCOMPARE(error.empty(), ok);
        if (!ok)
            return;
        QCOMPARE(image.mapper, mapper);
        QCOMPARE(int(image.mirroring), mirroring);
        QCOMPARE(image.battery, battery);
        QCOMPARE(int(image.prg.size()), prgSize);
        QCOMPARE(int(image.chr.size()), chrSize);
        QCOMPARE(image.prg.front(), uint8_t(0xCC)); // not the trainer's 0x77
        if (chrSize)
            QCOMPARE(image.chr.front(), uint8_t(0x33));
    }
};

QTEST_APPLESS_MAIN(TestVdevIo)
#include "test_vdev_io.moc"
