// The record of one dump, for the user's files and for preservation
// databases: what read it (program, dumper), with which settings, how it
// was confirmed, what the catalogue said, the checksums databases list, and
// every warning. The worker fills what it knows when a dump has been read;
// the catalogue adds its part (runner/dumpfacts.h); the writers give the
// JSON and the plain-text forms that docs/dump-report.md describes field by
// field. The image itself rides along for whoever shows the dump.
#pragma once

#include "format/ines.h"
#include "report/digests.h"
#include "report/digestthread.h"
#include "report/dumpcheck.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kd::device {
class Dumper;
}

// Not in a namespace: the translation context of the plain-text report must
// be exactly "DumpReport".
class DumpReportText {
    Q_DECLARE_TR_FUNCTIONS(DumpReport)
};

namespace kd::report {

// How the ranges of one bank of the dump read: a bank as the size checks
// and the bank map count them (kPrgCheckBank of PRG, kChrCheckBank of CHR),
// a range as the script read it (one bank switch's window, or part of it).
struct BankReads {
    int reads = 0;          // the most reads one of its ranges took; 0: none of it was read
    bool disagreed = false; // two reads of one of its ranges differed
    bool settled = true;    // every one of its ranges ended with two reads in a row agreeing
};

// The banks of one area whose ranges never read the same twice, as a list
// for the log: "2, 5-7"; empty when every one settled.
QString unsettledBanks(const std::vector<BankReads>& banks);
// A warning per area whose banks read differently before two reads agreed
// (the banks that never settled fail the job and are named there).
std::vector<DumpWarning> readWarnings(const std::vector<BankReads>& prg, const std::vector<BankReads>& chr);

struct DumpReport {
    bool valid = false; // a dump was read and its bytes checked (the job may still fail: see confirmation)

    // What made it.
    QString program;       // "kdriver-cli" or "kdriver"
    QString version;       // the program's version
    QDateTime finishedUtc; // when the dump was checked, UTC

    // The dumper.
    QString volume;        // its volume's root
    QString firmware;      // "KDRV 3.0" from its key file, or the bytes in hex when they are not ours
    quint32 windowKey = 0; // CRC-32 of CPU 0xE000-0xFFFF: the identification key

    // The settings of the job.
    QString file; // the .nes written
    int mapper = 0;
    int mirroring = 0; // kMirrorVertical ...
    int prgSize = 0;
    int chrSize = 0;
    int ramSize = 0;
    bool oldAdapter = false;
    kd::format::HeaderFormat header = kd::format::HeaderFormat::Ines1;
    QByteArray headerBytes; // the 16 bytes written

    // How the bytes were confirmed.
    bool confirmedByCatalogue = false; // read once, checksums those of a row with the key
    bool confirmedByReading = false;   // every range read the same twice
    int readsPerRange = 0;             // 1 or 2; 0 when not confirmed
    // Per bank of PRG and of CHR, how its ranges read, and the most reads
    // of one range before the job gave up on it.
    std::vector<BankReads> prgReads;
    std::vector<BankReads> chrReads;
    int readLimit = 0;

    // The catalogue's entry (filled by the catalogue).
    QString catalogueTitle; // empty: none matched
    int catalogueRow = 0;   // 1-based row of the record table it came from
    QString catalogueTable; // "built-in" or "user"
    QString catalogueMatch; // "prg-and-chr", "prg-only" or "none"

    // The checksums. PRG's and CHR's CRC-32 are there at once; the rest too
    // unless pendingDigests holds the thread that is still taking them when
    // the record leaves the job: settleDigests then fills them.
    Digests prg;
    Digests chr;
    Digests rom;         // PRG then CHR, no header
    Digests fileDigests; // the whole .nes file
    std::shared_ptr<DumpDigestThread> pendingDigests;

    std::vector<DumpWarning> warnings;

    // The .nes file's bytes (header, PRG, CHR); not written into reports.
    QByteArray image;
    const uint8_t* prgData() const
    {
        return reinterpret_cast<const uint8_t*>(image.constData()) + kd::format::kInesHeaderSize;
    }
    const uint8_t* chrData() const { return prgData() + prgSize; }
};

// Fills prg, chr, rom and fileDigests from image, prgSize and chrSize;
// leaves them empty when image is shorter than its header and sizes.
void digestImage(DumpReport& report);
// Fills them from the pending digests' thread once it is done (it waits),
// or from the image when the thread could not take them; without a pending
// thread, does nothing.
void settleDigests(DumpReport& report);
// A copy of the report with its digests settled.
DumpReport settled(const DumpReport& report);

// The reports. JSON: one object, keys as docs/dump-report.md names them,
// warnings as objects with their English text. Text: one "name: value"
// line per field in the program's language, warnings last. Both settle the
// digests of their copy first.
QByteArray reportJson(const DumpReport& report);
QString reportText(const DumpReport& report);

// The plain-text report's path beside a dump: "game.nes" gives
// "game.report.txt".
QString reportPathBeside(const QString& dumpPath);

// The identification in the key file of the dumper at volume, read through
// dumper's files: "KDRV 3.0", the 16 bytes in hex when they are another's,
// empty when they cannot be read.
QString firmwareIdentification(const kd::device::Dumper& dumper, const std::string& volume);
// The same from the kProbeLength bytes the key file gave.
QString firmwareIdentification(const std::uint8_t* probe);
// The same for the volume the dumper's search found, from the bytes its
// probe read then: no read of its own.
QString foundFirmwareIdentification(const kd::device::Dumper& dumper);

// The mirroring and header names of the reports.
const char* mirroringName(int mirroring);
const char* headerFormatName(kd::format::HeaderFormat format);

} // namespace kd::report
