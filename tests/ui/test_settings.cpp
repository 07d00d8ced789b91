// The settings panel: defaults, the user's picks (through the widgets, so the
// signal wiring is exercised), index setters and value lookups.
#include "catalogue/settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QtTest>

namespace {

enum Box { kMapper, kMirroring, kPrg, kChr, kRam };

QComboBox* box(Settings& s, int which) { return s.findChildren<QComboBox*>().at(which); }

QStringList items(QComboBox* b)
{
    QStringList out;
    for (int i = 0; i < b->count(); ++i)
        out << b->itemText(i);
    return out;
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void construction();
    void listTexts_data();
    void listTexts();
    void userPicks_data();
    void userPicks();
    void indexSetters();
    void selectByValue_data();
    void selectByValue();
    void oldAdapterCheckBox();
};

void TestSettings::construction()
{
    Settings s;
    QCOMPARE(s.title(), QStringLiteral("Settings"));
    QCOMPARE(s.getMmcType(), 0);
    QCOMPARE(s.getMirType(), 3);
    QCOMPARE(s.getPrgSize(), 16384);
    QCOMPARE(s.getChrSize(), 0);
    QCOMPARE(s.getRamSize(), 0);
    QCOMPARE(s.getCheckType(), false);
    QCOMPARE(s.getPrgCRC(), 0);

    const QStringList shown = {"0", "AUTO", "16 K", "NONE", "NONE"};
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(box(s, i)->currentText(), shown[i]);

    QStringList labels;
    for (QLabel* l : s.findChildren<QLabel*>())
        labels << l->text();
    QCOMPARE(labels, (QStringList{"MMC TYPE:", "MIR TYPE:", "PRG SIZE:", "CHR SIZE:", "RAM SIZE:"}));
    QCheckBox* check = s.findChild<QCheckBox*>();
    QCOMPARE(check->text(), QStringLiteral("Enable old NES adapter support"));
    QVERIFY(!check->isChecked());
}

void TestSettings::listTexts_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("expected");
    QStringList mappers;
    for (int i = 0; i < 256; ++i)
        mappers << QString::number(i);
    QTest::newRow("mapper") << int(kMapper) << mappers;
    QTest::newRow("mirroring") << int(kMirroring) << QStringList{"AUTO", "HORIZONTAL", "VERTICAL", "4-SCREEN"};
    QTest::newRow("prg") << int(kPrg)
                         << QStringList{"16 K", "32 K", "64 K", "128 K", "256 K", "512 K", "1024 K", "2048 K"};
    QTest::newRow("chr") << int(kChr)
                         << QStringList{"NONE", "8 K", "16 K", "32 K", "64 K", "128 K", "256 K", "512 K", "1024 K"};
    QTest::newRow("ram") << int(kRam) << QStringList{"NONE", "8K", "16K", "32K", "1K", "256B", "128B", "2K"};
}

void TestSettings::listTexts()
{
    QFETCH(int, which);
    QFETCH(QStringList, expected);
    Settings s;
    QCOMPARE(items(box(s, which)), expected);
}

void TestSettings::userPicks_data()
{
    // Keys go to the closed combo box, which moves its item and emits activated
    // as a mouse pick does.
    QTest::addColumn<int>("which");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    const QList<int> down2 = {Qt::Key_Down, Qt::Key_Down};
    QTest::newRow("VERTICAL") << int(kMirroring) << down2 << "VERTICAL" << 0;
    QTest::newRow("VERTICAL then AUTO") << int(kMirroring) << (down2 + QList<int>{Qt::Key_Home}) << "AUTO" << 3;
    QTest::newRow("4-SCREEN") << int(kMirroring) << QList<int>{Qt::Key_End} << "4-SCREEN" << 4;
    QTest::newRow("HORIZONTAL") << int(kMirroring) << QList<int>{Qt::Key_Down} << "HORIZONTAL" << 1;
    QTest::newRow("PRG 2048 K") << int(kPrg) << QList<int>{Qt::Key_End} << "2048 K" << 2097152;
    QTest::newRow("CHR 8 K then NONE") << int(kChr) << QList<int>{Qt::Key_Down, Qt::Key_Home} << "NONE" << 0;
    QTest::newRow("CHR 1024 K") << int(kChr) << QList<int>{Qt::Key_End} << "1024 K" << 1048576;
    QTest::newRow("RAM 32K") << int(kRam) << QList<int>{Qt::Key_Home, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down} << "32K"
                             << 32768;
    QTest::newRow("RAM 1K") << int(kRam) << QList<int>{Qt::Key_End, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up} << "1K" << 1024;
    QTest::newRow("RAM 128B") << int(kRam) << QList<int>{Qt::Key_End, Qt::Key_Up} << "128B" << 128;
    QTest::newRow("RAM 2K") << int(kRam) << QList<int>{Qt::Key_End} << "2K" << 2048;
    QTest::newRow("mapper 255") << int(kMapper) << QList<int>{Qt::Key_End} << "255" << 255;
    QTest::newRow("mapper 2") << int(kMapper) << down2 << "2" << 2;
}

void TestSettings::userPicks()
{
    QFETCH(int, which);
    QFETCH(QList<int>, keys);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    Settings s;
    QComboBox* b = box(s, which);
    for (int key : keys)
        QTest::keyClick(b, Qt::Key(key));
    QCOMPARE(b->currentText(), shown);
    const int got[] = {s.getMmcType(), s.getMirType(), s.getPrgSize(), s.getChrSize(), s.getRamSize()};
    QCOMPARE(got[which], stored);
}

void TestSettings::indexSetters()
{
    Settings s;
    // The argument is an item index: item 0 of the mirroring list is AUTO.
    s.setMirType(2);
    QCOMPARE(s.getMirType(), 0);
    s.setMirType(0);
    QCOMPARE(s.getMirType(), 3);
    s.setPrgSize(7);
    QCOMPARE(s.getPrgSize(), 2097152);
    s.setChrSize(1);
    QCOMPARE(s.getChrSize(), 8192);
    s.setRamSize(4);
    QCOMPARE(s.getRamSize(), 1024);
    s.setRamSize(3);
    QCOMPARE(s.getRamSize(), 32768);
    s.setMmcType(66);
    QCOMPARE(s.getMmcType(), 66);

    // Indexes no widget can send leave the values alone.
    s.setMirType(4);
    s.setPrgSize(-1);
    s.setChrSize(9);
    s.setRamSize(8);
    s.setMmcType(256);
    QCOMPARE(s.getMirType(), 3);
    QCOMPARE(s.getPrgSize(), 2097152);
    QCOMPARE(s.getChrSize(), 8192);
    QCOMPARE(s.getRamSize(), 32768);
    QCOMPARE(s.getMmcType(), 66);

    s.setPrgCRC(0xA121D339u);
    QCOMPARE(static_cast<uint32_t>(s.getPrgCRC()), 0xA121D339u);
}

void TestSettings::selectByValue_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");
    // Each row starts from a panel preset to non-default values (see below),
    // so "no change" and "changed back to the first item" differ.
    QTest::newRow("mirroring code 0") << int(kMirroring) << 0 << "VERTICAL" << 0;
    QTest::newRow("mirroring code 3") << int(kMirroring) << 3 << "AUTO" << 3;
    QTest::newRow("mirroring code 2 unknown") << int(kMirroring) << 2 << "4-SCREEN" << 4;
    QTest::newRow("prg 262144") << int(kPrg) << 262144 << "256 K" << 262144;
    QTest::newRow("prg 147456 unknown") << int(kPrg) << 147456 << "32 K" << 32768;
    QTest::newRow("chr 0") << int(kChr) << 0 << "NONE" << 0;
    QTest::newRow("chr 24576 unknown") << int(kChr) << 24576 << "8 K" << 8192;
    QTest::newRow("ram 8192") << int(kRam) << 8192 << "8K" << 8192;
    QTest::newRow("ram 2048") << int(kRam) << 2048 << "2K" << 2048;
    QTest::newRow("ram 4096 unknown") << int(kRam) << 4096 << "32K" << 32768;
    QTest::newRow("mapper 66") << int(kMapper) << 66 << "66" << 66;
    QTest::newRow("mapper 300 ignored") << int(kMapper) << 300 << "1" << 1;
}

void TestSettings::selectByValue()
{
    QFETCH(int, which);
    QFETCH(int, value);
    QFETCH(QString, shown);
    QFETCH(int, stored);
    Settings s;
    s.selectMmcType(1);
    s.selectMirType(4);
    s.selectPrgSize(32768);
    s.selectChrSize(8192);
    s.selectRamSize(32768);

    QSignalSpy activated(box(s, which), QOverload<int>::of(&QComboBox::activated));
    switch (which) {
    case kMapper: s.selectMmcType(value); break;
    case kMirroring: s.selectMirType(value); break;
    case kPrg: s.selectPrgSize(value); break;
    case kChr: s.selectChrSize(value); break;
    case kRam: s.selectRamSize(value); break;
    }
    QCOMPARE(box(s, which)->currentText(), shown);
    const int got[] = {s.getMmcType(), s.getMirType(), s.getPrgSize(), s.getChrSize(), s.getRamSize()};
    QCOMPARE(got[which], stored);
    QCOMPARE(activated.count(), 0);
}

void TestSettings::oldAdapterCheckBox()
{
    Settings s;
    QCheckBox* check = s.findChild<QCheckBox*>();
    check->click();
    QVERIFY(s.getCheckType());
    QCOMPARE(s.cartridgeSettings().oldAdapter, true);
    check->click();
    QVERIFY(!s.getCheckType());
    // A partial state is not "ticked".
    s.setCheck(Qt::PartiallyChecked);
    QVERIFY(!s.getCheckType());
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
