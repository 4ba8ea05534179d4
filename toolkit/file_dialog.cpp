// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/file_dialog.h"

#include "toolkit/replaceable.h"

#include <QApplication>
#include <QFileDialog>

namespace kvarnelis::toolkit {

namespace {

// Asks for one path through a replaceable function: ChooseFile calls whatever Chooser holds, which
// is Qt's modal dialog until SetFileChooser puts another in its place.
QString AskQtDialog(const FileQuestion& question) {
    QFileDialog dialog(QApplication::activeWindow(), question.caption, question.start,
                       question.filter);
    const bool saving = question.choice == FileChoice::Save;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; opening may not.
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(question.defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The local static is built on the first call, so whichever caller comes first finds the default
// in place.
Replaceable<QString(const FileQuestion&)>& Chooser() {
    static Replaceable<QString(const FileQuestion&)> chooser(AskQtDialog);
    return chooser;
}

} // namespace

QString ChooseFile(const FileQuestion& question) {
    return Chooser()(question);
}

FileChooser SetFileChooser(FileChooser chooser) {
    return Chooser().Replace(std::move(chooser));
}

} // namespace kvarnelis::toolkit
