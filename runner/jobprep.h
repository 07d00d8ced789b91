// A job's preparation: the mapper script's path, the checks before the
// dumper is touched, the dumper opened, the identification window read and
// what the catalogue says of its key, and the job's spec made from the
// request. The job runner (runner/jobrunner.h) does it for both front ends.
#pragma once

#include "catalogue/choices.h"
#include "device/link.h"
#include "format/ines.h"
#include "jobs/identifywindow.h"
#include "jobs/jobspec.h"
#include "runner/jobrequest.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace kd::runner {

// The cartridge parameters a job takes are the settings panel's record,
// copied as they are: byte counts and codes.
using JobParameters = kd::catalogue::CartridgeSettings;

// <application directory>/mapper/<mapper in decimal>.nut. The two fixed
// pieces pass through the "JobRunner" translation context like the messages.
QString mapperScriptPath(int mapper);

// Prepares the job of the request on link, the runner's link to the
// process's dumper: the script test first (so a missing script is reported
// even when no file was chosen), then the empty path, then the destination
// of a job that saves a file; then the link is opened (found and started),
// unless identified is the window an identification of the same command
// read on it, still open; then the identification window is taken:
// identified, or read now. Its key is the request's window key. The window
// is read once when vouch names checksums for its key (a dump then reads
// once and the catalogue vouches for it), and with the stability rule
// otherwise. Fills request.catalogue, and on Ready spec with every value the
// job reads, the link as it left it and the window. Runs on the caller's
// thread while no job runs.
Vouched vouchedChecksums(std::uint32_t windowKey);
PrepareResult prepareJob(kd::device::DeviceLink& link, const kd::jobs::IdentifyWindow* identified, JobRequest& request,
                         kd::jobs::JobSpec& spec, Vouched (*vouch)(std::uint32_t windowKey) = vouchedChecksums);

// Every value of a job, from the request, in one place: the link the job
// takes as its own and the window it was prepared with.
kd::jobs::JobSpec jobSpecFor(const JobRequest& request, const kd::device::DeviceLink& link,
                             const kd::jobs::IdentifyWindow& window);

// What an image chosen for flashing says before a job starts. Only the
// mapper is taken from it: the job reads the image again itself.
struct FlashImageCheck {
    bool ok = false;
    int mapper = 0;  // the header's mapper number when ok
    int prgSize = 0; // the header's PRG and CHR sizes in bytes when ok
    int chrSize = 0;
    QString message; // the log line ("JobRunner" context) when not
};

// Reads the file at path as an iNES image (kd::format::parseInesImage); a
// file that cannot be read is a length error. A header that names a mapper
// above 255 (NES 2.0) is refused too: no mapper script is named by one.
FlashImageCheck checkFlashImage(const QString& path);

// What is wrong with the name of the file a job of kind saves into: it has
// the extension of another kind's file (".sav" for a dump, ".nes" for Read
// RAM; letter case ignored), and writing it would replace, say, a ROM dump
// with a save. The line that says so ("JobRunner" context), empty when the
// name fits. A front end asks the user (the window's dialog, --force).
QString extensionMismatch(int kind, const QString& path);

// The folder a cartridge's saves are kept in: saves/<its title, or its key>
// in the user's data folder.
QString saveHistoryFolder(std::uint32_t windowKey);

// The log line for a refused image ("JobRunner" context); empty for Ok.
QString inesCheckMessage(kd::format::InesCheck check);

// The log lines for a result that is not Ready ("JobRunner" context),
// whether the failure line of a job follows them (a dumper that is gone or
// does not start, a file that cannot be written: a job the user asked for
// that failed), and whether the separator ends them (those and a missing
// script).
QStringList prepareMessages(const PrepareResult& result);
bool prepareEndsWithFailure(const PrepareResult& result);
bool prepareEndsWithSeparator(const PrepareResult& result);

} // namespace kd::runner
