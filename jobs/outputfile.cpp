#include "jobs/outputfile.h"

#include "device/userfile.h"
#include "format/hostpath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace kd::jobs {

namespace {

// The texts are the job's words, in the worker's context.
class OutputFile {
    Q_DECLARE_TR_FUNCTIONS(FamicomThread)
};

// The words after "Saving FILE failed:" for what the device layer found.
QString problemText(const kd::device::UserFileResult& result)
{
    switch (result.error) {
    case kd::device::UserFileError::None: break;
    case kd::device::UserFileError::ReadOnlyFile: return OutputFile::tr("the file is read-only");
    case kd::device::UserFileError::ReadOnlyFolder: return OutputFile::tr("its folder is read-only");
    case kd::device::UserFileError::NotAFile: return OutputFile::tr("it is a folder, not a file");
    case kd::device::UserFileError::System: return QString::fromLocal8Bit(result.reason.c_str());
    }
    return QString();
}

std::string hostPathOf(const QString& path) { return kd::format::hostPath(path).toStdString(); }

} // namespace

uint32_t writeOutputFile(const QString& path, const uint8_t* data, uint32_t length, QString* error)
{
    const kd::device::UserFileResult result = kd::device::replaceUserFile(hostPathOf(path), data, length);
    if (result.ok())
        return length;
    if (error != nullptr)
        *error = problemText(result);
    return 0;
}

bool writeOutputFile(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto length = static_cast<uint32_t>(bytes.size());
    const kd::device::UserFileResult result = kd::device::replaceUserFile(
        hostPathOf(path), reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(length));
    if (!result.ok() && error != nullptr)
        *error = problemText(result);
    return result.ok();
}

QString outputFileProblem(const QString& path)
{
    const QFileInfo target(path);
    if (!QFileInfo(target.absolutePath()).isDir())
        return OutputFile::tr("its folder does not exist");
    return problemText(kd::device::checkUserFile(hostPathOf(path)));
}

// The refusals are the job's lines, in the worker's translation context.
bool checkDestination(const QString& path, QString& reason)
{
    const QFileInfo target(path);
    const QString folder = QDir::toNativeSeparators(target.absolutePath());
    const QString file = QDir::toNativeSeparators(target.absoluteFilePath());
    const QFileInfo dir(target.absolutePath());
    if (!dir.isDir()) {
        reason = OutputFile::tr("The folder %1 does not exist: the job did not start.").arg(folder);
        return false;
    }
    if (target.isDir()) {
        reason = OutputFile::tr("%1 is a folder: give the name of a file. The job did not start.").arg(file);
        return false;
    }
    // What the user marked read-only stays so, even for root, who could
    // write it.
    switch (kd::device::checkUserFile(hostPathOf(path)).error) {
    case kd::device::UserFileError::ReadOnlyFile:
        reason = OutputFile::tr("%1 is read-only: it can not be replaced. The job did not start.").arg(file);
        return false;
    case kd::device::UserFileError::ReadOnlyFolder:
        reason = OutputFile::tr("The folder %1 is read-only: no file can be saved in it. The job did not start.")
                     .arg(folder);
        return false;
    case kd::device::UserFileError::NotAFile:
        reason = OutputFile::tr("%1 is a folder: give the name of a file. The job did not start.").arg(file);
        return false;
    case kd::device::UserFileError::None:
    case kd::device::UserFileError::System: break;
    }
    // The save goes to a new file beside the target, renamed over it when
    // complete: that file must be creatable, whatever the marks say (a
    // read-only medium, a folder the system's rights keep closed).
    QTemporaryFile probe(QDir(target.absolutePath()).filePath(QStringLiteral(".kdriver-XXXXXX")));
    if (!probe.open()) {
        reason = OutputFile::tr("No file can be created in %1 (%2): the job did not start.")
                     .arg(folder, probe.errorString());
        return false;
    }
    probe.close();
    probe.remove();
    return true;
}

} // namespace kd::jobs
