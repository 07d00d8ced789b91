#include "ui/console.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QTextCursor>

namespace {
// Markup, never translated: the rule closes a block, the break leaves a gap.
const char kSeparator[] = "<hr><br>";
const QColor kBackground(112, 146, 190);
} // namespace

Console::Console(QWidget* parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setMinimumWidth(kMinimumWidth);
    QPalette p = palette();
    // Without a group argument the colour applies to active, inactive and
    // disabled alike, so the log keeps its colour when the window loses focus.
    p.setColor(QPalette::Base, kBackground);
    setPalette(p);
    setFont(QFont(QStringLiteral("Courier"), kFontPointSize));
}

void Console::appendLine(const QString& text)
{
    append(text);
    // A cursor moved to the end with its anchor drops any selection the user
    // made; setting it scrolls the newest line into view.
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End, QTextCursor::MoveAnchor);
    setTextCursor(cursor);
}

void Console::appendSeparator() { appendLine(QString::fromLatin1(kSeparator)); }
