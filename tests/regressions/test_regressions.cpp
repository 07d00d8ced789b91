// Cases the fuzz targets found. Each row is the smallest input that showed
// the fault; under the sanitizer build a relapse aborts the test.
#include "format/ines.h"

#include <QtTest>

#include <climits>
#include <cstring>

class TestRegressions : public QObject {
    Q_OBJECT

private slots:
    // The dump header shifted the caller's mapper number as a signed int:
    // undefined for negative numbers and for numbers past 2^27. Only the low
    // 8 bits exist in the format.
    void inesHeaderTakesAnyMapperNumber_data()
    {
        QTest::addColumn<int>("mapper");
        QTest::addColumn<int>("byte6");
        QTest::addColumn<int>("byte7");
        QTest::newRow("-1") << -1 << 0xF0 << 0xF0;
        QTest::newRow("INT_MIN") << INT_MIN << 0x00 << 0x00;
        QTest::newRow("INT_MAX") << INT_MAX << 0xF0 << 0xF0;
        QTest::newRow("2^27 + 0x45") << (1 << 27) + 0x45 << 0x50 << 0x40;
        QTest::newRow("0x1234") << 0x1234 << 0x40 << 0x30;
    }
    void inesHeaderTakesAnyMapperNumber()
    {
        QFETCH(int, mapper);
        QFETCH(int, byte6);
        QFETCH(int, byte7);
        uint8_t header[kd::format::kInesHeaderSize];
        std::memset(header, 0xCC, sizeof header);
        kd::format::buildInesHeader(16384, 8192, mapper, kd::catalogue::kMirrorHorizontal, 0, header);
        QCOMPARE(int(header[6]), byte6);
        QCOMPARE(int(header[7]), byte7);
        kd::format::InesImage back;
        QCOMPARE(kd::format::parseInesHeader(header, sizeof header, back), kd::format::InesCheck::Ok);
        QCOMPARE(back.mapper, mapper & 0xFF);
    }
};

QTEST_GUILESS_MAIN(TestRegressions)
#include "test_regressions.moc"
