// The about page: what it shows, in which order, and that the two links go to
// the desktop's handlers.
#include "ui/tababout.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QTextDocument>
#include <QUrl>
#include <QtTest>

namespace {

// Receives what the label hands to the desktop instead of a real browser.
class UrlSink : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

QList<QLabel*> labelsInLayoutOrder(QGroupBox* group)
{
    QList<QLabel*> out;
    QLayout* layout = group->layout();
    for (int i = 0; i < layout->count(); ++i)
        out << qobject_cast<QLabel*>(layout->itemAt(i)->widget());
    return out;
}

enum { kCredits, kProduct, kRights, kSite, kMail, kDescription, kLabelCount };

} // namespace

class TestTabAbout : public QObject {
    Q_OBJECT
private slots:
    void contents();
    void linksOpenOutside_data();
    void linksOpenOutside();
};

void TestTabAbout::contents()
{
    TabAbout about;
    auto* group = about.findChild<QGroupBox*>();
    QVERIFY(group);
    QCOMPARE(group->title(), QStringLiteral("Kovra Cartridge Driver/Dumper"));
    QCOMPARE(about.layout()->count(), 1);
    QCOMPARE(about.layout()->itemAt(0)->widget(), group);

    const QList<QLabel*> labels = labelsInLayoutOrder(group);
    QCOMPARE(labels.size(), int(kLabelCount));
    for (QLabel* l : labels)
        QVERIFY(l);

    const QStringList credits = labels[kCredits]->text().split('\n');
    QCOMPARE(credits.value(0), QStringLiteral("* Squirrel 3.1 stable"));
    QVERIFY(credits.value(1).startsWith(QStringLiteral("Copyright")));
    QVERIFY(credits.value(2).startsWith(QStringLiteral("  ")) && credits.value(2).at(2) != ' ');
    QCOMPARE(credits.value(3), QString());
    // The toolkit's version is the one this build uses.
    QCOMPARE(credits.value(4), QStringLiteral("* Qt " QT_VERSION_STR));
    QVERIFY(credits.value(5).startsWith(QStringLiteral("Copyright")));
    QVERIFY(credits.value(6).startsWith(QStringLiteral("  ")) && credits.value(6).at(2) != ' ');
    QCOMPARE(credits.size(), 7);

    QCOMPARE(labels[kProduct]->text(), QStringLiteral("VA Zaduzuvev Urezer"));
    const QStringList rights = labels[kRights]->text().split('\n');
    QCOMPARE(rights.size(), 2);
    QVERIFY(QRegularExpression(QStringLiteral("\\d{4}-\\d{4}")).match(rights[0]).hasMatch());
    QVERIFY(!rights[1].isEmpty());

    QVERIFY(labels[kSite]->text().startsWith(QStringLiteral("Web site: <a href=")));
    QVERIFY(labels[kMail]->text().startsWith(QStringLiteral("Email: <a href=\"mailto:")));
    QCOMPARE(labels[kDescription]->text(),
             QStringLiteral("This program and device, called set, enables to:\n"
                            "- make game backups from owned cartridges and play them on PC,\n"
                            "- transfer game saves between cartridge and PC,\n"
                            "- test written by yourself games directly on console \n"
                            "  (rewritable cartridge required).\n"));

    for (int i = 0; i < kLabelCount; ++i) {
        const bool link = i == kSite || i == kMail;
        QCOMPARE(labels[i]->openExternalLinks(), link);
        QCOMPARE(labels[i]->textFormat(), Qt::AutoText);
        QCOMPARE(Qt::mightBeRichText(labels[i]->text()), link);
    }
}

void TestTabAbout::linksOpenOutside_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("web site") << int(kSite) << "https"
                              << "Web site: ";
    QTest::newRow("e-mail") << int(kMail) << "mailto"
                            << "Email: ";
}

void TestTabAbout::linksOpenOutside()
{
    QFETCH(int, which);
    QFETCH(QString, scheme);
    QFETCH(QString, prefix);
    TabAbout about;
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QLabel* label = labelsInLayoutOrder(about.findChild<QGroupBox*>())[which];

    // The visible text of the link is the address itself.
    const QString visible = label->text().section('>', 1).section('<', 0, 0);
    const QString href = label->text().section('"', 1, 1);
    QCOMPARE(href, scheme == QLatin1String("mailto") ? QStringLiteral("mailto:") + visible : visible);

    UrlSink sink;
    QDesktopServices::setUrlHandler(scheme, &sink, "open");
    const QFontMetrics fm(label->font());
    const int x = label->contentsRect().left() + fm.horizontalAdvance(prefix) + fm.horizontalAdvance(visible) / 2;
    const QPoint at(x, label->height() / 2);
    QTest::mouseMove(label, at);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, at);
    QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(sink.opened, QList<QUrl>{QUrl(href)});
}

QTEST_MAIN(TestTabAbout)
#include "test_tababout.moc"
