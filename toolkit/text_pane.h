// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

namespace kvarnelis::toolkit {

// A read-only multi-line text pane with both scroll bars and no wrapping. A
// listing arrives whole, in one setPlainText: the document is laid out once.
class TextPane : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TextPane(QWidget* parent = nullptr);
};

} // namespace kvarnelis::toolkit
