// The checks on a dump's bytes and the report writers: which warnings a
// dump's data gives (and that a plain dump gives none), and the report's
// fields in both forms.
#include "report/dumpcheck.h"
#include "report/dumpreport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using kd::report::DumpWarning;
using kd::report::RomArea;

namespace {

// Random-looking bytes, neither 0x00 nor 0xFF throughout: a ROM as the
// checks meet it, with nothing placed for their benefit.
QByteArray noise(int size, quint32 seed)
{
    QByteArray out(size, '\0');
    for (char& c : out) {
        // Unsigned arithmetic wraps at 2^32, which this generator relies on.
        seed = seed * 1103515245u + 12345u;
        // Bits 23 to 30 are taken because the low bits of such a generator repeat soon: the lowest
        // byte comes round every 256 steps, and the halves of every test ROM would be equal. Bit
        // 23 repeats only after 2^24 steps, far beyond the sizes used here.
        c = char(seed >> 23);
    }
    return out;
}

// An 8 KiB bank as open bus shows it in the CPU window at base.
QByteArray openBus(int base)
{
    // Each byte is the high byte of its own address. From 0xA000 that is 256 times 0xA0, then 256
    // times 0xA1, and so on up to 0xBF.
    QByteArray bank(8192, '\0');
    for (int i = 0; i < bank.size(); ++i)
        bank[i] = char((base + i) >> 8);
    return bank;
}

const uint8_t* bytes(const QByteArray& b) { return reinterpret_cast<const uint8_t*>(b.constData()); }

// Suggested and value stay 0 for the kinds that do not use them. The tests compare whole warnings,
// so a field left out here is expected to be 0 in the result too.
DumpWarning warning(DumpWarning::Kind kind, RomArea area, int offset, int size, int suggested = 0, int value = 0)
{
    DumpWarning w;
    w.kind = kind;
    w.area = area;
    w.offset = offset;
    w.size = size;
    w.suggested = suggested;
    w.value = value;
    return w;
}

} // namespace

// Lets a test data column carry the vector. It has to stand at global scope and before the first
// addColumn that names the type.
Q_DECLARE_METATYPE(std::vector<DumpWarning>)

class TestDumpCheck : public QObject {
    Q_OBJECT

private slots:
    void dumpData_data()
    {
        QTest::addColumn<QByteArray>("prg");
        QTest::addColumn<QByteArray>("chr");
        QTest::addColumn<std::vector<DumpWarning>>("expected");
        // 128 KiB of PRG and 16 KiB of CHR, from different seeds. The rows below damage copies of
        // them, so each expected warning comes from that one change.
        const QByteArray prg128 = noise(131072, 1);
        const QByteArray chr16 = noise(16384, 2);
        QTest::newRow("a right dump") << prg128 << chr16 << std::vector<DumpWarning>{};
        QTest::newRow("no CHR") << prg128 << QByteArray() << std::vector<DumpWarning>{};
        // 256 KiB asked of a 128 KiB board: the chip's address lines stop at
        // A16, so the upper half reads the lower again.
        QTest::newRow("PRG read twice over")
            << prg128 + prg128 << chr16
            << std::vector<DumpWarning>{warning(DumpWarning::RepeatedHalf, RomArea::Prg, 0, 262144, 131072)};
        // Four times over: the size the data suggests is the smallest.
        QTest::newRow("PRG 32K read as 128K")
            << QByteArray(noise(32768, 3)).repeated(4) << chr16
            << std::vector<DumpWarning>{warning(DumpWarning::RepeatedHalf, RomArea::Prg, 0, 131072, 32768)};
        // The areas are checked apart from each other: here CHR alone repeats, and 32768 is
        // brought down to 16384.
        QTest::newRow("CHR read twice over")
            << prg128 << chr16 + chr16
            << std::vector<DumpWarning>{warning(DumpWarning::RepeatedHalf, RomArea::Chr, 0, 32768, 16384)};
        // 0x6000 is 3 * 8192, so the fill covers exactly the fourth 8 KiB bank and gives one
        // warning, with the fill byte as its value.
        QByteArray filled = prg128;
        filled.replace(0x6000, 8192, QByteArray(8192, char(0xFF)));
        QTest::newRow("one PRG bank blank")
            << filled << chr16
            << std::vector<DumpWarning>{warning(DumpWarning::FilledBank, RomArea::Prg, 0x6000, 8192, 0, 0xFF)};
        // The bytes are those of the window at 0xA000 while the bank lies at 0x10000 in the dump:
        // the check goes by the pattern, not by where the bank stands in the file.
        QByteArray bus = prg128;
        bus.replace(0x10000, 8192, openBus(0xA000));
        QTest::newRow("one PRG bank open bus")
            << bus << chr16 << std::vector<DumpWarning>{warning(DumpWarning::OpenBusBank, RomArea::Prg, 0x10000, 8192)};
        // CHR is checked in banks of 1 KiB: 0x2400 is 9 * 1024, the tenth bank.
        QByteArray chrHole = chr16;
        chrHole.replace(0x2400, 1024, QByteArray(1024, char(0x00)));
        QTest::newRow("one CHR bank blank")
            << prg128 << chrHole
            << std::vector<DumpWarning>{warning(DumpWarning::FilledBank, RomArea::Chr, 0x2400, 1024, 0, 0x00)};
        // Both halves are equal and every bank is filled, yet one warning for the whole area must
        // stand in for all of those.
        QTest::newRow("CHR all one value")
            << prg128 << QByteArray(16384, char(0xCC))
            << std::vector<DumpWarning>{warning(DumpWarning::ChrOneValue, RomArea::Chr, 0, 16384, 0, 0xCC)};
        // An empty slot: every byte the same, reported once for the halves and
        // once for the one bank left below them.
        QTest::newRow("empty slot") << QByteArray(32768, char(0xFF)) << QByteArray()
                                    << std::vector<DumpWarning>{
                                           warning(DumpWarning::RepeatedHalf, RomArea::Prg, 0, 32768, 8192),
                                           warning(DumpWarning::FilledBank, RomArea::Prg, 0, 8192, 0, 0xFF)};
    }
    void dumpData()
    {
        QFETCH(QByteArray, prg);
        QFETCH(QByteArray, chr);
        QFETCH(std::vector<DumpWarning>, expected);
        // Without CHR the check gets a null pointer with a size of 0, as the empty columns of the
        // table ask for.
        const std::vector<DumpWarning> got =
            kd::report::checkDumpData(bytes(prg), prg.size(), chr.isEmpty() ? nullptr : bytes(chr), chr.size());
        // The texts are compared first because a mismatch in them prints something readable. The
        // comparison of the structs then covers fields that the text may leave out.
        QStringList gotText, expectedText;
        for (const DumpWarning& w : got)
            gotText << kd::report::dumpWarningText(w);
        for (const DumpWarning& w : expected)
            expectedText << kd::report::dumpWarningText(w);
        QCOMPARE(gotText, expectedText);
        QVERIFY(got == expected);
    }

    // Open bus only where a bank sits in a CPU window; a bank that merely
    // counts up is data.
    void openBusBank_data()
    {
        QTest::addColumn<QByteArray>("bank");
        QTest::addColumn<bool>("openBus");
        QTest::newRow("at 0x8000") << openBus(0x8000) << true;
        QTest::newRow("at 0xE000") << openBus(0xE000) << true;
        // The bytes count up just as open bus would, but from 0x90; the start of the bank decides.
        QTest::newRow("at 0x9000: no window starts there") << openBus(0x9000) << false;
        QByteArray touched = openBus(0xC000);
        // Address 0xC000 + 4000 is 0xCFA0, so open bus would show 0xCF here. One byte of 8192 that
        // differs is enough to make the bank data.
        touched[4000] = char(0x12);
        QTest::newRow("one byte off") << touched << false;
    }
    void openBusBank()
    {
        QFETCH(QByteArray, bank);
        QFETCH(bool, openBus);
        QCOMPARE(kd::report::isOpenBusBank(bytes(bank), bank.size()), openBus);
    }

    // The report's two forms carry every field; hashes are those of the bytes.
    // What a cartridge shows at CPU 0xE000-0xFFFF after its dump: banks of
    // the dump, wherever its registers were left, or not.
    void windowInDump_data()
    {
        QTest::addColumn<QByteArray>("prg");
        QTest::addColumn<QByteArray>("window");
        QTest::addColumn<bool>("inDump");
        // 72 KiB: random bytes up to 64 KiB, then a blank bank of 0xFF. The last random bank
        // therefore starts at 56 KiB.
        const QByteArray prg = noise(64 * 1024, 5) + QByteArray(8192, char(0xFF));
        const QByteArray other = noise(8192, 99);
        QTest::newRow("the last bank") << prg << prg.mid(56 * 1024, 8192) << true;
        QTest::newRow("a bank the latch was left on") << prg << prg.mid(16 * 1024, 8192) << true;
        // The window is matched in 4 KiB halves, each on its own: these two come from pages 1 and
        // 10 of the dump.
        QTest::newRow("two 4 KiB banks apart") << prg << prg.mid(4096, 4096) + prg.mid(40 * 1024, 4096) << true;
        // The dump does hold such a bank at 64 KiB, but a window of 0xFF throughout is also what
        // an empty slot gives, so it proves nothing.
        QTest::newRow("an empty slot, though the dump has a blank bank")
            << prg << QByteArray(8192, char(0xFF)) << false;
        QTest::newRow("open bus on a floating bus") << prg << openBus(0xE000) << false;
        // A window of zeros does count when the dump has a bank of zeros, unlike one of 0xFF.
        const QByteArray zeroed = noise(16 * 1024, 6) + QByteArray(8192, '\0');
        QTest::newRow("a bank of one value a chip drives") << zeroed << zeroed.mid(16 * 1024, 8192) << true;
        QTest::newRow("another cartridge") << prg << other << false;
        // The first half is in the dump and the second is not: both have to be found.
        QTest::newRow("half of it another cartridge's") << prg << prg.mid(0, 4096) + other.mid(0, 4096) << false;
        // All 8192 bytes occur in the dump in this order, but from offset 100. Only places on a 4
        // KiB boundary count, since a bank cannot start elsewhere.
        QTest::newRow("4 KiB of the dump, not on a page") << prg << prg.mid(100, 8192) << false;
        QTest::newRow("no PRG") << QByteArray() << prg.mid(0, 8192) << false;
    }
    void windowInDump()
    {
        QFETCH(QByteArray, prg);
        QFETCH(QByteArray, window);
        QFETCH(bool, inDump);
        // windowInDump takes a bare pointer without a length, so a row with a shorter window would
        // be read past its end.
        QCOMPARE(window.size(), 8192);
        QCOMPARE(kd::report::windowInDump(bytes(window), prg.isEmpty() ? nullptr : bytes(prg), prg.size()), inDump);
    }

    // Each bank's reads in both forms of the report, and the warning for the
    // banks that read differently before two reads agreed.
    void bankReadsInTheReport()
    {
        using kd::report::BankReads;
        kd::report::DumpReport r;
        r.valid = true;
        r.prgSize = 16384;
        r.chrSize = 8192;
        r.readLimit = 8;
        // The three values are the number of reads, whether any reads differed, and whether two
        // agreed in the end. Two PRG banks of 8 KiB make up the 16384 bytes.
        r.prgReads = {BankReads{2, false, true}, BankReads{4, true, true}};
        // Eight CHR banks of 1 KiB. Bank 5 is then set to use up the read limit of 8 without
        // agreement, so it has to appear as disagreed and as unsettled.
        r.chrReads = std::vector<BankReads>(8, BankReads{2, false, true});
        r.chrReads[5] = BankReads{8, true, false};
        const QJsonObject c = QJsonDocument::fromJson(kd::report::reportJson(r)).object()["confirmation"].toObject();
        QCOMPARE(c["read_limit"].toInt(), 8);
        QCOMPARE(c["bank_reads"]["prg"].toArray(), (QJsonArray{2, 4}));
        QCOMPARE(c["bank_reads"]["chr"].toArray(), (QJsonArray{2, 2, 2, 2, 2, 8, 2, 2}));
        QCOMPARE(c["banks_disagreed"]["prg"].toArray(), (QJsonArray{1}));
        QCOMPARE(c["banks_disagreed"]["chr"].toArray(), (QJsonArray{5}));
        QCOMPARE(c["banks_unsettled"]["prg"].toArray(), QJsonArray());
        QCOMPARE(c["banks_unsettled"]["chr"].toArray(), (QJsonArray{5}));
        // Neighbouring banks with the same outcome are joined into one range, so CHR bank 5 splits
        // its area into 0-4, 5 and 6-7.
        const QString line = "Reads per bank: PRG 0: 2, 1: 4 (reads disagreed); CHR 0-4: 2, 5: 8 (never read the same "
                             "twice), 6-7: 2";
        QVERIFY2(kd::report::reportText(r).contains(line), qPrintable(kd::report::reportText(r)));
        QCOMPARE(kd::report::unsettledBanks(r.chrReads), QStringLiteral("5"));
        // PRG bank 1 disagreed but settled after four reads, so it is not listed here.
        QCOMPARE(kd::report::unsettledBanks(r.prgReads), QString());

        DumpWarning w;
        w.kind = DumpWarning::ReadsDisagreed;
        w.area = RomArea::Prg;
        // For this kind the size is that of one bank, which the text shows as 8K, and the banks
        // are named in their own field.
        w.size = 8192;
        w.banks = QStringLiteral("1");
        // One warning only: it is about banks that settled after a disagreement. CHR bank 5 never
        // settled and must not be in it.
        QCOMPARE(kd::report::readWarnings(r.prgReads, r.chrReads), std::vector<DumpWarning>{w});
        QCOMPARE(kd::report::dumpWarningText(w),
                 QStringLiteral("Warning: PRG banks 1 (of 8K) read differently before two reads agreed: a contact or "
                                "a chip that does not read reliably. Two equal reads can still be wrong there; clean "
                                "the contacts and dump again to compare the checksums."));
    }

    void reportForms()
    {
        kd::report::DumpReport r;
        r.valid = true;
        r.program = QStringLiteral("kdriver-cli");
        r.version = QStringLiteral("3.0");
        r.finishedUtc = QDateTime(QDate(2026, 12, 29), QTime(16, 30, 5), Qt::UTC);
        r.volume = QStringLiteral("/media/dumper");
        r.firmware = QStringLiteral("KDRV 3.0");
        r.windowKey = 0xA121D339;
        r.file = QStringLiteral("/tmp/dk.nes");
        r.mapper = 0;
        r.mirroring = kd::catalogue::kMirrorHorizontal;
        r.prgSize = 16384;
        r.chrSize = 8192;
        r.header = kd::format::HeaderFormat::Nes2;
        // The header fits the sizes above: one 16 KiB unit of PRG, one 8 KiB unit of CHR, and 08
        // in byte 7, which marks NES 2.0.
        r.headerBytes = QByteArray::fromHex("4E45531A010100080000000000000000");
        r.confirmedByCatalogue = true;
        r.readsPerRange = 1;
        r.catalogueTitle = QStringLiteral("Donkey Kong (Japan)");
        r.catalogueRow = 612;
        r.catalogueTable = QStringLiteral("built-in");
        r.catalogueMatch = QStringLiteral("prg-and-chr");
        const QByteArray prg = noise(16384, 7);
        const QByteArray chr = noise(8192, 8);
        // Set before the digests below, which reach the PRG and CHR bytes through the report
        // itself.
        r.image = r.headerBytes + prg + chr;
        r.prg = kd::report::digestsOf(r.prgData(), r.prgSize);
        r.chr = kd::report::digestsOf(r.chrData(), r.chrSize);
        // Starts at the PRG data and runs on into CHR, which works because the image holds the two
        // areas back to back.
        r.rom = kd::report::digestsOf(r.prgData(), r.prgSize + r.chrSize);
        r.fileDigests = kd::report::digestsOf(bytes(r.image), r.image.size());
        // Put in by hand, since the random PRG does not repeat. The writers are to print the
        // warnings they are given.
        r.warnings = {warning(DumpWarning::RepeatedHalf, RomArea::Prg, 0, 16384, 8192)};

        // A key that is missing gives an empty string or 0 in the lookups below, so a dropped
        // field shows as a failed comparison and not as a crash.
        const QJsonObject o = QJsonDocument::fromJson(kd::report::reportJson(r)).object();
        QCOMPARE(o["program"].toString(), QStringLiteral("kdriver-cli"));
        QCOMPARE(o["version"].toString(), QStringLiteral("3.0"));
        QCOMPARE(o["date_utc"].toString(), QStringLiteral("2026-12-29T16:30:05Z"));
        QCOMPARE(o["dumper"]["volume"].toString(), QStringLiteral("/media/dumper"));
        QCOMPARE(o["dumper"]["firmware"].toString(), QStringLiteral("KDRV 3.0"));
        QCOMPARE(o["dumper"]["window_key"].toString(), QStringLiteral("a121d339"));
        QCOMPARE(o["settings"]["mirroring"].toString(), QStringLiteral("HORIZONTAL"));
        QCOMPARE(o["settings"]["prg_size"].toInt(), 16384);
        QCOMPARE(o["settings"]["header"].toString(), QStringLiteral("nes2"));
        QCOMPARE(o["settings"]["header_bytes"].toString(), QStringLiteral("4e45531a010100080000000000000000"));
        QCOMPARE(o["confirmation"]["method"].toString(), QStringLiteral("catalogue"));
        QCOMPARE(o["confirmation"]["reads_per_range"].toInt(), 1);
        QCOMPARE(o["catalogue"]["title"].toString(), QStringLiteral("Donkey Kong (Japan)"));
        QCOMPARE(o["catalogue"]["row"].toInt(), 612);
        // The expected hashes are worked out by Qt from the separate arrays, not taken from the
        // report, so a wrong range in the digests above would show.
        QCOMPARE(o["checksums"]["prg"]["sha1"].toString(),
                 QString::fromLatin1(QCryptographicHash::hash(prg, QCryptographicHash::Sha1).toHex()));
        QCOMPARE(o["checksums"]["rom"]["md5"].toString(),
                 QString::fromLatin1(QCryptographicHash::hash(prg + chr, QCryptographicHash::Md5).toHex()));
        QCOMPARE(o["checksums"]["file"]["sha256"].toString(),
                 QString::fromLatin1(QCryptographicHash::hash(r.image, QCryptographicHash::Sha256).toHex()));
        const QJsonArray warnings = o["warnings"].toArray();
        QCOMPARE(warnings.size(), 1);
        QCOMPARE(warnings[0]["kind"].toString(), QStringLiteral("repeated-half"));
        QCOMPARE(warnings[0]["suggested_size"].toInt(), 8192);

        const QString text = kd::report::reportText(r);
        // Each line is looked for anywhere in the text, so its order is left open. The CRC is
        // padded to 8 digits, or a value with leading zeros would not be found.
        for (const QString& line :
             {QStringLiteral("Program: kdriver-cli 3.0"), QStringLiteral("Date (UTC): 2026-12-29T16:30:05Z"),
              QStringLiteral("Window key: a121d339"), QStringLiteral("Header: NES 2.0 4e 45 53 1a 01 01 00 08"),
              QStringLiteral("Catalogue entry: Donkey Kong (Japan) (row 612 of the built-in table, prg-and-chr)"),
              QStringLiteral("CHR SHA-1: ") + r.chr.sha1,
              QStringLiteral("File CRC-32: ") + QStringLiteral("%1").arg(r.fileDigests.crc32, 8, 16, QLatin1Char('0')),
              kd::report::dumpWarningText(r.warnings[0])})
            QVERIFY2(text.contains(line), qPrintable(line + "\n" + text));
    }

    void reportPath_data()
    {
        QTest::addColumn<QString>("dump");
        QTest::addColumn<QString>("report");
        QTest::newRow(".nes") << "/tmp/games/Zelda.nes"
                              << "/tmp/games/Zelda.report.txt";
        // The suffix is recognised in either case, and only the last one is taken off: a.b.NES
        // keeps its a.b. With any other suffix the whole name stays and the ending is added to it.
        QTest::newRow(".NES") << "/tmp/a.b.NES"
                              << "/tmp/a.b.report.txt";
        QTest::newRow("other suffix") << "/tmp/dump.bin"
                                      << "/tmp/dump.bin.report.txt";
    }
    void reportPath()
    {
        QFETCH(QString, dump);
        QFETCH(QString, report);
        QCOMPARE(kd::report::reportPathBeside(dump), report);
    }
};

QTEST_GUILESS_MAIN(TestDumpCheck)
#include "test_dumpcheck.moc"
