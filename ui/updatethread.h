#pragma once
// The firmware page's worker. It talks to nothing: a run reports success and
// ends, so the page shows the same sequence as a real job would.

#include <QThread>

class UpdateThread : public QThread
{
    Q_OBJECT
public:
    explicit UpdateThread(QObject* parent = nullptr);

signals:
    void log(QString text);
    void set_progress(int ile, int max);
    void error(int err);

protected:
    void run() override;
};
