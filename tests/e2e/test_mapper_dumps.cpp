// Every shipped dump script against the virtual dumper in the test's
// process: each row of tests/e2e/mapper_cases/*.tsv is a synthetic
// cartridge (seeded random PRG and CHR) on the board of its mapper, powered
// on as the real board is (plain latches come up anywhere, twice over); a
// real dump job with <bin>/mapper/<mapper>.nut must give back the image
// byte for byte, header included, and log zlib's CRC-32 of both areas.
//
// Adding a mapper needs no change here: add rows to a table of your own in
// mapper_cases/ (the smallest and the largest size of each board as
// separate rows). Columns, by name, in any order:
//   mapper      iNES mapper number; the script is <mapper>.nut
//   board       virtual dumper board (--board); empty: the mapper's ROM board
//   prg_size    PRG in KiB (multiple of 16)
//   chr_size    CHR in KiB (multiple of 8); 0 for CHR RAM
//   battery     yes/no: battery-backed SRAM (header bit, job's RAM size)
//   mirroring   H, V, A (auto) or 4 (four-screen); empty is H
//   seed        optional; default: the CRC-32 of the row's text
//   notes       free text

#include "../support/testworker.h"
#include "e2e_support.h"
#include "inprocessdumper.h"
#include "jobs/famicomthread.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

using kd::testsupport::InProcessDumper;
using namespace kd::e2e;

Q_DECLARE_METATYPE(kd::e2e::MapperCase)

class TestMapperDumps : public QObject {
    Q_OBJECT

private slots:
    void dump_data()
    {
        QTest::addColumn<MapperCase>("row");
        const QVector<MapperCase> cases = readMapperCases(QStringLiteral(KD_SOURCE_DIR "/tests/e2e/mapper_cases"));
        QVERIFY2(!cases.isEmpty(), "no rows in tests/e2e/mapper_cases/*.tsv");
        for (const MapperCase& c : cases) {
            const QString name = QStringLiteral("%1 mapper %2 %3 %4K/%5K")
                                     .arg(c.source)
                                     .arg(c.cart.mapper)
                                     .arg(c.board.isEmpty() ? QStringLiteral("-") : c.board)
                                     .arg(c.cart.prgSize / 1024)
                                     .arg(c.cart.chrSize / 1024);
            QTest::newRow(qPrintable(name)) << c;
        }
    }

    void dump()
    {
        QFETCH(MapperCase, row);
        QVERIFY2(row.error.isEmpty(), qPrintable(row.source + ": " + row.error));
        const Cartridge& cart = row.cart;
        QVERIFY2(QFile::exists(mapperScript(cart.mapper)),
                 qPrintable(QStringLiteral("no script %1").arg(mapperScript(cart.mapper))));

        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QByteArray image = makeImage(cart);
        const QString imagePath = tmp.filePath("cart.nes");
        QVERIFY(writeFile(imagePath, image));

        // Every board powers on as the real one does: a board that keeps
        // its banks in plain latches (no reset line) has them come up
        // holding what the device's seed draws, and the start command leaves
        // them so. Such a board is dumped from two power-on values.
        for (const quint64 seed : {kFirstPowerOn, kSecondPowerOn}) {
            bool plainLatches = false;
            dumpOnce(row, image, imagePath, tmp.filePath("dump.nes"), seed, plainLatches);
            if (QTest::currentTestFailed() || !plainLatches)
                return;
        }
    }

    // A bus-conflict board whose ROM holds no byte that keeps a bank number
    // (here: bit 0 clear in every byte the switch can write at, so bank 1 is
    // out of reach). The dump must stop with a line that says so and save
    // nothing, rather than read bank 0 twice and report success.
    void conflictWithoutSafeByte_data()
    {
        QTest::addColumn<int>("mapper");
        QTest::addColumn<QString>("line");
        QTest::newRow("UxROM, fixed bank") << 2 << "bus conflict: no ROM byte at 0xC000-0xFFFF has all 1 bits of 0x01";
        QTest::newRow("AxROM, switched bank")
            << 7 << "bus conflict: no ROM byte at 0x8000-0xFFFF has all 1 bits of 0x01";
    }
    void conflictWithoutSafeByte()
    {
        QFETCH(int, mapper);
        QFETCH(QString, line);
        Cartridge cart;
        cart.mapper = mapper;
        cart.prgSize = 0x10000;
        cart.seed = 12;
        QByteArray image = makeImage(cart);
        for (int i = kInesHeaderSize; i < image.size(); ++i)
            image[i] = char(uint8_t(image[i]) & 0xFE);
        failedDump(image, {}, mapper, cart.prgSize, line);
    }

    // A job whose sizes the cartridge in the dumper cannot fill: the script
    // finds out before it reads anything, says why, and nothing is saved.
    void missingPartFails_data()
    {
        QTest::addColumn<int>("mapper");
        QTest::addColumn<QString>("board");
        QTest::addColumn<int>("cartridgePrg");
        QTest::addColumn<int>("jobPrg");
        QTest::addColumn<QString>("line");
        QTest::newRow("Karaoke Studio without its song cassette")
            << 188 << "karaoke188" << 0x20000 << 0x40000 << "Karaoke Studio: no song cassette answers in the slot";
    }
    void missingPartFails()
    {
        QFETCH(int, mapper);
        QFETCH(QString, board);
        QFETCH(int, cartridgePrg);
        QFETCH(int, jobPrg);
        QFETCH(QString, line);
        Cartridge cart;
        cart.mapper = mapper;
        cart.prgSize = cartridgePrg;
        cart.seed = 21;
        failedDump(makeImage(cart), board, mapper, jobPrg, line);
    }

    // Where two reads of a range disagree, that range alone is read again
    // until two agree: a weak cell in PRG page 3 of a UxROM (its 16 KiB bank
    // 0) makes the job read bank 0 more than twice, every other switched
    // bank exactly twice, as the device's read counters show, and the dump
    // is right and says so per bank.
    void weakBankIsReadAgainAlone()
    {
        const Cartridge cart = cartridge(2, 128, 0, 33);
        InProcessDumper::Options options;
        options.faults = QStringList{"weak-rom=prg:3"};
        options.seed = 6;
        Dumped d;
        dumpWith(cart, options, d);
        QCOMPARE(d.outcome, 1);
        QVERIFY2(d.saved == makeImage(cart), "the dump is not the cartridge");
        // 4 KiB pages: bank 0 is 0-3; banks 1-5 (4-23) are read alone, bank
        // 6 with the fixed bank 7 (24-31), which the window's reads reach too.
        const QVector<qint64> pages = d.stats.prgPageReads;
        QCOMPARE(pages.size(), 32);
        for (int page = 0; page < 4; ++page)
            QVERIFY2(pages[page] > 2, qPrintable(QStringLiteral("page %1 read %2 times").arg(page).arg(pages[page])));
        for (int page = 4; page < 24; ++page)
            QVERIFY2(pages[page] == 2, qPrintable(QStringLiteral("page %1 read %2 times").arg(page).arg(pages[page])));
        // The record: bank 0's two 8 KiB banks took more reads and disagreed.
        QCOMPARE(int(d.report.prgReads.size()), 16);
        for (int bank = 0; bank < 16; ++bank) {
            const kd::report::BankReads& b = d.report.prgReads[size_t(bank)];
            QVERIFY(b.settled);
            QCOMPARE(b.disagreed, bank < 2);
            QVERIFY2(bank < 2 ? b.reads > 2 : b.reads == 2, qPrintable(QString::number(bank)));
        }
        QCOMPARE(d.report.readLimit, 8);
        kd::report::DumpWarning warned;
        warned.kind = kd::report::DumpWarning::ReadsDisagreed;
        warned.area = kd::report::RomArea::Prg;
        warned.size = 8192;
        warned.banks = "0-1";
        QVERIFY(std::find(d.report.warnings.begin(), d.report.warnings.end(), warned) != d.report.warnings.end());
    }

    // A bank that never reads the same twice fails the dump, naming it with
    // the advice about contacts, and nothing is saved.
    void unsettledBanksFailTheDump_data()
    {
        QTest::addColumn<int>("mapper");
        QTest::addColumn<int>("prgSize");
        QTest::addColumn<int>("chrSize");
        QTest::addColumn<QString>("weak");
        QTest::addColumn<QString>("banks");
        QTest::newRow("UxROM, a PRG page") << 2 << 128 << 0 << "prg:5:all"
                                           << "PRG 2-3 (banks of 8 KiB)";
        QTest::newRow("CNROM, a CHR page") << 3 << 32 << 32 << "chr:13:all"
                                           << "CHR 8-15 (banks of 1 KiB)";
        QTest::newRow("CNROM, both") << 3 << 32 << 32 << "prg:1:all,chr:30:all"
                                     << "PRG 0-3 (banks of 8 KiB); CHR 24-31 (banks of 1 KiB)";
    }
    void unsettledBanksFailTheDump()
    {
        QFETCH(int, mapper);
        QFETCH(int, prgSize);
        QFETCH(int, chrSize);
        QFETCH(QString, weak);
        QFETCH(QString, banks);
        const Cartridge cart = cartridge(mapper, prgSize, chrSize, 34);
        InProcessDumper::Options options;
        options.faults = QStringList{"weak-rom=" + weak};
        Dumped d;
        dumpWith(cart, options, d);
        QCOMPARE(d.outcome, 0);
        const QString line = "Banks that never read the same twice in 8 reads: " + banks
                             + ". The cartridge does not make good contact: clean its contacts, put it in firmly "
                               "and dump again.";
        QVERIFY2(d.lines.contains(line), qPrintable(d.lines.join('\n')));
        QVERIFY(d.saved.isEmpty());
    }

    // A dirty contact on each kind of line of both buses, on several boards:
    // the dump's record names the bus, the line and its level; the same
    // dump with clean contacts names none.
    void dirtyContacts_data()
    {
        QTest::addColumn<int>("mapper");
        QTest::addColumn<int>("prgSize");
        QTest::addColumn<int>("chrSize");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QStringList>("found"); // the findings, as "kind bus line level"
        QTest::newRow("NROM, CPU D3 at 0") << 0 << 32 << 8 << "cpu:d3:0" << QStringList{"D cpu 3 0"};
        QTest::newRow("NROM, CPU D0 open") << 0 << 32 << 8 << "cpu:d0:open" << QStringList{"D cpu 0 1"};
        QTest::newRow("NROM, PPU D5 at 1") << 0 << 32 << 8 << "ppu:d5:1" << QStringList{"D ppu 5 1"};
        QTest::newRow("NROM, CPU A12 at 0") << 0 << 32 << 8 << "cpu:a12:0" << QStringList{"A cpu 12"};
        QTest::newRow("NROM, PPU A11 open") << 0 << 32 << 8 << "ppu:a11:open" << QStringList{"A ppu 11"};
        QTest::newRow("NROM, PPU A0 at 1") << 0 << 32 << 8 << "ppu:a0:1" << QStringList{"A ppu 0"};
        QTest::newRow("UxROM, CPU A13 at 0") << 2 << 128 << 0 << "cpu:a13:0" << QStringList{"A cpu 13"};
        QTest::newRow("UxROM, CPU D6 at 1") << 2 << 128 << 0 << "cpu:d6:1" << QStringList{"D cpu 6 1"};
        QTest::newRow("CNROM, PPU A12 at 1") << 3 << 32 << 32 << "ppu:a12:1" << QStringList{"A ppu 12"};
        QTest::newRow("CNROM, PPU D2 at 0") << 3 << 32 << 32 << "ppu:d2:0" << QStringList{"D ppu 2 0"};
        QTest::newRow("MMC3, CPU D7 at 1, PPU A10 at 0")
            << 4 << 256 << 256 << "cpu:d7:1,ppu:a10:0" << QStringList{"D cpu 7 1", "A ppu 10"};
        QTest::newRow("MMC1, PPU D1 open, CPU A4 at 1")
            << 1 << 128 << 32 << "ppu:d1:open,cpu:a4:1" << QStringList{"A cpu 4", "D ppu 1 1"};
    }
    void dirtyContacts()
    {
        QFETCH(int, mapper);
        QFETCH(int, prgSize);
        QFETCH(int, chrSize);
        QFETCH(QString, contact);
        QFETCH(QStringList, found);
        const Cartridge cart = cartridge(mapper, prgSize, chrSize, 35);
        for (const bool dirty : {false, true}) {
            InProcessDumper::Options options;
            if (dirty)
                options.faults = QStringList{"dirty-contact=" + contact};
            Dumped d;
            dumpWith(cart, options, d);
            QStringList got;
            for (const kd::report::DumpWarning& w : d.report.warnings) {
                const QString bus = w.area == kd::report::RomArea::Prg ? "cpu" : "ppu";
                if (w.kind == kd::report::DumpWarning::DataLineStuck)
                    got << QStringLiteral("D %1 %2 %3").arg(bus).arg(w.line).arg(w.level);
                else if (w.kind == kd::report::DumpWarning::AddressLineIgnored)
                    got << QStringLiteral("A %1 %2").arg(bus).arg(w.line);
            }
            QCOMPARE(got, dirty ? found : QStringList());
            if (!dirty)
                QCOMPARE(d.outcome, 1);
        }
    }

private:
    // Random PRG and CHR of these sizes (KiB) for the mapper's board.
    static Cartridge cartridge(int mapper, int prgKiB, int chrKiB, quint32 seed)
    {
        Cartridge cart;
        cart.mapper = mapper;
        cart.prgSize = prgKiB * 1024;
        cart.chrSize = chrKiB * 1024;
        cart.seed = seed;
        return cart;
    }

    // One dump of a cartridge and what came of it.
    struct Dumped {
        int outcome = -1;
        QStringList lines;
        QByteArray saved; // the file, empty when none
        kd::report::DumpReport report;
        InProcessDumper::Stats stats;
    };
    void dumpWith(const Cartridge& cart, const InProcessDumper::Options& options, Dumped& d)
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString imagePath = tmp.filePath("cart.nes");
        QVERIFY(writeFile(imagePath, makeImage(cart)));
        InProcessDumper vdev;
        QVERIFY2(!vdev.start(imagePath, options).isEmpty(), qPrintable(vdev.errorString()));
        TestWorker worker;
        vdev.attach(worker.dumper());
        kd::jobs::JobSpec spec =
            worker.jobSpec(FamicomThread::dump_rom, tmp.filePath("dump.nes"), mapperScript(cart.mapper));
        spec.mapperNumber = cart.mapper;
        spec.prgSize = cart.prgSize;
        spec.chrSize = cart.chrSize;
        spec.mirroring = cart.mirroring;
        worker.setJob(spec);
        JobRecorder recorder(worker);
        QObject::connect(&worker, &FamicomThread::dumped, [&d](const kd::report::DumpReport& r) { d.report = r; });
        QVERIFY2(runJob(worker), "the dump did not end");
        d.lines = recorder.logLines();
        const QString closing = checkClosing(recorder.events(), 1);
        d.outcome = closing.isEmpty() ? 1 : checkClosing(recorder.events(), 0).isEmpty() ? 0 : -1;
        d.saved = QFile::exists(worker.filePath) ? readFile(worker.filePath) : QByteArray();
        d.stats = vdev.stats();
        QVERIFY2(vdev.stop(), qPrintable(vdev.errorString()));
    }

    // The seeds of the device whose draws the two power-on values of a
    // board's plain latches are.
    static constexpr quint64 kFirstPowerOn = 1;
    static constexpr quint64 kSecondPowerOn = 2;

    // One dump of the row's cartridge, its latches coming up as the device
    // seeded with seed draws them: the image back byte for byte, header
    // included, and both checksums logged. plainLatches: whether the board
    // keeps its banks in plain latches.
    void dumpOnce(const MapperCase& row, const QByteArray& image, const QString& imagePath, const QString& dumpPath,
                  quint64 seed, bool& plainLatches)
    {
        const Cartridge& cart = row.cart;
        QFile::remove(dumpPath);
        InProcessDumper vdev;
        InProcessDumper::Options options;
        options.board = row.board;
        options.latchesAnywhere = true;
        options.seed = seed;
        QVERIFY2(!vdev.start(imagePath, options).isEmpty(), qPrintable(vdev.errorString()));
        plainLatches = vdev.cartridgeHasPlainLatches();

        TestWorker worker;
        vdev.attach(worker.dumper());
        quint32 key = 0;
        QVERIFY(readWindowKey(worker.dumper(), key));
        kd::jobs::JobSpec spec = worker.jobSpec(FamicomThread::dump_rom, dumpPath, mapperScript(cart.mapper));
        spec.mapperNumber = cart.mapper;
        spec.prgSize = cart.prgSize;
        spec.chrSize = cart.chrSize;
        spec.ramSize = cart.battery ? kSramSize : 0;
        spec.mirroring = cart.mirroring;
        worker.setJob(spec);

        JobRecorder recorder(worker);
        kd::report::DumpReport record;
        QObject::connect(&worker, &FamicomThread::dumped, [&record](const kd::report::DumpReport& r) { record = r; });
        QVERIFY2(runJob(worker), "the dump did not end");
        // The scripts got the key of the window the job read itself.
        QCOMPARE(worker.prgCrc, key);
        // Clean contacts and a good ROM: no line is named, no bank read again.
        for (const kd::report::DumpWarning& w : record.warnings)
            QVERIFY2(w.kind != kd::report::DumpWarning::DataLineStuck
                         && w.kind != kd::report::DumpWarning::AddressLineIgnored
                         && w.kind != kd::report::DumpWarning::ReadsDisagreed,
                     qPrintable(kd::report::dumpWarningText(w)));
        const QStringList lines = recorder.logLines();
        const QString closing = checkClosing(recorder.events(), 1);
        QVERIFY2(closing.isEmpty(),
                 qPrintable(QStringLiteral("seed %1: ").arg(seed) + closing + "\nlog:\n" + lines.join('\n')));

        const QString diff = firstDifference(readFile(worker.filePath), image);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        const QByteArray prg = image.mid(kInesHeaderSize, cart.prgSize);
        const QByteArray chr = image.mid(kInesHeaderSize + cart.prgSize, cart.chrSize);
        QCOMPARE(loggedCrc(lines, "PRG CRC: 0x"), crcText(prg));
        QCOMPARE(loggedCrc(lines, "CHR CRC: 0x"), crcText(chr));

        const InProcessDumper::Stats stats = vdev.stats();
        QCOMPARE(stats.rejected, qint64(0));
        QVERIFY2(vdev.stop(), qPrintable(vdev.errorString()));
    }

    // A dump job of prgSize bytes on the image must fail with `line` in its
    // log and save nothing.
    void failedDump(const QByteArray& image, const QString& board, int mapper, int prgSize, const QString& line)
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        const QString imagePath = tmp.filePath("cart.nes");
        QVERIFY(writeFile(imagePath, image));
        InProcessDumper vdev;
        InProcessDumper::Options options;
        options.board = board;
        QVERIFY2(!vdev.start(imagePath, options).isEmpty(), qPrintable(vdev.errorString()));

        TestWorker worker;
        vdev.attach(worker.dumper());
        quint32 key = 0;
        QVERIFY(readWindowKey(worker.dumper(), key));
        kd::jobs::JobSpec spec =
            worker.jobSpec(FamicomThread::dump_rom, tmp.filePath("dump.nes"), mapperScript(mapper));
        spec.mapperNumber = mapper;
        spec.prgSize = prgSize;
        worker.setJob(spec);
        JobRecorder recorder(worker);
        QVERIFY2(runJob(worker), "the dump did not end");
        const QStringList lines = recorder.logLines();
        const QString closing = checkClosing(recorder.events(), 0);
        QVERIFY2(closing.isEmpty(), qPrintable(closing + "\nlog:\n" + lines.join('\n')));
        QVERIFY2(lines.join('\n').contains(line), qPrintable(lines.join('\n')));
        QVERIFY(!QFile::exists(worker.filePath));
        QVERIFY2(vdev.stop(), qPrintable(vdev.errorString()));
    }
};

QTEST_GUILESS_MAIN(TestMapperDumps)
#include "test_mapper_dumps.moc"
