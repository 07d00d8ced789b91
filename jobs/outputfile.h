// The user's files: every file the program writes for the user (a dump, a
// save, its backup, a report, a picture, the user's catalogue rows) is
// written here, through the device layer's one way of replacing a file
// (device/userfile.h), and a job that will save one checks its destination
// here before anything reaches the cartridge.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace kd::jobs {

// Replaces the file at path with the block: the bytes go to a new file in the
// same folder, are flushed to the disk and only then take the old file's
// place, so a failed save leaves an existing file as it was and no part of
// the new one behind; a replaced file keeps its mode. A file or folder the
// user marked read-only is refused, whoever runs the program. Returns the
// bytes written, 0 on failure; then error (when given) holds why, in the
// system's words where the system refused ("No space left on device").
uint32_t writeOutputFile(const QString& path, const uint8_t* data, uint32_t length, QString* error = nullptr);
// The same for a block held in a byte array; true when all of it was written.
bool writeOutputFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Why a file cannot be written at path, before anything is written: empty
// when it can. The reasons are those writeOutputFile gives, and a folder
// that does not exist. For files a command writes beside its job (a report,
// pictures) and files without a job (the user's catalogue rows).
QString outputFileProblem(const QString& path);

// Whether a job can save its file at path: the folder exists, a file can be
// created in it, neither is marked read-only, and an existing file there is a
// file that may be replaced. False with the log line that says why in reason
// ("FamicomThread" context, the job's words).
bool checkDestination(const QString& path, QString& reason);

} // namespace kd::jobs
