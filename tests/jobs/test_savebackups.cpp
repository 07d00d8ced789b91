// The saves' history: names that sort as the times, saves made in the same
// millisecond kept apart and in order, the oldest removed beyond the number
// kept (and nothing else in the folder), and that number as the user sets it.
#include "jobs/savebackups.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestSaveBackups : public QObject {
    Q_OBJECT

private slots:
    void names()
    {
        const QDateTime t(QDate(2024, 5, 1), QTime(12, 30, 45, 7), Qt::UTC);
        QCOMPARE(kd::jobs::saveBackupName(t), QStringLiteral("2024-05-01T12-30-45.007Z.sav"));
        // A local time is named in UTC.
        QCOMPARE(kd::jobs::saveBackupName(t.toOffsetFromUtc(9 * 3600)), QStringLiteral("2024-05-01T12-30-45.007Z.sav"));
    }

    void keepsTheNewest()
    {
        QTemporaryDir dir;
        kd::jobs::SaveBackups backups;
        backups.folder = dir.filePath("saves/Game (Japan)");
        backups.kept = 3;
        // Something of the user's in the folder stays whatever happens.
        QVERIFY(QDir().mkpath(backups.folder));
        QFile mine(QDir(backups.folder).filePath("my notes.sav"));
        QVERIFY(mine.open(QIODevice::WriteOnly) && mine.write("mine") == 4);
        mine.close();
        QStringList paths;
        for (int i = 0; i < 5; ++i) {
            const QByteArray save(64, char(0xA0 + i));
            QString path;
            QString error;
            QVERIFY2(kd::jobs::keepSaveBackup(backups, reinterpret_cast<const uint8_t*>(save.constData()),
                                              uint32_t(save.size()), path, error),
                     qPrintable(error));
            paths << QFileInfo(path).fileName();
        }
        // Made faster than a millisecond apart, the names still follow the
        // order they were made in.
        QStringList sorted = paths;
        sorted.sort();
        QCOMPARE(sorted, paths);
        QCOMPARE(QDir(backups.folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{paths[2], paths[3], paths[4], "my notes.sav"}));
        QFile last(QDir(backups.folder).filePath(paths[4]));
        QVERIFY(last.open(QIODevice::ReadOnly));
        QCOMPARE(last.readAll(), QByteArray(64, char(0xA4)));
    }

    void numberToKeep_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<int>("kept");
        QTest::newRow("unset") << QByteArray() << kd::jobs::kDefaultSaveBackups;
        QTest::newRow("five") << QByteArray(" 5 ") << 5;
        QTest::newRow("one") << QByteArray("1") << 1;
        QTest::newRow("zero") << QByteArray("0") << kd::jobs::kDefaultSaveBackups;
        QTest::newRow("too many") << QByteArray("100000") << kd::jobs::kDefaultSaveBackups;
        QTest::newRow("words") << QByteArray("all") << kd::jobs::kDefaultSaveBackups;
    }
    void numberToKeep()
    {
        QFETCH(QByteArray, setting);
        QFETCH(int, kept);
        QCOMPARE(kd::jobs::saveBackupsToKeep(setting), kept);
    }
};

QTEST_GUILESS_MAIN(TestSaveBackups)
#include "test_savebackups.moc"
