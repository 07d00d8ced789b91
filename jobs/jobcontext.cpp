#include "jobs/jobcontext.h"

#include "jobs/dumpjob.h"
#include "jobs/flashjob.h"
#include "jobs/outputfile.h"
#include "jobs/savejob.h"

#include <QDir>

namespace kd::jobs {

bool KindJob::saveBlock()
{
    const QString& path = m_job.spec().filePath;
    const auto length = static_cast<uint32_t>(m_job.jobLength());
    QString reason;
    if (writeOutputFile(path, m_job.jobData(), length, &reason) < length) {
        m_job.logLine(tr("Save file error."));
        m_job.logLine(tr("Saving %1 failed: %2").arg(QDir::toNativeSeparators(path), reason));
        return false;
    }
    return true;
}

std::unique_ptr<KindJob> makeKindJob(const kd::script::JobKindInfo& kind, JobContext& job)
{
    switch (kind.jobClass) {
    case kd::script::JobClass::Dump: return std::make_unique<DumpJob>(kind, job);
    case kd::script::JobClass::Flash: return std::make_unique<FlashJob>(kind, job);
    case kd::script::JobClass::Save: return std::make_unique<SaveJob>(kind, job);
    }
    return nullptr;
}

} // namespace kd::jobs
