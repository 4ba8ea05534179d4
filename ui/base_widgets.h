// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/entry_ranges.h"

#include <array>
#include <iterator>
#include <variant>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace kvarnelis::toolkit {
class RadioGroup;
class TextPane;
} // namespace kvarnelis::toolkit

namespace kvarnelis::ui {

// The controls and commands the handlers reach, as the layout builder made
// them. Each is named as its object is.
struct BaseWidgets {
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

    QAction* MenuUndo = nullptr;
    QAction* ReportAppendix = nullptr; // whether a report ends with the listings
    QAction* MenuRedo = nullptr;
    // Menu311, Menu312, Menu313: one item for each of Deviations, in order.
    std::array<QAction*, std::size(Deviations)> DeviationItems{};
};

// Where the builder puts a control of the layout table.
using ControlSlot = std::variant<std::monostate, toolkit::TextPane * BaseWidgets::*,
                                 QSpinBox * BaseWidgets::*, QDoubleSpinBox * BaseWidgets::*,
                                 QComboBox * BaseWidgets::*, toolkit::RadioGroup * BaseWidgets::*,
                                 QCheckBox * BaseWidgets::*, QPushButton * BaseWidgets::*>;

} // namespace kvarnelis::ui
