// SPDX-License-Identifier: GPL-3.0-or-later
// Moving element values between the editor controls and the line state; the
// rules of entry are the core's.

#include "ui/tbase.h"

#include "core/number_text.h"
#include "core/wire_tables.h"
#include "toolkit/decimal_separator.h"
#include "toolkit/message_box.h"
#include "toolkit/radio_group.h"
#include "ui/base_layout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QSpinBox>

namespace kvarnelis::ui {

// Fills the editor from the line's elements and reads it back when an element is accepted, with
// the supply, receiver count and double length each entered as a step of its own. shownWire_ links
// the two directions: ShowPropertyofElement notes the element and the rows a catalogue wire was
// shown with, and EditorEntry compares them to tell whether that wire still holds. Setting a spin
// box from code raises its change signal as typing does, so the order in which controls are set
// matters. At start-up the defaults go in through Update, not as a step.
void TBase::FormCreate() {
    document_->Update([this](LineState& line) { ShowElementDefaults(line); });
}

ElementEntry TBase::EditorEntry() const {
    return {.power = SpinEditPowerofSink->value(),
            .sinkVoltage = SpinEditVoltageofSink->value(),
            .length = FloatSpinEditLengthofLine->value(),
            .gauge = QLocale().toDouble(ReplaceDecimalSeparator(ComboBoxGauge->currentText())),
            .material = ItemMaterial(RadioGroupofMaterial->itemIndex()),
            .otherResistivity = FloatSpinEditofRandomMaterial->value(),
            .wireAsShown = shownWire_ &&
                           shownWire_->element == SpinEditPropertyofElement->value() &&
                           shownWire_->gaugeItem == ComboBoxGauge->currentIndex() &&
                           shownWire_->materialItem == RadioGroupofMaterial->itemIndex()};
}

void TBase::BitBtnAcceptPropertyofElementClick() {
    ChangeLine(LineStep::Element, [this](LineState& line) {
        const LineSettings settings{.supply = SpinEditVoltageofLine->value(),
                                    .receivers = SpinEditNumberofSink->value(),
                                    .doubleLength = CheckBoxLinewithN->isChecked()};
        const AcceptedElement next =
            AcceptElement(line, settings, SpinEditPropertyofElement->value(), EditorEntry());
        // Set after AcceptElement, since the change it raises checks the number against the line,
        // and before ShowPropertyofElement, which reads the element number from this control.
        SpinEditPropertyofElement->setValue(next.elementNumber);
        if (next.showElement)
            ShowPropertyofElement();
    });
}

void TBase::ShowPropertyofElement() {
    const int k = SpinEditPropertyofElement->value();
    // A copy, so the values being shown stay fixed while the setters below raise their changes.
    const Element element = lineState().Elements[k];
    SpinEditPowerofSink->setValue(element.power);
    SpinEditVoltageofSink->setValue(element.sinkVoltage);
    FloatSpinEditLengthofLine->setValue(element.length);
    // With no matching row the list stays where it was, so the row on show may not be this
    // element's size.
    if (const auto gauge = GaugeIndexOf(element.gauge))
        ComboBoxGauge->setCurrentIndex(*gauge);
    const Material material = RecogniseMaterial(element.resistivity);
    RadioGroupofMaterial->setItemIndex(MaterialItem(material));
    // Shown too, so that accepting the element again keeps its material.
    if (material == Material::Other)
        FloatSpinEditofRandomMaterial->setValue(element.resistivity);
    // A catalogue wire stays while its cross-section and material are left
    // as shown here, though the list may not hold its size; the field says
    // which wire it is.
    shownWire_.reset();
    ComboBoxGauge->setToolTip({});
    if (element.wire) {
        // Taken after the controls are set, so it records the rows really on show, including a
        // gauge row left over from before.
        shownWire_ = ShownWire{.element = k,
                               .gaugeItem = ComboBoxGauge->currentIndex(),
                               .materialItem = RadioGroupofMaterial->itemIndex()};
        ComboBoxGauge->setToolTip(
            QStringLiteral("Провод %1, фаза %2 мм.кв.: он останется, если не менять сечение и "
                           "материал")
                .arg(QString::fromStdString(element.wire->mark),
                     QString::fromStdString(ShortestText(element.wire->phaseMm2, ","))));
    }
}

void TBase::BitBtnShowPropertyofElementClick() {
    if (lineState().EnteredElement[SpinEditPropertyofElement->value()])
        ShowPropertyofElement();
    else
        toolkit::ShowMessage(QStringLiteral("Для данного элемента параметры не введены"));
}

void TBase::SpinEditPropertyofElementChange() {
    // One step back per message, through the change this makes: the nested
    // call takes the next step.
    const int v = SpinEditPropertyofElement->value();
    if (WalkBackElementNumber(lineState(), v).messages > 0) {
        toolkit::ShowMessage(QStringLiteral("Необходимо заполнить предыдущий элемент"));
        // If numbers 5 and 4 both give messages, the box goes from 5 to 4 to 3 with two messages,
        // and stops at the first number that gives none. At the minimum the value is clamped and
        // does not change, so no further call follows.
        SpinEditPropertyofElement->setValue(v - 1);
    }
}

void TBase::SpinEditNumberofSinkChange() {
    ChangeLine(LineStep::Receivers, [this](LineState& line) {
        // A maximum below the current element number pulls that number down, which raises
        // SpinEditPropertyofElementChange from within this step.
        SpinEditPropertyofElement->setMaximum(ChangeReceivers(line, SpinEditNumberofSink->value()));
    });
}

void TBase::SpinEditVoltageofLineChange() {
    ChangeLine(LineStep::Supply,
               [this](LineState& line) { ChangeSupply(line, SpinEditVoltageofLine->value()); });
}

void TBase::CheckBoxLinewithNChange() {
    ChangeLine(LineStep::DoubleLength, [this](LineState& line) {
        ChangeDoubleLength(line, CheckBoxLinewithN->isChecked());
    });
}

QString TBase::ReplaceDecimalSeparator(const QString& text) const {
    return toolkit::ToLocaleSeparator(text, QLocale());
}

} // namespace kvarnelis::ui
