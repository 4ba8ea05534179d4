// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/float_spin_edit.h"

#include "toolkit/decimal_separator.h"

#include <QStyle>

namespace kvarnelis::toolkit {

// Text reaches the number by one path: validate rewrites what is typed, and valueFromText converts
// again because it may be given text that validate never saw. The constructor and stepBy both
// store through setValue, which rounds to the decimals and clamps to the range.
FloatSpinEdit::FloatSpinEdit(double minimum, double maximum, double step, int decimals,
                             double value, QWidget* parent)
    : QDoubleSpinBox(parent) {
    setDecimals(decimals);
    setRange(minimum, maximum);
    setSingleStep(step);
    setValue(value);
}

QValidator::State FloatSpinEdit::validate(QString& input, int& position) const {
    // Changing input in place makes the field itself show the locale's separator.
    input = ToLocaleSeparator(input, locale());
    return QDoubleSpinBox::validate(input, position);
}

double FloatSpinEdit::valueFromText(const QString& text) const {
    return QDoubleSpinBox::valueFromText(ToLocaleSeparator(text, locale()));
}

void FloatSpinEdit::stepBy(int steps) {
    // A negative steps goes down; from 9.95 with a maximum of 10, a step of 0.1 lands on 10.
    setValue(value() + steps * singleStep());
    // What QAbstractSpinBox::stepBy does after the step, kept.
    if (style()->styleHint(QStyle::SH_SpinBox_SelectOnStep, nullptr, this))
        selectAll();
}

} // namespace kvarnelis::toolkit
