// A dumper stand-in for tests that need no FUSE: a temporary folder, a
// Dumper's extra volume once attached, holding the three device files. DUMP.ROM is plain data, so
// cartridge reads return it; every command batch replaces CMD.CMD, where the
// last one can be inspected. Also runs a worker job and records its signals in
// emission order.
#pragma once

#include "../support/testclock.h"
#include "device/dumper.h"
#include "device/packets.h"
#include "device/volume.h"
#include "format/crc32.h"
#include "jobs/famicomthread.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVector>
#include <QtTest>

#include <cstdint>
#include <cstdlib>

namespace kdtest {

inline constexpr int kDeviceFileSize = 0x10000;

// Neither 0x00 nor 0xFF anywhere, and different from address to address, so
// a byte from the wrong place shows.
inline uint8_t dumpPattern(uint32_t address)
{
    const uint8_t v = static_cast<uint8_t>(0xCC ^ (address * 7) ^ (address >> 8));
    return (v == 0x00 || v == 0xFF) ? 0xCC : v;
}

inline bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class FakeVolume {
public:
    FakeVolume()
    {
        QByteArray dump(kDeviceFileSize, '\0');
        for (int a = 0; a < kDeviceFileSize; ++a)
            dump[a] = char(dumpPattern(uint32_t(a)));
        setDump(dump);
        QByteArray key(kDeviceFileSize, char(0xCC));
        for (int i = 0; i < 16; ++i)
            key[i] = char(0x10 + i);
        writeFile(path(kd::device::kKeyFile), key);
    }

    // The dumper's search finds this folder, and only this one; its waits
    // (the erase polls) are on this volume's clock, which moves on only when
    // waited on, so a poll's second takes no time.
    void attach(kd::device::Dumper& dumper)
    {
        dumper.setExtraVolumes(m_dir.path().toStdString());
        dumper.useClock(m_clock);
    }
    kd::testsupport::TestClock& clock() { return m_clock; }

    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QString folder() const { return m_dir.path(); }

    QByteArray dump() const { return readFile(path(kd::device::kDumpFile)); }
    void setDump(const QByteArray& data) { writeFile(path(kd::device::kDumpFile), data); }
    void setDumpByte(uint32_t address, uint8_t value)
    {
        QByteArray d = dump();
        d[int(address)] = char(value);
        setDump(d);
    }
    // Changes the last byte of the identification window (CPU 0xFFFF) until
    // the window's key has its top bit set, as the scripts see it: a
    // negative integer. Returns that key.
    quint32 setNegativeWindowKey()
    {
        QByteArray d = dump();
        for (int b = 0; b < 0x100; ++b) {
            d[0xFFFF] = char(b);
            const quint32 key = kd::format::crc32(reinterpret_cast<const uint8_t*>(d.constData()) + 0xE000, 0x2000);
            if (key & 0x80000000u) {
                setDump(d);
                return key;
            }
        }
        return 0;
    }
    // The last batch of command packets.
    QByteArray commands() const { return readFile(path(kd::device::kCommandFile)); }
    void clearCommands() const { QFile::remove(path(kd::device::kCommandFile)); }

private:
    QTemporaryDir m_dir;
    kd::testsupport::TestClock m_clock;
};

// Reads a little-endian 16-bit field of packet i in a batch.
inline int packetField16(const QByteArray& batch, int i, uint32_t offset)
{
    const int at = i * int(kd::device::kPacketSize) + int(offset);
    return uint8_t(batch[at]) | (uint8_t(batch[at + 1]) << 8);
}
inline int packetByte(const QByteArray& batch, int i, uint32_t offset)
{
    return uint8_t(batch[i * int(kd::device::kPacketSize) + int(offset)]);
}

struct Event {
    enum Kind { Log, Progress, Error } kind;
    QString text;
    int a = 0;
    int b = 0;
};

// Connects directly to the worker's signals, so the events land in emission
// order whichever thread emits them; read them only once the job is over.
class Recorder {
public:
    explicit Recorder(FamicomThread& worker)
    {
        QObject::connect(
            &worker, &FamicomThread::log, &m_context,
            [this](const QString& t) {
                events.push_back({Event::Log, t});
            },
            Qt::DirectConnection);
        QObject::connect(
            &worker, &FamicomThread::set_progress, &m_context,
            [this](int a, int b) {
                events.push_back({Event::Progress, {}, a, b});
            },
            Qt::DirectConnection);
        QObject::connect(
            &worker, &FamicomThread::error, &m_context,
            [this](int e) {
                events.push_back({Event::Error, {}, e});
            },
            Qt::DirectConnection);
    }

    QStringList logs() const
    {
        QStringList out;
        for (const Event& e : events)
            if (e.kind == Event::Log)
                out << e.text;
        return out;
    }
    QVector<QPair<int, int>> progress() const
    {
        QVector<QPair<int, int>> out;
        for (const Event& e : events)
            if (e.kind == Event::Progress)
                out.push_back({e.a, e.b});
        return out;
    }
    bool logged(const QString& part) const
    {
        for (const QString& l : logs())
            if (l.contains(part))
                return true;
        return false;
    }
    int indexOf(const QString& line) const { return logs().indexOf(line); }

    // Every run ends with set_progress (1, 1) directly followed by the only
    // error signal; returns that signal's value, -1 when the ending is wrong.
    int outcome() const
    {
        int errors = 0;
        for (const Event& e : events)
            if (e.kind == Event::Error)
                ++errors;
        const int n = events.size();
        if (errors != 1 || n < 2)
            return -1;
        const Event& p = events[n - 2];
        const Event& e = events[n - 1];
        if (e.kind != Event::Error || p.kind != Event::Progress || p.a != 1 || p.b != 1)
            return -1;
        return e.a;
    }

    QVector<Event> events;

private:
    QObject m_context;
};

// Starts the worker's thread and waits for it to end.
inline bool runJob(FamicomThread& worker, unsigned long timeoutMs = 60000)
{
    worker.start();
    return worker.wait(timeoutMs);
}

// Hands the job to the worker and runs it.
inline bool runJob(FamicomThread& worker, const kd::jobs::JobSpec& spec, unsigned long timeoutMs = 60000)
{
    worker.setJob(spec);
    return runJob(worker, timeoutMs);
}

// Writes a script file and returns its path.
inline QString writeScript(const QTemporaryDir& dir, const char* source, const char* name = "script.nut")
{
    const QString p = dir.filePath(QString::fromLatin1(name));
    writeFile(p, QByteArray(source));
    return p;
}

} // namespace kdtest
