// SPDX-License-Identifier: GPL-3.0-or-later
// The line's table as a CSV file: exported as it stands, and imported as
// one step of the line.

#include "ui/tbase.h"

#include "disk/disk_files.h"
#include "disk/output_guard.h"
#include "linetable/table_csv.h"
#include "toolkit/file_dialog.h"
#include "toolkit/files.h"
#include "toolkit/message_box.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>

namespace kvarnelis::ui {

namespace {

// Carries the table between the document and CSV files, with a menu handler asking for the path
// and a worker doing the transfer and showing its own messages. Export checks the path against
// line files before it writes. Import parses into a copy of the line, which replaces the
// document's only if no fault came up. The dialog starts from the line file: for "feeder.2.dat"
// saving proposes "feeder.2.csv" beside it and opening starts in its folder, while without a line
// file both start in the current directory.
toolkit::FileQuestion CsvQuestion(toolkit::FileChoice choice, const QString& lineFile) {
    const bool open = choice == toolkit::FileChoice::Open;
    QString start = QDir::currentPath();
    if (!lineFile.isEmpty()) {
        const QFileInfo file(lineFile);
        start = open ? file.absolutePath()
                     : file.absolutePath() + QLatin1Char('/') + file.completeBaseName() +
                           QStringLiteral(".csv");
    }
    return {.choice = choice,
            .caption = open ? QStringLiteral("Импорт из CSV") : QStringLiteral("Экспорт в CSV"),
            .filter = QStringLiteral("Таблицы CSV (*.csv);;Все файлы (*)"),
            .defaultSuffix = QStringLiteral("csv"),
            .start = start};
}

} // namespace

// Unlike the PDF report, this does not ask for current results first. False means a message has
// already been shown.
bool TBase::ExportTableCsv(const QString& path) {
    if (RefusedOverLine("таблица", path))
        return false;
    const std::string text = TableCsv(lineState());
    if (const auto fault = toolkit::WriteFileWhole(
            path, QByteArray(text.data(), static_cast<qsizetype>(text.size())))) {
        toolkit::ShowMessage(QStringLiteral("Не удалось сохранить «%1»: %2")
                                 .arg(QDir::toNativeSeparators(path), toolkit::Sentence(*fault)));
        return false;
    }
    return true;
}

// True means refused and already explained to the user, so callers just stop. The PDF report uses
// it too; `what` names the output in the refusal.
bool TBase::RefusedOverLine(const char* what, const QString& path) {
    // The line's own file, even before it was first saved, and any other
    // line file: what is written there would take a line's place.
    const QStringList inputs =
        document_->file().hasFile() ? QStringList{lineFilePath()} : QStringList{};
    const auto refusal = LineOverwriteRefusal(what, inputs, path);
    if (refusal)
        toolkit::ShowMessage(QStringLiteral("Не удалось сохранить «%1»: %2")
                                 .arg(QDir::toNativeSeparators(path), toolkit::Sentence(*refusal)));
    return refusal.has_value();
}

bool TBase::ImportTableCsv(const QString& path) {
    // Holds either a QString with the reason the file could not be read or a std::string with its
    // text; both kinds of failure meet in `fault` below.
    const auto text = ReadTableTextFromDisk(path);
    std::optional<std::string> fault;
    std::string note;
    LineState imported = lineState();
    if (const auto* unread = std::get_if<QString>(&text))
        fault = unread->toStdString();
    else
        fault = kvarnelis::ImportTableCsv(imported, std::get<std::string>(text),
                                          FloatSpinEditofRandomMaterial->value(), decimalSeparator_,
                                          &note);
    if (fault) {
        QString why = QString::fromStdString(*fault);
        // The empty check comes first because why[0] needs a character to exist.
        if (!why.isEmpty())
            why[0] = why[0].toLower(); // it follows a colon
        toolkit::ShowMessage(QStringLiteral("Не удалось импортировать «%1»: %2")
                                 .arg(QDir::toNativeSeparators(path), toolkit::Sentence(why)));
        return false;
    }
    // The editor follows from the document's notice, as after the table's
    // own changes.
    EndTypingRun();
    // No `by` is given, so ShowLineChange does not take this for the main window's own change and
    // shows it through ShowOtherChange.
    document_->Change(LineStep::TableImport, [&](LineState& line) { line = std::move(imported); },
                      {.fileName = QFileInfo(path).fileName()});
    EndTypingRun();
    // A note does not stop the import: it is shown once the line has been replaced, and the result
    // is still true.
    if (!note.empty())
        toolkit::ShowMessage(QString::fromStdString(note));
    return true;
}

void TBase::MenuExportCsvClick() {
    const QString path =
        toolkit::ChooseFile(CsvQuestion(toolkit::FileChoice::Save, lineFilePath()));
    // An empty path means no file was chosen. The result can be ignored, since failures are
    // reported inside.
    if (!path.isEmpty())
        ExportTableCsv(path);
}

void TBase::MenuImportCsvClick() {
    const QString path =
        toolkit::ChooseFile(CsvQuestion(toolkit::FileChoice::Open, lineFilePath()));
    if (!path.isEmpty())
        ImportTableCsv(path);
}

} // namespace kvarnelis::ui
