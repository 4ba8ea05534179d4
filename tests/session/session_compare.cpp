// SPDX-License-Identifier: GPL-3.0-or-later
// Holding the window against the model: messages, state, controls, panes.

#include "tests/session/session_driver.h"

#include "toolkit/radio_group.h"
#include "toolkit/text_pane.h"
#include "ui/tbase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

namespace kvarnelis::session {

namespace {

QString FormatDouble(double value) {
    return QString::number(value, 'g', 17);
}

} // namespace

// An empty result means that window and model agree. A mismatch in the messages or the save
// questions returns at once and hides the rest; from the line's state on, differences are
// gathered, so one report can list several.
QString Session::Compare() {
    QStringList shown = messages_.take();
    // The two long texts are cut to one word each before the comparison, so only their openings
    // are held to the model, not their wording further on.
    for (QString& text : shown) {
        if (text.startsWith("  Программа предназначена"))
            text = "instruction";
        else if (text.startsWith("Программа Кварнелис\r"))
            text = "about";
    }
    const QStringList expected = model_.takeMessages();
    if (shown != expected)
        return "messages: window [" + shown.join(" | ") + "], model [" + expected.join(" | ") + "]";

    if (saveQuestions_ != model_.saveQuestions)
        return QString("save questions: window %1, model %2")
            .arg(saveQuestions_)
            .arg(model_.saveQuestions);

    const LineState& state = window_->lineState();
    QStringList differences;
    // The arg calls run one after another, each filling the lowest marker left, so neither the
    // label nor the window's value may contain a marker such as %3 itself.
    const auto same = [&](const char* what, auto window, auto model) {
        if (window != model)
            differences << QString("%1: window %2, model %3").arg(what).arg(window).arg(model);
    };
    same("VoltageofLine", state.VoltageofLine, model_.supply);
    same("NumberofSink", state.NumberofSink, model_.receivers);
    same("DeviationofVoltage", state.DeviationofVoltage, model_.deviation);
    same("DoubleLength", state.DoubleLength, model_.lengthFactor);
    same("DataEntered", state.DataEntered, model_.dataEntered);
    same("Calculated", ResultsCurrent(state), model_.ResultsCurrent());
    // Set once an element that is not entered has been passed. With elements 1, 2 and 4 entered,
    // it becomes true at 3, and 4 is then reported.
    bool runEnded = false;
    for (int i = 1; i <= Elements; ++i) {
        const ModelElement& e = model_.elements[i];
        const QString n = QString::number(i);
        // The pointer from qPrintable lives only to the end of this statement; same copies the
        // text into its message before then, so the label must not be kept in a variable.
        same(qPrintable("EnteredElement " + n), state.EnteredElement[i], e.entered);
        if (state.EnteredElement[i] && runEnded)
            differences << "entered elements are not one run from element 1";
        // Updated after the check above, so the first gap is not itself reported, only an entered
        // element behind it.
        runEnded = runEnded || !state.EnteredElement[i];
        same(qPrintable("PowerofSink " + n), state.PowerofSink(i), e.power);
        same(qPrintable("VoltageofSink " + n), state.VoltageofSink(i), e.voltage);
        same(qPrintable("LengthofLine " + n), FormatDouble(state.LengthofLine(i)),
             FormatDouble(e.length));
        same(qPrintable("GaugeofLine " + n), FormatDouble(state.GaugeofLine(i)),
             FormatDouble(e.gauge));
        same(qPrintable("ResistivityofLine " + n), FormatDouble(state.ResistivityofLine(i)),
             FormatDouble(e.resistivity));
        // Results are compared whether or not they are current, so what remains in them after an
        // edit must match the model too.
        same(qPrintable("CurrentofLine " + n), FormatDouble(state.CurrentofLine[i]),
             FormatDouble(model_.results[i].current));
        same(qPrintable("VoltageonSink " + n), FormatDouble(state.VoltageonSink[i]),
             FormatDouble(model_.results[i].voltage));
    }

    same("supply control", IntValue(SpinControl::Supply), model_.supplyControl);
    same("receivers control", IntValue(SpinControl::Receivers), model_.receiversControl);
    same("power control", IntValue(SpinControl::Power), model_.powerControl);
    same("voltage control", IntValue(SpinControl::Voltage), model_.voltageControl);
    same("length control", FormatDouble(RealValue(SpinControl::Length)),
         FormatDouble(model_.lengthControl));
    same("resistivity control", FormatDouble(RealValue(SpinControl::Resistivity)),
         FormatDouble(model_.resistivityControl));
    same("element number", IntValue(SpinControl::ElementNumber), model_.elementNumber);
    same("element maximum", static_cast<QSpinBox*>(Spin(SpinControl::ElementNumber))->maximum(),
         model_.elementMaximum);
    // findChild finds these controls by objectName and gives null for a name it does not find, so
    // renaming one in the window means renaming it here.
    same("gauge item", window_->findChild<QComboBox*>("ComboBoxGauge")->currentIndex(),
         model_.gaugeItem);
    same("material item",
         window_->findChild<toolkit::RadioGroup*>("RadioGroupofMaterial")->itemIndex(),
         model_.materialItem);
    same("double length box", window_->findChild<QCheckBox*>("CheckBoxLinewithN")->isChecked(),
         model_.doubleLengthBox);
    // The first three menu names pair by position with the model's deviation marks; the order of
    // MenuNames matters here.
    for (int i = 0; i < 3; ++i)
        same(MenuNames[i], window_->findChild<QAction*>(MenuNames[i])->isChecked(),
             model_.deviationMarks[i]);
    same("undo enabled", window_->findChild<QAction*>("MenuUndo")->isEnabled(), model_.CanUndo());
    same("redo enabled", window_->findChild<QAction*>("MenuRedo")->isEnabled(), model_.CanRedo());

    const QString elementPane =
        window_->findChild<toolkit::TextPane*>("MemoListofElement")->toPlainText();
    // Listings must match to the character, and both are printed whole. They are joined with +,
    // not arg, so a percent sign in them stays as it is.
    if (elementPane != model_.elementPane)
        differences << "input listing:\n" + elementPane + "\nmodel:\n" + model_.elementPane;
    const QString answerPane =
        window_->findChild<toolkit::TextPane*>("MemoListofAnswer")->toPlainText();
    if (answerPane != model_.answerPane)
        differences << "result listing:\n" + answerPane + "\nmodel:\n" + model_.answerPane;
    return differences.join('\n');
}

// A snapshot of the window alone, without the model. Results, listings, the undo state and the
// controls for a single element's values are left out, so a change in those does not alter the
// text.
QString Session::LineAndControls() const {
    const LineState& state = window_->lineState();
    QStringList fields{QString("line %1 V, N %2, %3%, factor %4, entered %5")
                           .arg(state.VoltageofLine)
                           .arg(state.NumberofSink)
                           .arg(state.DeviationofVoltage)
                           .arg(state.DoubleLength)
                           .arg(state.DataEntered)};
    // By the time the three-text arg runs, %1 to %3 are filled, so it takes %4 to %6 in one pass
    // and leaves %7 for the entered flag.
    for (int i = 1; i <= Elements; ++i)
        fields << QString("%1: %2 VA %3 V %4 m %5 mm² %6, entered %7")
                      .arg(i)
                      .arg(state.PowerofSink(i))
                      .arg(state.VoltageofSink(i))
                      .arg(FormatDouble(state.LengthofLine(i)), FormatDouble(state.GaugeofLine(i)),
                           FormatDouble(state.ResistivityofLine(i)))
                      .arg(state.EnteredElement[i]);
    fields << QString("supply control %1").arg(IntValue(SpinControl::Supply))
           << QString("receivers control %1").arg(IntValue(SpinControl::Receivers))
           << QString("element maximum %1")
                  .arg(static_cast<QSpinBox*>(Spin(SpinControl::ElementNumber))->maximum())
           << QString("double length box %1")
                  .arg(window_->findChild<QCheckBox*>("CheckBoxLinewithN")->isChecked());
    for (const char* name : {MenuNames[0], MenuNames[1], MenuNames[2]})
        fields << QString("%1 %2").arg(name).arg(window_->findChild<QAction*>(name)->isChecked());
    return fields.join('\n');
}

} // namespace kvarnelis::session
