// The main window and the start-up choices: pages and title, Escape, which
// translation file gets installed, and the icon set.
#include "app/startup.h"
#include "app/tabdialog.h"
#include "device/dumper.h"
#include "translations/translationfile.h"
#include "ui/firmwareupdatetab.h"
#include "ui/maintab.h"
#include "ui/tababout.h"

#include <QBoxLayout>
#include <QIcon>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

class TestTabDialog : public QObject {
    Q_OBJECT
private slots:
    void pages();
    void titleCarriesBuildDate();
    void escapeCloses();
    void translationFile_data();
    void translationFile();
    void installedTranslation_data();
    void installedTranslation();
    void qtsOwnTranslation_data();
    void qtsOwnTranslation();
    void iconSizes();
    void dumperTakesExtraVolumesFromEnvironment();
};

void TestTabDialog::pages()
{
    TabDialog d(std::make_unique<kd::device::Dumper>());
    auto* tabs = d.findChild<QTabWidget*>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("FC"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Update"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("About"));
    QVERIFY(qobject_cast<MainTab*>(tabs->widget(0)));
    QVERIFY(qobject_cast<FirmwareUpdateTab*>(tabs->widget(1)));
    QVERIFY(qobject_cast<TabAbout*>(tabs->widget(2)));
    QCOMPARE(tabs->currentIndex(), 0);

    auto* layout = qobject_cast<QVBoxLayout*>(d.layout());
    QVERIFY(layout);
    QCOMPARE(layout->count(), 1);
    QCOMPARE(layout->itemAt(0)->widget(), tabs);
    QCOMPARE(d.metaObject()->className(), "TabDialog");
}

void TestTabDialog::titleCarriesBuildDate()
{
    TabDialog d(std::make_unique<kd::device::Dumper>());
    // The compiler's form: English month, day padded with a blank, full year.
    const QRegularExpression form(QStringLiteral(
        "^DE Zodade 3\\.0 build - (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) ( [1-9]|[12][0-9]|3[01]) \\d{4}$"));
    QVERIFY2(form.match(d.windowTitle()).hasMatch(), qPrintable(d.windowTitle()));
}

void TestTabDialog::escapeCloses()
{
    TabDialog d(std::make_unique<kd::device::Dumper>());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // Escape inside a running event loop: the loop must end by itself, as the
    // program's does when its only window closes. The guard only stops a hang.
    QTimer::singleShot(0, &d, [&d] {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
        QTest::keyClick(focus, Qt::Key_Escape);
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(99); });
    guard.start(10000);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
}

void TestTabDialog::translationFile_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("file");
    QTest::newRow("Japanese") << "ja_JP"
                              << "/va3_jpn.qm";
    QTest::newRow("Chinese, mainland") << "zh_CN"
                                       << "/va3_chs.qm";
    QTest::newRow("Chinese, Taiwan") << "zh_TW"
                                     << "/va3_chs.qm";
    QTest::newRow("Chinese, Hong Kong") << "zh_HK"
                                        << "/va3_chs.qm";
    QTest::newRow("Chinese, traditional script") << "zh_Hant_TW"
                                                 << "/va3_chs.qm";
    QTest::newRow("Chinese, Singapore") << "zh_SG"
                                        << "/va3_chs.qm";
    QTest::newRow("German") << "de_DE"
                            << "/va3_en.qm";
    QTest::newRow("English") << "en_US"
                             << "/va3_en.qm";
    QTest::newRow("Korean") << "ko_KR"
                            << "/va3_en.qm";
    QTest::newRow("C") << "C"
                       << "/va3_en.qm";
}

void TestTabDialog::translationFile()
{
    QFETCH(QString, locale);
    QFETCH(QString, file);
    QCOMPARE(kd::translations::translationFileFor(QLocale(locale), QStringLiteral("/opt/kdriver")),
             QStringLiteral("/opt/kdriver") + file);
}

void TestTabDialog::installedTranslation_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("markedFiles");
    QTest::addColumn<QStringList>("brokenFiles");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("titleStart");
    const QString english = QStringLiteral("DE Zodade 3.0 build - ");
    const QString marked = QStringLiteral("MARKED build - ");
    QTest::newRow("German, English file present")
        << "de_DE" << QStringList{"va3_en.qm"} << QStringList{} << true << marked;
    QTest::newRow("Japanese, only the English file: no fallback")
        << "ja_JP" << QStringList{"va3_en.qm", "va3_chs.qm"} << QStringList{} << false << english;
    QTest::newRow("Japanese file present") << "ja_JP" << QStringList{"va3_jpn.qm"} << QStringList{} << true << marked;
    QTest::newRow("Chinese in Taiwan, chs present")
        << "zh_TW" << QStringList{"va3_chs.qm"} << QStringList{} << true << marked;
    QTest::newRow("no file at all") << "en_US" << QStringList{} << QStringList{} << false << english;
    QTest::newRow("file exists but is not a translation")
        << "de_DE" << QStringList{} << QStringList{"va3_en.qm"} << true << english;
}

void TestTabDialog::installedTranslation()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, markedFiles);
    QFETCH(QStringList, brokenFiles);
    QFETCH(bool, installed);
    QFETCH(QString, titleStart);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const QString& name : markedFiles)
        QVERIFY(QFile::copy(QStringLiteral(KD_MARKED_QM), dir.filePath(name)));
    for (const QString& name : brokenFiles) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(64, '\xCC'));
    }

    QTranslator translator;
    QCOMPARE(kd::translations::installTranslation(translator, QLocale(locale), dir.path()), installed);
    {
        TabDialog d(std::make_unique<kd::device::Dumper>());
        QVERIFY2(d.windowTitle().startsWith(titleStart), qPrintable(d.windowTitle()));
    }
    QCoreApplication::removeTranslator(&translator);
}

// Qt's own texts (the Yes and No of a question, a file dialog's labels) in
// the program's language: Qt's translation beside the program first (as the
// Windows package ships it), else Qt's own folder; none for English.
void TestTabDialog::qtsOwnTranslation_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("beside"); // a copy beside the program
    QTest::addColumn<QString>("yes"); // Qt's "&Yes" as shown
    QTest::newRow("Japanese, Qt's folder") << "ja_JP" << false << QString::fromUtf8("はい(&Y)");
    QTest::newRow("Japanese, beside the program") << "ja_JP" << true << QString::fromUtf8("はい(&Y)");
    QTest::newRow("Chinese in Taiwan: the simplified one") << "zh_TW" << false << QString::fromUtf8("是(&Y)");
    QTest::newRow("English: Qt's own words") << "en_US" << false << "&Yes";
    QTest::newRow("German: not one of the program's") << "de_DE" << false << "&Yes";
}

void TestTabDialog::qtsOwnTranslation()
{
    QFETCH(QString, locale);
    QFETCH(bool, beside);
    QFETCH(QString, yes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString system = kd::translations::qtTranslationFileFor(QLocale(locale), dir.path());
    if (yes != "&Yes")
        QVERIFY2(!system.isEmpty(), "Qt's translations are not installed (qttranslations5-l10n, scripts/setup.sh)");
    if (beside) {
        QVERIFY(QFile::copy(system, dir.filePath(QFileInfo(system).fileName())));
        QCOMPARE(kd::translations::qtTranslationFileFor(QLocale(locale), dir.path()),
                 dir.filePath(QFileInfo(system).fileName()));
    }
    QTranslator translator;
    QCOMPARE(kd::translations::installQtTranslation(translator, QLocale(locale), dir.path()), yes != "&Yes");
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), yes);
    QCoreApplication::removeTranslator(&translator);
}

void TestTabDialog::iconSizes()
{
    const QIcon icon = kd::app::applicationIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int s : {16, 32, 48, 64, 96, 128, 256}) {
        QVERIFY2(sizes.contains(QSize(s, s)), qPrintable(QString::number(s)));
        const QImage image = icon.pixmap(s, s).toImage();
        QCOMPARE(image.size(), QSize(s, s));
        QVERIFY(image.hasAlphaChannel());
    }
}

// The program's dumper searches the folders of $KDRIVER_VOLUMES too; the
// variable is read when the dumper is made, nowhere below.
void TestTabDialog::dumperTakesExtraVolumesFromEnvironment()
{
    const QByteArray saved = qgetenv(kd::device::kExtraVolumesVariable);
    qputenv(kd::device::kExtraVolumesVariable, "/media/one:/media/two");
    const std::unique_ptr<kd::device::Dumper> dumper = kd::app::makeDumper();
    qunsetenv(kd::device::kExtraVolumesVariable);
    QCOMPARE(QString::fromStdString(dumper->extraVolumes()), QStringLiteral("/media/one:/media/two"));
    QCOMPARE(QString::fromStdString(kd::app::makeDumper()->extraVolumes()), QString());
    if (!saved.isNull())
        qputenv(kd::device::kExtraVolumesVariable, saved);
}

QTEST_MAIN(TestTabDialog)
#include "test_tabdialog.moc"
