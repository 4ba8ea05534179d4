// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/text_pane.h"

namespace kvarnelis::toolkit {

// Keeps both scroll bars on, so the visible area stays the same size whatever the text's length;
// read-only stops typing, not setPlainText.
TextPane::TextPane(QWidget* parent)
    : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

} // namespace kvarnelis::toolkit
