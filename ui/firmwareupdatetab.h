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

class FirmwareUpdateTab : public QWidget {
    Q_OBJECT
public:
    explicit FirmwareUpdateTab(QWidget* parent = nullptr);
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
