// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/file_dialog.h"

#include <QApplication>
#include <QFileDialog>

namespace kvarnelis::toolkit {

namespace {

QString AskQtDialog(const FileQuestion& question) {
    QFileDialog dialog(QApplication::activeWindow(), question.caption, question.start,
                       question.filter);
    const bool saving = question.choice == FileChoice::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(question.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

FileChooser& CurrentChooser() {
    static FileChooser chooser = AskQtDialog;
    return chooser;
}

} // namespace

QString ChooseFile(const FileQuestion& question) {
    return CurrentChooser()(question);
}

FileChooser SetFileChooser(FileChooser chooser) {
    FileChooser previous = std::move(CurrentChooser());
    CurrentChooser() = chooser ? std::move(chooser) : FileChooser(AskQtDialog);
    return previous;
}

} // namespace kvarnelis::toolkit
