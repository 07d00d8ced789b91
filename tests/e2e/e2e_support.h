// Shared pieces of the end-to-end tests: synthetic cartridges, the job
// worker run against the mounted virtual dumper with every signal recorded
// in emission order, and the mapper case tables.
#pragma once

#include "testfiles.h"

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

class FamicomThread;

namespace kd::device {
class Dumper;
}

namespace kd::e2e {

// The settings panel's mirroring codes.
inline constexpr int kVertical = 0;
inline constexpr int kHorizontal = 1;
inline constexpr int kAuto = 3;
inline constexpr int kFourScreen = 4;

inline constexpr int kInesHeaderSize = 16;
inline constexpr int kSramSize = 0x2000; // what the virtual dumper's boards carry
inline constexpr int kFlashChunk = 480;  // flash bytes per packet

struct Cartridge {
    int mapper = 0;
    int prgSize = 0;
    int chrSize = 0;
    bool battery = false;
    int mirroring = kHorizontal;
    quint32 seed = 1;
};

// The 16 header bytes exactly as a dump of the cartridge writes them,
// built here on their own so that a fault in the program's builder shows.
QByteArray inesHeader(const Cartridge& cart);
// Header + seeded random PRG + random CHR: nothing placed for a script.
QByteArray makeImage(const Cartridge& cart);
QByteArray randomBytes(int size, quint32 seed);

using ::readFile;
using ::writeFile;
// "" when equal, else where the first difference lies.
QString firstDifference(const QByteArray& got, const QByteArray& want);

// zlib's CRC-32 of a range, in the form the job logs it (lower-case hex,
// no leading zeros).
QString crcText(const QByteArray& data);

// <runtime dir>/mapper/<mapper>.nut
QString mapperScript(int mapper);

// The window key, read as the window's job preparation reads it: opens the
// dumper that dumper finds and takes the CRC-32 of CPU 0xE000-0xFFFF. False
// when the dumper cannot be read.
bool readWindowKey(device::Dumper& dumper, quint32& windowKey);

struct JobEvent {
    enum Kind { Log, Progress, Error };
    Kind kind = Log;
    QString text;
    int a = 0; // ile, or err
    int b = 0; // max
};

// Records the worker's three signals in emission order. The connections are
// direct, so the events are taken on the worker's thread as they happen.
class JobRecorder {
public:
    explicit JobRecorder(FamicomThread& worker);
    ~JobRecorder();
    JobRecorder(const JobRecorder&) = delete;
    JobRecorder& operator=(const JobRecorder&) = delete;

    QVector<JobEvent> events() const;
    QStringList logLines() const;
    bool hasLine(const QString& line) const;
    // Waits (polling) until a log line equal to `line` has been emitted.
    bool waitForLine(const QString& line, int timeoutMs) const;

private:
    FamicomThread& m_worker;
    mutable QMutex m_mutex;
    QVector<JobEvent> m_events;
};

// Starts the job and waits for its thread to end. False on time-out.
bool runJob(FamicomThread& worker, int timeoutMs = 120000);

// The closing of every job: one error signal, the last one, with err, and
// set_progress (1, 1) right before it; progress never goes backwards before
// that. "" when so, else what is wrong.
QString checkClosing(const QVector<JobEvent>& events, int err);

// Log lines of a dump that state the checksums.
QString loggedCrc(const QStringList& lines, const QString& prefix);

// Recorded batches (batches.log lines) that carry flash data of the given
// command ("prg_data" or "chr_data").
QStringList flashBatches(const QStringList& batches, const QString& command);

// One row of a mapper case table.
struct MapperCase {
    QString source; // file:line
    QString error;  // why the row cannot be used; empty when it can
    QString board;  // virtual dumper board; empty: chosen by the mapper number
    QString notes;
    Cartridge cart;
};

// Every row of every *.tsv file in dir, files in name order. Lines starting
// with '#' and blank lines are skipped; the first other line names the
// columns.
QVector<MapperCase> readMapperCases(const QString& dir);

} // namespace kd::e2e
