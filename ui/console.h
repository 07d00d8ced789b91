#pragma once
// The read-only log view of a page. Every message the program shows ends up
// here as one paragraph; there are no message boxes and no log file.

#include <QTextEdit>

class Console : public QTextEdit {
public:
    explicit Console(QWidget* parent = nullptr);

    // Appends one message as a new paragraph (HTML when it looks like markup,
    // plain text otherwise) and moves the view to it.
    void appendLine(const QString& text);
    // Ends an operation's block of lines with a horizontal rule.
    void appendSeparator();

    static constexpr int kMinimumWidth = 400;
    static constexpr int kFontPointSize = 9;
};
