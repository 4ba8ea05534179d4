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

// The dialog for a line file; a line never saved is offered its title as
// the file's name.
toolkit::FileQuestion LineFileQuestion(toolkit::FileChoice choice, const QString& current,
                                       const std::string& title = {}) {
    const QString extension = QString::fromUtf8(LineFileExtension);
    // A current file wins over everything else: its folder starts the dialog for saving as for
    // opening, and the title is not used. Only a save with no current path builds a name from the
    // title; an opening with none starts in the working directory.
    const QString start =
        !current.isEmpty() ? QFileInfo(current).absolutePath()
        : choice == toolkit::FileChoice::Save
            ? toolkit::PathForTitle(QString::fromStdString(title), QStringLiteral(".") + extension)
            : QDir::currentPath();
    return {.choice = choice,
            .caption = choice == toolkit::FileChoice::Open ? QStringLiteral("Открыть линию")
                                                           : QStringLiteral("Сохранить линию"),
            .filter = QStringLiteral("Файлы линии (*.%1);;Все файлы (*)").arg(extension),
            .defaultSuffix = extension,
            .start = start};
}

// What the user is asked of a line that only the history holds.
QString HistoryQuestion(const Document::UnsavedLine& line) {
    // The clause is worded to follow both «Эта линия» and «Она», so that all three questions share
    // it.
    const QString lost = QStringLiteral("осталась только в истории правки и пропадёт с выходом из "
                                        "программы");
    // The line is named by the first thing it has: its file, then its title, then its number of
    // sinks. Both texts go in by one arg call, which replaces in a single pass, so that a path
    // holding "%2" is not taken for a place to fill.
    if (!line.path.empty())
        return QStringLiteral("Сохранить изменения в «%1»? Эта линия %2.")
            .arg(QDir::toNativeSeparators(QString::fromStdString(line.path)), lost);
    if (!line.line.LineTitle.empty())
        return QStringLiteral("Сохранить линию «%1»? Она %2.")
            .arg(QString::fromStdString(line.line.LineTitle), lost);
    // The number goes in first: each chained arg fills the lowest marker left, so the clause then
    // falls to %2.
    return QStringLiteral("Сохранить введённую линию (приёмников: %1)? Она %2.")
        .arg(line.line.NumberofSink)
        .arg(lost);
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Writes the line's file whole, or says why not.
bool WriteLine(const QString& path, const LineRecord& line) {
    const std::string text = WriteLineFile(line);
    // An empty result means the file was written. The size is given outright, so the bytes do not
    // depend on a terminating null.
    const auto fault =
        toolkit::WriteFileWhole(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    // The user is told here, so callers only pass the false on and need no message of their own.
    if (fault)
        toolkit::ShowMessage(QStringLiteral("Не удалось сохранить «%1»: %2")
                                 .arg(Shown(path), toolkit::Sentence(*fault)));
    return !fault;
}

} // namespace

bool TBase::OpenLineFile(const QString& path) {
    // The file is read before anything is touched, so one that cannot be read leaves the line on
    // show as it was. Nothing is asked here about unsaved changes: a caller must have done that,
    // as MenuOpenFileClick does.
    const auto read = ReadLineFromDisk(path);
    if (const auto* fault = std::get_if<QString>(&read)) {
        toolkit::ShowMessage(QStringLiteral("Не удалось открыть «%1»: %2")
                                 .arg(Shown(path), toolkit::Sentence(*fault)));
        return false;
    }
    const LineRecord& line = std::get<LineRecord>(read);
    // Showing the line and recording its file form one step of the line. The path is made
    // absolute, so that a later change of working directory does not make it point elsewhere.
    ChangeLine(LineStep::Open, [&](LineState& state) {
        ShowLine(state, line);
        document_->Stored(QFileInfo(path).absoluteFilePath().toStdString(), line);
    });
    // A wire the catalogue here does not hold as the file does is kept as
    // the file holds it, so that the line computes as it did where it was
    // made; said once, for all of them.
    QStringList unknown;
    for (const Element& element : line.elements) {
        if (!element.wire)
            continue;
        const WireItem* known = CatalogueInUse().Find(element.wire->mark);
        const QString mark = QStringLiteral("«%1»").arg(QString::fromStdString(element.wire->mark));
        // A wire counts as unknown when its mark is missing or when the item under that mark
        // differs in its comparison. Ten elements with one such wire add its mark once.
        if ((!known || *known != *element.wire) && !unknown.contains(mark))
            unknown << mark;
    }
    // The line is already open by now: this is a notice, not a failure, and the result stays true.
    if (!unknown.isEmpty())
        toolkit::ShowMessage(QStringLiteral("Проводов %1 в каталоге нет, или там они другие: "
                                            "линия берёт их такими, как они записаны в файле.")
                                 .arg(unknown.join(QStringLiteral(", "))));
    return true;
}

bool TBase::SaveLineFile(const QString& path) {
    // One record serves both the file and the document, so what is noted as stored is exactly what
    // was written. After a failed write Stored is not called.
    const LineRecord line = RecordOf(lineState());
    if (!WriteLine(path, line))
        return false;
    document_->Stored(QFileInfo(path).absoluteFilePath().toStdString(), line);
    return true;
}

void TBase::MenuOpenFileClick() {
    // The question comes before the dialog, since opening replaces the line on show.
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
    // Asks for a path even when the line has a file; SaveLineFile then hands the new path to the
    // document.
    const QString path = toolkit::ChooseFile(
        LineFileQuestion(toolkit::FileChoice::Save, lineFilePath(), lineState().LineTitle));
    if (!path.isEmpty())
        SaveLineFile(path);
}

// False covers both a dialog left without a path and a failed write, so that MaySaveChanges stops
// its caller in either case and the line is not lost.
bool TBase::SaveLine() {
    if (document_->file().hasFile())
        return SaveLineFile(lineFilePath());
    const QString path = toolkit::ChooseFile(
        LineFileQuestion(toolkit::FileChoice::Save, lineFilePath(), lineState().LineTitle));
    return !path.isEmpty() && SaveLineFile(path);
}

bool TBase::MaySaveChanges() {
    if (!document_->NeedsSaving())
        return true;
    // True lets the caller replace or close the line. Choosing to save is not enough by itself:
    // the answer is then whatever SaveLine returns.
    switch (toolkit::AskToSave(QString::fromStdString(document_->file().SaveQuestion()))) {
    case toolkit::SaveAnswer::Save:
        return SaveLine();
    case toolkit::SaveAnswer::Discard:
        document_->LetGo(document_->LineOnShow());
        return true;
    case toolkit::SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool TBase::MayLoseHistory() {
    // Answers take effect one by one and are not taken back by a later Cancel. With three lines
    // answered Save, Discard, Cancel, the first is written, the second let go, and the window
    // stays open.
    for (const Document::UnsavedLine& line : document_->UnsavedInHistory()) {
        switch (toolkit::AskToSave(HistoryQuestion(line))) {
        case toolkit::SaveAnswer::Save:
            if (!SaveAside(line))
                return false;
            break;
        case toolkit::SaveAnswer::Discard:
            document_->LetGo(line);
            break;
        case toolkit::SaveAnswer::Cancel:
            return false;
        }
    }
    return true;
}

bool TBase::SaveAside(const Document::UnsavedLine& line) {
    QString path = QString::fromStdString(line.path);
    if (path.isEmpty()) {
        path = toolkit::ChooseFile(
            LineFileQuestion(toolkit::FileChoice::Save, {}, line.line.LineTitle));
        if (path.isEmpty())
            return false;
    }
    if (!WriteLine(path, line.line))
        return false;
    // A line that had no path is only let go: the path just chosen is not passed to the document.
    if (line.path.empty())
        document_->LetGo(line);
    else
        document_->SavedAside(line);
    return true;
}

void TBase::closeEvent(QCloseEvent* event) {
    // The line on show is asked about first; a Cancel there skips the questions about the history.
    // Ignoring the event keeps the window open.
    if (MaySaveChanges() && MayLoseHistory())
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
    CheckBoxLinewithN->setChecked(line.DoubleLength == 2);
    MarkDeviation();
    // Defaults fill the editor first, and element 1 replaces them only if it has been entered.
    ShowDefaultElement();
    RadioGroupofMaterial->setItemIndex(MaterialItem(ElementDefaults.material));
    if (state.EnteredElement[1])
        ShowPropertyofElement();
    MemoListofElement->setPlainText(
        state.DataEntered ? QString::fromStdString(LineListing(state, decimalSeparator_))
                          : QString::fromUtf8(ElementListPrompt));
    MemoListofAnswer->setPlainText(QString::fromUtf8(AnswerListPrompt));
}

void TBase::ShowFileInTitle() {
    // Asked once, so that the title and the changed mark agree.
    const bool needsSaving = document_->NeedsSaving();
    // "[*]" is where Qt shows the changed mark. A line of no file carries
    // the bare name until it has something to lose.
    const QString program = QString::fromUtf8(ProgramName);
    if (document_->file().hasFile())
        setWindowTitle(
            QStringLiteral("%1[*] — %2").arg(QFileInfo(lineFilePath()).fileName(), program));
    else
        setWindowTitle(needsSaving ? program + QStringLiteral("[*]") : program);
    // Set after the title, because Qt warns when a window is marked modified while its title has
    // no "[*]".
    setWindowModified(needsSaving);
}

} // namespace kvarnelis::ui
