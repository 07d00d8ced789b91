#pragma once
// The main window: a dialog holding the three pages in a tab widget. It knows
// its pages only through their constructors. It holds the process's dumper,
// which the front end makes and the pages receive.

#include <QDialog>

#include <memory>

class MainTab;
class QTabWidget;

namespace kd::device {
class Dumper;
}

class TabDialog : public QDialog {
    Q_OBJECT
public:
    explicit TabDialog(std::unique_ptr<kd::device::Dumper> dumper, QWidget* parent = nullptr);
    ~TabDialog() override;

private:
    // Made before the pages and destroyed after them.
    std::unique_ptr<kd::device::Dumper> m_dumper;
    QTabWidget* m_tabWidget;
    MainTab* m_mainTab;
};
