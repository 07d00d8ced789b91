// The script host, the natives and the entry sequences. Natives are driven
// through a VM built here around a worker whose buffer the test owns; the
// sequences through whole jobs on a folder that stands in for the dumper.
#include "../jobs/jobfixture.h"
#include "../support/fakescriptjob.h"
#include "../support/testworker.h"
#include "device/packets.h"
#include "device/volume.h"
#include "format/hostpath.h"
#include "jobs/famicomthread.h"
#include "script/cpumemo.h"
#include "script/jobkinds.h"
#include "script/natives.h"
#include "script/scripthost.h"
#include "script/vm.h"

#include <QtTest>

#include <squirrel.h>

#include <cstring>
#include <functional>
#include <type_traits>

using namespace kdtest;
using kd::testsupport::FakeScriptJob;
using namespace kd::script;

Q_DECLARE_METATYPE(FamicomThread::JobKind)

namespace {

constexpr int kBuffer = 4096;
constexpr int kChrStart = 2048;
// In a row's expected lines: what a dump script prints of the key it gets.
const char kKeyLine[] = "crc <the window's key>";

// A job with a 4 KiB block (PRG cursor 0, CHR cursor 2048) and a VM with
// every native bound, the SRAM write form as "ram_write".
class NativeHarness {
public:
    NativeHarness()
    {
        vol.attach(job.dumper());
        job.dumper().findDumperVolume();
        job.dumper().initDevice(0);
        job.layOut(kChrStart, kBuffer - kChrStart);
        vm = createScriptVm(&job);
        registerNative(vm, "cpu_read", nativeCpuRead);
        registerNative(vm, "ppu_read", nativePpuRead);
        registerNative(vm, "prg_flash", nativePrgFlash);
        registerNative(vm, "chr_flash", nativeChrFlash);
        registerNative(vm, "ram_write", nativeRamWrite);
        registerNative(vm, "cpu_write", nativeCpuWrite);
        registerNative(vm, "ppu_write", nativePpuWrite);
        registerNative(vm, "cpu_write_flash", nativeCpuWriteFlash);
        registerNative(vm, "flash_configure", nativeFlashConfigure);
        registerNative(vm, "show_log", nativeShowLog);
        registerNative(vm, "cpu_peek", nativeCpuPeek);
        registerNative(vm, "cpu_write_safe", nativeCpuWriteSafe);
        registerNative(vm, "cpu_fixed", nativeCpuFixed);
        vol.clearCommands();
    }
    ~NativeHarness() { closeScriptVm(vm); }

    // Runs source as top-level code of the VM. True when it compiled and ran.
    bool load(const QByteArray& source)
    {
        if (SQ_FAILED(sq_compilebuffer(vm, source.constData(), source.size(), "test", SQTrue)))
            return false;
        sq_pushroottable(vm);
        const bool ok = SQ_SUCCEEDED(sq_call(vm, 1, SQFalse, SQTrue));
        sq_pop(vm, 1);
        return ok;
    }
    // Defines f(d, a, b) with body and calls it as an entry point.
    SQInteger call(const QByteArray& body)
    {
        if (!load("function f(d, a, b) { " + body + " }"))
            return 1;
        return callEntryPoint(vm, "f", &job, {0, 0});
    }
    QByteArray bytes(int at, int n) const { return job.block.mid(at, n); }

    // What the natives told the job.
    const QStringList& logs() const { return job.lines; }
    bool logged(const QString& part) const
    {
        for (const QString& line : job.lines)
            if (line.contains(part))
                return true;
        return false;
    }
    const QVector<QPair<int, int>>& progress() const { return job.progress; }
    void forget()
    {
        job.lines.clear();
        job.progress.clear();
    }

    FakeVolume vol;
    FakeScriptJob job;
    HSQUIRRELVM vm = nullptr;
};

} // namespace

class TestScript : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_files;

private slots:
    // Refused calls: the message reaches the log in the error's one line,
    // with the script line it came from; nothing is sent, the cursors and
    // the buffer stay, no progress.
    void refusedCalls_data()
    {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<QString>("message");
        const QString number = "argument number error", type = "argument type error",
                      notD = "1st argument must be d (userpointer)";
        QTest::newRow("cpu_read without length") << QByteArray("cpu_read(d, 0x8000)") << number;
        QTest::newRow("cpu_read float length") << QByteArray("cpu_read(d, 0x8000, 1.0)") << type;
        QTest::newRow("cpu_read string address") << QByteArray("cpu_read(d, \"0\", 1)") << type;
        QTest::newRow("cpu_read null d") << QByteArray("cpu_read(null, 0x8000, 1)") << notD;
        QTest::newRow("ppu_read integer d") << QByteArray("ppu_read(0, 0, 1)") << notD;
        QTest::newRow("prg_flash without length") << QByteArray("prg_flash(d, 0x8000)") << number;
        QTest::newRow("chr_flash bool length") << QByteArray("chr_flash(d, 0, true)") << type;
        QTest::newRow("ram_write null d") << QByteArray("ram_write(null, 0x6000, 1)") << notD;
        QTest::newRow("cpu_write one value") << QByteArray("cpu_write(d, 0x8000)") << number;
        QTest::newRow("cpu_write string value") << QByteArray("cpu_write(d, 0x8000, 1, 0x8001, \"x\")") << type;
        QTest::newRow("ppu_write float address") << QByteArray("ppu_write(d, 1.5, 1)") << type;
        QTest::newRow("flash_configure three values") << QByteArray("flash_configure(d, 1, 2, 3)") << number;
        QTest::newRow("flash_configure float") << QByteArray("flash_configure(d, 1, 2, 3, 4.0)") << type;
        QTest::newRow("show_log integer text") << QByteArray("show_log(d, 5)") << "show_log:wrong parameter";
        QTest::newRow("show_log alone") << QByteArray("show_log(d)") << number;
        QTest::newRow("show_log null d") << QByteArray("show_log(null, \"x\")") << notD;
        // Past the end of the block: refused before anything is sent.
        QTest::newRow("cpu_read past the end")
            << QByteArray("cpu_read(d, 0x8000, 4097)") << "read past the end of the job's data";
        QTest::newRow("ppu_read past the end")
            << QByteArray("ppu_read(d, 0, 2049)") << "read past the end of the job's data";
        QTest::newRow("prg_flash past the end")
            << QByteArray("prg_flash(d, 0x8000, 4097)") << "flash past the end of the job's data";
        QTest::newRow("chr_flash past the end")
            << QByteArray("chr_flash(d, 0, 0x1000)") << "flash past the end of the job's data";
        QTest::newRow("ram_write past the end")
            << QByteArray("ram_write(d, 0x6000, 4097)") << "write past the end of the job's data";
        QTest::newRow("ram_write negative length")
            << QByteArray("ram_write(d, 0x6000, -1)") << "write past the end of the job's data";
        QTest::newRow("cpu_peek alone") << QByteArray("cpu_peek(d)") << number;
        QTest::newRow("cpu_peek string address") << QByteArray("cpu_peek(d, \"1\")") << type;
        QTest::newRow("cpu_peek null d") << QByteArray("cpu_peek(null, 0x8000)") << notD;
        QTest::newRow("cpu_write_safe without value") << QByteArray("cpu_write_safe(d, 0x8000, 0xFFFF)") << number;
        QTest::newRow("cpu_write_safe float value") << QByteArray("cpu_write_safe(d, 0x8000, 0xFFFF, 1.0)") << type;
        QTest::newRow("cpu_write_safe integer d") << QByteArray("cpu_write_safe(0, 0x8000, 0xFFFF, 1)") << notD;
        const QString range = "address range error";
        QTest::newRow("cpu_write_safe range reversed") << QByteArray("cpu_write_safe(d, 0xC000, 0x8000, 1)") << range;
        QTest::newRow("cpu_write_safe range past 0xFFFF")
            << QByteArray("cpu_write_safe(d, 0x8000, 0x10000, 1)") << range;
        QTest::newRow("cpu_write_safe string in a plain pair")
            << QByteArray("cpu_write_safe(d, 0x8000, 0xFFFF, 1, 0x7FFD, \"x\")") << type;
        QTest::newRow("cpu_fixed one address") << QByteArray("cpu_fixed(d, 0xC000)") << number;
        QTest::newRow("cpu_fixed negative first") << QByteArray("cpu_fixed(d, -1, 0xFFFF)") << range;
        QTest::newRow("cpu_fixed string last") << QByteArray("cpu_fixed(d, 0xC000, \"x\")") << type;
    }
    void refusedCalls()
    {
        QFETCH(QByteArray, call);
        QFETCH(QString, message);
        NativeHarness h;
        QVERIFY(h.call(call) < 0);
        QVERIFY2(h.logs().contains("Script error: " + message + " (test, line 1)"), qPrintable(h.logs().join("")));
        // One line: the call stack and the locals only in the debug mode.
        QVERIFY2(!h.logged("CALLSTACK") && !h.logged("LOCALS"), qPrintable(h.logs().join("")));
        QVERIFY(!QFile::exists(h.vol.path(kd::device::kCommandFile)));
        QVERIFY(h.progress().isEmpty());
        QCOMPARE(h.job.prgCursor, 0);
        QCOMPARE(h.job.chrCursor, kChrStart);
        QCOMPARE(h.bytes(0, kBuffer), QByteArray(kBuffer, char(0xCC)));
    }

    // Reads land at the cursor from the masked address; one progress report.
    void reads_data()
    {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<bool>("chr");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("count");
        QTest::newRow("cpu address kept to 16 bits") << QByteArray("cpu_read(d, 0x18000, 16)") << false << 0x8000 << 16;
        QTest::newRow("ppu address kept to 14 bits") << QByteArray("ppu_read(d, 0x6000, 16)") << true << 0x2000 << 16;
        QTest::newRow("length 65536 is 0") << QByteArray("cpu_read(d, 0x8000, 65536)") << false << 0 << 0;
        QTest::newRow("ppu length kept to 16 bits") << QByteArray("ppu_read(d, 0x100, 0x10010)") << true << 0x100 << 16;
        QTest::newRow("cpu_read of 2 KiB") << QByteArray("cpu_read(d, 0x8010, 2048)") << false << 0x8010 << 2048;
    }
    void reads()
    {
        QFETCH(QByteArray, call);
        QFETCH(bool, chr);
        QFETCH(int, source);
        QFETCH(int, count);
        NativeHarness h;
        QCOMPARE(h.call(call), SQInteger(0));
        const int start = chr ? kChrStart : 0;
        const int cursor = chr ? h.job.chrCursor : h.job.prgCursor;
        QCOMPARE(cursor, start + count);
        QCOMPARE(h.bytes(start, count), h.vol.dump().mid(source, count));
        QCOMPARE(h.bytes(start + count, 1), QByteArray(1, char(0xCC)));
        QCOMPARE(h.progress(), (QVector<QPair<int, int>>{{start + count, kBuffer}}));
        QCOMPARE(h.job.bus().faults.shortReads, 0);
    }

    // Byte writes: one packet per pair, all in one batch, argument 1 ignored.
    void byteWrites_data()
    {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<int>("command");
        QTest::addColumn<QVector<int>>("pairs");
        QTest::newRow("unpaired last argument ignored") << QByteArray("cpu_write(d, 0x8000, 0x80, 0xA000)")
                                                        << int(kd::device::cmd_cpu_write) << QVector<int>{0x8000, 0x80};
        QTest::newRow("argument 1 not looked at") << QByteArray("cpu_write(0, 0x18001, 0x1FF)")
                                                  << int(kd::device::cmd_cpu_write) << QVector<int>{0x8001, 0xFF};
        QTest::newRow("ppu_write") << QByteArray("ppu_write(d, 0x2000, 1, 0x2001, 2)") << int(kd::device::cmd_ppu_write)
                                   << QVector<int>{0x2000, 1, 0x2001, 2};
        QTest::newRow("cpu_write_flash") << QByteArray("cpu_write_flash(d, 0xD555, 0xAA)")
                                         << int(kd::device::cmd_cpu_flash_write) << QVector<int>{0xD555, 0xAA};
        QByteArray nine = "cpu_write(d";
        QVector<int> eight;
        for (int i = 0; i < 9; ++i) {
            nine += ", " + QByteArray::number(0x8000 + i) + ", " + QByteArray::number(i + 1);
            if (i < 8)
                eight << 0x8000 + i << i + 1;
        }
        QTest::newRow("ninth pair ignored") << nine + ")" << int(kd::device::cmd_cpu_write) << eight;
    }
    void byteWrites()
    {
        QFETCH(QByteArray, call);
        QFETCH(int, command);
        QFETCH(QVector<int>, pairs);
        NativeHarness h;
        QCOMPARE(h.call(call), SQInteger(0));
        const QByteArray batch = h.vol.commands();
        const int n = pairs.size() / 2;
        QCOMPARE(batch.size(), n * 512);
        for (int i = 0; i < n; ++i) {
            QCOMPARE(packetByte(batch, i, kd::device::kCommandOffset), command);
            QCOMPARE(packetField16(batch, i, kd::device::kAddressOffset), pairs[2 * i]);
            QCOMPARE(packetByte(batch, i, kd::device::kDataOffset), pairs[2 * i + 1]);
        }
        QVERIFY(h.progress().isEmpty());
    }

    // cpu_peek reads the device on every call: a byte that changed between two
    // calls is seen changed, and the address is kept to 16 bits.
    void peekReadsEveryTime()
    {
        NativeHarness h;
        QCOMPARE(h.call("show_log(d, cpu_peek(d, 0x18123) + \" \" + cpu_peek(d, 0x8123));"), SQInteger(0));
        const int before = dumpPattern(0x8123);
        h.vol.setDumpByte(0x8123, uint8_t(before ^ 0x5A));
        QCOMPARE(h.call("show_log(d, \"\" + cpu_peek(d, 0x8123));"), SQInteger(0));
        QCOMPARE(h.logs(), (QStringList{QString("%1 %1").arg(before), QString::number(before ^ 0x5A)}));
        QVERIFY(!QFile::exists(h.vol.path(kd::device::kCommandFile)));
    }

    // cpu_write_safe writes the value once, at the first address of the range
    // whose byte holds its 1 bits: searched among the bytes the job knows, else
    // read from the cartridge. Known bytes are those of cpu_read and earlier
    // searches with no write since, or in a range declared fixed; a flash write
    // forgets even those. Each step changes the cartridge's bytes behind the
    // job's back to show whether the native read them again.
    void safeWrites()
    {
        NativeHarness h;
        const auto firstFit = [&h](int first, int last, int value) {
            const QByteArray dump = h.vol.dump();
            for (int a = first; a <= last; ++a)
                if ((uint8_t(dump[a]) & value) == value)
                    return a;
            return -1;
        };
        const auto written = [&h]() {
            const QByteArray batch = h.vol.commands();
            h.vol.clearCommands();
            if (batch.size() != 512 || packetByte(batch, 0, kd::device::kCommandOffset) != kd::device::cmd_cpu_write)
                return qMakePair(-1, -1);
            return qMakePair(packetField16(batch, 0, kd::device::kAddressOffset),
                             packetByte(batch, 0, kd::device::kDataOffset));
        };
        // Spoils the byte at address for the value (clears its bits).
        const auto spoil = [&h](int address, int value) {
            h.vol.setDumpByte(uint32_t(address), uint8_t(uint8_t(h.vol.dump()[address]) & ~value));
        };

        // Nothing known: read from the cartridge; the value is kept to 8 bits;
        // plain pairs follow in the same batch.
        int at = firstFit(0x8000, 0xBFFF, 0x05);
        QVERIFY(at >= 0);
        QCOMPARE(h.call("cpu_write_safe(d, 0x8000, 0xBFFF, 0x105, 0x7FFD, 3, 0x7FFE);"), SQInteger(0));
        const QByteArray batch = h.vol.commands();
        QCOMPARE(batch.size(), 2 * 512);
        QCOMPARE(packetField16(batch, 1, kd::device::kAddressOffset), 0x7FFD);
        QCOMPARE(packetByte(batch, 1, kd::device::kDataOffset), 3);
        QCOMPARE(packetField16(batch, 0, kd::device::kAddressOffset), at);
        QCOMPARE(packetByte(batch, 0, kd::device::kDataOffset), 0x05);
        h.vol.clearCommands();

        // Read into the buffer: known until the next write.
        QCOMPARE(h.call("cpu_read(d, 0x9000, 64);"), SQInteger(0));
        at = firstFit(0x9000, 0x903F, 0x03);
        QVERIFY(at >= 0);
        spoil(at, 0x03);
        QCOMPARE(h.call("cpu_write_safe(d, 0x9000, 0x903F, 0x03);"), SQInteger(0));
        QCOMPARE(written().first, at);
        // That write switched banks as far as the job knows: read again.
        QCOMPARE(h.call("cpu_write_safe(d, 0x9000, 0x903F, 0x03);"), SQInteger(0));
        QCOMPARE(written().first, firstFit(0x9000, 0x903F, 0x03));

        // A fixed range keeps what was learned there across writes.
        QCOMPARE(h.call("cpu_fixed(d, 0xC000, 0xFFFF); cpu_write_safe(d, 0xC000, 0xFFFF, 0x11);"), SQInteger(0));
        at = firstFit(0xC000, 0xFFFF, 0x11);
        QCOMPARE(written().first, at);
        spoil(at, 0x11);
        QCOMPARE(h.call("cpu_write(d, 0x6000, 1); cpu_write_safe(d, 0xC000, 0xFFFF, 0x11);"), SQInteger(0));
        QCOMPARE(written().first, at);
        // A flash write may change the ROM itself: forgotten, fixed or not.
        QCOMPARE(h.call("cpu_write_flash(d, 0xD555, 0xAA); cpu_write_safe(d, 0xC000, 0xFFFF, 0x11);"), SQInteger(0));
        QCOMPARE(written().first, firstFit(0xC000, 0xFFFF, 0x11));
        QVERIFY(h.logs().isEmpty());
    }

    // A job's first script phase starts from the window the link read before
    // any write: the safe write takes its byte from there, although the
    // cartridge read from the start of the range would have offered one first.
    void safeWriteStartsFromWindow()
    {
        FakeVolume vol;
        const QByteArray dump = vol.dump();
        const auto firstFit = [&dump](int first, int last) {
            for (int a = first; a <= last; ++a)
                if ((uint8_t(dump[a]) & 0x0F) == 0x0F)
                    return a;
            return -1;
        };
        const int inWindow = firstFit(int(kd::device::kIdentifyAddress), 0xFFFF);
        QVERIFY(inWindow >= 0);
        QVERIFY(firstFit(0xC000, int(kd::device::kIdentifyAddress) - 1) >= 0);

        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        kd::jobs::JobSpec spec =
            w.jobSpec(FamicomThread::dump_rom, m_files.filePath("window.nes"),
                      writeScript(m_files, "function cpu_dump(d, s, c) { cpu_fixed(d, 0xC000, 0xFFFF);"
                                           " cpu_write_safe(d, 0xC000, 0xFFFF, 0x0F); cpu_read(d, 0x8000, s); }"));
        spec.prgSize = 0x8000;
        spec.chrSize = 0;
        // As the preparation leaves it: the link open, the window read.
        QCOMPARE(spec.link.open(0), kd::device::DeviceLink::Open::Ok);
        spec.window = kd::jobs::readIdentifyWindow(spec.link);
        QCOMPARE(spec.window.outcome, kd::device::ReadCheck::Stable);
        w.setJob(spec);
        // The script's batch, before the job's own checks after it send theirs.
        QByteArray batch;
        QObject::connect(
            &w, &FamicomThread::log, &w,
            [&batch, &vol](const QString& line) {
                if (line == "Dump PRG finish.")
                    batch = vol.commands();
            },
            Qt::DirectConnection);
        QVERIFY(runJob(w));
        QCOMPARE(rec.outcome(), 1);
        QCOMPARE(packetField16(batch, 0, kd::device::kAddressOffset), inWindow);
    }

    // The memo on its own: overlapping reads, writes, fixed ranges declared
    // before and after a read, and forgetting everything.
    void busMemo()
    {
        kd::script::CpuBusMemo memo;
        const uint8_t a[4] = {1, 2, 3, 4};
        const uint8_t b[2] = {9, 8};
        // lowestKnown against asking known() for every address, in every state
        // below: for any byte, for one value, for bits; over the whole bus, a
        // fixed range and ranges that cut runs.
        const auto lowestAgrees = [&memo]() {
            const std::pair<uint32_t, uint32_t> ranges[] = {
                {0x0000, 0xFFFF}, {0x8001, 0x8002}, {0xBFFF, 0xC001}, {0xC000, 0xC00F}, {0xC009, 0xD0FF}};
            const std::function<bool(int)> tests[] = {[](int v) { return v >= 0; }, [](int v) { return v == 8; },
                                                      [](int v) { return v >= 0 && (v & 0x03) == 0x03; }};
            for (const auto& [first, last] : ranges)
                for (const auto& test : tests) {
                    int64_t want = -1;
                    for (uint32_t x = first; x <= last && want < 0; ++x)
                        if (test(memo.known(x)))
                            want = x;
                    if (memo.lowestKnown(first, last, [&test](uint8_t v) { return test(v); }) != want)
                        return false;
                }
            return true;
        };
        QVERIFY(lowestAgrees());
        QCOMPARE(memo.known(0x8000), -1);
        memo.learn(0x8000, a, 4);
        memo.learn(0x8001, b, 2); // the newer read wins where they overlap
        QCOMPARE(memo.known(0x8000), 1);
        QCOMPARE(memo.known(0x8002), 8);
        QCOMPARE(memo.known(0x8003), 4);
        QVERIFY(lowestAgrees());
        memo.learn(0xFFFE, a, 4); // the part past the bus is dropped
        QCOMPARE(memo.known(0xFFFF), 2);
        QCOMPARE(memo.known(0x10000), -1);
        memo.forgetSwitchable();
        QCOMPARE(memo.known(0x8000), -1);

        memo.learn(0xC000, a, 4); // learned before the declaration: lasts
        memo.fix(0xC000, 0xC00F);
        memo.learn(0xC008, b, 2); // and after it
        memo.forgetSwitchable();
        memo.forgetSwitchable();
        QCOMPARE(memo.known(0xC000), 1);
        QCOMPARE(memo.known(0xC009), 8);
        memo.learn(0xBFFE, a, 4); // half in the fixed range
        memo.forgetSwitchable();
        QCOMPARE(memo.known(0xBFFF), -1);
        QCOMPARE(memo.known(0xC000), 3);
        QVERIFY(lowestAgrees());
        memo.forgetAll();
        QCOMPARE(memo.known(0xC000), -1);

        memo.learn(0xD000, a, 4); // a generation older than the declaration: not lasting
        memo.forgetSwitchable();
        memo.fix(0xD000, 0xD0FF);
        QCOMPARE(memo.known(0xD000), -1);
        QVERIFY(lowestAgrees());
        memo.learn(0xD000, b, 2);
        QVERIFY(lowestAgrees());
        memo.reset();
        QCOMPARE(memo.known(0xD000), -1);
        memo.learn(0xD000, b, 2); // the reset also dropped the fixed range
        memo.forgetSwitchable();
        QCOMPARE(memo.known(0xD000), -1);
    }

    // Where no byte of the range holds the value's bits, the call raises an
    // error that names the range and the value, and writes nothing.
    void safeWriteWithoutSafeByte()
    {
        NativeHarness h;
        QByteArray dump = h.vol.dump();
        for (int a = 0x8000; a <= 0x80FF; ++a)
            dump[a] = char(uint8_t(dump[a]) & ~0x04);
        h.vol.setDump(dump);
        QVERIFY(h.call("cpu_write_safe(d, 0x8000, 0x80FF, 0x06);") < 0);
        QVERIFY2(h.logged("Script error: bus conflict: no ROM byte at 0x8000-0x80FF has all 1 bits of 0x06, "
                          "the bank cannot be switched safely"),
                 qPrintable(h.logs().join("|")));
        QVERIFY(!QFile::exists(h.vol.path(kd::device::kCommandFile)));
    }

    void flashConfigure()
    {
        NativeHarness h;
        QCOMPARE(h.call("flash_configure(d, 0x9555, 0xAAAA, 0x1C000, 0x0001)"), SQInteger(0));
        const QByteArray batch = h.vol.commands();
        QCOMPARE(batch.size(), 512);
        QCOMPARE(packetByte(batch, 0, kd::device::kCommandOffset), int(kd::device::cmd_flash_config));
        QCOMPARE(packetField16(batch, 0, 12), 0x9555);
        QCOMPARE(packetField16(batch, 0, 16), 0xAAAA);
        QCOMPARE(packetField16(batch, 0, 20), 0xC000);
        QCOMPARE(packetField16(batch, 0, 24), 0x0001);
    }

    // Flash and SRAM-write natives: data taken at the cursor, cursor moved by
    // the length, one progress report.
    void sends_data()
    {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<bool>("chr");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("packets");
        QTest::newRow("prg_flash") << QByteArray("prg_flash(d, 0x18000, 1000)") << false
                                   << int(kd::device::cmd_prg_data) << 1000 << 3;
        QTest::newRow("chr_flash") << QByteArray("chr_flash(d, 0x0100, 480)") << true << int(kd::device::cmd_chr_data)
                                   << 480 << 1;
        QTest::newRow("ram_write") << QByteArray("ram_write(d, 0x6000, 5)") << false << int(kd::device::cmd_cpu_write)
                                   << 5 << 5;
    }
    void sends()
    {
        QFETCH(QByteArray, call);
        QFETCH(bool, chr);
        QFETCH(int, command);
        QFETCH(int, length);
        QFETCH(int, packets);
        NativeHarness h;
        const int start = chr ? kChrStart : 0;
        for (int i = 0; i < length; ++i)
            h.job.block[start + i] = char(0x20 + i % 200);
        const QByteArray plain = h.bytes(start, length);
        QCOMPARE(h.call(call), SQInteger(0));
        QCOMPARE(chr ? h.job.chrCursor : h.job.prgCursor, start + length);
        QCOMPARE(h.progress(), (QVector<QPair<int, int>>{{start + length, kBuffer}}));
        const QByteArray batch = h.vol.commands();
        QCOMPARE(batch.size(), packets * 512);
        for (int i = 0; i < packets; ++i)
            QCOMPARE(packetByte(batch, i, kd::device::kCommandOffset), command);
        if (command == kd::device::cmd_cpu_write) {
            for (int i = 0; i < packets; ++i) {
                QCOMPARE(packetField16(batch, i, kd::device::kAddressOffset), 0x6000 + i);
                QCOMPARE(packetByte(batch, i, kd::device::kDataOffset), uint8_t(plain[i]) + 0);
            }
            return;
        }
        // Only the first 8 bytes of each 480-byte chunk go out enciphered, and
        // the job's block stays as it was: the read-back compares against it.
        QCOMPARE(h.bytes(start, length), plain);
        for (int i = 0; i < packets; ++i) {
            const int chunk = i * 480;
            const QByteArray sent = batch.mid(i * 512 + kd::device::kDataOffset, qMin(480, length - chunk));
            QVERIFY(sent.left(8) != plain.mid(chunk, 8));
            QCOMPARE(sent.mid(8), plain.mid(chunk + 8, sent.size() - 8));
        }
    }

    // A read the dumper does not deliver, or a send it does not take, stops
    // the script at that call: the next statement never runs, the worker
    // counts the fault, and the log gets no interpreter report (no call
    // stack, no locals), only what the job says of the dumper afterwards.
    void deviceFaultStopsScript_data()
    {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<bool>("sendsFail"); // the command file cannot be created
        QTest::addColumn<int>("shortReads");
        QTest::addColumn<int>("failedSends");
        // 8 KiB from 0xF000 passes the end of the 64 KiB window: 4 KiB arrive.
        QTest::newRow("short read") << QByteArray("cpu_read(d, 0xF000, 0x2000);") << false << 1 << 0;
        QTest::newRow("flash send") << QByteArray("prg_flash(d, 0x8000, 100);") << true << 0 << 1;
        QTest::newRow("SRAM write send") << QByteArray("ram_write(d, 0x6000, 10);") << true << 0 << 1;
        QTest::newRow("byte write send") << QByteArray("cpu_write(d, 0x8000, 1);") << true << 0 << 1;
        QTest::newRow("flash configuration send") << QByteArray("flash_configure(d, 1, 2, 3, 4);") << true << 0 << 1;
        QTest::newRow("safe write send") << QByteArray("cpu_write_safe(d, 0x8000, 0xFFFF, 0);") << true << 0 << 1;
    }
    void deviceFaultStopsScript()
    {
        QFETCH(QByteArray, call);
        QFETCH(bool, sendsFail);
        QFETCH(int, shortReads);
        QFETCH(int, failedSends);
        NativeHarness h;
        h.job.block = QByteArray(0x2000, char(0xCC));
        if (sendsFail)
            QVERIFY(QDir(h.vol.folder()).mkdir(kd::device::kCommandFile));
        QVERIFY(h.call("try { " + call
                       + " show_log(d, \"caught nothing\"); } catch (e) { show_log(d, \"caught\"); }"
                         " show_log(d, \"went on\");")
                == 0);
        // A script that catches the error goes on, but the job stops it at the
        // end of the step: the worker knows.
        QVERIFY(h.job.deviceFaulted());
        QCOMPARE(h.job.bus().faults.shortReads, shortReads);
        QCOMPARE(h.job.bus().faults.failedSends, failedSends);
        // The failed call moved no cursor: nothing it did counts.
        QCOMPARE(h.job.prgCursor, 0);
        QVERIFY(!h.logged("caught nothing"));
        h.forget();
        QVERIFY(h.call(call + " show_log(d, \"after\");") < 0);
        QVERIFY2(h.logs().isEmpty(), qPrintable(h.logs().join('\n')));
    }

    void logOutput_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("line");
        QTest::newRow("show_log, UTF-8") << QByteArray("show_log(d, \"Größe ✓\");") << QString("Größe ✓");
        QTest::newRow("print, UTF-8") << QByteArray("print(\"日本語\");") << QString("日本語");
        QTest::newRow("print cut at 1023")
            << QByteArray("local s = \"\"; for (local i = 0; i < 200; ++i) s += \"0123456789\"; print(s);")
            << QString("0123456789").repeated(103).left(1023);
    }
    void logOutput()
    {
        QFETCH(QByteArray, source);
        QFETCH(QString, line);
        NativeHarness h;
        QCOMPARE(h.call(source), SQInteger(0));
        QCOMPARE(h.logs(), QStringList{line});
    }

    void callEntryPointConvention()
    {
        NativeHarness h;
        const SQInteger top = sq_gettop(h.vm);
        QCOMPARE(top, SQInteger(1)); // the root table, for the VM's whole life
        // Missing: -1, nothing logged.
        QCOMPARE(callEntryPoint(h.vm, "absent", &h.job, {1, 2}), SQInteger(-1));
        QVERIFY(h.logs().isEmpty());
        // Integers arrive as 32-bit signed values; the return value is dropped;
        // d is the worker.
        QVERIFY(h.load("function g(d, a, b) { show_log(d, a + \" \" + b); return -5; }"));
        QCOMPARE(callEntryPoint(h.vm, "g", &h.job, {qint32(0xDEADBEEFu), 7}), SQInteger(0));
        QCOMPARE(h.logs(), QStringList{"-559038737 7"});
        // An error inside: negative, reported, stack as it was.
        QVERIFY(h.load("function h(d, a, b) { throw \"boom\"; }"));
        QVERIFY(callEntryPoint(h.vm, "h", &h.job, {0, 0}) < 0);
        QVERIFY(h.logged("Script error: boom"));
        QCOMPARE(sq_gettop(h.vm), top);
    }

    void environment()
    {
        NativeHarness h;
        // The I/O library is there; math, string and system are not.
        QVERIFY(h.load("::io <- (\"dofile\" in getroottable()) && (\"file\" in getroottable());"
                       "::others <- (\"sqrt\" in getroottable()) || (\"format\" in getroottable())"
                       " || (\"getenv\" in getroottable()) || (\"blob\" in getroottable());"));
        QVERIFY(h.load("function f(d, a, b) { show_log(d, io + \" \" + others); }"));
        QCOMPARE(callEntryPoint(h.vm, "f", &h.job, {0, 0}), SQInteger(0));
        QCOMPARE(h.logs().last(), QString("true false"));
    }

    // A script file loads the same whether compiled now or taken from the
    // compiled scripts a job kept: the same log (errors carry the file and the
    // line), consts included; an edited file is compiled again, whatever its
    // size; a file that does not compile fails every time; text led by a
    // byte-order mark still loads.
    void scriptFiles()
    {
        const QString path = m_files.filePath("load.nut");
        const auto write = [&path](const QByteArray& text) {
            QFile f(path);
            return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
        };
        // Loads the file into a fresh VM, calls f and returns what it logged;
        // "not loaded" when the file did not load.
        const auto run = [&path]() {
            NativeHarness h;
            if (!loadScript(h.vm, QFile::encodeName(path)))
                return QStringList{"not loaded"} + h.logs();
            callEntryPoint(h.vm, "f", &h.job, {0, 0});
            return h.logs();
        };
        const QByteArray throwing = "const K = 7;\n"
                                    "function g(d) { throw \"bad \" + K; }\n"
                                    "function f(d, a, b) { show_log(d, \"K \" + K); g(d); }\n";
        QVERIFY(write(throwing));
        const QStringList first = run();
        QVERIFY(first.contains("K 7"));
        QVERIFY(first.join('\n').contains("bad 7"));
        QVERIFY(first.join('\n').contains("load.nut"));
        QCOMPARE(run(), first);

        QVERIFY(write("function f(d, a, b) { show_log(d, \"one\"); }"));
        QCOMPARE(run(), QStringList{"one"});
        QVERIFY(write("function f(d, a, b) { show_log(d, \"two\"); }"));
        QCOMPARE(run(), QStringList{"two"});

        QVERIFY(write("function f(d, a, b) { show_log(d, \"two\"); "));
        QCOMPARE(run().value(0), QString("not loaded"));
        QCOMPARE(run().value(0), QString("not loaded"));
        QVERIFY(write("::x <- 1; throw \"at the top\";"));
        QCOMPARE(run().value(0), QString("not loaded"));
        QCOMPARE(run().value(0), QString("not loaded"));

        QVERIFY(write("\xEF\xBB\xBF"
                      "function f(d, a, b) { show_log(d, \"marked\"); }"));
        QCOMPARE(run(), QStringList{"marked"});
        QVERIFY(QFile::remove(path));
        QCOMPARE(run().value(0), QString("not loaded"));
    }

    // Libraries: import(name) runs <folder of the script>/lib/<name>.nut in
    // the root table, once per interpreter. The folder holds s.nut (the
    // script, whose f the test calls), lib/<name>.nut as the row gives them,
    // and bait files a name that leaves lib/ would reach (x.nut, lib/a/b.nut,
    // abs.nut). @DIR@ in the texts is the folder. "logged" is the whole log
    // when nothing fails, else parts of log lines in their order; "reports"
    // counts the error reports.
    void libraries_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("libs"); // name, source, name, source...
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QStringList>("logged");
        QTest::addColumn<int>("reports");
        const QByteArray callsG = "function f(d, a, b) { show_log(d, \"g \" + g(2)); }\n";
        const QStringList twice{"twice", "print(\"lib ran\"); function g(x) { return x * 3; }"};
        QTest::newRow("uses the library's functions")
            << "uses"
            << "import(\"twice\");\n" + callsG << twice << true << QStringList{"lib ran", "g 6"} << 0;
        QTest::newRow("loaded twice, runs once") << "once"
                                                 << "import(\"twice\");\nimport(\"twice\");\n" + callsG << twice << true
                                                 << QStringList{"lib ran", "g 6"} << 0;
        QTest::newRow("libraries importing each other run once each")
            << "each"
            << "import(\"one\");\nimport(\"two\");\n" + callsG
            << QStringList{"one", "print(\"one ran\"); import(\"two\"); function g(x) { return h(x) + 1; }", "two",
                           "print(\"two ran\"); import(\"one\"); function h(x) { return x * 10; }"}
            << true << QStringList{"one ran", "two ran", "g 21"} << 0;
        QTest::newRow("a folder with non-ASCII letters")
            << QString::fromUtf8("Größe ✓ 日本") << "import(\"twice\");\n" + callsG << twice << true
            << QStringList{"lib ran", "g 6"} << 0;
        QTest::newRow("the library's names and dashes")
            << "dash"
            << "import(\"Vrc_2-4b\");\n" + callsG << QStringList{"Vrc_2-4b", "function g(x) { return -x; }"} << true
            << QStringList{"g -2"} << 0;
        const QStringList bad{"../x", "a/b", "@DIR@/abs", "", "lib/twice", "twice.nut", ".", "a\\\\b"};
        for (const QString& name : bad)
            QTest::newRow(qPrintable("refused name '" + name + "'"))
                << "bad" << QByteArray("import(\"" + name.toUtf8() + "\");\n" + callsG) << twice << false
                << QStringList{"not a library name: '" + QString(name).replace("\\\\", "\\") + "'", "s.nut line [1]"}
                << 1;
        QTest::newRow("not a string") << "type"
                                      << "import(4);\n" + callsG << twice << false
                                      << QStringList{"[argument type error]", "s.nut line [1]"} << 1;
        QTest::newRow("missing library") << "missing"
                                         << "\nimport(\"absent\");\n" + callsG << twice << false
                                         << QStringList{"[cannot open the library file @DIR@/lib/absent.nut]",
                                                        "@DIR@/s.nut line [2]"}
                                         << 1;
        QTest::newRow("syntax error in the library")
            << "syntax"
            << "import(\"broken\");\n" + callsG << QStringList{"broken", "// fine\nfunction g(x) {\n  return x +;\n}"}
            << false
            << QStringList{"@DIR@/lib/broken.nut line = (3)",
                           "[the library file @DIR@/lib/broken.nut does not compile]", "@DIR@/s.nut line [1]"}
            << 1;
        QTest::newRow("runtime error in the library")
            << "runtime"
            << "import(\"throws\");\n" + callsG
            << QStringList{"throws", "function g(x) { return x; }\n\nthrow \"lib fails\";\n"} << false
            << QStringList{"[lib fails]", "@DIR@/lib/throws.nut line [3]", "[import()] NATIVE", "@DIR@/s.nut line [1]"}
            << 1;
        QTest::newRow("error in a library's function, called later")
            << "later"
            << "import(\"late\");\n" + callsG << QStringList{"late", "function g(x) {\n  return x.nothing;\n}"} << true
            << QStringList{"[the index 'nothing' does not exist]", "@DIR@/lib/late.nut line [2]",
                           "@DIR@/s.nut line [2]"}
            << 1;
        QTest::newRow("caught: the script goes on")
            << "caught"
            << "try { import(\"absent\"); } catch (e) { print(\"caught \" + e); }\nimport(\"twice\");\n" + callsG
            << twice << true
            << QStringList{"caught cannot open the library file @DIR@/lib/absent.nut", "lib ran", "g 6"} << 0;
    }
    void libraries()
    {
        QFETCH(QString, folder);
        QFETCH(QByteArray, script);
        QFETCH(QStringList, libs);
        QFETCH(bool, loads);
        QFETCH(QStringList, logged);
        QFETCH(int, reports);
        const QString dir = m_files.filePath("libraries/" + folder);
        const auto put = [&dir](const QString& name, const QByteArray& text) {
            QVERIFY(QDir().mkpath(QFileInfo(dir + '/' + name).path()));
            QVERIFY(writeFile(dir + '/' + name, QByteArray(text).replace("@DIR@", dir.toUtf8())));
        };
        put("s.nut", script);
        for (int i = 0; i + 1 < libs.size(); i += 2)
            put("lib/" + libs[i] + ".nut", libs[i + 1].toUtf8());
        for (const char* bait : {"x.nut", "lib/a/b.nut", "abs.nut", "lib/lib/twice.nut", "lib/twice.nut.nut"})
            put(bait, "print(\"escaped\"); function g(x) { return 0; }");
        // Twice, in fresh interpreters: the second takes the compiled files
        // from the cache and must log the same.
        QStringList first;
        for (int round = 0; round < 2; ++round) {
            NativeHarness h;
            // The whole report, as a script's author sees it.
            h.job.request.debug = true;
            QCOMPARE(loadScript(h.vm, kd::format::hostPath(dir + "/s.nut")), loads);
            if (loads)
                QCOMPARE(callEntryPoint(h.vm, "f", &h.job, {0, 0}), SQInteger(reports == 0 ? 0 : -1));
            const QStringList logs = h.logs();
            const QString all = logs.join('|');
            if (reports == 0)
                QCOMPARE(logs, QStringList(logged).replaceInStrings("@DIR@", dir));
            int at = 0;
            for (const QString& want : logged) {
                const QString part = QString(want).replace("@DIR@", dir);
                while (at < logs.size() && !logs[at].contains(part))
                    ++at;
                QVERIFY2(at < logs.size(), qPrintable("missing " + part + " in " + all));
                ++at;
            }
            QCOMPARE(all.count("AN ERROR HAS OCCURED"), reports);
            QVERIFY2(!all.contains("escaped"), qPrintable(all));
            if (round == 0)
                first = logs;
            else
                QCOMPARE(logs, first);
        }
    }

    // A library edited between jobs is compiled again; the interpreters that
    // only ask (ram_size, flash_check) load libraries too; a job whose script's
    // library does not load fails as a broken script does.
    void librariesInJobs()
    {
        const QString dir = m_files.filePath("libjobs");
        QVERIFY(QDir().mkpath(dir + "/lib"));
        const QString script = dir + "/s.nut";
        QVERIFY(writeFile(script,
                          "import(\"save\");\n"
                          "function ram_size(s) { return save_size; }\n"
                          "function ram_dump(d, s, t) { for (local i = 0; i < s; i++) ram_put(d, 0x1C0 + i); }\n"));
        // The job's outcome and its log.
        const auto job = [&dir, &script](FamicomThread::JobKind kind, QStringList* logs) {
            FakeVolume vol;
            TestWorker w;
            vol.attach(w.dumper());
            Recorder rec(w);
            kd::jobs::JobSpec spec = w.jobSpec(kind, dir + "/job.bin", script);
            spec.ramSize = 8192;
            spec.prgSize = 16384;
            if (!runJob(w, spec))
                return -2;
            *logs = rec.logs();
            return rec.outcome();
        };
        QStringList logs;
        for (const int size : {3, 5}) {
            QVERIFY(writeFile(dir + "/lib/save.nut", "save_size <- " + QByteArray::number(size) + ";"));
            QCOMPARE(scriptRamSizeAt(script, 8192), size);
            QCOMPARE(job(FamicomThread::read_sram, &logs), 1);
            QCOMPARE(readFile(dir + "/job.bin"), QByteArray("\xC0\xC1\xC2\xC3\xC4", size));
        }
        QVERIFY(QFile::remove(dir + "/lib/save.nut"));
        QCOMPARE(scriptRamSizeAt(script, 8192), -1);
        QCOMPARE(job(FamicomThread::dump_rom, &logs), 0);
        QVERIFY2(logs.join('|').contains("cannot open the library file " + dir + "/lib/save.nut"),
                 qPrintable(logs.join('|')));
        QVERIFY(logs.contains("dump core script error\n"));
    }

    void unknownJobKindMakesNoVm()
    {
        FakeScriptJob job;
        job.request.kind = 4;
        QVERIFY(!runJobScript(&job));
        QCOMPARE(job.lines, QStringList{"Unknow operate!"});
    }

    // The job-kind table: every kind once, found by its value; anything else
    // is no kind. Its flags read as truth values, yet one cannot stand in
    // another's place in a row.
    void jobKindTable()
    {
        static_assert(std::is_convertible_v<ReadsWindow, bool>);
        static_assert(!std::is_convertible_v<ReadsWindow, RefusesBlank>);
        static_assert(!std::is_convertible_v<bool, SavesFile>);
        const JobKind kinds[] = {dump_rom, flash_rom, read_sram, write_sram};
        for (JobKind kind : kinds) {
            const JobKindInfo* row = findJobKind(kind);
            QVERIFY(row != nullptr);
            QCOMPARE(int(row->kind), int(kind));
            QVERIFY(row->steps[0].entry != nullptr);
        }
        QVERIFY(findJobKind(4) == nullptr);
        QVERIFY(findJobKind(-1) == nullptr);
        // Only a flash job waits for an erase and fetches the flash key; only a
        // dump refuses a blank window and may be read once on the catalogue's
        // word; the reads save their file, the writes keep it.
        for (JobKind kind : kinds) {
            const JobKindInfo& row = *findJobKind(kind);
            QCOMPARE(hasEraseWait(row), kind == flash_rom);
            QCOMPARE(bool(row.needsFlashKey), kind == flash_rom);
            QCOMPARE(bool(row.refusesBlank), kind == dump_rom);
            QCOMPARE(bool(row.readOnceWhenVouched), kind == dump_rom);
            QCOMPARE(bool(row.readsWindow), kind != flash_rom);
            QCOMPARE(bool(row.savesFile), kind == dump_rom || kind == read_sram);
            const JobClass named = kind == dump_rom    ? JobClass::Dump
                                   : kind == flash_rom ? JobClass::Flash
                                                       : JobClass::Save;
            QVERIFY(row.jobClass == named);
        }
    }

    // Whole jobs: which entry points run, in which order, with which lines.
    void sequences_data()
    {
        QTest::addColumn<FamicomThread::JobKind>("kind");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("outcome");
        const QByteArray dumpBoth = "function cpu_dump(d, s, c) { cpu_read(d, 0xC000, s); show_log(d, \"crc \" + c); }"
                                    "function ppu_dump(d, s, c) { ppu_read(d, 0, s); show_log(d, \"crc \" + c); }";
        QTest::newRow("dump, return value has no effect")
            << FamicomThread::dump_rom << dumpBoth + "function ram_dump(d, a, b) { return -1; }"
            << QStringList{"Start dump PRG...",
                           kKeyLine,
                           "Dump PRG finish.",
                           "Start dump CHR...",
                           kKeyLine,
                           "Dump CHR finish.",
                           "Confirmed by reading: every range read the same twice.",
                           "*PRG CRC: 0x*",
                           "*CHR CRC: 0x*"}
            << 1;
        QTest::newRow("cpu_dump fails, ppu_dump runs")
            << FamicomThread::dump_rom
            << QByteArray("function cpu_dump(d, s, c) { cpu_read(d, 0x8000, s); throw \"bad bank\"; }"
                          "function ppu_dump(d, s, c) { ppu_read(d, 0, s); }")
            << QStringList{"Start dump PRG...", "*Script error: bad bank*", "Dump PRG finish.", "Start dump CHR...",
                           "Dump CHR finish."}
            << 0;
        QTest::newRow("native of another job kind")
            << FamicomThread::dump_rom << QByteArray("function cpu_dump(d, s, c) { prg_flash(d, 0x8000, s); }")
            << QStringList{"Start dump PRG...", "*the index 'prg_flash' does not exist*", "Dump PRG finish.",
                           "The mapper script script.nut has no function ppu_dump, which this job calls."}
            << 0;
        // A missing entry point is named; none of its step runs.
        QTest::newRow("no ram_dump") << FamicomThread::read_sram << QByteArray("function cpu_dump(d, s, c) {}")
                                     << QStringList{"The mapper script script.nut has no function ram_dump, which "
                                                    "this job calls."}
                                     << 0;
        QTest::newRow("ram_read_write reads in read_sram")
            << FamicomThread::read_sram << QByteArray("function ram_dump(d, s, t) { ram_read_write(d, 0x16000, s); }")
            << QStringList{"Start read SRAM...",
                           "SRAM read finish.",
                           "Reading the save a second time to compare.",
                           "Start read SRAM...",
                           "SRAM read finish.",
                           "Confirmed by reading: the save read the same twice."}
            << 1;
        QTest::newRow("syntax error") << FamicomThread::dump_rom << QByteArray("function cpu_dump(d, s, c) {")
                                      << QStringList{"*line = (1)*", "dump core script error\n"} << 0;
        QTest::newRow("top level raises") << FamicomThread::write_sram << QByteArray("throw \"no board\";")
                                          << QStringList{"*Script error: no board*", "dump core script error\n"} << 0;
        QTest::newRow("globals do not survive")
            << FamicomThread::read_sram
            << QByteArray("if (\"seen\" in getroottable()) print(\"stale\"); ::seen <- 1;"
                          "function ram_dump(d, s, t) { ram_read_write(d, 0x6000, s); }")
            << QStringList{"Start read SRAM...",
                           "SRAM read finish.",
                           "Reading the save a second time to compare.",
                           "Start read SRAM...",
                           "SRAM read finish.",
                           "Confirmed by reading: the save read the same twice."}
            << 1;
    }
    void sequences()
    {
        QFETCH(FamicomThread::JobKind, kind);
        QFETCH(QByteArray, script);
        QFETCH(QStringList, lines);
        QFETCH(int, outcome);
        FakeVolume vol;
        // A window whose key has its top bit set: the script sees it negative.
        const quint32 key = vol.setNegativeWindowKey();
        QVERIFY(key != 0);
        for (QString& line : lines)
            if (line == kKeyLine)
                line = QStringLiteral("crc ") + QString::number(qint32(key));
        // Each case runs twice on one worker: the second job must behave like
        // the first.
        TestWorker w;
        vol.attach(w.dumper());
        for (int round = 0; round < 2; ++round) {
            Recorder rec(w);
            kd::jobs::JobSpec spec =
                w.jobSpec(kind, m_files.filePath("seq.bin"), writeScript(m_files, script.constData()));
            spec.prgSize = 16384;
            spec.chrSize = 8192;
            spec.ramSize = 8192;
            const QByteArray sav(8192, char(0xCC));
            QVERIFY(writeFile(spec.filePath, sav));
            QVERIFY(runJob(w, spec));
            QCOMPARE(rec.outcome(), outcome);
            // A line "*text*" stands for an error report: the first line that
            // contains text, and the report's further lines up to the next expected
            // line. Nothing else may come between the expected lines.
            const QStringList logs = rec.logs();
            int at = 0;
            bool inReport = false;
            for (const QString& want : lines) {
                const bool wild = want.startsWith('*') && want.endsWith('*');
                const QString inner = want.mid(1, want.size() - 2);
                while (at < logs.size() && !(wild ? logs[at].contains(inner) : logs[at] == want)) {
                    QVERIFY2(inReport, qPrintable("unexpected line " + logs[at]));
                    ++at;
                }
                QVERIFY2(at < logs.size(), qPrintable("missing " + want + " in " + logs.join("|")));
                inReport = wild;
                ++at;
            }
            QCOMPARE(at, logs.size());
            if (kind == FamicomThread::read_sram && outcome == 1)
                QCOMPARE(readFile(spec.filePath), vol.dump().mid(0x6000, 8192));
        }
    }

    // A Cancel stops a script that runs away, wherever it loops: between two
    // of its lines (a loop that calls nothing), in a call to the dumper (a
    // poll written on one line), after it caught the first stop, in a
    // library, at its top level. The job fails with a line that says so, no
    // script error is reported, and nothing after the stop is sent.
    void runawayScriptsStop_data()
    {
        QTest::addColumn<FamicomThread::JobKind>("kind");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QByteArray>("library"); // lib/spin.nut, when not empty
        QTest::addColumn<QString>("closing");
        const QString inDump = "Cancelled: the mapper script was stopped in cpu_dump.";
        QTest::newRow("a loop that calls nothing")
            << FamicomThread::dump_rom
            << QByteArray("function cpu_dump(d, s, c) {\n  print(\"looping\");\n  local n = 0;\n  while (true) {\n"
                          "    n += 1;\n  }\n}\nfunction ppu_dump(d, s, c) { ppu_read(d, 0, s); }")
            << QByteArray() << inDump;
        QTest::newRow("a poll on one line") << FamicomThread::dump_rom
                                            << QByteArray("function cpu_dump(d, s, c) {\n  print(\"looping\");\n"
                                                          "  while (cpu_peek(d, 0x8000) != 0x100) {}\n}\n"
                                                          "function ppu_dump(d, s, c) { ppu_read(d, 0, s); }")
                                            << QByteArray() << inDump;
        QTest::newRow("caught, and looping again")
            << FamicomThread::dump_rom
            << QByteArray("function cpu_dump(d, s, c) {\n  print(\"looping\");\n  try {\n    while (true) {\n"
                          "      local x = 1;\n    }\n  } catch (e) {\n    while (true) {\n      local y = 2;\n"
                          "    }\n  }\n}\nfunction ppu_dump(d, s, c) { ppu_read(d, 0, s); }")
            << QByteArray() << inDump;
        QTest::newRow("in a library") << FamicomThread::read_sram
                                      << QByteArray("import(\"spin\");\nfunction ram_dump(d, s, t) {\n  spin();\n}")
                                      << QByteArray("function spin() {\n  print(\"looping\");\n  for (;;) {\n"
                                                    "    local z = 3;\n  }\n}")
                                      << "Cancelled: the mapper script was stopped in ram_dump.";
        QTest::newRow("at the top level")
            << FamicomThread::dump_rom << QByteArray("print(\"looping\");\nwhile (true) {\n  local t = 0;\n}")
            << QByteArray() << "Cancelled: the mapper script was stopped while it loaded.";
    }
    void runawayScriptsStop()
    {
        QFETCH(FamicomThread::JobKind, kind);
        QFETCH(QByteArray, script);
        QFETCH(QByteArray, library);
        QFETCH(QString, closing);
        const QString dir = m_files.filePath(QStringLiteral("runaway/%1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(dir + "/lib"));
        QVERIFY(writeFile(dir + "/r.nut", script));
        if (!library.isEmpty())
            QVERIFY(writeFile(dir + "/lib/spin.nut", library));
        FakeVolume vol;
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        // The user presses Cancel once the script loops, on the job's thread
        // as the line goes out; the job's own clock never waits.
        QObject::connect(
            &w, &FamicomThread::log, &w,
            [&w](const QString& text) {
                if (text == "looping")
                    w.canceled();
            },
            Qt::DirectConnection);
        kd::jobs::JobSpec spec = w.jobSpec(kind, m_files.filePath("runaway.bin"), dir + "/r.nut");
        spec.prgSize = 16384;
        spec.chrSize = 8192;
        spec.ramSize = 8192;
        vol.clearCommands();
        QVERIFY(runJob(w, spec));
        QCOMPARE(rec.outcome(), 0);
        const QStringList logs = rec.logs();
        QVERIFY2(logs.contains("looping"), qPrintable(logs.join('\n')));
        QCOMPARE(logs.last(), closing);
        for (const QString& line : logs)
            QVERIFY2(!line.startsWith("Script error") && !line.contains("CHR"), qPrintable(logs.join('\n')));
        QVERIFY(!QFile::exists(m_files.filePath("runaway.bin")));
    }

    // Saves the script assembles itself: ram_size sets the file's size,
    // ram_put and ram_get move its bytes at the cursor.
    void scriptSaves_data()
    {
        QTest::addColumn<FamicomThread::JobKind>("kind");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("logged");  // a line the log must contain
        QTest::addColumn<QByteArray>("file"); // the file after the job
        const QByteArray fourBytes = "function ram_size(s) { return 4; }";
        const QByteArray before("\x11\x22\x33\x44\x55", 5);
        QTest::newRow("read: ram_put fills the chip's size")
            << FamicomThread::read_sram
            << fourBytes + "function ram_dump(d, s, t) { for (local i = 0; i < s; i++) ram_put(d, 0x1F0 + i); }" << 1
            << "The cartridge keeps a save of 4 bytes." << QByteArray("\xF0\xF1\xF2\xF3", 4);
        QTest::newRow("read: short of the size")
            << FamicomThread::read_sram << fourBytes + "function ram_dump(d, s, t) { ram_put(d, 1); }" << 0
            << "Incomplete SRAM read: 3 bytes were not read." << before;
        QTest::newRow("read: past the end")
            << FamicomThread::read_sram
            << fourBytes + "function ram_dump(d, s, t) { for (local i = 0; i <= s; i++) ram_put(d, i); }" << 0
            << "read past the end of the job's data" << before;
        // The read-back after the write lends ram_put, not ram_get; this chip
        // gives back 0x11, 0x22, ... as if it kept what it was given.
        QTest::newRow("write: ram_get hands out the file")
            << FamicomThread::write_sram
            << fourBytes
                   + "function ram_dump(d, s, t) { if (!(\"ram_get\" in getroottable())) {"
                     " for (local i = 0; i < s; i++) ram_put(d, 0x11 * (i + 1)); return; }"
                     " local t = 0; for (local i = 0; i < s; i++) t = t * 256 + ram_get(d); "
                     "show_log(d, \"got \" + t); }"
            << 1
            << "got 287454020|SRAM write finish.|Reading the save back to compare with the file.|Start read SRAM...|SRAM read finish.|"
               "Confirmed by reading: the save RAM reads back as the file."
            << before;
        QTest::newRow("write: the chip does not keep it")
            << FamicomThread::write_sram
            << fourBytes
                   + "function ram_dump(d, s, t) { if (!(\"ram_get\" in getroottable())) {"
                     " for (local i = 0; i < s; i++) ram_put(d, 0xFF); return; }"
                     " for (local i = 0; i < s; i++) ram_get(d); }"
            << 0
            << "The save RAM does not hold the file: 4 of its 4 bytes read back differently, the first at offset 0x0000."
            << before;
        QTest::newRow("write: past the end")
            << FamicomThread::write_sram
            << fourBytes + "function ram_dump(d, s, t) { for (local i = 0; i <= s; i++) ram_get(d); }" << 0
            << "write past the end of the job's data" << before;
        QTest::newRow("ram_size raises")
            << FamicomThread::read_sram
            << QByteArray("function ram_size(s) { throw \"no chip\"; } function ram_dump(d, s, t) { print(\"ran\"); }")
            << 0 << "The mapper script did not give the size of the save." << before;
        QTest::newRow("ram_size not a size")
            << FamicomThread::write_sram
            << QByteArray("function ram_size(s) { return 0; } function ram_dump(d, s, t) { print(\"ran\"); }") << 0
            << "The mapper script did not give the size of the save." << before;
        QTest::newRow("a file shorter than the chip")
            << FamicomThread::write_sram
            << QByteArray("function ram_size(s) { return 6; } function ram_dump(d, s, t) { print(\"ran\"); }") << 0
            << "Load file failed." << before;
    }
    void scriptSaves()
    {
        QFETCH(FamicomThread::JobKind, kind);
        QFETCH(QByteArray, script);
        QFETCH(int, outcome);
        QFETCH(QString, logged);
        QFETCH(QByteArray, file);
        FakeVolume vol;
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        kd::jobs::JobSpec spec =
            w.jobSpec(kind, m_files.filePath("chip.sav"), writeScript(m_files, script.constData()));
        spec.ramSize = 8192;
        QVERIFY(writeFile(spec.filePath, QByteArray("\x11\x22\x33\x44\x55", 5)));
        QVERIFY(runJob(w, spec));
        QCOMPARE(rec.outcome(), outcome);
        QVERIFY2(rec.logs().join('|').contains(logged), qPrintable(rec.logs().join('|')));
        // A job that failed before its script ran never calls ram_dump.
        if (logged.startsWith("The mapper script") || logged.startsWith("Load file"))
            QVERIFY(!rec.logs().contains("ran"));
        QCOMPARE(readFile(spec.filePath), file);
    }

    // An SRAM job loads its script once, asks ram_size of it and runs
    // ram_dump in the same interpreter: its top-level output and a compile
    // error reach the log once.
    void sramJobLoadsItsScriptOnce_data()
    {
        QTest::addColumn<FamicomThread::JobKind>("kind");
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("once"); // the line that must appear exactly once
        QTest::addColumn<int>("outcome");
        const QByteArray talking = "print(\"top level\");\n"
                                   "function ram_size(s) { return 4; }\n"
                                   "function ram_dump(d, s, t) { for (local i = 0; i < s; i++) ram_put(d, i); }\n";
        QTest::newRow("read, top-level output") << FamicomThread::read_sram << talking << "top level" << 1;
        // Its ram_dump moves nothing, so the read-back after the write finds
        // nothing: the job fails, with the script still loaded once.
        QTest::newRow("write, top-level output")
            << FamicomThread::write_sram << QByteArray("print(\"top level\");\nfunction ram_dump(d, s, t) { }\n")
            << "top level" << 0;
        QTest::newRow("read, compile error")
            << FamicomThread::read_sram << QByteArray("function ram_size(s) { return 4; ") << "*once.nut line" << 0;
    }
    void sramJobLoadsItsScriptOnce()
    {
        QFETCH(FamicomThread::JobKind, kind);
        QFETCH(QByteArray, script);
        QFETCH(QString, once);
        QFETCH(int, outcome);
        FakeVolume vol;
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        kd::jobs::JobSpec spec =
            w.jobSpec(kind, m_files.filePath("once.sav"), writeScript(m_files, script.constData(), "once.nut"));
        spec.ramSize = 8192;
        QVERIFY(writeFile(spec.filePath, QByteArray(8192, char(0x5C))));
        QVERIFY(runJob(w, spec));
        QCOMPARE(rec.outcome(), outcome);
        const bool part = once.startsWith('*');
        const QString text = part ? once.mid(1) : once;
        int seen = 0;
        for (const QString& line : rec.logs())
            seen += part ? line.contains(text) : line == text;
        QVERIFY2(seen == 1, qPrintable(rec.logs().join('|')));
    }

    // Cancel is seen at the next poll that does not read 0xFF; no flash step
    // follows and no closing line is logged for the wait, only what the
    // cartridge may hold now. The limit is the chips' own worst case.
    void eraseCancel_data()
    {
        QTest::addColumn<bool>("prgErased");
        QTest::addColumn<QStringList>("lines");
        const QStringList ids = {"Reading the PRG flash chip's ID...", "Flash chip: Am29F040B, 512 KiB",
                                 "Reading the CHR flash chip's ID...", "CHR flash chip: SST39SF010A, 128 KiB"};
        const QString waiting = "The cartridge is still erasing: waiting at most 64 seconds. Cancel stops the wait.";
        const QString state = "Cancelled while the cartridge was erasing: it may be erased in part or in whole. "
                              "Flash it again to use it.";
        QTest::newRow("PRG never erases")
            << false << ids + QStringList{"Start erase PRG...", "cpu_erase", waiting, state};
        QTest::newRow("CHR never erases")
            << true << ids + QStringList{"Start erase PRG...", "cpu_erase", "Erase PRG finish.",
                                         "Start erase CHR...", "ppu_erase", state};
    }
    void eraseCancel()
    {
        QFETCH(bool, prgErased);
        QFETCH(QStringList, lines);
        FakeVolume vol;
        vol.setDumpByte(0xE000, prgErased ? 0xFF : 0xCC);
        vol.setDumpByte(0x0000, 0xCC);
        QByteArray image = QByteArray::fromHex("4E45531A01010000 0000000000000000");
        image.append(QByteArray(16384 + 8192, char(0xCC)));
        TestWorker w;
        vol.attach(w.dumper());
        Recorder rec(w);
        kd::jobs::JobSpec spec =
            w.jobSpec(FamicomThread::flash_rom, m_files.filePath("cancel.nes"),
                      writeScript(m_files, "function cpu_flash_id(d, a, b) { return 0x01A4; }"
                                           "function ppu_flash_id(d, a, b) { return 0xBFB5; }"
                                           "function cpu_erase(d, a, b) { show_log(d, \"cpu_erase\"); }"
                                           "function ppu_erase(d, a, b) { show_log(d, \"ppu_erase\"); }"
                                           "function cpu_flash(d, a, b) { show_log(d, \"cpu_flash\"); }"
                                           "function ppu_flash(d, a, b) { show_log(d, \"ppu_flash\"); }"
                                           "function cpu_dump(d, a, b) {} function ppu_dump(d, a, b) {}"));
        QVERIFY(writeFile(spec.filePath, image));
        w.setJob(spec);
        // Cancel during the second wait of the job: after one poll of a
        // chip that never erases, or during the CHR's first after the PRG's.
        int waits = 0;
        vol.clock().onWait([&]() {
            if (++waits == 2)
                w.canceled();
        });
        w.start();
        QTRY_VERIFY_WITH_TIMEOUT(w.isFinished(), 15000);
        QCOMPARE(rec.logs(), lines);
        QCOMPARE(rec.outcome(), 0);
    }
};

QTEST_GUILESS_MAIN(TestScript)
#include "test_script.moc"
