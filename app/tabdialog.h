#pragma once
// The main window: a dialog holding the three pages in a tab widget. It knows
// its pages only through their constructors.

#include <QDialog>

class QTabWidget;

class TabDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TabDialog(QWidget* parent = nullptr);

private:
    QTabWidget* m_tabWidget;
};
