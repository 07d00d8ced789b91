#pragma once
// The "About" page: product, library credits, rights notice, contact links
// and what the program and device are for. Static text only.

#include <QWidget>

class TabAbout : public QWidget {
    Q_OBJECT
public:
    explicit TabAbout(QWidget* parent = nullptr);
};
