#pragma once
// The "Update" page: one button, a console and a progress bar, relaying its
// worker's signals like the operations page does.

#include <QWidget>

class Console;
class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class UpdateThread;

namespace kd::device {
class Dumper;
}

class FirmwareUpdateTab : public QWidget {
    Q_OBJECT
public:
    // dumper: the process's; the page only reads through it.
    explicit FirmwareUpdateTab(const kd::device::Dumper& dumper, QWidget* parent = nullptr);
    ~FirmwareUpdateTab() override;

public slots:
    void push_update();
    void info(QString text);
    void setEnabledButtons(bool stan);
    void setProgress(int ile, int max);
    void print_error(int err);

private:
    Console* m_console;
    QProgressBar* m_progress;
    QPushButton* m_update;
    QVBoxLayout* m_buttonRow;
    QVBoxLayout* m_consoleRow;
    QHBoxLayout* m_progressRow;
    QVBoxLayout* m_mainLayout;
    UpdateThread* m_worker;
};
