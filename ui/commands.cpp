// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar and menu commands.

#include "ui/tbase.h"

#include "ui/wire_catalogue_window.h"

#include "core/commands.h"
#include "core/start_values.h"
#include "toolkit/message_box.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/radio_group.h"
#include "toolkit/text_pane.h"
#include "ui/base_layout.h"
#include "ui/calculation_settings_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

namespace kvarnelis::ui {

namespace {

// Carries out the toolbar and menu commands on the document's line and shows what comes back.
// Calculation, listing and check each return an Outcome, which ShowOutcome spreads over the two
// text panes and a message box. Reset, deviation and calculation settings go through ChangeLine
// with their own LineStep, while the calculation writes through the document's Update.
// ShowElementDefaults sets the line and the controls together, so the two agree after it.
QString InstructionText() {
    const QChar cr(13);
    const QChar quote(34);
    const QStringList pieces{
        QStringLiteral("  Многие параметры говорят сами за себя, хочется только рассказать о "
                       "некоторых нюансах."),
        QStringLiteral("Двойная длина"),
        QStringLiteral(" параметр введён для трех-фазных сетей, чтобы не учитывать падение "
                       "напряжения на нулевом проводнике. "),
        QStringLiteral("Напряжение приёмника"),
        QStringLiteral(" это номинальное напряжение, при котором приёмник энергии потребляет "),
        QStringLiteral("номинальную мощность"),
        QStringLiteral(". Если приёмник является "),
        QStringLiteral("активным"),
        QStringLiteral(", то естественно мощность нужно указывать в Вт. Также проверка на перегрев "
                       "провода не осуществляется для маленьких сечений(0,1;0,22;0,35)"),
    };
    // The pieces alternate between plain and quoted text, and join puts a quote at each seam: nine
    // pieces give eight quotes, so four phrases stand in quotes. A piece added or removed alone
    // shifts every quote after it; change them in pairs.
    return QStringLiteral(
               "  Программа предназначена для расчета падения напряжения на линии "
               "электропередач с подключенными к ней (параллельно) приёмниками электрической "
               "энергии. Расчёт выполненный данной программой не может претендовать на большую "
               "точность, но всё же позволяет достаточно хорошо оценить возможные проблемы при "
               "проектировании участка электрической сети.") +
           cr + QStringLiteral("  Немного о настройках") + cr + pieces.join(quote);
}

QString AboutText() {
    const QChar cr(13);
    return QStringLiteral("Программа Кварнелис") + cr +
           QStringLiteral("Разработчики Кварнелис 5 апреля 2013") + cr +
           QStringLiteral("Замечания и пожелания принимаются в системе задач проекта");
}

} // namespace

// Each part of an outcome is optional, and a pane whose part is absent keeps its text. The message
// comes last, so the panes already hold the new listings when it appears.
void TBase::ShowOutcome(const Outcome& outcome) {
    if (outcome.inputListing)
        MemoListofElement->setPlainText(QString::fromStdString(*outcome.inputListing));
    if (outcome.resultListing)
        MemoListofAnswer->setPlainText(QString::fromStdString(*outcome.resultListing));
    if (outcome.message)
        toolkit::ShowMessage(QString::fromStdString(*outcome.message));
}

void TBase::ToolButtonStartClick() {
    Outcome outcome;
    // The outcome is captured by reference and read right after, so this relies on Update running
    // the callback before it returns.
    document_->Update([&](LineState& line) { outcome = RunCalculation(line, decimalSeparator_); });
    ShowOutcome(outcome);
    ShowResultsState();
}

void TBase::ToolButtonShowListofElementsClick() {
    ShowOutcome(ShowInputListing(lineState(), decimalSeparator_));
}

void TBase::ToolButtonCheckedSchemeClick() {
    ShowOutcome(RunCheck(lineState()));
}

void TBase::ToolButtonResetStateClick() {
    // It asks nothing: the reset is a step, and undo gives the line back.
    ChangeLine(LineStep::Reset, [this](LineState& line) {
        ShowElementDefaults(line);
        // The reset line is a new one, of no file.
        document_->Forget();
    });
}

void TBase::ShowElementDefaults(LineState& line) {
    // Start-up shows the same: there the controls already hold these values
    // from the layout, so the settings that only the reset needs change
    // nothing and raise no change.
    StartLine(line);
    // Has to follow StartLine: it takes the deviation from lineState(), not from an argument.
    MarkDeviation();
    MemoListofElement->setPlainText(QString::fromUtf8(ElementListPrompt));
    SpinEditVoltageofLine->setValue(ElementDefaults.supply);
    // Read back from the control, not from ElementDefaults: a spin box clamps to its range, and
    // the line must hold the value on show.
    line.VoltageofLine = SpinEditVoltageofLine->value();
    SpinEditNumberofSink->setValue(ElementDefaults.receivers);
    // The receiver count decides how far the element number may go, so the count is set first and
    // the maximum comes from what ChangeReceivers returns.
    SpinEditPropertyofElement->setMaximum(ChangeReceivers(line, SpinEditNumberofSink->value()));
    ShowDefaultElement();
    CheckBoxLinewithN->setChecked(ElementDefaults.doubleLength);
    RadioGroupofMaterial->setItemIndex(MaterialItem(ElementDefaults.material));
    MemoListofAnswer->setPlainText(QString::fromUtf8(AnswerListPrompt));
}

void TBase::ShowDefaultElement() {
    SpinEditPowerofSink->setValue(ElementDefaults.power);
    SpinEditVoltageofSink->setValue(ElementDefaults.sinkVoltage);
    FloatSpinEditLengthofLine->setValue(ElementDefaults.length);
    FloatSpinEditofRandomMaterial->setValue(ElementDefaults.resistivity);
    // A row in the list, not a cross-section in square millimetres.
    ComboBoxGauge->setCurrentIndex(ElementDefaults.gaugeIndex);
    // The editor stands for no catalogue wire now.
    shownWire_.reset();
    ComboBoxGauge->setToolTip({});
}

void TBase::Menu11Click() {
    close();
}

void TBase::Menu21Click() {
    toolkit::ShowMessage(InstructionText());
}

void TBase::Menu22Click() {
    toolkit::ShowMessage(AboutText());
}

void TBase::Menu311Click() {
    SetDeviation(Deviations[0]);
}
void TBase::Menu312Click() {
    SetDeviation(Deviations[1]);
}
void TBase::Menu313Click() {
    SetDeviation(Deviations[2]);
}

void TBase::MenuWireCatalogueClick() {
    // Lives on the stack, so it lasts just as long as RunModal runs; its destructor takes it off
    // this parent's list of children, so it is not deleted twice.
    WireCatalogueWindow window(this);
    toolkit::RunModal(window);
}

void TBase::MenuCalculationSettingsClick() {
    CalculationSettingsDialog dialog(
        *document_,
        [this](const CalculationSettings& settings) {
            // Runs for each change the dialog hands on while it is still open, so one opening can
            // leave several Calculation steps. The typing run is ended before the step begins.
            EndTypingRun();
            // The settings are captured by reference and belong to the dialog's call, so the edit
            // must be done before ChangeLine returns.
            ChangeLine(LineStep::Calculation,
                       [&](LineState& line) { line.Calculation = settings; });
        },
        this);
    toolkit::RunModal(dialog);
}

void TBase::SetDeviation(int percent) {
    ChangeLine(LineStep::Deviation, [&](LineState& line) {
        ChangeDeviation(line, percent);
        // Needed even when the deviation stays the same: a click on the checked item makes Qt
        // toggle its check off, and marking again restores it.
        MarkDeviation();
    });
}

void TBase::MarkDeviation() {
    // Not radio items: the chosen one carries its check, the others are
    // drawn as plain items, with no empty box beside them.
    for (std::size_t i = 0; i < DeviationItems.size(); ++i) {
        // Deviations and DeviationItems run in parallel, so item 1 stands for Deviations[1], the
        // value Menu312Click sets. A deviation equal to none of them leaves every item plain.
        const bool chosen = lineState().DeviationofVoltage == Deviations[i];
        DeviationItems[i]->setCheckable(chosen);
        DeviationItems[i]->setChecked(chosen);
    }
}

} // namespace kvarnelis::ui
