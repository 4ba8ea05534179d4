// SPDX-License-Identifier: GPL-3.0-or-later
// The results elsewhere than in the panes: the voltage profile in a window
// of its own, and the report on paper or in a PDF file.

#include "ui/tbase.h"

#include "core/commands.h"
#include "core/listings.h"
#include "core/voltage_profile.h"
#include "report/profile_view.h"
#include "report/report.h"
#include "toolkit/file_dialog.h"
#include "toolkit/files.h"
#include "toolkit/message_box.h"
#include "toolkit/placement.h"
#include "toolkit/printing.h"
#include "toolkit/text_pane.h"
#include "ui/base_layout.h"
#include "ui/line_table_window.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QTextDocument>

namespace kvarnelis::ui {

void TBase::ShowLineChange(const LineChange& change) {
    // Undo shows its own through ShowPutBack.
    if (change.step && change.by != this && change.by != document_)
        ShowOtherChange(change.first, change.last);
    ShowFileInTitle();
    ShowResultsState();
    // The standard method always counts the return conductor; the box keeps
    // its value for the simple one.
    CheckBoxLinewithN->setEnabled(lineState().Calculation.method == Method::Simple);
}

void TBase::ShowResultsState() {
    // The pane keeps its text; a listing that no longer matches the line is
    // drawn as a disabled control's is. Its one-line opening words are no
    // results; a result listing has at least five lines. This runs on every
    // key typed, so the pane's text is not copied and its palette is set
    // only when it changes.
    const bool stale =
        !ResultsCurrent(lineState()) && MemoListofAnswer->document()->blockCount() > 1;
    QPalette colours = MemoListofAnswer->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::Text,
                         palette().color(stale ? QPalette::Disabled : group, QPalette::Text));
    if (colours != MemoListofAnswer->palette())
        MemoListofAnswer->setPalette(colours);
}

void TBase::MenuVoltageProfileClick() {
    if (!profileWindow_) {
        profileWindow_ = new report::ProfileView(this);
        profileWindow_->setObjectName(QStringLiteral("ProfileWindow"));
        profileWindow_->setWindowFlag(Qt::Window);
        profileWindow_->setWindowTitle(
            QStringLiteral("График напряжения — %1").arg(QString::fromUtf8(ProgramName)));
        // Closing the main window ends the program, whether this is open or not.
        profileWindow_->setAttribute(Qt::WA_QuitOnClose, false);
        // The program's commands work from here too, by the same keys.
        profileWindow_->addActions(CommandsWithKeys());
        profileWindow_->resize(profileWindow_->sizeHint());
        // Beside the main window, where the screen leaves room, and on it.
        toolkit::MoveBeside(*profileWindow_, *this);
        // It follows the line: the profile of current results, else none.
        const auto follow = [view = profileWindow_, document = document_] {
            const LineState& line = document->line();
            view->setProfile(ResultsCurrent(line) ? std::optional(ProfileOf(line)) : std::nullopt);
        };
        connect(document_, &Document::changed, profileWindow_, follow);
        follow();
    }
    profileWindow_->show();
    profileWindow_->raise();
    profileWindow_->activateWindow();
}

bool TBase::HaveResults() {
    if (ResultsCurrent(lineState()))
        return true;
    toolkit::ShowMessage(QStringLiteral(
        "Отчёт составляется по результатам расчёта: сначала выполните расчёт (F9)."));
    return false;
}

report::ReportContent TBase::CurrentReport() const {
    report::ReportContent content = report::ReportOf(
        lineState(), decimalSeparator_, QString::fromUtf8(ProgramName), lineFilePath());
    content.appendix = ReportAppendix->isChecked();
    return content;
}

bool TBase::SaveReportPdf(const QString& path) {
    if (!HaveResults() || RefusedOverLine("отчёт", path))
        return false;
    if (const auto fault = report::WriteReportPdf(path, CurrentReport())) {
        toolkit::ShowMessage(QStringLiteral("Не удалось сохранить «%1»: %2")
                                 .arg(QDir::toNativeSeparators(path), toolkit::Sentence(*fault)));
        return false;
    }
    return true;
}

void TBase::MenuSaveReportClick() {
    if (!HaveResults())
        return;
    const QString path = toolkit::ChooseFile({.choice = toolkit::FileChoice::Save,
                                              .caption = QStringLiteral("Сохранить отчёт"),
                                              .filter = QStringLiteral("Документы PDF (*.pdf)"),
                                              .defaultSuffix = QStringLiteral("pdf"),
                                              .start = SuggestedReportPath()});
    if (!path.isEmpty())
        SaveReportPdf(path);
}

QString TBase::SuggestedReportPath() const {
    // The line file's name with ".pdf", or the line's name, where either is.
    if (document_->file().hasFile()) {
        const QFileInfo file(lineFilePath());
        return file.absolutePath() + QLatin1Char('/') + file.completeBaseName() +
               QStringLiteral(".pdf");
    }
    return toolkit::PathForTitle(QString::fromStdString(lineState().LineTitle),
                                 QStringLiteral(".pdf"));
}

void TBase::MenuPrintReportClick() {
    if (!HaveResults())
        return;
    const report::ReportContent content = CurrentReport();
    toolkit::Print([&content](QPagedPaintDevice& device) { report::PaintReport(device, content); });
}

} // namespace kvarnelis::ui
