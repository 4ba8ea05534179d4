// SPDX-License-Identifier: GPL-3.0-or-later
// The line's steps on the undo stack, and putting a step back.

#include "ui/tbase.h"

#include "toolkit/radio_group.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QUndoStack>

namespace kvarnelis::ui {

namespace {

// The file the line belongs to is part of the steps that change it.
bool ChangesFile(LineStep step) {
    return step == LineStep::Open || step == LineStep::Reset;
}

} // namespace

LineSnapshot TBase::Snapshot() const {
    return {.inputs = InputsOf(state_),
            .editor = {.elementNumber = SpinEditPropertyofElement->value(),
                       .power = SpinEditPowerofSink->value(),
                       .sinkVoltage = SpinEditVoltageofSink->value(),
                       .length = FloatSpinEditLengthofLine->value(),
                       .gaugeItem = ComboBoxGauge->currentIndex(),
                       .materialItem = RadioGroupofMaterial->itemIndex(),
                       .otherResistivity = FloatSpinEditofRandomMaterial->value()},
            .file = std::nullopt};
}

TBase::OpenStep TBase::BeginStep(LineStep step, std::optional<int> element,
                                 const QString& fileName) {
    if (inStep_)
        return {step, std::nullopt, std::nullopt, {}};
    inStep_ = true;
    LineSnapshot before = Snapshot();
    if (ChangesFile(step))
        before.file = document_.path();
    return {step, std::move(before), element, fileName};
}

void TBase::ChangeLine(LineStep step, const std::function<void()>& change,
                       std::optional<int> element, const QString& fileName) {
    const OpenStep open = BeginStep(step, element, fileName);
    change();
    EndStep(open);
}

void TBase::EndStep(const OpenStep& open) {
    if (!open.before)
        return;
    inStep_ = false;
    LineSnapshot after = Snapshot();
    if (ChangesFile(open.step))
        after.file = document_.path();
    // A change that changed nothing, as the same value again, is no step.
    if (after == *open.before)
        return;
    const QString fileName = open.fileName.isEmpty()
                                 ? QFileInfo(QString::fromStdString(document_.path())).fileName()
                                 : open.fileName;
    const QString text =
        StepName(open.step, open.element.value_or(open.before->editor.elementNumber), fileName);
    history_->push(new LineStepCommand(
        open.step, *open.before, std::move(after), typingRun_, text,
        [this](const LineSnapshot& snapshot, LineStep step) { ShowSnapshot(snapshot, step); }));
}

void TBase::ShowSnapshot(const LineSnapshot& snapshot, LineStep step) {
    EndTypingRun();
    PutBack(state_, snapshot.inputs, step);
    if (snapshot.file)
        document_.Belong(*snapshot.file);
    ShowLineSettings();
    {
        // The editor takes its fields as they stood; the handlers stay
        // still, so nothing walks back and no message shows.
        const QSignalBlocker blockers[] = {
            QSignalBlocker(SpinEditPropertyofElement),
            QSignalBlocker(SpinEditPowerofSink),
            QSignalBlocker(SpinEditVoltageofSink),
            QSignalBlocker(FloatSpinEditLengthofLine),
            QSignalBlocker(ComboBoxGauge),
            QSignalBlocker(RadioGroupofMaterial),
            QSignalBlocker(FloatSpinEditofRandomMaterial),
        };
        const EditorFields& editor = snapshot.editor;
        SpinEditPropertyofElement->setValue(editor.elementNumber);
        SpinEditPowerofSink->setValue(editor.power);
        SpinEditVoltageofSink->setValue(editor.sinkVoltage);
        FloatSpinEditLengthofLine->setValue(editor.length);
        ComboBoxGauge->setCurrentIndex(editor.gaugeItem);
        RadioGroupofMaterial->setItemIndex(editor.materialItem);
        FloatSpinEditofRandomMaterial->setValue(editor.otherResistivity);
    }
    MarkDeviation();
    ShowFileInTitle();
    ShowResultsState();
}

void TBase::ShowLineSettings() {
    // Their handlers stay still: the line already holds these values, and
    // nothing may walk back.
    const QSignalBlocker blockers[] = {
        QSignalBlocker(SpinEditVoltageofLine), QSignalBlocker(SpinEditNumberofSink),
        QSignalBlocker(SpinEditPropertyofElement), QSignalBlocker(CheckBoxLinewithN)};
    SpinEditVoltageofLine->setValue(state_.VoltageofLine);
    SpinEditNumberofSink->setValue(state_.NumberofSink);
    SpinEditPropertyofElement->setMaximum(state_.NumberofSink);
    CheckBoxLinewithN->setChecked(state_.DoubleLength == 2);
}

void TBase::NameFileInHistory(const std::string& path) {
    // The steps between the last change of file before this point and the
    // first one after it are all of the line of this file: undone and redone,
    // they keep to the file it was last saved to. Only undoing or redoing an
    // opening or a reset changes it.
    const auto step = [this](int i) {
        // The stack hands its commands out const; these are all the window's.
        return const_cast<LineStepCommand*>(
            static_cast<const LineStepCommand*>(history_->command(i)));
    };
    for (int i = history_->index() - 1; i >= 0; --i) {
        if (step(i)->changesFile()) {
            step(i)->setFile(true, path);
            break;
        }
    }
    for (int i = history_->index(); i < history_->count(); ++i) {
        if (step(i)->changesFile()) {
            step(i)->setFile(false, path);
            break;
        }
    }
}

} // namespace kvarnelis::ui
