// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the line to a file and opening it again.

#include "ui/tbase.h"

#include "core/listings.h"
#include "core/start_values.h"
#include "disk/disk_files.h"
#include "linefile/line_file.h"
#include "toolkit/file_dialog.h"
#include "toolkit/files.h"
#include "toolkit/message_box.h"
#include "toolkit/radio_group.h"
#include "toolkit/text_pane.h"
#include "ui/base_layout.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QSpinBox>

namespace kvarnelis::ui {

namespace {

toolkit::FileQuestion LineFileQuestion(toolkit::FileChoice choice, const QString& current) {
    const QString extension = QString::fromUtf8(LineFileExtension);
    return {.choice = choice,
            .caption = choice == toolkit::FileChoice::Open ? QStringLiteral("Открыть линию")
                                                           : QStringLiteral("Сохранить линию"),
            .filter = QStringLiteral("Файлы линии (*.%1);;Все файлы (*)").arg(extension),
            .defaultSuffix = extension,
            .start = current.isEmpty() ? QDir::currentPath() : QFileInfo(current).absolutePath()};
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

bool TBase::OpenLineFile(const QString& path) {
    const auto read = ReadLineFromDisk(path);
    if (const auto* fault = std::get_if<QString>(&read)) {
        toolkit::ShowMessage(
            QStringLiteral("Не удалось открыть «%1»: %2.").arg(Shown(path), *fault));
        return false;
    }
    const LineRecord& line = std::get<LineRecord>(read);
    ChangeLine(LineStep::Open, [&](LineState& state) {
        ShowLine(state, line);
        document_->Stored(QFileInfo(path).absoluteFilePath().toStdString(), line);
    });
    return true;
}

bool TBase::SaveLineFile(const QString& path) {
    const LineRecord line = RecordOf(lineState());
    const std::string text = WriteLineFile(line);
    if (const auto fault = toolkit::WriteFileWhole(
            path, QByteArray(text.data(), static_cast<qsizetype>(text.size())))) {
        toolkit::ShowMessage(
            QStringLiteral("Не удалось сохранить «%1»: %2.").arg(Shown(path), *fault));
        return false;
    }
    document_->Stored(QFileInfo(path).absoluteFilePath().toStdString(), line);
    return true;
}

void TBase::MenuOpenFileClick() {
    if (!MaySaveChanges())
        return;
    const QString path =
        toolkit::ChooseFile(LineFileQuestion(toolkit::FileChoice::Open, lineFilePath()));
    if (!path.isEmpty())
        OpenLineFile(path);
}

void TBase::MenuSaveFileClick() {
    SaveLine();
}

void TBase::MenuSaveFileAsClick() {
    const QString path =
        toolkit::ChooseFile(LineFileQuestion(toolkit::FileChoice::Save, lineFilePath()));
    if (!path.isEmpty())
        SaveLineFile(path);
}

bool TBase::SaveLine() {
    if (document_->file().hasFile())
        return SaveLineFile(lineFilePath());
    const QString path =
        toolkit::ChooseFile(LineFileQuestion(toolkit::FileChoice::Save, lineFilePath()));
    return !path.isEmpty() && SaveLineFile(path);
}

bool TBase::MaySaveChanges() {
    if (!document_->NeedsSaving())
        return true;
    switch (toolkit::AskToSave(QString::fromStdString(document_->file().SaveQuestion()))) {
    case toolkit::SaveAnswer::Save:
        return SaveLine();
    case toolkit::SaveAnswer::Discard:
        return true;
    case toolkit::SaveAnswer::Cancel:
        break;
    }
    return false;
}

void TBase::closeEvent(QCloseEvent* event) {
    if (MaySaveChanges())
        event->accept();
    else
        event->ignore();
}

void TBase::ShowLine(LineState& state, const LineRecord& line) {
    // As if typed: the line's settings in their controls, element 1 in the
    // editor, the input listing on show and nothing calculated. The element
    // number goes to 1 first, so that a smaller N walks nothing back.
    state = LineFrom(line);
    SpinEditPropertyofElement->setValue(ElementNumberRange.minimum);
    SpinEditVoltageofLine->setValue(state.VoltageofLine);
    SpinEditNumberofSink->setValue(state.NumberofSink);
    SpinEditPropertyofElement->setMaximum(state.NumberofSink);
    CheckBoxLinewithN->setChecked(line.doubleLength);
    MarkDeviation();
    ShowDefaultElement();
    RadioGroupofMaterial->setItemIndex(MaterialItem(ElementDefaults.material));
    if (state.EnteredElement[1])
        ShowPropertyofElement();
    MemoListofElement->setPlainText(
        state.DataEntered ? QString::fromStdString(LineListing(state, decimalSeparator_))
                          : QString::fromUtf8(ElementListPrompt));
    MemoListofAnswer->setPlainText(QString::fromUtf8(AnswerListPrompt));
    MarkResultsStale(state);
}

void TBase::ShowFileInTitle() {
    const bool needsSaving = document_->NeedsSaving();
    // "[*]" is where Qt shows the changed mark. A line of no file carries
    // the bare name until it has something to lose.
    const QString program = QString::fromUtf8(ProgramName);
    if (document_->file().hasFile())
        setWindowTitle(
            QStringLiteral("%1[*] — %2").arg(QFileInfo(lineFilePath()).fileName(), program));
    else
        setWindowTitle(needsSaving ? program + QStringLiteral("[*]") : program);
    setWindowModified(needsSaving);
}

} // namespace kvarnelis::ui
