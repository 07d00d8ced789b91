#include "jobs/savebackups.h"

#include "jobs/outputfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace kd::jobs {

namespace {

class SaveBackupText {
    Q_DECLARE_TR_FUNCTIONS(FamicomThread)
};

const QString kSuffix = QStringLiteral(".sav");
const QString kTimeForm = QStringLiteral("yyyy-MM-ddTHH-mm-ss.zzz");

// Only files of this form are the history's: anything else the user keeps in
// the folder stays.
bool isBackupName(const QString& name)
{
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}-\\d{2}-\\d{2}\\.\\d{3}Z\\.sav$"));
    return form.match(name).hasMatch();
}

} // namespace

int saveBackupsToKeep(const QByteArray& setting)
{
    bool ok = false;
    const int n = setting.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= kMostSaveBackups ? n : kDefaultSaveBackups;
}

QString saveBackupName(const QDateTime& utc) { return utc.toUTC().toString(kTimeForm) + QStringLiteral("Z") + kSuffix; }

bool keepSaveBackup(const SaveBackups& backups, const uint8_t* data, uint32_t length, QString& path, QString& error)
{
    const QDir folder(backups.folder);
    if (!QDir().mkpath(backups.folder)) {
        error = SaveBackupText::tr("its folder %1 can not be made").arg(QDir::toNativeSeparators(backups.folder));
        return false;
    }
    const auto history = [&folder]() {
        QStringList names;
        for (const QString& name : folder.entryList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Name))
            if (isBackupName(name))
                names << name;
        return names;
    };
    // Two saves within the same millisecond (a script, a test) get the next
    // free one: the names stay in the order the saves were made.
    QDateTime when = QDateTime::currentDateTimeUtc();
    const QStringList before = history();
    if (!before.isEmpty() && saveBackupName(when) <= before.last()) {
        QDateTime last = QDateTime::fromString(before.last().chopped(kSuffix.size() + 1), kTimeForm);
        last.setTimeSpec(Qt::UTC);
        when = last.addMSecs(1);
    }
    path = folder.filePath(saveBackupName(when));
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(length));
    if (!writeOutputFile(path, bytes, &error))
        return false;
    const QStringList after = history();
    // The oldest first: whatever cannot be removed only stays longer.
    for (int i = 0; i + backups.kept < after.size(); ++i)
        QFile::remove(folder.filePath(after[i]));
    return true;
}

} // namespace kd::jobs
