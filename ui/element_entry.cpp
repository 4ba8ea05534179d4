// SPDX-License-Identifier: GPL-3.0-or-later
// Moving element values between the editor controls and the line state.

#include "ui/tbase.h"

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

void TBase::FormCreate() {
    ShowElementDefaults();
}

void TBase::BitBtnAcceptPropertyofElementClick() {
    state_.DataEntered = true;
    state_.Calculated = false;
    state_.VoltageofLine = SpinEditVoltageofLine->value();
    state_.NumberofSink = SpinEditNumberofSink->value();
    state_.DoubleLength = CheckBoxLinewithN->isChecked() ? 2 : 1;

    // The element number's range (1..N, N at most MaxElements) keeps k inside the arrays.
    const int k = SpinEditPropertyofElement->value();
    state_.NumberofElement = k;
    state_.PowerofSink[k] = SpinEditPowerofSink->value();
    state_.VoltageofSink[k] = SpinEditVoltageofSink->value();
    state_.LengthofLine[k] = FloatSpinEditLengthofLine->value();
    state_.GaugeofLine[k] =
        QLocale().toDouble(ReplaceDecimalSeparator(ComboBoxGauge->currentText()));
    switch (RadioGroupofMaterial->itemIndex()) {
    case CopperItem:
        state_.ResistivityofLine[k] = CopperResistivity;
        break;
    case AluminiumItem:
        state_.ResistivityofLine[k] = AluminiumResistivity;
        break;
    case OtherMaterialItem:
        state_.ResistivityofLine[k] = FloatSpinEditofRandomMaterial->value();
        break;
    default: // no material chosen: the stored one stays
        break;
    }
    state_.EnteredElement[k] = true;

    // Held at N, so the last element stays on show.
    SpinEditPropertyofElement->setValue(k + 1);
    if (state_.EnteredElement[SpinEditPropertyofElement->value()])
        ShowPropertyofElement();
    LineChanged();
}

void TBase::ShowPropertyofElement() {
    const int k = SpinEditPropertyofElement->value();
    SpinEditPowerofSink->setValue(state_.PowerofSink[k]);
    SpinEditVoltageofSink->setValue(state_.VoltageofSink[k]);
    FloatSpinEditLengthofLine->setValue(state_.LengthofLine[k]);
    if (const auto gauge = GaugeIndexOf(state_.GaugeofLine[k]))
        ComboBoxGauge->setCurrentIndex(*gauge);
    const Material material = RecogniseMaterial(state_.ResistivityofLine[k]);
    RadioGroupofMaterial->setItemIndex(MaterialItem(material));
    // Shown too, so that accepting the element again keeps its material.
    if (material == Material::Other)
        FloatSpinEditofRandomMaterial->setValue(state_.ResistivityofLine[k]);
}

void TBase::BitBtnShowPropertyofElementClick() {
    if (state_.EnteredElement[SpinEditPropertyofElement->value()])
        ShowPropertyofElement();
    else
        toolkit::ShowMessage(QStringLiteral("Для данного элемента параметры не введены"));
}

void TBase::SpinEditPropertyofElementChange() {
    // Stepping back one number per message, nested through the change this
    // makes, keeps the entered elements an unbroken run from element 1.
    const int v = SpinEditPropertyofElement->value();
    if (v >= 2 && !state_.EnteredElement[v - 1]) {
        toolkit::ShowMessage(QStringLiteral("Необходимо заполнить предыдущий элемент"));
        SpinEditPropertyofElement->setValue(v - 1);
    }
}

void TBase::SpinEditNumberofSinkChange() {
    state_.NumberofSink = SpinEditNumberofSink->value();
    SpinEditPropertyofElement->setMaximum(state_.NumberofSink);
    state_.Calculated = false;
    LineChanged();
}

void TBase::SpinEditVoltageofLineChange() {
    state_.VoltageofLine = SpinEditVoltageofLine->value();
    // The stored results were computed for another supply voltage.
    state_.Calculated = false;
    LineChanged();
}

void TBase::CheckBoxLinewithNChange() {
    state_.DoubleLength = CheckBoxLinewithN->isChecked() ? 2 : 1;
    // The stored results were computed for another wire length.
    state_.Calculated = false;
    LineChanged();
}

QString TBase::ReplaceDecimalSeparator(const QString& text) const {
    return toolkit::ToLocaleSeparator(text, QLocale());
}

} // namespace kvarnelis::ui
