#pragma once

#include <QString>

#include <functional>
#include <memory>

class QMessageBox;
class QWidget;

namespace kvarnelis::toolkit {

// Shows one message of the program. Every message box goes through here.
using MessageHandler = std::function<void(const QString& text)>;

// Shows text modally with one OK button and the information icon; the
// caller goes on once the user has closed it.
void ShowMessage(const QString& text);

// Puts handler in the place of the modal box, for instance to capture the
// texts in a test; returns the handler it replaces. An empty handler brings
// the modal box back.
MessageHandler SetMessageHandler(MessageHandler handler);

// The box ShowMessage opens, not yet shown: the information icon, one OK
// button, the executable's name as its title, the text's line breaks kept.
std::unique_ptr<QMessageBox> CreateMessageBox(const QString& text, QWidget* parent = nullptr);

// The text with every CR LF, lone CR and lone LF turned into the LF the
// box's label breaks on.
QString BoxLineBreaks(QString text);

// The executable's file name without its folder or extension.
QString DefaultMessageTitle();

} // namespace kvarnelis::toolkit
