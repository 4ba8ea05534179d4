#pragma once

#include <QPlainTextEdit>
#include <QStringList>

#include <optional>

namespace kvarnelis::toolkit {

// A read-only multi-line text pane with both scroll bars and no wrapping.
//
// A listing arrives as a replacement followed by hundreds of single lines.
// Laying the document out again for each line would cost several times as
// much as setting the whole text once, so lines are gathered and given to
// the document in one edit when the event loop next runs, or earlier when
// anyone reads the text.
class TextPane : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextPane(QWidget* parent = nullptr);

    void replaceText(const QString& text);
    void addLine(const QString& line);

    // The whole text, lines joined by LF.
    QString text();

    // Hands the gathered lines to the document now.
    void flush();

private:
    void scheduleFlush();

    std::optional<QString> pendingReplacement_;
    QStringList pendingLines_;
    bool flushScheduled_ = false;
};

} // namespace kvarnelis::toolkit
