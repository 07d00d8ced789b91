// The part of a job's preparation that needs no widgets: the mapper script's
// path, the parameters copied into the worker, the device opened while no
// one has initialised it yet, and the identification checksum of the
// cartridge. The window's job buttons and the command line share it.
#pragma once

#include "catalogue/choices.h"
#include "jobs/ines.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

class FamicomThread;

namespace kd::runner {

// The cartridge parameters a job takes are the settings panel's record,
// copied as they are: byte counts and codes.
using JobParameters = kd::catalogue::CartridgeSettings;

struct PrepareResult {
    enum Outcome {
        Ready,      // the worker holds the job; start it
        NoScript,   // no mapper script for this mapper number
        NoFile,     // no user file chosen (a cancelled dialog): no message
        NoDumper,   // the dumper was not found while opening it
        InitError,  // the dumper could not be initialised
        BadTarget,  // the file a dump or Read RAM saves cannot be written there
    };
    Outcome outcome = NoScript;
    QString scriptPath;
    QString reason;  // BadTarget: the line that says why ("FamicomThread" context)
};

// <application directory>/mapper/<mapper in decimal>.nut. The two fixed
// pieces pass through the "MainTab" translation context like the messages.
QString mapperScriptPath(int mapper);

// Prepares worker for a job on filePath: the script test first (so a missing
// script is reported even when no file was chosen), then the empty path,
// then the parameters go into the worker; then the worker's device link is
// opened (found and initialised) and reads the identification window, whose
// CRC-32 becomes the worker's prgCrc (whatever the read left in a zeroed
// buffer); the worker's slot check uses that same window, and a dump reads
// once when the catalogue's rows for that key can vouch for it.
// vouchedChecksums: the PRG and CHR checksums of every catalogue row with
// this identification key, the dumps the catalogue vouches for. Runs on the
// caller's thread while the worker is idle. The job kind is the caller's to
// set. The window is read once when vouch names checksums for its key, and
// with the stability rule otherwise.
// The caller sets the worker's jobKind first: for a job that saves a file,
// the file's folder is checked before the dumper is opened.
using Vouched = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
Vouched vouchedChecksums(std::uint32_t key);
PrepareResult prepareJobCore(FamicomThread& worker, const QString& filePath, const JobParameters& parameters,
                             Vouched (*vouch)(std::uint32_t key) = vouchedChecksums);

// What the header of an image chosen for flashing says. Only the mapper is
// taken from it: the job's script reads the rest of the image itself.
struct FlashImageCheck {
    kd::jobs::InesCheck outcome = kd::jobs::InesCheck::LengthError;
    int mapper = 0;     // the header's mapper number when the outcome is Ok
    QString message;    // the log line ("MainTab" context) when it is not
};

// Reads the first 16 bytes of the file at path and checks them as a header:
// a file that cannot be read, or is shorter, is a length error.
FlashImageCheck checkFlashImage(const QString& path);

// The log line for a failed header check ("MainTab" context); empty for Ok.
QString inesCheckMessage(kd::jobs::InesCheck check);

// The log lines for a result that is not Ready ("MainTab" context), and
// whether they end with the separator (only the missing script does).
QStringList prepareMessages(const PrepareResult& result);
bool prepareEndsWithSeparator(const PrepareResult& result);

} // namespace kd::runner
