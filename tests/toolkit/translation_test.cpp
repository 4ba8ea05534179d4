// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in Russian, as the test main installs them just as the
// program does: the panes' context menu, the file and print dialogs.

#include "toolkit/text_pane.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace kvarnelis::toolkit {
namespace {

QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions) {
        if (!action->isSeparator())
            texts.append(action->text());
    }
    return texts;
}

TEST(QtTexts, ThePanesContextMenuIsRussian) {
    TextPane pane;
    pane.setPlainText("Расчет выполнен");
    const std::unique_ptr<QMenu> menu(pane.createStandardContextMenu());
    const QStringList texts = Texts(menu->actions());
    // Each text is followed by a tab and its key.
    EXPECT_TRUE(texts.contains("&Копировать\tCtrl+C")) << texts.join(", ").toStdString();
    EXPECT_TRUE(texts.contains("Выделить всё\tCtrl+A")) << texts.join(", ").toStdString();
}

TEST(QtTexts, TheFileDialogsButtonsAreRussian) {
    QFileDialog dialog(nullptr, "Открыть линию");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QStringList texts;
    for (const QAbstractButton* button : buttons->buttons())
        texts.append(button->text());
    EXPECT_TRUE(texts.contains("&Открыть")) << texts.join(", ").toStdString();
    EXPECT_TRUE(texts.contains("Отмена")) << texts.join(", ").toStdString();
    EXPECT_EQ(dialog.labelText(QFileDialog::FileName), "&Имя файла:");
}

TEST(QtTexts, ThePrintDialogIsRussian) {
    QPrinter printer;
    QPrintDialog dialog(&printer);
    EXPECT_EQ(dialog.windowTitle(), "Печать");
    // Where no printer is installed, printing to a PDF file is the one choice.
    auto* toFile = dialog.findChild<QLabel*>("lOutput");
    ASSERT_NE(toFile, nullptr);
    EXPECT_EQ(toFile->text(), "Вывод в &файл:");
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), "Отмена");
}

} // namespace
} // namespace kvarnelis::toolkit
