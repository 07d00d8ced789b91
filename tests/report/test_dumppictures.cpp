// The pictures of a dump: the bank classification on the faults a dump can
// show (a cartridge smaller than asked, an empty socket, a floating bus),
// the map's geometry and colours, and CHR tiles decoded as the PPU does.
#include "format/crc32.h"
#include "randomimage.h"
#include "report/dumpimages.h"

#include <QtTest>

using namespace kd::report;
using kd::format::crc32;

using kd::testsupport::randomBytes;

namespace {

const uint8_t* bytesOf(const QByteArray& b) { return reinterpret_cast<const uint8_t*>(b.constData()); }

// A floating CPU bus read from base: each byte its address's high byte.
QByteArray cpuOpenBus(int size, int base)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((base + i) >> 8);
    return bytes;
}

// A floating PPU bus: each byte its address's low byte.
QByteArray ppuOpenBus(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i);
    return bytes;
}

// "U" unique, "R<n>" repeats bank n, "B<hex>" blank of that byte, "O" open bus.
QString describe(const std::vector<BankCell>& cells)
{
    QStringList words;
    for (const BankCell& c : cells) {
        switch (c.kind) {
        case BankCell::Unique: words << "U"; break;
        case BankCell::Repeats: words << QString("R%1").arg(c.repeats); break;
        case BankCell::Blank: words << QString("B%1").arg(c.fill, 2, 16, QChar('0')); break;
        case BankCell::OpenBus: words << "O"; break;
        }
    }
    return words.join(' ');
}

} // namespace

class TestDumpPictures : public QObject {
    Q_OBJECT
private slots:
    void classify_data();
    void classify();
    void cellCrcs();
    void mapGeometry_data();
    void mapGeometry();
    void mapColours();
    void readMarks();
    void lineMarks();
    void chrSheetSize_data();
    void chrSheetSize();
    void chrTilesDecoded();
    void coloursAsQt();
    void pngFiles_data();
    void pngFiles();
};

void TestDumpPictures::classify_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("bankSize");
    QTest::addColumn<bool>("ppu");
    QTest::addColumn<QString>("expected");

    const QByteArray a = randomBytes(kPrgMapBank, 1), b = randomBytes(kPrgMapBank, 2), c = randomBytes(kPrgMapBank, 3);
    QTest::newRow("all unique") << a + b + c << kPrgMapBank << false << "U U U";
    // 16 KiB asked of an 8 KiB chip: the chip's address lines wrap.
    QTest::newRow("upper half repeats lower") << a + b + a + b << kPrgMapBank << false << "U U R0 R1";
    QTest::newRow("a bank repeated later") << a + b + c + b << kPrgMapBank << false << "U U U R1";
    QTest::newRow("empty socket 0xFF") << a + QByteArray(kPrgMapBank, char(0xFF)) << kPrgMapBank << false << "U Bff";
    QTest::newRow("chip held low") << QByteArray(kPrgMapBank, '\0') + a << kPrgMapBank << false << "B00 U";
    // Two blank banks are both blank, not a repeat of the first.
    QTest::newRow("two blank banks") << QByteArray(2 * kPrgMapBank, char(0xCC)) << kPrgMapBank << false << "Bcc Bcc";
    QTest::newRow("cpu floating bus at 0xA000") << a + cpuOpenBus(kPrgMapBank, 0xA000) << kPrgMapBank << false << "U O";
    QTest::newRow("ppu floating bus") << randomBytes(kChrMapBank, 4) + ppuOpenBus(kChrMapBank) << kChrMapBank << true
                                      << "U O";
    // The dump reads PRG through the 8 KiB windows of 0x8000-0xFFFF only.
    QTest::newRow("cpu pattern off the windows")
        << a + cpuOpenBus(kPrgMapBank, 0x9000) << kPrgMapBank << false << "U U";
    // Each pattern is only open bus on its own bus.
    QTest::newRow("cpu pattern on the ppu") << cpuOpenBus(kChrMapBank, 0x0400) << kChrMapBank << true << "U";
    QTest::newRow("ppu pattern on the cpu") << ppuOpenBus(kPrgMapBank) << kPrgMapBank << false << "U";
    // A range that is not a whole number of banks ends in a short cell.
    QTest::newRow("short last bank") << a + b.left(100) << kPrgMapBank << false << "U U";
    QTest::newRow("short bank is no repeat") << a + a.left(100) << kPrgMapBank << false << "U U";
    QTest::newRow("nothing") << QByteArray() << kChrMapBank << true << "";
}

void TestDumpPictures::classify()
{
    QFETCH(QByteArray, data);
    QFETCH(int, bankSize);
    QFETCH(bool, ppu);
    QFETCH(QString, expected);
    const auto cells = classifyBanks(bytesOf(data), data.size(), bankSize, ppu ? DumpBus::Ppu : DumpBus::Cpu);
    QCOMPARE(describe(cells), expected);
}

void TestDumpPictures::cellCrcs()
{
    const QByteArray data = randomBytes(3 * kChrMapBank + 10, 7);
    const auto cells = classifyBanks(bytesOf(data), data.size(), kChrMapBank, DumpBus::Ppu);
    QCOMPARE(int(cells.size()), 4);
    for (int i = 0; i < 4; ++i) {
        const QByteArray bank = data.mid(i * kChrMapBank, kChrMapBank);
        QCOMPARE(cells[size_t(i)].crc, crc32(bytesOf(bank), uint32_t(bank.size())));
    }
}

void TestDumpPictures::mapGeometry_data()
{
    QTest::addColumn<int>("prg");
    QTest::addColumn<int>("chr");
    QTest::newRow("16K PRG, 8K CHR") << 2 << 8;
    QTest::newRow("256K PRG, 256K CHR") << 32 << 256;
    QTest::newRow("no CHR ROM") << 64 << 0;
    QTest::newRow("one row exactly") << 16 << 16;
}

// Every cell is inside the image, no two overlap, and the point lookup the
// window's hover uses finds each cell at its centre and none in the gaps.
void TestDumpPictures::mapGeometry()
{
    QFETCH(int, prg);
    QFETCH(int, chr);
    const BankMapLayout layout(prg, chr);
    const QRect image(QPoint(0, 0), layout.size());
    QRect previous;
    for (DumpBus area : {DumpBus::Cpu, DumpBus::Ppu}) {
        const int count = area == DumpBus::Cpu ? prg : chr;
        for (int i = 0; i < count; ++i) {
            const QRect r = layout.cellRect(area, i);
            QVERIFY(image.contains(r));
            QVERIFY(!r.intersects(previous));
            DumpBus foundArea = DumpBus::Cpu;
            int found = -1;
            QVERIFY(layout.cellAt(r.center(), foundArea, found));
            QCOMPARE(found, i);
            QVERIFY(foundArea == area);
            QVERIFY(!layout.cellAt(r.topLeft() - QPoint(1, 1), foundArea, found));
            previous = r;
        }
        QVERIFY(layout.cellRect(area, count).isEmpty());
    }
    // The CHR rows start below the last PRG row.
    if (prg > 0 && chr > 0)
        QVERIFY(layout.cellRect(DumpBus::Ppu, 0).top() > layout.cellRect(DumpBus::Cpu, prg - 1).bottom());
}

// A repeat wears its original's colour around a white centre; blank banks
// are grey; two unique banks differ.
void TestDumpPictures::mapColours()
{
    const QByteArray a = randomBytes(kPrgMapBank, 11), b = randomBytes(kPrgMapBank, 12);
    const QByteArray prgBytes = a + b + QByteArray(kPrgMapBank, char(0xFF)) + a;
    const auto prg = classifyBanks(bytesOf(prgBytes), prgBytes.size(), kPrgMapBank, DumpBus::Cpu);
    const QByteArray chrBytes = randomBytes(2 * kChrMapBank, 13);
    const auto chr = classifyBanks(bytesOf(chrBytes), chrBytes.size(), kChrMapBank, DumpBus::Ppu);
    const QImage map = bankMapImage(prg, chr);
    const BankMapLayout layout(4, 2);
    QCOMPARE(map.size(), layout.size());

    const auto at = [&map](const QRect& r, int dx, int dy) { return map.pixel(r.left() + dx, r.top() + dy); };
    const QRect bank0 = layout.cellRect(DumpBus::Cpu, 0), bank1 = layout.cellRect(DumpBus::Cpu, 1);
    const QRect blank = layout.cellRect(DumpBus::Cpu, 2), repeat = layout.cellRect(DumpBus::Cpu, 3);
    QVERIFY(at(bank0, 5, 5) != at(bank1, 5, 5));
    QCOMPARE(at(blank, 5, 5), kBlankBankColour);
    QCOMPARE(at(repeat, 0, 0), at(bank0, 5, 5));
    QCOMPARE(at(repeat, BankMapLayout::kCell / 2, BankMapLayout::kCell / 2), kRepeatCentreColour);
    // Between the cells: the background.
    QCOMPARE(map.pixel(0, 0), kMapBackground);
    QVERIFY(at(layout.cellRect(DumpBus::Ppu, 0), 5, 5) != kMapBackground);
}

// The record's reads on the map: a dark square in the corner of a bank
// read more than twice, a red one where reads never agreed, none on a bank
// read twice; the rest of the cell keeps its colour.
void TestDumpPictures::readMarks()
{
    using kd::report::BankReads;
    const QByteArray prgBytes = randomBytes(3 * kPrgMapBank, 14);
    auto prg = classifyBanks(bytesOf(prgBytes), prgBytes.size(), kPrgMapBank, DumpBus::Cpu);
    std::vector<BankCell> chr;
    kd::report::noteReads(prg, {BankReads{2, false, true}, BankReads{3, true, true}, BankReads{8, true, false}});
    QCOMPARE(prg[1].reads.reads, 3);
    const QImage map = bankMapImage(prg, chr);
    const BankMapLayout layout(3, 0);
    const auto corner = [&](int i) {
        const QRect mark = kd::report::readMarkRect(layout.cellRect(DumpBus::Cpu, i));
        return map.pixel(mark.center());
    };
    QCOMPARE(corner(0), map.pixel(layout.cellRect(DumpBus::Cpu, 0).center()));
    QCOMPARE(corner(1), kd::report::kReadAgainMark);
    QCOMPARE(corner(2), kd::report::kUnsettledMark);
    QCOMPARE(map.pixel(layout.cellRect(DumpBus::Cpu, 1).topLeft()), kd::report::cellColour(prg, 1));
}

// A line finding marks every bank of its area with a bar along the bottom,
// and no bank of the other.
void TestDumpPictures::lineMarks()
{
    const QByteArray prgBytes = randomBytes(2 * kPrgMapBank, 15);
    const QByteArray chrBytes = randomBytes(2 * kChrMapBank, 16);
    auto prg = classifyBanks(bytesOf(prgBytes), prgBytes.size(), kPrgMapBank, DumpBus::Cpu);
    auto chr = classifyBanks(bytesOf(chrBytes), chrBytes.size(), kChrMapBank, DumpBus::Ppu);
    kd::report::DumpReport record;
    kd::report::DumpWarning stuck;
    stuck.kind = kd::report::DumpWarning::DataLineStuck;
    stuck.area = kd::report::RomArea::Chr;
    record.warnings = {stuck};
    kd::report::noteRecord(prg, chr, record);
    QVERIFY(!prg[0].lineFinding && !prg[1].lineFinding && chr[0].lineFinding && chr[1].lineFinding);
    const QImage map = bankMapImage(prg, chr);
    const BankMapLayout layout(2, 2);
    for (int i = 0; i < 2; ++i) {
        const QRect ppu = layout.cellRect(DumpBus::Ppu, i), cpu = layout.cellRect(DumpBus::Cpu, i);
        QCOMPARE(map.pixel(kd::report::lineMarkRect(ppu).center()), kd::report::kLineFindingMark);
        QCOMPARE(map.pixel(kd::report::lineMarkRect(cpu).center()), kd::report::cellColour(prg, i));
    }
}

void TestDumpPictures::chrSheetSize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QSize>("expected");
    QTest::newRow("8 KiB") << 8192 << QSize(256, 128);
    QTest::newRow("256 KiB") << 262144 << QSize(256, 4096);
    QTest::newRow("1 KiB, a part block") << 1024 << QSize(256, 128);
    QTest::newRow("no CHR") << 0 << QSize(0, 0);
}

void TestDumpPictures::chrSheetSize()
{
    QFETCH(int, size);
    QFETCH(QSize, expected);
    const QByteArray chr = randomBytes(size, 5);
    const QImage sheet = chrSheetImage(bytesOf(chr), chr.size());
    QCOMPARE(sheet.size(), expected);
    QCOMPARE(sheet.isNull(), size == 0);
}

// Tiles built from their two planes land where the PPU's pattern tables put
// them and show the four levels pixel by pixel.
void TestDumpPictures::chrTilesDecoded()
{
    QByteArray chr = randomBytes(16384, 9);
    // Tile rows: plane 0 0b11001010, plane 1 0b10100110 on every row, so
    // the eight pixels are 3 1 2 0 1 2 3 0.
    const int levels[8] = {3, 1, 2, 0, 1, 2, 3, 0};
    struct Placed {
        int tile;
        QPoint origin;
    };
    const Placed placed[] = {
        {0, {0, 0}},       // first tile of the first table
        {17, {8, 8}},      // second row, second column
        {255, {120, 120}}, // last tile of the first table
        {256, {128, 0}},   // the second table, beside the first
        {512, {0, 128}},   // the next 8 KiB, below
        {1023, {248, 248}},
    };
    for (const Placed& p : placed)
        for (int row = 0; row < 8; ++row) {
            chr[p.tile * 16 + row] = char(0xCA);
            chr[p.tile * 16 + 8 + row] = char(0xA6);
        }
    const QImage sheet = chrSheetImage(bytesOf(chr), chr.size());
    QCOMPARE(sheet.format(), QImage::Format_Grayscale8);
    for (const Placed& p : placed)
        for (int row = 0; row < 8; ++row)
            for (int x = 0; x < 8; ++x)
                QCOMPARE(int(sheet.pixelColor(p.origin + QPoint(x, row)).red()), int(kGreyLevels[levels[x]]));

    // One row whose planes differ row by row: row 3 of tile 1 alone.
    QByteArray one(16, '\0');
    one[3] = char(0x80);     // plane 0: leftmost pixel
    one[8 + 3] = char(0x01); // plane 1: rightmost pixel
    const QImage single = chrSheetImage(bytesOf(one), one.size());
    QCOMPARE(int(single.pixelColor(0, 3).red()), int(kGreyLevels[1]));
    QCOMPARE(int(single.pixelColor(7, 3).red()), int(kGreyLevels[2]));
    QCOMPARE(int(single.pixelColor(0, 2).red()), int(kGreyLevels[0]));
}

// The map's colours are made without Qt's colour class: every hue, and the
// corners of saturation and value, as QColor::fromHsv gives them, give or
// take one step of a channel for the rounding.
void TestDumpPictures::coloursAsQt()
{
    const auto near = [](Rgb a, Rgb b) {
        for (int shift : {0, 8, 16, 24})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 1)
                return false;
        return true;
    };
    for (int hue = 0; hue < 360; ++hue)
        for (const auto& [s, v] : {std::pair{kUniqueSaturation, kUniqueValue}, {0, 0}, {255, 255}, {1, 254}, {255, 1}})
            if (!near(rgbFromHsv(hue, s, v), QColor::fromHsv(hue, s, v).rgb()))
                QFAIL(qPrintable(QStringLiteral("hue %1, saturation %2, value %3: %4, Qt's %5")
                                     .arg(hue)
                                     .arg(s)
                                     .arg(v)
                                     .arg(rgbFromHsv(hue, s, v), 8, 16)
                                     .arg(QColor::fromHsv(hue, s, v).rgb(), 8, 16)));
}

// The PNG files the command line writes decode to the pictures the window
// shows, pixel by pixel.
void TestDumpPictures::pngFiles_data()
{
    QTest::addColumn<int>("prgSize");
    QTest::addColumn<int>("chrSize");
    QTest::newRow("a bank map and a sheet") << 4 * kPrgMapBank << 16384;
    QTest::newRow("a part block of CHR") << kPrgMapBank << 1040;
    QTest::newRow("one PRG bank, no CHR") << kPrgMapBank << 0;
}

void TestDumpPictures::pngFiles()
{
    QFETCH(int, prgSize);
    QFETCH(int, chrSize);
    const QByteArray prgBytes = randomBytes(prgSize, 21) + randomBytes(prgSize, 21);
    const QByteArray chrBytes = randomBytes(chrSize, 22);
    const auto prg = classifyBanks(bytesOf(prgBytes), prgBytes.size(), kPrgMapBank, DumpBus::Cpu);
    const auto chr = classifyBanks(bytesOf(chrBytes), chrBytes.size(), kChrMapBank, DumpBus::Ppu);
    for (const Picture& picture : {bankMapPicture(prg, chr), chrSheetPicture(bytesOf(chrBytes), chrBytes.size())}) {
        const QByteArray png = pngOf(picture);
        QCOMPARE(png.isEmpty(), picture.isNull());
        if (picture.isNull())
            continue;
        const QImage decoded = QImage::fromData(png, "PNG");
        const QImage shown = imageOf(picture);
        QCOMPARE(decoded.size(), shown.size());
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (decoded.pixel(x, y) != shown.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("pixel %1, %2 differs").arg(x).arg(y)));
    }
}

QTEST_GUILESS_MAIN(TestDumpPictures)
#include "test_dumppictures.moc"
