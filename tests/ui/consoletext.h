#pragma once
// What a reader sees in a console, one entry per visible line: the text of a
// paragraph, or "<rule>" for a horizontal rule. Blank paragraphs (the gaps
// around a rule, an empty message) are left out so sequences stay readable;
// tests that care about them count blocks instead.
#include <QChar>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

inline bool isRule(const QTextBlock& block)
{
    return block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
}

inline QStringList consoleEntries(const QTextDocument* doc)
{
    QStringList out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (isRule(b)) {
            out << QStringLiteral("<rule>");
            continue;
        }
        QString text = b.text();
        text.remove(QChar::LineSeparator);
        if (!text.isEmpty())
            out << text;
    }
    return out;
}
