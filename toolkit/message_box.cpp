#include "toolkit/message_box.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace kvarnelis::toolkit {

namespace {

void ShowModalBox(const QString& text) {
    const auto box = CreateMessageBox(text, QApplication::activeWindow());
    box->exec();
}

MessageHandler& CurrentHandler() {
    static MessageHandler handler = ShowModalBox;
    return handler;
}

} // namespace

void ShowMessage(const QString& text) {
    CurrentHandler()(text);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    MessageHandler previous = std::move(CurrentHandler());
    CurrentHandler() = handler ? std::move(handler) : MessageHandler(ShowModalBox);
    return previous;
}

std::unique_ptr<QMessageBox> CreateMessageBox(const QString& text, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Information, DefaultMessageTitle(),
                                             BoxLineBreaks(text), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

QString BoxLineBreaks(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString DefaultMessageTitle() {
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace kvarnelis::toolkit
