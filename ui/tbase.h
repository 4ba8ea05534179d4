// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"
#include "linefile/line_record.h"
#include "ui/pane_output.h"

#include <QMainWindow>

#include <optional>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace kvarnelis::report {
class ProfileView;
struct ReportContent;
} // namespace kvarnelis::report

namespace kvarnelis::toolkit {
class RadioGroup;
class TextPane;
} // namespace kvarnelis::toolkit

namespace kvarnelis::ui {

// The program's one window. Its handlers move values between the controls
// and the line state and call the core, whose commands hold every rule and
// every listing and message text.
class TBase : public QMainWindow {
    Q_OBJECT

public:
    explicit TBase(QWidget* parent = nullptr);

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
    QString lineFilePath() const { return linePath_; }

    // The report of the current results as a PDF file (results.cpp); false,
    // with a message, without current results or when it cannot be written.
    bool SaveReportPdf(const QString& path);
    // The voltage profile's window, once opened; null before.
    report::ProfileView* profileWindow() const { return profileWindow_; }

protected:
    // Enter that no control takes for itself presses "Применить". It comes
    // from here: outside a dialog, setDefault(true) on the button only
    // changes how it is drawn.
    void keyPressEvent(QKeyEvent* event) override;
    // Closing asks first about changes made since the line was last saved.
    void closeEvent(QCloseEvent* event) override;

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

    // Line files (line_files.cpp).
    void MenuOpenFileClick();
    void MenuSaveFileClick();
    void MenuSaveFileAsClick();
    // Saves to the line's file, or asks for a new one; whether it was saved.
    bool SaveLine();
    // When the line has a file and has changed since, asks whether to save
    // first; false when the user cancels or the saving fails.
    bool MaySaveChanges();
    void ShowLine(const LineRecord& line);
    // The title after the line's file, and the changed mark in it.
    void ShowFileInTitle();
    void MarkChanges();

    // Results elsewhere (results.cpp): the profile and the report.
    void MenuVoltageProfileClick();
    void MenuSaveReportClick();
    void MenuPrintReportClick();
    // The profile window after the results of the moment, if it is open.
    void ShowProfile();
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

    void FindControls();
    void BindHandlers();

    QToolButton* ToolButtonStart = nullptr;
    QToolButton* ToolButtonShowListofElements = nullptr;
    QToolButton* ToolButtonCheckedScheme = nullptr;
    QToolButton* ToolButtonResetState = nullptr;
    toolkit::TextPane* MemoListofElement = nullptr;
    toolkit::TextPane* MemoListofAnswer = nullptr;
    QSpinBox* SpinEditVoltageofLine = nullptr;
    QSpinBox* SpinEditNumberofSink = nullptr;
    QSpinBox* SpinEditPowerofSink = nullptr;
    QSpinBox* SpinEditVoltageofSink = nullptr;
    QDoubleSpinBox* FloatSpinEditLengthofLine = nullptr;
    QComboBox* ComboBoxGauge = nullptr;
    toolkit::RadioGroup* RadioGroupofMaterial = nullptr;
    QDoubleSpinBox* FloatSpinEditofRandomMaterial = nullptr;
    QCheckBox* CheckBoxLinewithN = nullptr;
    QSpinBox* SpinEditPropertyofElement = nullptr;
    QPushButton* BitBtnAcceptPropertyofElement = nullptr;
    QPushButton* BitBtnShowPropertyofElement = nullptr;
    QAction* Menu11 = nullptr;
    QAction* Menu21 = nullptr;
    QAction* Menu22 = nullptr;
    QAction* Menu311 = nullptr;
    QAction* Menu312 = nullptr;
    QAction* Menu313 = nullptr;

    LineState state_;
    // The user's decimal separator, read once when the window is created.
    std::string decimalSeparator_;
    std::optional<PaneOutput> output_;
    // The file of the line and the line as it was last read or written.
    QString linePath_;
    std::optional<LineRecord> savedLine_;
    report::ProfileView* profileWindow_ = nullptr;
};

} // namespace kvarnelis::ui
