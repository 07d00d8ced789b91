// The dump's pictures on the page: hidden until a dump, the bank map and
// CHR sheet shown from the dump's bytes, the hover naming the bank under
// the mouse with its CRC-32, and a board with CHR RAM saying so.
#include "format/crc32.h"
#include "randomimage.h"
#include "ui/dumppictures.h"

#include <QHelpEvent>
#include <QLabel>
#include <QScrollArea>
#include <QToolTip>
#include <QtTest>

using kd::report::BankMapLayout;
using kd::report::DumpBus;
using kd::testsupport::randomBytes;

namespace {

// Feeds PRG and CHR bytes to DumpPictures through showDump, then checks what it exposes:
// visibility, the bank map and CHR sheet sizes, the text for a cell, and the tool tip over the
// map. Expected map sizes and cell positions come from BankMapLayout, built with the bank counts
// that the byte sizes imply. Expected checksums are computed here from the same bytes, so the cell
// text tests need randomBytes to return equal data for equal arguments. Each test makes its own
// widget and shares no state with the others.
QString crcText(const QByteArray& b)
{
    const uint32_t crc = kd::format::crc32(reinterpret_cast<const uint8_t*>(b.constData()), uint32_t(b.size()));
    // Pads to eight lower-case digits, so a CRC of 0xab becomes 0x000000ab.
    return QStringLiteral("0x%1").arg(crc, 8, 16, QLatin1Char('0'));
}

} // namespace

class TestDumpPicturesView : public QObject {
    Q_OBJECT
private slots:
    void hiddenUntilADump();
    void cellTexts_data();
    void cellTexts();
    void hoverShowsTheCell();
    void boardWithChrRam();
};

void TestDumpPicturesView::hiddenUntilADump()
{
    QWidget page;
    DumpPictures pictures(&page);
    // A child counts as visible only while its parent is shown. Without this the first check would
    // pass whatever the widget did, and the one after showDump would fail.
    page.show();
    QVERIFY(!pictures.isVisible());
    pictures.showDump(randomBytes(16384, 1), randomBytes(8192, 2));
    QVERIFY(pictures.isVisible());
    // PRG banks are 8 KiB and CHR banks 1 KiB: 16384 / 8192 = 2 and 8192 / 1024 = 8.
    QCOMPARE(pictures.bankMap().size(), BankMapLayout(2, 8).size());
    // A tile takes 16 bytes, so 8192 bytes make 512 tiles of 8 by 8 pixels, which fill 256 by 128.
    QCOMPARE(pictures.chrSheet().size(), QSize(256, 128));
    pictures.clear();
    QVERIFY(!pictures.isVisible());
    QVERIFY(pictures.bankMap().isNull());
}

void TestDumpPicturesView::cellTexts_data()
{
    QTest::addColumn<bool>("prg");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("withReads"); // the record's reads below are shown too
    // PRG: a, b, 0xFF, a. CHR: c, then 1 KiB of 0x00.
    const QByteArray a = randomBytes(8192, 3), b = randomBytes(8192, 4), c = randomBytes(1024, 5);
    QTest::newRow("unique PRG") << true << 1
                                << "PRG bank 1 (bytes 0x02000-0x03fff of the PRG): CRC-32 " + crcText(b) + "\nunique"
                                << false;
    QTest::newRow("blank PRG") << true << 2
                               << "PRG bank 2 (bytes 0x04000-0x05fff of the PRG): CRC-32 "
                                      + crcText(QByteArray(8192, char(0xFF))) + "\nblank: every byte is 0xff"
                               << false;
    // A repeat names the earlier bank with the same bytes. Bank 0 itself still reads "unique", as
    // the row with its reads expects.
    QTest::newRow("repeat PRG") << true << 3
                                << "PRG bank 3 (bytes 0x06000-0x07fff of the PRG): CRC-32 " + crcText(a)
                                       + "\nrepeats PRG bank 0"
                                << false;
    QTest::newRow("unique CHR") << false << 0
                                << "CHR bank 0 (bytes 0x00000-0x003ff of the CHR): CRC-32 " + crcText(c) + "\nunique"
                                << false;
    // The CHR holds 2048 bytes, banks 0 and 1, so index 2 is the first with no bank and gives
    // empty text.
    QTest::newRow("past the end") << false << 2 << QString() << false;
    // With the record's reads: PRG 0 twice, PRG 1 four times after reads
    // disagreed, CHR 0 never the same twice.
    QTest::newRow("PRG read twice") << true << 0
                                    << "PRG bank 0 (bytes 0x00000-0x01fff of the PRG): CRC-32 " + crcText(a)
                                           + "\nunique\nread 2 times, the same each time"
                                    << true;
    QTest::newRow("PRG read again") << true << 1
                                    << "PRG bank 1 (bytes 0x02000-0x03fff of the PRG): CRC-32 " + crcText(b)
                                           + "\nunique\nread 4 times: reads disagreed before two agreed"
                                    << true;
    QTest::newRow("CHR never settled") << false << 0
                                       << "CHR bank 0 (bytes 0x00000-0x003ff of the CHR): CRC-32 " + crcText(c)
                                              + "\nunique\nread 8 times: never the same twice"
                                       << true;
}

void TestDumpPicturesView::cellTexts()
{
    QFETCH(bool, prg);
    QFETCH(int, index);
    QFETCH(QString, expected);
    QFETCH(bool, withReads);
    const QByteArray a = randomBytes(8192, 3), b = randomBytes(8192, 4), c = randomBytes(1024, 5);
    QWidget page; // not shown: the pictures stay a child, not a window
    DumpPictures pictures(&page);
    kd::report::DumpReport record;
    // Entries go by bank index, and the first number is the read count shown. {2, false, true}
    // reads as the same each time, {4, true, true} as disagreed before two agreed, and {8, true,
    // false} below as never the same twice.
    record.prgReads = {{2, false, true}, {4, true, true}, {2, false, true}, {2, false, true}};
    record.chrReads = {{8, true, false}, {2, false, true}};
    pictures.showDump(a + b + QByteArray(8192, char(0xFF)) + a, c + QByteArray(1024, '\0'),
                      withReads ? &record : nullptr);
    // Rows without the record pass a null pointer, and their text ends after the line that says
    // unique, blank or repeat.
    QCOMPARE(pictures.cellText(prg ? DumpBus::Cpu : DumpBus::Ppu, index), expected);
}

// A tool-tip event over a cell of the map shows that cell's text; over the
// gap between cells, none.
void TestDumpPicturesView::hoverShowsTheCell()
{
    DumpPictures pictures;
    pictures.showDump(randomBytes(32768, 6), randomBytes(8192, 7));
    pictures.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pictures));
    QScrollArea* area = nullptr;
    // The map is found as the scroll area whose content is not a QLabel. Putting the map in a
    // label, or adding another such area, would break this lookup.
    for (QScrollArea* a : pictures.findChildren<QScrollArea*>())
        if (a->widget() != nullptr && qobject_cast<QLabel*>(a->widget()) == nullptr)
            area = a;
    QVERIFY(area != nullptr);
    QWidget* map = area->widget();
    // 32768 bytes of PRG give 4 banks. The rectangle is used in the map widget's own coordinates,
    // hence the mapping to global ones for the event.
    const QRect cell = BankMapLayout(4, 8).cellRect(DumpBus::Ppu, 5);
    QHelpEvent over(QEvent::ToolTip, cell.center(), map->mapToGlobal(cell.center()));
    QApplication::sendEvent(map, &over);
    QTRY_COMPARE(QToolTip::text(), pictures.cellText(DumpBus::Ppu, 5));
    // Guards the comparison above, which would also hold if both texts were empty.
    QVERIFY(QToolTip::text().startsWith("CHR bank 5 "));
    QHelpEvent gap(QEvent::ToolTip, QPoint(0, 0), map->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(map, &gap);
    // Qt hides a tool tip after a short delay, so the check is retried until it has gone.
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestDumpPicturesView::boardWithChrRam()
{
    QWidget page;
    DumpPictures pictures(&page);
    page.show();
    // Empty CHR data stands for a board without CHR ROM: no sheet, and a map laid out with zero
    // CHR banks.
    pictures.showDump(randomBytes(16384, 8), QByteArray());
    QVERIFY(pictures.chrSheet().isNull());
    QCOMPARE(pictures.bankMap().size(), BankMapLayout(2, 0).size());
    // Stays false when no label has exactly this text, so a missing label fails just as a hidden
    // one does.
    bool said = false;
    for (QLabel* label : pictures.findChildren<QLabel*>())
        if (label->text() == QLatin1String("No CHR ROM: the board has CHR RAM."))
            said = label->isVisible();
    QVERIFY(said);
}

QTEST_MAIN(TestDumpPicturesView)
#include "test_dumppictures_view.moc"
