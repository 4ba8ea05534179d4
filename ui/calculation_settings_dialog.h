// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/calculation_settings.h"
#include "document/document.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace kvarnelis::ui {

// "Параметры расчёта": the line's method, the standard method's settings
// and the protection at the head of the line. Every change is applied at once, as one step of the
// line's history, and the dialog follows the line, after an undo too.
class CalculationSettingsDialog : public QDialog {
    Q_OBJECT

public:
    using Apply = std::function<void(const CalculationSettings&)>;
    CalculationSettingsDialog(const Document& document, Apply apply, QWidget* parent = nullptr);

private:
    // The controls as the line holds its settings, with no change raised.
    void Show();
    // The settings as the controls hold them, handed on when they differ.
    void Changed();

    const Document& document_;
    Apply apply_;
    bool showing_ = false;
    QRadioButton* simple_;
    QRadioButton* standard_;
    QGroupBox* standardSettings_;
    QRadioButton* singlePhase_;
    QRadioButton* threePhase_;
    QLabel* lineVoltage_;
    QDoubleSpinBox* reactance_;
    QDoubleSpinBox* demandFactor_;
    QComboBox* device_;
    QComboBox* ratedCurrent_;
    QDoubleSpinBox* sourceLoop_;
    QCheckBox* sourceLoopUnknown_;
    QComboBox* disconnectionTime_;
    QLabel* tripCurrent_;
};

} // namespace kvarnelis::ui
