#pragma once
// The firmware page's worker. No update protocol of the dumper is known, and
// a guessed one could leave a dumper unusable: a run looks for the dumper,
// says what identifies it (its volume, what its key file says of it) or that
// none is plugged in, says that this version does not update firmware, and
// ends without a success outcome. It sends nothing to the dumper.

#include <QThread>

namespace kd::device {
class Dumper;
}

class UpdateThread : public QThread {
    Q_OBJECT
public:
    // dumper: the process's, whose volume search and files a run uses; it
    // outlives the thread.
    explicit UpdateThread(const kd::device::Dumper& dumper, QObject* parent = nullptr);

    // The outcome of every run: neither success nor failure, so the page
    // shows only its rule after the lines.
    static constexpr int kNoUpdate = 2;

signals:
    void log(QString text);
    void set_progress(int ile, int max);
    void error(int err);

protected:
    void run() override;

private:
    const kd::device::Dumper& m_dumper;
};
