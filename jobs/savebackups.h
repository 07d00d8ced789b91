// The saves' history: before Write RAM changes a cartridge's save the job
// keeps the save the cartridge held, and before Read RAM replaces a .sav it
// keeps the file it replaces, each as one file named after the time (UTC) in
// a folder of the cartridge's own (saves/<title or key>/ in the user's data
// folder, which the runner chooses). Only the newest few are kept.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace kd::jobs {

// How many saves of one cartridge are kept unless the user says otherwise:
// enough for a few weeks of play, a few hundred KiB at most.
inline constexpr int kDefaultSaveBackups = 20;
inline constexpr int kMostSaveBackups = 1000;
// The number to keep, from the environment (the front ends read it once,
// as they read the erase limit): 1 to kMostSaveBackups; anything else keeps
// the default.
inline constexpr const char* kSaveBackupsVariable = "KDRIVER_SAVE_BACKUPS";
int saveBackupsToKeep(const QByteArray& setting);

struct SaveBackups {
    QString folder; // the cartridge's folder; empty: nothing is kept
    int kept = kDefaultSaveBackups;
    bool on() const { return !folder.isEmpty(); }
};

// The name of a backup made at utc: "2024-05-01T12-30-45.123Z.sav" (no
// colons, which Windows forbids); names sort as the times do.
QString saveBackupName(const QDateTime& utc);

// Writes the bytes as a new backup in the folder (made when missing), as
// every file of the user's is written, then removes the oldest backups
// beyond the number kept. path: the new file. False when it could not be
// written, error saying why; the history is then as it was.
bool keepSaveBackup(const SaveBackups& backups, const uint8_t* data, uint32_t length, QString& path, QString& error);

} // namespace kd::jobs
