#pragma once
// The "FC" page: the settings panel beside the operation buttons, the log
// below them and the progress bar with Cancel at the bottom. It owns the job
// runner, and with it the process's one job worker, and shows the runner's
// lines, progress and outcome in the widgets.

#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

namespace kd::device {
class Dumper;
}

class Console;
class DumpPictures;
class JobRunner;
class QCheckBox;
class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class Settings;

// The file dialogs the job buttons ask, and the question about a file name
// that does not fit the job, behind one seam so that tests can answer them.
// An empty result means the user cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // A file to write: any name may be given.
    virtual QString askSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    // A file to read: it must exist.
    virtual QString askOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                    const QString& filter) = 0;
    // A yes/no question, No the default; true for Yes.
    virtual bool confirm(QWidget* parent, const QString& caption, const QString& text) = 0;
};

// Qt's standard modal dialogs, with no pre-selected filter and default options.
class StandardFileDialogs : public FileDialogs {
public:
    QString askSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override;
    QString askOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                            const QString& filter) override;
    bool confirm(QWidget* parent, const QString& caption, const QString& text) override;
};

class MainTab : public QWidget {
    Q_OBJECT
public:
    // dumper: the process's one, which the page's jobs and Info talk to.
    explicit MainTab(kd::device::Dumper& dumper, QWidget* parent = nullptr);
    ~MainTab() override;

    // The runner every job and Info goes through (and its worker, for code
    // that must see what the job was given).
    JobRunner* runner() const { return m_runner; }
    // The dump choices, for tests and the screenshot tool.
    QCheckBox* nes2HeaderBox() const { return m_nes2Header; }
    QCheckBox* saveReportBox() const { return m_saveReport; }
    // The pictures of the last dump, hidden until one succeeded.
    DumpPictures* dumpPictures() const { return m_pictures; }

    // Replaces the file dialogs (the standard ones by default); null restores them.
    void setFileDialogs(std::unique_ptr<FileDialogs> dialogs);

public slots:
    void push_info();
    void push_read_rom();
    void push_read_ram();
    void push_write_flash();
    void push_write_ram();
    void info(QString text);
    void setProgress(int ile, int max);
    void setEnabledButtons(bool stan);
    void print_error(int err);

private:
    // The job of that kind on path with the panel's settings, through the
    // runner: prepared (which reports its own refusals), then started with
    // the buttons locked and the start line, the path on a line of its own.
    void runJob(int kind, const QString& path);
    // With several dumpers plugged in: which ones, and the one just used.
    void noteDumpers();
    // The save memory jobs need a RAM size; false (reported) when it is none.
    bool ramSizeIsSet();
    // After a dump that succeeded, with "Save a report" ticked: the plain
    // text report beside the file; false (logged) when it was not saved.
    bool saveDumpReport();
    // After a dump that succeeded: its pictures, from the file as saved.
    void showDumpPictures();

    Settings* m_settings;
    Console* m_console;
    DumpPictures* m_pictures;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QPushButton* m_info;
    QPushButton* m_dump;
    QPushButton* m_readRam;
    QPushButton* m_flash;
    QPushButton* m_writeRam;
    // Dump choices, both off by default: an NES 2.0 header instead of the
    // iNES 1.0 one, and a report saved beside the dump.
    QCheckBox* m_nes2Header;
    QCheckBox* m_saveReport;
    QVBoxLayout* m_buttonColumn;
    QHBoxLayout* m_topRow;
    QVBoxLayout* m_consoleRow;
    QHBoxLayout* m_bottomRow;
    QVBoxLayout* m_mainLayout;
    JobRunner* m_runner;
    std::unique_ptr<FileDialogs> m_dialogs;
    // The running job is a dump.
    bool m_dumping = false;
    // The longest wait for one erase and how many saves of a cartridge are
    // kept: what the environment says, read once.
    int m_eraseLimitMs;
    int m_savesKept;
    // The debug mode: a script error's call stack and locals in the log.
    bool m_debug;
};
