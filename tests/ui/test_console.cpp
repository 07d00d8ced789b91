// The log console: its look, how messages and the separator render, and that
// an append always leaves the view on the newest line.
#include "consoletext.h"
#include "ui/console.h"

#include <QScrollBar>
#include <QTextCursor>
#include <QtTest>

class TestConsole : public QObject {
    Q_OBJECT
private slots:
    void appearance();
    void messages_data();
    void messages();
    void separatorIsARule();
    void emptyMessageAddsAParagraph();
    void appendDropsSelectionAndScrollsToEnd_data();
    void appendDropsSelectionAndScrollsToEnd();
    void cannotBeTypedInto();
};

void TestConsole::appearance()
{
    Console c;
    QVERIFY(c.isReadOnly());
    QCOMPARE(c.minimumWidth(), 400);
    QCOMPARE(c.maximumWidth(), QWIDGETSIZE_MAX);
    QCOMPARE(c.minimumHeight(), 0);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(c.palette().color(group, QPalette::Base), QColor(112, 146, 190));
    // Other roles stay the application's.
    QCOMPARE(c.palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
    QCOMPARE(c.font().family(), QStringLiteral("Courier"));
    QCOMPARE(c.font().pointSize(), 9);
}

void TestConsole::messages_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("success keeps its >") << ">Success!" << QStringList{">Success!"};
    QTest::newRow("failure") << ">Operation failure." << QStringList{">Operation failure."};
    QTest::newRow("path on its own line") << "Reading data from ROM to file:\n/home/user/roms/a <b>.nes"
                                          << QStringList{"Reading data from ROM to file:", "/home/user/roms/a <b>.nes"};
    QTest::newRow("markup renders") << "<b>bold</b> text" << QStringList{"bold text"};
    QTest::newRow("checksum") << "PRG CRC: 0xA121D339" << QStringList{"PRG CRC: 0xA121D339"};
}

void TestConsole::messages()
{
    QFETCH(QString, message);
    QFETCH(QStringList, shown);
    Console c;
    c.appendLine(QStringLiteral("first"));
    c.appendLine(message);
    QCOMPARE(consoleEntries(c.document()), QStringList{"first"} + shown);
}

void TestConsole::separatorIsARule()
{
    Console c;
    c.appendLine(QStringLiteral("Kovra Driver Series for FC/NES 3.0 started."));
    c.appendSeparator();
    c.appendLine(QStringLiteral(">Success!"));
    QCOMPARE(consoleEntries(c.document()),
             (QStringList{"Kovra Driver Series for FC/NES 3.0 started.", "<rule>", ">Success!"}));
    QVERIFY(!c.toPlainText().contains(QStringLiteral("<hr>")));
    QVERIFY(!c.toPlainText().contains(QStringLiteral("<br>")));
}

void TestConsole::emptyMessageAddsAParagraph()
{
    Console c;
    c.appendLine(QStringLiteral("first"));
    const int before = c.document()->blockCount();
    c.appendLine(QString());
    QCOMPARE(c.document()->blockCount(), before + 1);
    QCOMPARE(c.document()->lastBlock().text(), QString());
    c.appendLine(QStringLiteral("next"));
    QCOMPARE(c.toPlainText(), QStringLiteral("first\n\nnext"));
}

void TestConsole::appendDropsSelectionAndScrollsToEnd_data()
{
    QTest::addColumn<bool>("select");
    QTest::addColumn<bool>("scrollUp");
    QTest::newRow("selection") << true << false;
    QTest::newRow("scrolled up") << false << true;
    QTest::newRow("both") << true << true;
}

void TestConsole::appendDropsSelectionAndScrollsToEnd()
{
    QFETCH(bool, select);
    QFETCH(bool, scrollUp);
    Console c;
    c.resize(400, 120);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    for (int i = 0; i < 60; ++i)
        c.appendLine(QStringLiteral("line %1").arg(i));
    QScrollBar* bar = c.verticalScrollBar();
    QVERIFY(bar->maximum() > c.viewport()->height());

    if (select) {
        QTextCursor cursor(c.document());
        cursor.setPosition(10);
        cursor.setPosition(40, QTextCursor::KeepAnchor);
        c.setTextCursor(cursor);
        QVERIFY(c.textCursor().hasSelection());
    }
    if (scrollUp) {
        bar->setValue(0);
        QCOMPARE(bar->value(), 0);
    }

    c.appendLine(QStringLiteral("newest"));
    QVERIFY(!c.textCursor().hasSelection());
    QVERIFY(c.textCursor().atEnd());
    // The newest line is in view: the view follows the cursor, which sits on it
    // (the document's bottom margin may stay just out of view).
    QVERIFY(c.viewport()->rect().contains(c.cursorRect()));
    QVERIFY(bar->value() > bar->maximum() - c.viewport()->height() / 2);
    QCOMPARE(c.document()->lastBlock().text(), QStringLiteral("newest"));
}

void TestConsole::cannotBeTypedInto()
{
    Console c;
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    c.appendLine(QStringLiteral("log"));
    c.setFocus();
    QTest::keyClicks(&c, QStringLiteral("typed"));
    QTest::keyClick(&c, Qt::Key_Backspace);
    QTest::keyClick(&c, Qt::Key_Return);
    QCOMPARE(c.toPlainText(), QStringLiteral("log"));
}

QTEST_MAIN(TestConsole)
#include "test_console.moc"
