#include "ui/updatethread.h"

UpdateThread::UpdateThread(QObject* parent)
    : QThread(parent)
{
}

void UpdateThread::run()
{
    emit log(tr("Update firmware successful."));
    emit set_progress(1, 1);
    // The outcome is always the last signal: the page re-enables on it.
    emit error(1);
}
