// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/commands.h"
#include "core/element_entry.h"
#include "core/line_state.h"
#include "core/start_values.h"
#include "document/document.h"
#include "linefile/line_record.h"
#include "ui/base_layout.h"
#include "ui/base_widgets.h"
#include "ui/line_table_model.h"

#include <QMainWindow>

#include <functional>
#include <optional>
#include <string>

namespace kvarnelis::report {
class ProfileView;
struct ReportContent;
} // namespace kvarnelis::report

namespace kvarnelis::ui {

// The program's one window. Its handlers read the controls and change the
// line through its document, calling the core, whose rules and commands
// decide every change of the line and every listing and message text; it
// shows what the document says has changed.
class LineTableWindow;

class TBase : public QMainWindow, private BaseWidgets {
    Q_OBJECT

public:
    explicit TBase(QWidget* parent = nullptr);
    ~TBase() override;

    const LineState& lineState() const { return document_->line(); }
    const Document& document() const { return *document_; }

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
    QString lineFilePath() const { return QString::fromStdString(document_->file().path()); }

    // The report of the current results as a PDF file (results.cpp); false,
    // with a message, without current results or when it cannot be written.
    bool SaveReportPdf(const QString& path);
    // The voltage profile's window, once opened; null before.
    report::ProfileView* profileWindow() const { return profileWindow_; }

    // The line's table (line_table.cpp): its window, once opened, which
    // makes its changes in the document.
    LineTableWindow* tableWindow() const { return tableWindow_; }
    // The table as a CSV file, and the elements read from one; each shows
    // any failure in a message and returns whether it succeeded.
    bool ExportTableCsv(const QString& path);
    bool ImportTableCsv(const QString& path);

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
    // The rows of the toolbar and the menu name the handlers of their
    // commands.
    friend const std::vector<ToolbarPlace>& ToolbarPlaces();
    friend const std::vector<MenuEntry>& MenuEntries();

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
    // "Параметры расчёта…": the line's method and its settings, each change
    // one step.
    void MenuCalculationSettingsClick();
    // "Каталог проводов…": the catalogue's window (wire_catalogue_window.cpp).
    void MenuWireCatalogueClick();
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
    // The same for every line that only the history holds, before the
    // program ends; false when the user cancels or a saving fails.
    bool MayLoseHistory();
    // Writes such a line to its own file, or to one the user chooses.
    bool SaveAside(const Document::UnsavedLine& line);
    // The line read from a file in state, and in the controls.
    void ShowLine(LineState& state, const LineRecord& line);
    // The title after the line's file, and the changed mark in it.
    void ShowFileInTitle();

    // Undo (undo.cpp). Every change of the line is one call: the change
    // made as one step of the history. The steps of the handlers it raises
    // on the way are part of its own.
    void ChangeLine(LineStep step, const std::function<void(LineState&)>& change,
                    Document::StepNaming naming = {});
    // The element editor's fields, which each step keeps.
    EditorFields EditorNow() const;
    // Undo and redo: the line's controls and the editor as the step left
    // them, with no handler raised and no message shown.
    void ShowPutBack(const EditorFields& editor, LineStep step);
    // The line's settings in their controls as the state holds them, with
    // no handler raised: after an undo and after a change from the table.
    void ShowLineSettings();
    // A command given, the focus moved or a step undone: typing starts a
    // new step.
    void EndTypingRun() { document_->EndTypingRun(); }

    // Cross-section selection (selection.cpp): the dialog, and its proposal
    // applied as one step, then calculated.
    void MenuSelectGaugesClick();

    // The line's table (line_table.cpp).
    void MenuLineTableClick();
    // The menu's and the toolbar's commands that have keys, which every
    // window of the program takes.
    QList<QAction*> CommandsWithKeys() const;
    void MenuExportCsvClick();
    void MenuImportCsvClick();
    // Says so and returns true when path is the line's own file or another
    // line file, which a table or a report of `what` must not replace.
    bool RefusedOverLine(const char* what, const QString& path);
    // The line's settings and the editor after a change this window did
    // not make: the editor shows elements first..last anew where it shows
    // one of them.
    void ShowOtherChange(int first, int last);

    // Results elsewhere (results.cpp): the profile and the report.
    void MenuVoltageProfileClick();
    void MenuSaveReportClick();
    void MenuPrintReportClick();
    // Whether the results are current: the result pane's text in the
    // disabled colour while they are not.
    void ShowResultsState();
    // What the window shows of every change of the line: the changed mark
    // in the title and whether the results are current; and the line's
    // controls and the editor after a change the window did not make.
    void ShowLineChange(const LineChange& change);
    // Without current results, says so and returns false.
    bool HaveResults();
    report::ReportContent CurrentReport() const;
    // Where the report's save dialog starts.
    QString SuggestedReportPath() const;

    // What start-up and the reset both show: the line started afresh and
    // the editor at ElementDefaults, in the reset's order.
    void ShowElementDefaults(LineState& line);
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

    // The user's decimal separator, read once when the window is created.
    std::string decimalSeparator_;
    Document* document_;
    // The application's focus changes, which the window stops hearing
    // before its widgets go.
    QMetaObject::Connection focusMoves_;
    report::ProfileView* profileWindow_ = nullptr;
    LineTableWindow* tableWindow_ = nullptr;
    // The element on show whose catalogue wire the editor's cross-section
    // and material stand for, as they were shown.
    struct ShownWire {
        int element;
        int gaugeItem;
        int materialItem;
    };
    std::optional<ShownWire> shownWire_;
    // The line is being shown in the controls: their handlers stay still,
    // since the line already holds what they show. The one rule for echoes.
    bool showing_ = false;
    struct Showing {
        explicit Showing(bool& flag)
            : flag_(flag)
            , was_(flag) {
            flag_ = true;
        }
        ~Showing() { flag_ = was_; }
        Showing(const Showing&) = delete;
        Showing& operator=(const Showing&) = delete;

    private:
        bool& flag_;
        bool was_;
    };
};

} // namespace kvarnelis::ui
