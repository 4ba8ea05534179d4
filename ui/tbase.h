// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/commands.h"
#include "core/element_entry.h"
#include "core/line_state.h"
#include "linefile/line_document.h"
#include "linefile/line_record.h"
#include "ui/base_widgets.h"
#include "ui/line_history.h"

#include <QMainWindow>

#include <optional>
#include <string>

class QUndoStack;

namespace kvarnelis::report {
class ProfileView;
struct ReportContent;
} // namespace kvarnelis::report

namespace kvarnelis::ui {

// The program's one window. Its handlers read the controls, call the core,
// whose rules and commands decide every change of the line and every listing
// and message text, and write back what the core returns.
class TBase : public QMainWindow, private BaseWidgets {
    Q_OBJECT

public:
    explicit TBase(QWidget* parent = nullptr);
    ~TBase() override;

    const LineState& lineState() const { return state_; }

    // The cross-section text with "." and "," both made the locale's
    // separator, so that "1,5" and "1.5" parse alike.
    QString ReplaceDecimalSeparator(const QString& text) const;

    // Line files (line_files.cpp). The file dialogs' answers go through
    // these, and a test may call them with a path of its own. Each shows any
    // failure in a message and returns whether it succeeded; a file that
    // cannot be opened leaves the line as it was.
    bool OpenLineFile(const QString& path);
    bool SaveLineFile(const QString& path);
    // The file the line was last opened from or saved to; empty without one.
    QString lineFilePath() const { return QString::fromStdString(document_.path()); }

    // The report of the current results as a PDF file (results.cpp); false,
    // with a message, without current results or when it cannot be written.
    bool SaveReportPdf(const QString& path);
    // The voltage profile's window, once opened; null before.
    report::ProfileView* profileWindow() const { return profileWindow_; }

protected:
    // Enter in one of the element's own fields, which do not take it for
    // themselves, presses "Применить". It comes from here: outside a dialog,
    // setDefault(true) on the button only changes how it is drawn.
    void keyPressEvent(QKeyEvent* event) override;
    // Closing asks first about changes made since the line was last saved.
    void closeEvent(QCloseEvent* event) override;
    // The text panes follow the window's size; every other control stays.
    void resizeEvent(QResizeEvent* event) override;

private:
    // Element entry (element_entry.cpp).
    void FormCreate();
    void BitBtnAcceptPropertyofElementClick();
    void BitBtnShowPropertyofElementClick();
    void SpinEditPropertyofElementChange();
    void SpinEditNumberofSinkChange();
    void SpinEditVoltageofLineChange();
    void CheckBoxLinewithNChange();
    void ShowPropertyofElement();
    // The element's fields as the editor holds them.
    ElementEntry EditorEntry() const;

    // Toolbar and menu commands (commands.cpp).
    void ToolButtonStartClick();
    void ToolButtonShowListofElementsClick();
    void ToolButtonCheckedSchemeClick();
    void ToolButtonResetStateClick();
    void Menu11Click();
    void Menu21Click();
    void Menu22Click();
    void Menu311Click();
    void Menu312Click();
    void Menu313Click();
    // Panes first, then the message.
    void ShowOutcome(const Outcome& outcome);

    // Line files (line_files.cpp).
    void MenuOpenFileClick();
    void MenuSaveFileClick();
    void MenuSaveFileAsClick();
    // Saves to the line's file, or asks for a new one; whether it was saved.
    bool SaveLine();
    // When throwing the line away would lose something, asks whether to
    // save first; false when the user cancels or the saving fails.
    bool MaySaveChanges();
    void ShowLine(const LineRecord& line);
    // The title after the line's file, and the changed mark in it.
    void ShowFileInTitle();

    // Undo (undo.cpp). A handler that changes the line opens a step
    // before the change and closes it after; the steps of the handlers it
    // raises on the way are part of its own.
    struct OpenStep {
        LineStep step;
        std::optional<LineSnapshot> before; // none inside another step
    };
    OpenStep BeginStep(LineStep step);
    void EndStep(const OpenStep& open);
    LineSnapshot Snapshot() const;
    // Undo and redo: the line and its controls as the snapshot holds them,
    // with no handler raised and no message shown.
    void ShowSnapshot(const LineSnapshot& snapshot, LineStep step);
    // A command given, the focus moved or a step undone: typing starts a
    // new step.
    void EndTypingRun() { ++typingRun_; }

    // Cross-section selection (selection.cpp): the dialog, and its proposal
    // applied as one step, then calculated.
    void MenuSelectGaugesClick();

    // Results elsewhere (results.cpp): the profile and the report.
    void MenuVoltageProfileClick();
    void MenuSaveReportClick();
    void MenuPrintReportClick();
    // Whether the results are current, where they are shown: the result
    // pane's text in the disabled colour while they are not, and the profile
    // window, if it is open.
    void ShowResultsState();
    // Without current results, says so and returns false.
    bool HaveResults();
    report::ReportContent CurrentReport() const;
    // What follows every change of the line: the changed mark and the profile.
    void LineChanged();

    // What start-up and the reset both show: the line started afresh and
    // the editor at ElementDefaults, in the reset's order.
    void ShowElementDefaults();
    // The element fields of the editor at ElementDefaults, but the material.
    void ShowDefaultElement();
    void SetDeviation(int percent);
    // The check marks of the deviation menu after the state's deviation.
    void MarkDeviation();

    void BindHandlers();
    // Undo's keys in a field undo the line, not the field's own typing.
    void LeaveUndoKeysToWindow();
    // Whether the widget is one of the element's own fields or inside one.
    bool InElementEditor(const QWidget* widget) const;

    LineState state_;
    // The user's decimal separator, read once when the window is created.
    std::string decimalSeparator_;
    LineDocument document_;
    QUndoStack* history_ = nullptr;
    bool inStep_ = false;
    int typingRun_ = 0;
    // The application's focus changes, which the window stops hearing
    // before its widgets go.
    QMetaObject::Connection focusMoves_;
    report::ProfileView* profileWindow_ = nullptr;
};

} // namespace kvarnelis::ui
