// SPDX-License-Identifier: GPL-3.0-or-later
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
// button, the executable's name as its title, the text's line breaks kept,
// and the whole text within the screen's height.
std::unique_ptr<QMessageBox> CreateMessageBox(const QString& text, QWidget* parent = nullptr);

// A box whose text is taller than the screen leaves room for gets it in a
// scroll area, so that the box and its buttons stay on the screen.
void FitOnScreen(QMessageBox& box);

// The answers to "save the changes first?".
enum class SaveAnswer { Save, Discard, Cancel };

// Asks question modally with the buttons "Сохранить", "Не сохранять" and
// "Отмена"; Escape and the close box cancel. Every such question goes
// through here.
using SaveQuestionHandler = std::function<SaveAnswer(const QString& question)>;
SaveAnswer AskToSave(const QString& question);

// Puts handler in the place of the modal question, as SetMessageHandler
// does for messages; returns the one it replaces.
SaveQuestionHandler SetSaveQuestionHandler(SaveQuestionHandler handler);

// The box AskToSave opens, not yet shown.
std::unique_ptr<QMessageBox> CreateSaveQuestionBox(const QString& question,
                                                   QWidget* parent = nullptr);

// A reason ended as a sentence: with a full stop, unless it already ends
// in one, as "…50 мм.кв." does.
QString Sentence(const QString& text);

// The text with every CR LF, lone CR and lone LF turned into the LF the
// box's label breaks on.
QString BoxLineBreaks(QString text);

// The executable's file name without its folder or extension.
QString DefaultMessageTitle();

} // namespace kvarnelis::toolkit
