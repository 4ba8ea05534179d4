// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDoubleSpinBox>

namespace kvarnelis::toolkit {

// The real spin edit of the window: Qt's, with two mends to what a user
// meets at the keyboard.
//
// Decimal separators. Qt takes only the locale's own separator and drops the
// other keystroke, so "0.5" typed under a comma locale became 5 m and "12,5"
// under the C locale became 125. Here "." and "," both stand for the
// locale's separator, as they do in the cross-section list.
//
// Steps. Qt adds the step to the value unrounded, so three steps of 0.1 from
// 0.1 held 0.30000000000000004 behind the "0,3" on show, and the stored
// element then differed from what the user saw. A step here sets the stepped
// sum, which rounds it to the shown decimals: the value read is the value
// seen.
class FloatSpinEdit : public QDoubleSpinBox {
    Q_OBJECT

public:
    // Decimals are set before the range and the value, which Qt rounds to them.
    FloatSpinEdit(double minimum, double maximum, double step, int decimals, double value,
                  QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& position) const override;
    double valueFromText(const QString& text) const override;
    void stepBy(int steps) override;
};

} // namespace kvarnelis::toolkit
