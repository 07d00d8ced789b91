#pragma once
// The "FC" page: the settings panel beside the operation buttons, the log
// below them and the progress bar with Cancel at the bottom. It owns the
// process's one job worker and relays its signals into the widgets.

#include <QWidget>

class Console;
class FamicomThread;
class QHBoxLayout;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class Settings;

class MainTab : public QWidget
{
    Q_OBJECT
public:
    explicit MainTab(QWidget* parent = nullptr);
    ~MainTab() override;

    // The process's job worker, for code that must see its parameters.
    FamicomThread* worker() const { return m_worker; }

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
    Settings* m_settings;
    Console* m_console;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QPushButton* m_info;
    QPushButton* m_dump;
    QPushButton* m_readRam;
    QPushButton* m_flash;
    QPushButton* m_writeRam;
    QVBoxLayout* m_buttonColumn;
    QHBoxLayout* m_topRow;
    QVBoxLayout* m_consoleRow;
    QHBoxLayout* m_bottomRow;
    QVBoxLayout* m_mainLayout;
    FamicomThread* m_worker;
};
