#include "text_pane.h"

#include <QTextBlock>
#include <QTextCursor>

namespace kvarnelis::toolkit {

TextPane::TextPane(QWidget* parent)
    : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TextPane::replaceText(const QString& text) {
    pendingReplacement_ = text;
    pendingLines_.clear();
    scheduleFlush();
}

void TextPane::addLine(const QString& line) {
    pendingLines_.append(line);
    scheduleFlush();
}

QString TextPane::text() {
    flush();
    return toPlainText();
}

void TextPane::flush() {
    if (pendingReplacement_) {
        QString whole = *pendingReplacement_;
        if (!pendingLines_.isEmpty()) {
            if (!whole.isEmpty())
                whole += QLatin1Char('\n');
            whole += pendingLines_.join(QLatin1Char('\n'));
        }
        setPlainText(whole);
    } else if (!pendingLines_.isEmpty()) {
        // Appended as appendPlainText would: an empty pane takes the first
        // line into its one empty block.
        QTextCursor cursor(document());
        cursor.beginEditBlock();
        cursor.movePosition(QTextCursor::End);
        bool first = document()->isEmpty();
        for (const QString& line : std::as_const(pendingLines_)) {
            if (!first)
                cursor.insertBlock();
            cursor.insertText(line);
            first = false;
        }
        cursor.endEditBlock();
    }
    pendingReplacement_.reset();
    pendingLines_.clear();
}

void TextPane::scheduleFlush() {
    if (flushScheduled_)
        return;
    flushScheduled_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            flushScheduled_ = false;
            flush();
        },
        Qt::QueuedConnection);
}

} // namespace kvarnelis::toolkit
