// kdriver-screenshot: builds the main window exactly as the program does,
// presses Info and Dump on the operations page, waits for the job to end and
// grabs the window into a PNG. It drives whatever dumper discovery finds, so
// run it where kdriver would find one, e.g. on the virtual dumper:
//
//   KDRIVER_RUN_PROGRAM=build/bin/kdriver-screenshot scripts/run.sh --no-setup
//       --no-build -- docs/screenshot-demo.png --info --dump /tmp/demo.nes
//
// Usage: kdriver-screenshot OUT.png [--info] [--dump FILE] [--read-ram FILE] [--size WxH]
//                           [--pictures PICTURES.png]
// The steps run in that order; --read-ram sets the RAM size to 8K first when
// the panel has none; --pictures also grabs the page's pictures of the dump
// on their own. The page's log is printed on standard output as well.

#include "app/startup.h"
#include "app/tabdialog.h"
#include "catalogue/settings.h"
#include "device/dumper.h"
#include "jobs/famicomthread.h"
#include "runner/jobrunner.h"
#include "ui/console.h"
#include "ui/dumppictures.h"
#include "ui/maintab.h"

#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

#include <atomic>
#include <cstdio>

namespace {

constexpr int kJobTimeoutMs = 120000;
constexpr int kSettleMs = 300;

// Answers every file dialog with one path.
class FixedDialogs : public FileDialogs {
public:
    explicit FixedDialogs(QString path)
        : m_path(std::move(path))
    {}
    QString askSaveFileName(QWidget*, const QString&, const QString&, const QString&) override { return m_path; }
    QString askOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return m_path; }
    bool confirm(QWidget*, const QString&, const QString&) override { return false; }

private:
    QString m_path;
};

// Presses a job button through its slot and waits until the page has taken
// the job's outcome.
void runJob(MainTab* tab, const QString& file, void (MainTab::*press)())
{
    tab->setFileDialogs(std::make_unique<FixedDialogs>(file));
    JobRunner* runner = tab->runner();
    QEventLoop loop;
    // Connected after the page's own slot, so this runs once the page has
    // written the outcome and unlocked its buttons.
    const QMetaObject::Connection done = QObject::connect(runner, &JobRunner::error, &loop, &QEventLoop::quit);
    QTimer::singleShot(kJobTimeoutMs, &loop, &QEventLoop::quit);
    // started is emitted on the job's thread before run(); a job that ended
    // at once has still emitted it, and one that never started has not.
    std::atomic<bool> started{false};
    const FamicomThread* worker = &runner->worker();
    const QMetaObject::Connection start = QObject::connect(
        worker, &QThread::started, runner, [&started] { started = true; }, Qt::DirectConnection);
    runner->wait();
    (tab->*press)();
    // A job that never started (a missing script, no dumper) sends nothing.
    if (runner->isRunning() || started)
        loop.exec();
    QObject::disconnect(start);
    QObject::disconnect(done);
    runner->wait();
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int usage()
{
    std::fprintf(stderr, "usage: kdriver-screenshot OUT.png [--info] [--dump FILE] [--read-ram FILE]"
                         " [--size WxH] [--pictures PICTURES.png]\n");
    return 2;
}

// What the command line asks for.
struct Shot {
    QString out, dumpFile, ramFile, picturesOut;
    bool info = false;
    QSize size;
};

// False for arguments that are not the ones above.
bool parseShot(const QStringList& args, Shot& shot)
{
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--info")) {
            shot.info = true;
        } else if (args[i] == QLatin1String("--dump") && i + 1 < args.size()) {
            shot.dumpFile = args[++i];
        } else if (args[i] == QLatin1String("--pictures") && i + 1 < args.size()) {
            shot.picturesOut = args[++i];
        } else if (args[i] == QLatin1String("--read-ram") && i + 1 < args.size()) {
            shot.ramFile = args[++i];
        } else if (args[i] == QLatin1String("--size") && i + 1 < args.size()) {
            const QStringList wh = args[++i].split(QLatin1Char('x'));
            if (wh.size() != 2)
                return false;
            shot.size = QSize(wh[0].toInt(), wh[1].toInt());
        } else if (shot.out.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
            shot.out = args[i];
        } else {
            return false;
        }
    }
    return !shot.out.isEmpty();
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTranslator translator;
    QTranslator qtTranslator;
    kd::app::setUpApplication(translator, qtTranslator);

    Shot shot;
    if (!parseShot(QCoreApplication::arguments().mid(1), shot))
        return usage();
    const QString& out = shot.out;
    const QString& dumpFile = shot.dumpFile;
    const QString& ramFile = shot.ramFile;
    const QString& picturesOut = shot.picturesOut;
    const bool info = shot.info;
    const QSize size = shot.size;

    TabDialog dialog(kd::app::makeDumper());
    if (size.isValid())
        dialog.resize(size);
    dialog.show();
    settle(kSettleMs);
    MainTab* tab = dialog.findChild<MainTab*>();
    if (tab == nullptr)
        return 1;

    if (info)
        tab->push_info();
    if (!dumpFile.isEmpty())
        runJob(tab, dumpFile, &MainTab::push_read_rom);
    if (!ramFile.isEmpty()) {
        Settings* settings = tab->findChild<Settings*>();
        if (settings != nullptr && settings->getRamSize() == 0)
            settings->selectRamSize(8192);
        runJob(tab, ramFile, &MainTab::push_read_ram);
    }
    settle(kSettleMs);

    if (Console* console = tab->findChild<Console*>())
        QTextStream(stdout) << console->toPlainText() << '\n';
    if (!dialog.grab().save(out)) {
        std::fprintf(stderr, "kdriver-screenshot: cannot write %s\n", qPrintable(out));
        return 1;
    }
    if (!picturesOut.isEmpty() && !tab->dumpPictures()->grab().save(picturesOut)) {
        std::fprintf(stderr, "kdriver-screenshot: cannot write %s\n", qPrintable(picturesOut));
        return 1;
    }
    return 0;
}
