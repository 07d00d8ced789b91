// The operations page as built: widgets, layout, start-up state and the
// relay slots that every job uses.
#include "catalogue/settings.h"
#include "consoletext.h"
#include "device/dumper.h"
#include "jobs/famicomthread.h"
#include "runner/jobrunner.h"
#include "ui/console.h"
#include "ui/dumppictures.h"
#include "ui/maintab.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

namespace {

const QString kStartup = QStringLiteral("Kovra Driver Series for FC/NES 3.0 started.");
const QStringList kOperations = {"Info", "Dump", "Read RAM", "FLASH", "Write RAM"};

struct Page {
    kd::device::Dumper dumper;
    MainTab tab{dumper};
    Console* console = tab.findChild<Console*>();
    QProgressBar* progress = tab.findChild<QProgressBar*>();

    QPushButton* button(const QString& caption) const
    {
        for (QPushButton* b : tab.findChildren<QPushButton*>())
            if (b->text() == caption)
                return b;
        return nullptr;
    }
    // True when the operation buttons are all `enabled` and Cancel is the opposite.
    bool buttonsAre(bool enabled) const
    {
        for (const QString& caption : kOperations)
            if (button(caption)->isEnabled() != enabled)
                return false;
        return button(QStringLiteral("Cancel"))->isEnabled() == !enabled;
    }
    bool atZeroOfOne() const { return progress->minimum() == 0 && progress->maximum() == 1 && progress->value() == 0; }
    QStringList entries() const { return consoleEntries(console->document()); }
};

QWidget* widgetAt(QLayout* layout, int i) { return layout->itemAt(i)->widget(); }

QLayout* layoutAt(QLayout* layout, int i) { return layout->itemAt(i)->layout(); }

} // namespace

class TestMainTabShell : public QObject {
    Q_OBJECT
private slots:
    void widgetsAndTips();
    void layout();
    void startState();
    void cancelReachesWorker();
    void outcome_data();
    void outcome();
    void progress_data();
    void progress();
    void buttonsSwitchTogether();
    void infoRelaysLines();
};

void TestMainTabShell::widgetsAndTips()
{
    Page p;
    QStringList captions;
    for (QPushButton* b : p.tab.findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        captions << b->text();
    QCOMPARE(captions, QStringList{"Cancel"} + kOperations);

    const QStringList tips = {"Show cartridge information!", "Dump ROM from cartridge!", "Read SRAM from cartridge!",
                              "Flash ROM to a writeable cartridge!", "Write SRAM to cartridge!"};
    for (int i = 0; i < kOperations.size(); ++i)
        QCOMPARE(p.button(kOperations[i])->toolTip(), tips[i]);
    QVERIFY(p.button(QStringLiteral("Cancel"))->toolTip().isEmpty());
    QVERIFY(p.tab.findChild<Settings*>());
    QVERIFY(p.console);
    QVERIFY(p.progress);
}

void TestMainTabShell::layout()
{
    Page p;
    QLayout* main = p.tab.layout();
    QVERIFY(qobject_cast<QVBoxLayout*>(main));
    QCOMPARE(main->count(), 3);

    auto* top = qobject_cast<QHBoxLayout*>(layoutAt(main, 0));
    QVERIFY(top);
    QCOMPARE(top->count(), 2);
    QCOMPARE(widgetAt(top, 0), p.tab.findChild<Settings*>());
    auto* column = qobject_cast<QVBoxLayout*>(layoutAt(top, 1));
    QVERIFY(column);
    // The five operation buttons, then the two dump choices, off at start.
    QCOMPARE(column->count(), kOperations.size() + 2);
    for (int i = 0; i < kOperations.size(); ++i)
        QCOMPARE(widgetAt(column, i), p.button(kOperations[i]));
    QCOMPARE(widgetAt(column, kOperations.size()), p.tab.nes2HeaderBox());
    QCOMPARE(widgetAt(column, kOperations.size() + 1), p.tab.saveReportBox());
    QVERIFY(!p.tab.nes2HeaderBox()->isChecked());
    QVERIFY(!p.tab.saveReportBox()->isChecked());

    auto* consoleRow = qobject_cast<QVBoxLayout*>(layoutAt(main, 1));
    QVERIFY(consoleRow);
    // The log, then the pictures of a dump, hidden until one succeeded.
    QCOMPARE(consoleRow->count(), 2);
    QCOMPARE(widgetAt(consoleRow, 0), p.console);
    QCOMPARE(widgetAt(consoleRow, 1), p.tab.dumpPictures());
    QVERIFY(!p.tab.dumpPictures()->isVisibleTo(&p.tab));

    auto* bottom = qobject_cast<QHBoxLayout*>(layoutAt(main, 2));
    QVERIFY(bottom);
    QCOMPARE(bottom->count(), 2);
    QCOMPARE(widgetAt(bottom, 0), p.progress);
    QCOMPARE(widgetAt(bottom, 1), p.button(QStringLiteral("Cancel")));
}

void TestMainTabShell::startState()
{
    Page p;
    QVERIFY(p.buttonsAre(true));
    QVERIFY(p.atZeroOfOne());
    QCOMPARE(p.entries(), (QStringList{kStartup, "<rule>"}));
    QVERIFY(p.tab.runner());
    QVERIFY(!p.tab.runner()->worker().parent());
    QVERIFY(p.tab.runner()->worker().filePath.isEmpty());
    QVERIFY(p.tab.runner()->worker().scriptPath.isEmpty());
}

void TestMainTabShell::cancelReachesWorker()
{
    Page p;
    p.tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&p.tab));
    p.tab.setEnabledButtons(false);
    QCOMPARE(p.tab.runner()->worker().cancelRequested.load(), 0);
    QTest::mouseClick(p.button(QStringLiteral("Cancel")), Qt::LeftButton);
    QCOMPARE(p.tab.runner()->worker().cancelRequested.load(), 1);
}

void TestMainTabShell::outcome_data()
{
    QTest::addColumn<int>("err");
    QTest::addColumn<QStringList>("added");
    QTest::newRow("success") << 1 << QStringList{">Success!", "<rule>"};
    QTest::newRow("failure") << 0 << QStringList{">Operation failure.", "<rule>"};
    QTest::newRow("2: rule only") << 2 << QStringList{"<rule>"};
}

void TestMainTabShell::outcome()
{
    QFETCH(int, err);
    QFETCH(QStringList, added);
    Page p;
    p.tab.setEnabledButtons(false);
    p.tab.setProgress(700, 1000);
    p.tab.print_error(err);
    QCOMPARE(p.entries(), (QStringList{kStartup, "<rule>"} + added));
    QVERIFY(p.atZeroOfOne());
    QVERIFY(p.buttonsAre(true));
}

void TestMainTabShell::progress_data()
{
    QTest::addColumn<int>("ile");
    QTest::addColumn<int>("max");
    QTest::addColumn<int>("shownMax");
    QTest::addColumn<int>("shownValue");
    QTest::newRow("part way") << 8192 << 40976 << 40976 << 8192;
    QTest::newRow("done") << 1 << 1 << 1 << 1;
    // A value outside the new range is ignored by the bar, which keeps its old one.
    QTest::newRow("beyond max") << 50 << 10 << 10 << 5;
}

void TestMainTabShell::progress()
{
    QFETCH(int, ile);
    QFETCH(int, max);
    QFETCH(int, shownMax);
    QFETCH(int, shownValue);
    Page p;
    p.tab.setProgress(5, 20);
    p.tab.setProgress(ile, max);
    QCOMPARE(p.progress->minimum(), 0);
    QCOMPARE(p.progress->maximum(), shownMax);
    QCOMPARE(p.progress->value(), shownValue);
}

void TestMainTabShell::buttonsSwitchTogether()
{
    Page p;
    p.tab.setEnabledButtons(false);
    QVERIFY(p.buttonsAre(false));
    p.tab.setEnabledButtons(true);
    QVERIFY(p.buttonsAre(true));
}

void TestMainTabShell::infoRelaysLines()
{
    Page p;
    p.tab.info(QStringLiteral("Reading data from ROM to file:\n/tmp/out.nes"));
    p.tab.info(QStringLiteral("PRG CRC: 0x1234ABCD"));
    QCOMPARE(p.entries(), (QStringList{kStartup, "<rule>", "Reading data from ROM to file:", "/tmp/out.nes",
                                       "PRG CRC: 0x1234ABCD"}));
}

QTEST_MAIN(TestMainTabShell)
#include "test_maintab_shell.moc"
