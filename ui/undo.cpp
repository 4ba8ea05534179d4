// SPDX-License-Identifier: GPL-3.0-or-later
// The line's changes as steps of its document, and a step put back.

#include "ui/tbase.h"

#include "toolkit/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

namespace kvarnelis::ui {

EditorFields TBase::EditorNow() const {
    return {.elementNumber = SpinEditPropertyofElement->value(),
            .power = SpinEditPowerofSink->value(),
            .sinkVoltage = SpinEditVoltageofSink->value(),
            .length = FloatSpinEditLengthofLine->value(),
            .gaugeItem = ComboBoxGauge->currentIndex(),
            .materialItem = RadioGroupofMaterial->itemIndex(),
            .otherResistivity = FloatSpinEditofRandomMaterial->value()};
}

void TBase::ChangeLine(LineStep step, const std::function<void(LineState&)>& change,
                       Document::StepNaming naming) {
    // The window shows its own changes as it makes them.
    naming.by = this;
    document_->Change(step, change, std::move(naming));
}

void TBase::ShowPutBack(const EditorFields& editor, LineStep) {
    // The editor takes its fields as they stood; nothing walks back and no
    // message shows.
    const Showing showing(showing_);
    ShowLineSettings();
    {
        SpinEditPropertyofElement->setValue(editor.elementNumber);
        SpinEditPowerofSink->setValue(editor.power);
        SpinEditVoltageofSink->setValue(editor.sinkVoltage);
        FloatSpinEditLengthofLine->setValue(editor.length);
        ComboBoxGauge->setCurrentIndex(editor.gaugeItem);
        RadioGroupofMaterial->setItemIndex(editor.materialItem);
        FloatSpinEditofRandomMaterial->setValue(editor.otherResistivity);
    }
    MarkDeviation();
}

void TBase::ShowLineSettings() {
    // The line already holds these values, and nothing may walk back.
    const Showing showing(showing_);
    const LineState& line = lineState();
    SpinEditVoltageofLine->setValue(line.VoltageofLine);
    SpinEditNumberofSink->setValue(line.NumberofSink);
    SpinEditPropertyofElement->setMaximum(line.NumberofSink);
    CheckBoxLinewithN->setChecked(line.DoubleLength == 2);
}

} // namespace kvarnelis::ui
