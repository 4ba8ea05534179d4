// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/message_box.h"

#include "toolkit/replaceable.h"

#include <QApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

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
    // Named here rather than left to Qt's translation, which may not be
    // installed: the question must be in Russian wherever it runs.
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
    const QRect available = screen->availableGeometry();
    const int room = available.height() - besideText;
    // The box wraps its text to half the screen's width or less, where a
    // line of the check's report takes two; measured so, a text that fits
    // once shown is left in place. Else it goes to a scroll area wide enough
    // for its lines, each on one line, within three quarters of the screen.
    const QFontMetrics metrics(label->font());
    const auto textSize = [&](int width) {
        return metrics
            .boundingRect(QRect(0, 0, width, 1 << 24), Qt::AlignLeft | Qt::TextWordWrap,
                          label->text())
            .size();
    };
    // Qt lets the box grow to half the screen, 500 px at most, before it
    // wraps; the icon and the margins take their share of that.
    const auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    const QMargins margins = grid->contentsMargins();
    const int wrapsAt = std::min(available.width() / 2, 500) - margins.left() - margins.right() -
                        (icon ? icon->sizeHint().width() + grid->horizontalSpacing() : 0);
    if (textSize(wrapsAt).height() <= room)
        return;
    const QSize needed = textSize(available.width() * 3 / 4);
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
    scroll->setFixedHeight(std::min(room, needed.height() + 2 * label->margin() + 2));
    // Two characters more, so that no line's end hides under the bar.
    scroll->setMinimumWidth(needed.width() + 2 * label->margin() + 2 * metrics.averageCharWidth() +
                            scroll->verticalScrollBar()->sizeHint().width());
    grid->addWidget(scroll, row, column, rows, columns);
}

QString Sentence(const QString& text) {
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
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
