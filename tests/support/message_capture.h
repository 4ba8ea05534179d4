// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/qt_printers.h"
#include "toolkit/message_box.h"

#include <QStringList>

namespace kvarnelis::tests {

// While it lives, every message box of the program is captured instead of
// shown; the texts are kept in order.
class MessageCapture {
public:
    MessageCapture()
        : previous_(
              toolkit::SetMessageHandler([this](const QString& text) { texts.append(text); })) {}
    ~MessageCapture() { toolkit::SetMessageHandler(std::move(previous_)); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    // The texts captured so far, forgotten once taken.
    QStringList take() { return std::exchange(texts, {}); }

    QStringList texts;

private:
    toolkit::MessageHandler previous_;
};

} // namespace kvarnelis::tests
