// Flashing every flash board the shipped scripts serve, on the virtual
// dumper in the test's process, with the real flash job and scripts: one
// row per board, image size and chip. A good row flashes a seeded random
// image, checks the chip cell by cell against the layout rule (the image
// repeated through all of the chip the board reaches, the rest erased),
// checks the job's count of bytes programmed and already erased against
// the image's own bytes and against what the chip was asked to program, and
// dumps the cartridge back. A refused row starts from a chip that holds an
// older image: the job must say why before anything is erased, send nothing
// that erases or programs, and leave the chip byte for byte as it was; a
// mask-ROM board is refused within a second of the device's time.

#include "../support/testworker.h"
#include "e2e_support.h"
#include "inprocessdumper.h"
#include "jobs/famicomthread.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using kd::testsupport::InProcessDumper;
using namespace kd::e2e;

namespace {

constexpr int kKiB = 1024;

struct FlashRow {
    const char* board;
    int mapper;
    int prgKib, chrKib;
    const char* prgChip; // --flash-chip; null: the board's own
    const char* chrChip; // --chr-flash-chip; null: the board's own (or prgChip's)
    // What of each chip the board reaches, in KiB; the layout rule fills
    // min(chip, reach) and leaves the rest erased.
    int prgReachKib, chrReachKib;
    // Empty: the flash succeeds. Else the line that refuses it (a prefix).
    const char* refusal;
};

// clang-format off
const FlashRow kRows[] = {
    // board          mapper PRG CHR  PRG chip       CHR chip       reach PRG/CHR  refusal
    {"nrom-flash",       0,  32,   8, nullptr,       nullptr,        32,    8, nullptr},
    {"nrom-flash",       0,  16,   8, "Am29F040B",   nullptr,        32,    8, nullptr},
    {"mmc1-flash",       1, 512,   0, nullptr,       nullptr,       512,    0, nullptr},
    {"mmc1-flash",       1, 128,   0, "Am29F040B",   nullptr,       512,    0, nullptr},
    {"mmc1-flash-chr",   1, 256, 128, nullptr,       "Am29F040B",   256,  128, nullptr},
    {"mmc1-flash-chr",   1,  64,  32, "Am29F010",    "Am29F040B",   256,  128, nullptr},
    {"uxrom-flash",      2, 512,   0, nullptr,       nullptr,      4096,    0, nullptr},
    {"uxrom-flash",      2, 128,   0, "Am29F040B",   nullptr,      4096,    0, nullptr},
    {"cnrom-flash",      3,  32,  32, nullptr,       nullptr,        32,  128, nullptr},
    {"cnrom-flash",      3,  16,   8, "Am29F010",    "Am29F040B",    32,  128, nullptr},
    {"mmc3-flash",       4, 512, 256, nullptr,       nullptr,      2048,  256, nullptr},
    {"mmc3-flash",       4, 128, 128, "Am29F040B",   nullptr,      2048,  256, nullptr},
    {"axrom-flash",      7, 256,   0, nullptr,       nullptr,       256,    0, nullptr},
    {"axrom-flash",      7, 128,   0, "Am29F040B",   nullptr,       256,    0, nullptr},
    {"action53-flash",  28, 512,   0, nullptr,       nullptr,      8192,    0, nullptr},
    {"action53-flash",  28,  64,   0, "Am29F010",    nullptr,      8192,    0, nullptr},
    {"unrom512",        30, 512,   0, nullptr,       nullptr,       512,    0, nullptr},
    {"unrom512",        30, 128,   0, "Am29F040B",   nullptr,       512,    0, nullptr},
    {"bnrom-flash",     34, 128,   0, nullptr,       nullptr,      8192,    0, nullptr},
    {"bnrom-flash",     34, 512,   0, "Am29F040B",   nullptr,      8192,    0, nullptr},
    {"gxrom-flash",     66, 128,  32, nullptr,       nullptr,       128,   32, nullptr},
    {"gxrom-flash",     66,  64,  16, "Am29F010",    "Am29F040B",   128,   32, nullptr},
    {"gtrom",          111, 512,   0, nullptr,       nullptr,       512,    0, nullptr},
    {"gtrom",          111, 256,   0, "Am29F040B",   nullptr,       512,    0, nullptr},
    // Refused before anything is erased.
    {"unrom512",        30, 512,   0, "SST39SF020A", nullptr,       512,    0,
     "The image's 512 KiB of PRG do not fit the 256 KiB SST39SF020A"},
    {"mmc3-flash",       4, 128, 256, nullptr,       "SST39SF010A", 2048,  256,
     "The image's 256 KiB of CHR do not fit the 128 KiB SST39SF010A"},
    {"nrom-flash",       0,  32,   8, nullptr,       "SST39SF040",   32,    8,
     "The CHR chip does not answer the flash ID command"},
    {"mmc1-flash-chr",   1, 128,  64, nullptr,       "SST39SF010A", 256,  128,
     "The CHR flash chip could not be identified"},
    {"nrom",             0,  32,   8, nullptr,       nullptr,         0,    0,
     "The PRG chip does not answer the flash ID command"},
    {"uxrom",            2, 128,   0, nullptr,       nullptr,         0,    0,
     "The PRG chip does not answer the flash ID command"},
    {"mmc3",             4, 128, 128, nullptr,       nullptr,         0,    0,
     "The PRG chip does not answer the flash ID command"},
};
// clang-format on

} // namespace

Q_DECLARE_METATYPE(const FlashRow*)

class TestFlashBoards : public QObject {
    Q_OBJECT

private slots:
    void flash_data()
    {
        QTest::addColumn<const FlashRow*>("row");
        for (const FlashRow& r : kRows) {
            const QString name = QStringLiteral("%1 %2K/%3K %4/%5%6")
                                     .arg(r.board)
                                     .arg(r.prgKib)
                                     .arg(r.chrKib)
                                     .arg(r.prgChip ? r.prgChip : "-")
                                     .arg(r.chrChip ? r.chrChip : "-")
                                     .arg(r.refusal ? " refused" : "");
            QTest::newRow(qPrintable(name)) << &r;
        }
    }

    void flash()
    {
        QFETCH(const FlashRow*, row);
        QVERIFY2(QFile::exists(mapperScript(row->mapper)), qPrintable(mapperScript(row->mapper)));
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        Cartridge cart;
        cart.mapper = row->mapper;
        cart.prgSize = row->prgKib * kKiB;
        cart.chrSize = row->chrKib * kKiB;
        cart.seed = qHash(QByteArray(QTest::currentDataTag()));
        const QByteArray image = makeImage(cart);
        QVERIFY(writeFile(tmp.filePath("new.nes"), image));
        // The cartridge holds an older image of the same sizes first.
        Cartridge before = cart;
        before.seed = cart.seed ^ 0x0BADF00Du;
        QVERIFY(writeFile(tmp.filePath("old.nes"), makeImage(before)));

        InProcessDumper vdev;
        InProcessDumper::Options options;
        options.board = row->board;
        options.flashChip = row->prgChip;
        options.chrFlashChip = row->chrChip;
        QVERIFY2(!vdev.start(tmp.filePath("old.nes"), options).isEmpty(), qPrintable(vdev.errorString()));
        const InProcessDumper::FlashChipState prgBefore = vdev.flashChip(false);
        const InProcessDumper::FlashChipState chrBefore = vdev.flashChip(true);

        TestWorker worker;
        vdev.attach(worker.dumper());
        kd::jobs::JobSpec spec =
            worker.jobSpec(FamicomThread::flash_rom, tmp.filePath("new.nes"), mapperScript(row->mapper));
        spec.mapperNumber = row->mapper;
        worker.setJob(spec);
        const auto started = vdev.clock().now();
        JobRecorder recorder(worker);
        QVERIFY2(runJob(worker), "the flash did not end");
        const QStringList lines = recorder.logLines();
        const QString log = lines.join('\n');
        QCOMPARE(vdev.stats().rejected, qint64(0));

        if (row->refusal != nullptr) {
            QVERIFY2(checkClosing(recorder.events(), 0).isEmpty(), qPrintable(log));
            QVERIFY2(
                std::any_of(lines.begin(), lines.end(), [row](const QString& l) { return l.startsWith(row->refusal); }),
                qPrintable(log));
            QVERIFY2(!log.contains("Start erase"), qPrintable(log));
            QVERIFY(!vdev.sentEraseOrProgram());
            QCOMPARE(vdev.flashChip(false).cells, prgBefore.cells);
            QCOMPARE(vdev.flashChip(true).cells, chrBefore.cells);
            if (!prgBefore.present) {
                // A mask-ROM board: a look at its ID and no wait for anything.
                QVERIFY2(vdev.clock().now() - started < std::chrono::seconds(1),
                         qPrintable(QStringLiteral("%1 ms of the device's time")
                                        .arg(std::chrono::duration_cast<std::chrono::milliseconds>(vdev.clock().now()
                                                                                                   - started)
                                                 .count())));
            }
            return;
        }

        QVERIFY2(checkClosing(recorder.events(), 1).isEmpty(), qPrintable(log));
        const QByteArray prg = image.mid(kInesHeaderSize, cart.prgSize);
        const QByteArray chr = image.mid(kInesHeaderSize + cart.prgSize, cart.chrSize);
        const InProcessDumper::FlashChipState prgChip = vdev.flashChip(false);
        QVERIFY(prgChip.present);
        QVERIFY2(
            lines.contains(QStringLiteral("Flash chip: %1, %2 KiB").arg(prgChip.part).arg(prgChip.cells.size() / kKiB)),
            qPrintable(log));
        quint64 programmed = 0, erased = 0, span = 0;
        checkLayout(prgChip, prg, row->prgReachKib * kKiB, programmed, erased, span);
        quint64 chipProgrammed = prgChip.programmed;
        if (cart.chrSize != 0) {
            const InProcessDumper::FlashChipState chrChip = vdev.flashChip(true);
            QVERIFY(chrChip.present);
            QVERIFY2(
                lines.contains(
                    QStringLiteral("CHR flash chip: %1, %2 KiB").arg(chrChip.part).arg(chrChip.cells.size() / kKiB)),
                qPrintable(log));
            checkLayout(chrChip, chr, row->chrReachKib * kKiB, programmed, erased, span);
            chipProgrammed += chrChip.programmed;
        }
        // Every byte of the layout went out but the erased ones, which the
        // chip never saw: the job's count, the chip's and the image's agree.
        QCOMPARE(programmed + erased, span);
        QVERIFY2(lines.contains(QStringLiteral("%1 bytes programmed, %2 already erased.").arg(programmed).arg(erased)),
                 qPrintable(log));
        QCOMPARE(chipProgrammed, programmed);
        QCOMPARE(prgChip.erases, quint64(1));

        // The cartridge dumps back as the image.
        kd::jobs::JobSpec dump =
            worker.jobSpec(FamicomThread::dump_rom, tmp.filePath("back.nes"), mapperScript(row->mapper));
        dump.mapperNumber = row->mapper;
        dump.prgSize = cart.prgSize;
        dump.chrSize = cart.chrSize;
        dump.mirroring = cart.mirroring;
        worker.setJob(dump);
        QVERIFY2(runJob(worker), "the dump did not end");
        const QString diff = firstDifference(readFile(tmp.filePath("back.nes")), image);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

private:
    // The chip cell by cell: byte c of what the board reaches holds byte
    // c % size of the image, bank by bank; the rest of the chip is erased.
    // Adds what the job had to program and what it could leave out.
    void checkLayout(const InProcessDumper::FlashChipState& chip, const QByteArray& part, int reach,
                     quint64& programmed, quint64& erased, quint64& span)
    {
        const int cells = chip.cells.size();
        const int fill = std::min(cells, reach);
        const int bank = std::min(part.size(), 0x2000);
        for (int at = 0; at < cells; at += bank) {
            const QByteArray got = chip.cells.mid(at, bank);
            const QByteArray want = at < fill ? part.mid(at % part.size(), bank) : QByteArray(bank, char(0xFF));
            QVERIFY2(got == want,
                     qPrintable(QStringLiteral("%1: chip bytes 0x%2-0x%3 are not %4")
                                    .arg(chip.part)
                                    .arg(at, 0, 16)
                                    .arg(at + bank - 1, 0, 16)
                                    .arg(at < fill ? QStringLiteral("image bytes 0x%1 on").arg(at % part.size(), 0, 16)
                                                   : QStringLiteral("erased"))));
        }
        const quint64 copies = quint64(fill / part.size());
        const quint64 blank = quint64(std::count(part.begin(), part.end(), char(0xFF)));
        erased += copies * blank;
        programmed += copies * (quint64(part.size()) - blank);
        span += quint64(fill);
    }
};

QTEST_GUILESS_MAIN(TestFlashBoards)
#include "test_flash_boards.moc"
