// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/message_box.h"

#include "toolkit/replaceable.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace kvarnelis::toolkit {

namespace {

void ShowModalBox(const QString& text) {
    const auto box = CreateMessageBox(text, QApplication::activeWindow());
    box->exec();
}

Replaceable<void(const QString&)>& Messages() {
    static Replaceable<void(const QString&)> messages(ShowModalBox);
    return messages;
}

SaveAnswer AskModally(const QString& question) {
    const auto box = CreateSaveQuestionBox(question, QApplication::activeWindow());
    switch (box->exec()) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Cancel;
    }
}

Replaceable<SaveAnswer(const QString&)>& Questions() {
    static Replaceable<SaveAnswer(const QString&)> questions(AskModally);
    return questions;
}

} // namespace

SaveAnswer AskToSave(const QString& question) {
    return Questions()(question);
}

SaveQuestionHandler SetSaveQuestionHandler(SaveQuestionHandler handler) {
    return Questions().Replace(std::move(handler));
}

std::unique_ptr<QMessageBox> CreateSaveQuestionBox(const QString& question, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Question, DefaultMessageTitle(), question,
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box->setTextFormat(Qt::PlainText);
    // The program loads no translation of Qt's own, so the buttons are named here.
    box->button(QMessageBox::Save)->setText(QStringLiteral("Сохранить"));
    box->button(QMessageBox::Discard)->setText(QStringLiteral("Не сохранять"));
    box->button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
    box->setDefaultButton(QMessageBox::Save);
    box->setEscapeButton(QMessageBox::Cancel);
    FitOnScreen(*box);
    return box;
}

void ShowMessage(const QString& text) {
    Messages()(text);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    return Messages().Replace(std::move(handler));
}

std::unique_ptr<QMessageBox> CreateMessageBox(const QString& text, QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Information, DefaultMessageTitle(),
                                             BoxLineBreaks(text), QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    FitOnScreen(*box);
    return box;
}

void FitOnScreen(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* screen = box.screen();
    if (!label || !grid || !screen)
        return;
    // What the box needs beside its text: the title bar, the margins and
    // the button row, px.
    constexpr int besideText = 160;
    const int room = screen->availableGeometry().height() - besideText;
    if (label->sizeHint().height() <= room)
        return;
    // The text goes into a scroll area in the label's own place, as tall as
    // the screen leaves room for.
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    grid->removeWidget(label);
    auto* scroll = new QScrollArea(&box);
    scroll->setObjectName(QStringLiteral("MessageScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(label);
    scroll->setWidgetResizable(true);
    scroll->setFixedHeight(room);
    scroll->setMinimumWidth(label->sizeHint().width() +
                            scroll->verticalScrollBar()->sizeHint().width());
    grid->addWidget(scroll, row, column, rows, columns);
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
