// The user's files: every file the program writes for the user (a dump, a
// save, a report) is written here, and a job that will save one checks its
// destination here before anything reaches the cartridge.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace kd::jobs {

// Replaces the file at path with the block: the bytes go to a temporary
// file in the same folder that is renamed over the target only when
// complete, so a failed save leaves an existing file untouched. Returns the
// bytes written, 0 on failure; then error (when given) holds the system's
// reason.
uint32_t writeOutputFile(const QString& path, const uint8_t* data, uint32_t length, QString* error = nullptr);
// The same for a block held in a byte array; true when all of it was written.
bool writeOutputFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Whether a job can save its file at path: the folder exists, a file can be
// created in it, and an existing file there is a file that may be replaced.
// False with the log line that says why in reason ("FamicomThread" context,
// the job's words).
bool checkDestination(const QString& path, QString& reason);

} // namespace kd::jobs
