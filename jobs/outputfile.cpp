#include "jobs/outputfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

namespace kd::jobs {

uint32_t writeOutputFile(const QString& path, const uint8_t* data, uint32_t length, QString* error)
{
    if (data == nullptr && length != 0)
        return 0;
    QSaveFile file(path);
    const auto failed = [&file, error]() -> uint32_t {
        if (error != nullptr)
            *error = file.errorString();
        return 0;
    };
    if (!file.open(QIODevice::WriteOnly))
        return failed();
    if (length != 0 && file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) != qint64(length)) {
        const uint32_t none = failed();
        file.cancelWriting();
        return none;
    }
    if (!file.commit())
        return failed();
    return length;
}

bool writeOutputFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto length = static_cast<uint32_t>(bytes.size());
    return writeOutputFile(path, reinterpret_cast<const uint8_t*>(bytes.constData()), length, error) == length;
}

// The refusals are the job's lines, in the worker's translation context.
bool checkDestination(const QString& path, QString& reason)
{
    const QFileInfo target(path);
    const QString folder = QDir::toNativeSeparators(target.absolutePath());
    const QFileInfo dir(target.absolutePath());
    if (!dir.isDir()) {
        reason = QCoreApplication::translate("FamicomThread", "The folder %1 does not exist: the job did not start.")
                     .arg(folder);
        return false;
    }
    if (target.isDir()) {
        reason = QCoreApplication::translate("FamicomThread",
                                             "%1 is a folder: give the name of a file. The job did not start.")
                     .arg(QDir::toNativeSeparators(target.absoluteFilePath()));
        return false;
    }
    // The save goes to a new file beside the target, renamed over it when
    // complete: that file must be creatable, whatever the target's own state.
    QTemporaryFile probe(QDir(target.absolutePath()).filePath(QStringLiteral(".kdriver-XXXXXX")));
    if (!probe.open()) {
        reason =
            QCoreApplication::translate("FamicomThread", "No file can be created in %1 (%2): the job did not start.")
                .arg(folder, probe.errorString());
        return false;
    }
    probe.close();
    probe.remove();
    if (target.exists() && !target.isWritable()) {
        reason = QCoreApplication::translate("FamicomThread",
                                             "%1 is read-only: it can not be replaced. The job did not start.")
                     .arg(QDir::toNativeSeparators(target.absoluteFilePath()));
        return false;
    }
    return true;
}

} // namespace kd::jobs
