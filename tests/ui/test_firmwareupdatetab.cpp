// The firmware page: its start state, the four entries every click adds, what
// it shows of a dumper (and that it claims no update), and the relay slots it
// shares with the operations page.
#include "consoletext.h"
#include "device/dumper.h"
#include "ui/console.h"
#include "ui/firmwareupdatetab.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kPrompt = QStringLiteral(
    "Press \"Update Firmware\" to see which dumper is plugged in. This version does not update the dumper's "
    "firmware.");
const QString kNoUpdate = QStringLiteral(
    "This version of kdriver does not update the dumper's firmware: nothing was sent to the dumper and nothing on "
    "it was changed.");
// No dumper plugged in: the page says so, and claims no update.
const QStringList kOneUpdate = {"Looking for the dumper...",
                                "No dumper is plugged in: no removable volume holds a K-DRIVER.DMP that answers.",
                                kNoUpdate, "<rule>"};

struct Page {
    // Only the folders a case names count as plugged-in dumpers.
    explicit Page(const QString& volumes = QString()) { dumper.setExtraVolumes(volumes.toLocal8Bit().toStdString()); }

    kd::device::Dumper dumper;
    FirmwareUpdateTab tab{dumper};
    Console* console = tab.findChild<Console*>();
    QProgressBar* progress = tab.findChild<QProgressBar*>();
    QPushButton* button = tab.findChild<QPushButton*>();

    QStringList entries() const { return consoleEntries(console->document()); }
    bool atZeroOfOne() const { return progress->minimum() == 0 && progress->maximum() == 1 && progress->value() == 0; }
};

} // namespace

class TestFirmwareUpdateTab : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void dumperShown_data();
    void dumperShown();
    void clickAppendsFourEntries();
    void doubleClickStartsOneUpdate();
    void outcome_data();
    void outcome();
    void progressAndButtons();
};

// A dumper plugged in: its volume and what its key file says of it are
// shown, nothing is written to it, and no update is claimed.
void TestFirmwareUpdateTab::dumperShown_data()
{
    QTest::addColumn<QByteArray>("probe"); // the 16 bytes at 0x8000 of K-DRIVER.DMP
    QTest::addColumn<QString>("says");
    QTest::newRow("firmware 3.0") << QByteArray("KDRV\x03\x00", 6) + QByteArray(10, '\0')
                                  << "Its K-DRIVER.DMP says at 0x8000: KDRV 3.0";
    QTest::newRow("other bytes") << QByteArray(16, char(0xCC))
                                 << "Its K-DRIVER.DMP says at 0x8000: cccccccccccccccccccccccccccccccc";
}

void TestFirmwareUpdateTab::dumperShown()
{
    QFETCH(QByteArray, probe);
    QFETCH(QString, says);
    QTemporaryDir volume;
    QByteArray key(0x10000, char(0x5A));
    key.replace(0x8000, probe.size(), probe);
    QFile file(volume.filePath("K-DRIVER.DMP"));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(key) == key.size());
    file.close();
    Page p(volume.path());
    p.tab.push_update();
    QTRY_VERIFY_WITH_TIMEOUT(p.button->isEnabled(), 30000);
    QCOMPARE(p.entries(), (QStringList{kPrompt, "Looking for the dumper...",
                                       "Dumper found at " + QDir::toNativeSeparators(volume.path()) + ".", says,
                                       kNoUpdate, "<rule>"}));
    QVERIFY(!p.entries().contains(">Success!"));
    QCOMPARE(QDir(volume.path()).entryList(QDir::Files), QStringList{"K-DRIVER.DMP"});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), key);
}

void TestFirmwareUpdateTab::startState()
{
    Page p;
    QCOMPARE(p.entries(), QStringList{kPrompt});
    QCOMPARE(p.console->toPlainText(), kPrompt);
    QVERIFY(p.atZeroOfOne());
    QCOMPARE(p.button->text(), QStringLiteral("Update Firmware"));
    QVERIFY(p.button->isEnabled());
    QVERIFY(p.button->toolTip().isEmpty());
    QCOMPARE(p.tab.findChildren<QPushButton*>().size(), 1);
}

void TestFirmwareUpdateTab::clickAppendsFourEntries()
{
    Page p;
    p.tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.tab));

    QTest::mouseClick(p.button, Qt::LeftButton);
    // The start line is there before the slot returns; the rest is queued.
    QVERIFY(!p.button->isEnabled());
    QCOMPARE(p.entries(), (QStringList{kPrompt, kOneUpdate[0]}));

    QTRY_VERIFY_WITH_TIMEOUT(p.button->isEnabled(), 30000);
    QCOMPARE(p.entries(), QStringList{kPrompt} + kOneUpdate);
    QVERIFY(p.atZeroOfOne());

    // The worker is reused: a second click gives the same block again.
    QTest::mouseClick(p.button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(p.button->isEnabled(), 30000);
    QCOMPARE(p.entries(), QStringList{kPrompt} + kOneUpdate + kOneUpdate);
    QVERIFY(p.atZeroOfOne());
}

void TestFirmwareUpdateTab::doubleClickStartsOneUpdate()
{
    Page p;
    p.tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.tab));
    QTest::mouseDClick(p.button, Qt::LeftButton);
    QTest::mouseClick(p.button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(p.button->isEnabled(), 30000);
    // Let anything still queued arrive before counting.
    QTest::qWait(50);
    QCOMPARE(p.entries(), QStringList{kPrompt} + kOneUpdate);
}

void TestFirmwareUpdateTab::outcome_data()
{
    QTest::addColumn<int>("err");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("success") << 1 << QStringList{">Success!", "<rule>"};
    QTest::newRow("failure") << 0 << QStringList{">Operation failure.", "<rule>"};
    QTest::newRow("other value: rule only") << 2 << QStringList{"<rule>"};
    QTest::newRow("negative: rule only") << -1 << QStringList{"<rule>"};
}

void TestFirmwareUpdateTab::outcome()
{
    QFETCH(int, err);
    QFETCH(QStringList, added);
    Page p;
    p.tab.setEnabledButtons(false);
    p.tab.setProgress(5, 9);
    p.tab.print_error(err);
    QCOMPARE(p.entries(), QStringList{kPrompt} + added);
    QVERIFY(p.atZeroOfOne());
    QVERIFY(p.button->isEnabled());
}

void TestFirmwareUpdateTab::progressAndButtons()
{
    Page p;
    p.tab.setProgress(3, 10);
    QCOMPARE(p.progress->minimum(), 0);
    QCOMPARE(p.progress->maximum(), 10);
    QCOMPARE(p.progress->value(), 3);
    // Outside the new range the bar keeps its value.
    p.tab.setProgress(20, 8);
    QCOMPARE(p.progress->maximum(), 8);
    QCOMPARE(p.progress->value(), 3);

    p.tab.setEnabledButtons(false);
    QVERIFY(!p.button->isEnabled());
    p.tab.setEnabledButtons(true);
    QVERIFY(p.button->isEnabled());

    p.tab.info(QStringLiteral("relayed line"));
    QCOMPARE(p.entries().last(), QStringLiteral("relayed line"));
}

QTEST_MAIN(TestFirmwareUpdateTab)
#include "test_firmwareupdatetab.moc"
