#include "e2e_support.h"

#include "device/dumper.h"
#include "device/packets.h"
#include "device/volume.h"
#include "jobs/famicomthread.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutexLocker>
#include <QThread>

#include <zlib.h>

#include <random>

namespace kd::e2e {

namespace {

constexpr int kPrgUnit = 0x4000; // iNES counts PRG in 16 KiB units
constexpr int kChrUnit = 0x2000; // and CHR in 8 KiB units
constexpr int kMaxUnits = 255;   // one header byte each
constexpr uint32_t kKeyAddress = 0xE000;
constexpr uint32_t kKeySize = 0x2000;

quint32 zlibCrc(const char* data, int size)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size));
    return static_cast<quint32>(crc);
}

} // namespace

QByteArray inesHeader(const Cartridge& cart)
{
    QByteArray h(kInesHeaderSize, '\0');
    h[0] = 'N';
    h[1] = 'E';
    h[2] = 'S';
    h[3] = 0x1A;
    h[4] = char(cart.prgSize / kPrgUnit);
    h[5] = char(cart.chrSize / kChrUnit);
    int flags6 = (cart.mapper & 0x0F) << 4;
    if (cart.mirroring == kVertical)
        flags6 |= 0x01;
    else if (cart.mirroring == kFourScreen)
        flags6 |= 0x08;
    if (cart.battery)
        flags6 |= 0x02;
    h[6] = char(flags6);
    h[7] = char(cart.mapper & 0xF0);
    return h;
}

QByteArray randomBytes(int size, quint32 seed)
{
    std::mt19937 rng(seed);
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char(rng() & 0xFF);
    return out;
}

QByteArray makeImage(const Cartridge& cart)
{
    return inesHeader(cart) + randomBytes(cart.prgSize, cart.seed) + randomBytes(cart.chrSize, cart.seed ^ 0x5A5A5A5Au);
}

QString firstDifference(const QByteArray& got, const QByteArray& want)
{
    const int common = qMin(got.size(), want.size());
    for (int i = 0; i < common; ++i)
        if (got[i] != want[i])
            return QStringLiteral("first difference at offset 0x%1: got 0x%2, want 0x%3")
                .arg(i, 0, 16)
                .arg(quint8(got[i]), 2, 16, QLatin1Char('0'))
                .arg(quint8(want[i]), 2, 16, QLatin1Char('0'));
    if (got.size() != want.size())
        return QStringLiteral("size %1, want %2").arg(got.size()).arg(want.size());
    return QString();
}

// Eight digits, as the program logs every CRC-32 (leading zeros kept).
QString crcText(const QByteArray& data)
{
    return QStringLiteral("%1").arg(zlibCrc(data.constData(), data.size()), 8, 16, QLatin1Char('0'));
}

QString mapperScript(int mapper) { return QStringLiteral(KD_RUNTIME_DIR "/mapper/%1.nut").arg(mapper); }

bool readWindowKey(device::Dumper& dumper, quint32& windowKey)
{
    if (!dumper.findDumperVolume() || dumper.initDevice(0) == 0)
        return false;
    QByteArray window(int(kKeySize), '\0');
    if (dumper.deviceOps().readCpu(kKeyAddress, reinterpret_cast<uint8_t*>(window.data()), kKeySize) != kKeySize)
        return false;
    windowKey = zlibCrc(window.constData(), window.size());
    return true;
}

JobRecorder::JobRecorder(FamicomThread& worker)
    : m_worker(worker)
{
    const auto add = [this](JobEvent e) {
        QMutexLocker lock(&m_mutex);
        m_events.append(std::move(e));
    };
    QObject::connect(&worker, &FamicomThread::log, [add](const QString& text) {
        add(JobEvent{JobEvent::Log, text, 0, 0});
    });
    QObject::connect(&worker, &FamicomThread::set_progress, [add](int ile, int max) {
        add(JobEvent{JobEvent::Progress, QString(), ile, max});
    });
    QObject::connect(&worker, &FamicomThread::error, [add](int err) {
        add(JobEvent{JobEvent::Error, QString(), err, 0});
    });
}

JobRecorder::~JobRecorder()
{
    QObject::disconnect(&m_worker, &FamicomThread::log, nullptr, nullptr);
    QObject::disconnect(&m_worker, &FamicomThread::set_progress, nullptr, nullptr);
    QObject::disconnect(&m_worker, &FamicomThread::error, nullptr, nullptr);
}

QVector<JobEvent> JobRecorder::events() const
{
    QMutexLocker lock(&m_mutex);
    return m_events;
}

QStringList JobRecorder::logLines() const
{
    QStringList lines;
    for (const JobEvent& e : events())
        if (e.kind == JobEvent::Log)
            lines << e.text;
    return lines;
}

bool JobRecorder::hasLine(const QString& line) const { return logLines().contains(line); }

bool JobRecorder::waitForLine(const QString& line, int timeoutMs) const
{
    QElapsedTimer timer;
    timer.start();
    while (!hasLine(line)) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(10);
    }
    return true;
}

bool runJob(FamicomThread& worker, int timeoutMs)
{
    worker.start();
    return worker.wait(static_cast<unsigned long>(timeoutMs));
}

QString checkClosing(const QVector<JobEvent>& events, int err)
{
    int errors = 0;
    for (const JobEvent& e : events)
        errors += e.kind == JobEvent::Error;
    if (errors != 1)
        return QStringLiteral("%1 error signals, want exactly one").arg(errors);
    const int n = events.size();
    if (events[n - 1].kind != JobEvent::Error)
        return QStringLiteral("error is not the last signal");
    if (events[n - 1].a != err)
        return QStringLiteral("error(%1), want error(%2)").arg(events[n - 1].a).arg(err);
    if (n < 2 || events[n - 2].kind != JobEvent::Progress || events[n - 2].a != 1 || events[n - 2].b != 1)
        return QStringLiteral("set_progress(1, 1) does not come right before error");
    int last = -1;
    int max = -1;
    for (int i = 0; i < n - 2; ++i) {
        const JobEvent& e = events[i];
        if (e.kind != JobEvent::Progress)
            continue;
        if (e.a < last)
            return QStringLiteral("progress went back from %1 to %2").arg(last).arg(e.a);
        if (max >= 0 && e.b != max)
            return QStringLiteral("progress total changed from %1 to %2").arg(max).arg(e.b);
        if (e.a > e.b)
            return QStringLiteral("progress %1 beyond its total %2").arg(e.a).arg(e.b);
        last = e.a;
        max = e.b;
    }
    return QString();
}

QString loggedCrc(const QStringList& lines, const QString& prefix)
{
    for (const QString& l : lines)
        if (l.startsWith(prefix))
            return l.mid(prefix.size());
    return QString();
}

QStringList flashBatches(const QStringList& batches, const QString& command)
{
    QStringList out;
    for (const QString& b : batches)
        if (b.contains(command))
            out << b;
    return out;
}

namespace {

bool parseKib(const QString& text, int unit, int& bytes, QString& error, const char* column)
{
    bool ok = false;
    const int kib = text.trimmed().toInt(&ok);
    if (!ok || kib < 0 || (kib * 1024) % unit != 0 || kib * 1024 / unit > kMaxUnits) {
        error = QStringLiteral("%1 '%2' is not a KiB count in %3 KiB units up to %4 units")
                    .arg(QLatin1String(column), text)
                    .arg(unit / 1024)
                    .arg(kMaxUnits);
        return false;
    }
    bytes = kib * 1024;
    return true;
}

bool parseFlag(const QString& text, bool& flag)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == "no" || t == "0") {
        flag = false;
        return true;
    }
    if (t == "yes" || t == "1") {
        flag = true;
        return true;
    }
    return false;
}

bool parseMirroring(const QString& text, int& code)
{
    const QString t = text.trimmed().toUpper();
    if (t.isEmpty() || t == "H")
        code = kHorizontal;
    else if (t == "V")
        code = kVertical;
    else if (t == "A")
        code = kAuto;
    else if (t == "4")
        code = kFourScreen;
    else
        return false;
    return true;
}

MapperCase parseRow(const QStringList& columns, const QStringList& fields, const QString& source,
                    const QByteArray& rawLine)
{
    MapperCase c;
    c.source = source;
    const auto field = [&](const char* name) {
        const int i = columns.indexOf(QLatin1String(name));
        return i >= 0 && i < fields.size() ? fields[i].trimmed() : QString();
    };
    for (const char* required : {"mapper", "prg_size", "chr_size"}) {
        if (!columns.contains(QLatin1String(required))) {
            c.error = QStringLiteral("the table has no column '%1'").arg(QLatin1String(required));
            return c;
        }
    }
    bool ok = false;
    c.cart.mapper = field("mapper").toInt(&ok);
    if (!ok || c.cart.mapper < 0 || c.cart.mapper > 255) {
        c.error = QStringLiteral("mapper '%1' is not 0-255").arg(field("mapper"));
        return c;
    }
    if (!parseKib(field("prg_size"), kPrgUnit, c.cart.prgSize, c.error, "prg_size")
        || !parseKib(field("chr_size"), kChrUnit, c.cart.chrSize, c.error, "chr_size"))
        return c;
    if (c.cart.prgSize == 0) {
        c.error = QStringLiteral("prg_size must not be 0");
        return c;
    }
    if (!parseFlag(field("battery"), c.cart.battery)) {
        c.error = QStringLiteral("battery '%1' is not yes or no").arg(field("battery"));
        return c;
    }
    if (!parseMirroring(field("mirroring"), c.cart.mirroring)) {
        c.error = QStringLiteral("mirroring '%1' is not H, V, A or 4").arg(field("mirroring"));
        return c;
    }
    // Images hold random content only: a table placed for a script would
    // hide the very faults a real cartridge shows.
    if (!field("bank_table").isEmpty()) {
        c.error = QStringLiteral("bank_table is gone: images hold random content only");
        return c;
    }
    const QString seed = field("seed");
    if (!seed.isEmpty()) {
        c.cart.seed = seed.toUInt(&ok, 0);
        if (!ok) {
            c.error = QStringLiteral("seed '%1' is not a number").arg(seed);
            return c;
        }
    } else {
        c.cart.seed = zlibCrc(rawLine.constData(), rawLine.size());
    }
    c.board = field("board");
    c.notes = field("notes");
    return c;
}

} // namespace

QVector<MapperCase> readMapperCases(const QString& dir)
{
    QVector<MapperCase> cases;
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile f(QDir(dir).filePath(name));
        if (!f.open(QIODevice::ReadOnly)) {
            MapperCase c;
            c.source = name;
            c.error = QStringLiteral("cannot be read");
            cases << c;
            continue;
        }
        QStringList columns;
        int lineNumber = 0;
        for (QByteArray raw : f.readAll().split('\n')) {
            ++lineNumber;
            if (raw.endsWith('\r'))
                raw.chop(1);
            const QString line = QString::fromUtf8(raw);
            if (line.trimmed().isEmpty() || line.trimmed().startsWith('#'))
                continue;
            const QStringList fields = line.split('\t');
            if (columns.isEmpty()) {
                for (const QString& c : fields)
                    columns << c.trimmed();
                continue;
            }
            cases << parseRow(columns, fields, QStringLiteral("%1:%2").arg(name).arg(lineNumber), raw);
        }
    }
    return cases;
}

} // namespace kd::e2e
