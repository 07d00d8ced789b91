#include "ui/updatethread.h"

#include "device/dumper.h"
#include "format/hostpath.h"
#include "report/dumpreport.h"

#include <QDir>
#include <QStringList>

namespace {

QString shown(const std::string& root)
{
    return QDir::toNativeSeparators(kd::format::fromHostPath(QByteArray::fromStdString(root)));
}

} // namespace

UpdateThread::UpdateThread(const kd::device::Dumper& dumper, QObject* parent)
    : QThread(parent)
    , m_dumper(dumper)
{}

void UpdateThread::run()
{
    // Only reads: the search for the volume and the 16 bytes of the key
    // file that identify the dumper.
    const std::vector<std::string> dumpers = m_dumper.listDumperVolumes();
    if (dumpers.empty()) {
        emit log(tr("No dumper is plugged in: no removable volume holds a K-DRIVER.DMP that answers."));
    } else {
        for (const std::string& root : dumpers) {
            const QString identification = kd::report::firmwareIdentification(m_dumper, root);
            emit log(tr("Dumper found at %1.").arg(shown(root)));
            if (identification.isEmpty())
                emit log(tr("Its K-DRIVER.DMP gives no identification at 0x8000."));
            else
                emit log(tr("Its K-DRIVER.DMP says at 0x8000: %1").arg(identification));
        }
    }
    emit log(tr("This version of kdriver does not update the dumper's firmware: nothing was sent to the "
                "dumper and nothing on it was changed."));
    emit set_progress(1, 1);
    // The outcome is always the last signal: the page re-enables on it.
    emit error(kNoUpdate);
}
