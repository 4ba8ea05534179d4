// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/support/message_capture.h"
#include "toolkit/modal_dialog.h"
#include "toolkit/radio_group.h"
#include "toolkit/text_pane.h"
#include "ui/base_layout.h"
#include "ui/tbase.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kvarnelis::tests {

// What a user puts into the editor for one element.
struct TypedElement {
    int power;                   // VA
    int voltage;                 // V
    double length;               // m
    int gaugeItem;               // index into the drop-down list
    int materialItem;            // an item of RadioGroupofMaterial
    double resistivity = 0.0001; // Ohm·mm²/m, for another material
};

// A fresh main window, created with its message boxes captured, and the
// steps a user takes at it.
class BaseWindowTest : public ::testing::Test {
protected:
    template <typename Control> Control* Find(const char* name) const {
        auto* control = window->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QSpinBox* Spin(const char* name) const { return Find<QSpinBox>(name); }
    QDoubleSpinBox* FloatSpin(const char* name) const { return Find<QDoubleSpinBox>(name); }
    QString PaneText(const char* name) const {
        return Find<toolkit::TextPane>(name)->toPlainText();
    }
    QStringList PaneLines(const char* name) const { return PaneText(name).split('\n'); }
    void Click(const char* name) const { Find<QAbstractButton>(name)->click(); }
    void Trigger(const char* name) const { Find<QAction>(name)->trigger(); }
    const LineState& State() const { return window->lineState(); }

    // Opens "Параметры расчёта…", does `steps` in it as a user would, and
    // closes it.
    void InCalculationSettings(const std::function<void(QDialog&)>& steps) const {
        const toolkit::ModalRunner previous = toolkit::SetModalRunner([&](QDialog& dialog) {
            steps(dialog);
            return int(QDialog::Accepted);
        });
        Trigger("MenuCalculationSettings");
        toolkit::SetModalRunner(previous);
    }
    // The line set to the standard method, in a three-phase system or not.
    void ChooseStandardMethod(bool threePhase) const {
        InCalculationSettings([threePhase](QDialog& dialog) {
            dialog.findChild<QAbstractButton*>("MethodStandard")->click();
            if (threePhase)
                dialog.findChild<QAbstractButton*>("SystemThreePhase")->click();
        });
    }

    // The window as it starts, and as the reset leaves it: the controls at
    // their start values, the panes' opening words and the line's settings.
    void ExpectTheStartingWindow() const {
        EXPECT_EQ(Spin("SpinEditVoltageofLine")->value(), 220);
        EXPECT_EQ(Spin("SpinEditNumberofSink")->value(), 1);
        EXPECT_EQ(Spin("SpinEditPowerofSink")->value(), 100);
        EXPECT_EQ(Spin("SpinEditVoltageofSink")->value(), 220);
        EXPECT_DOUBLE_EQ(FloatSpin("FloatSpinEditLengthofLine")->value(), 0.1);
        EXPECT_EQ(Find<QComboBox>("ComboBoxGauge")->currentText(), "1,5");
        EXPECT_EQ(Find<toolkit::RadioGroup>("RadioGroupofMaterial")->itemIndex(), 0);
        EXPECT_DOUBLE_EQ(FloatSpin("FloatSpinEditofRandomMaterial")->value(), 0.0001);
        EXPECT_TRUE(Find<QCheckBox>("CheckBoxLinewithN")->isChecked());
        EXPECT_TRUE(Find<QCheckBox>("CheckBoxLinewithN")->isEnabled());
        EXPECT_EQ(Spin("SpinEditPropertyofElement")->value(), 1);
        EXPECT_EQ(Spin("SpinEditPropertyofElement")->maximum(), 1);
        EXPECT_EQ(PaneText("MemoListofElement"), "Здесь будут отображены введенные данные");
        EXPECT_EQ(PaneText("MemoListofAnswer"), "Здесь будет выведен результат вычислений");
        EXPECT_TRUE(Find<QAction>("Menu311")->isChecked());

        EXPECT_EQ(State().VoltageofLine, 220);
        EXPECT_EQ(State().NumberofSink, 1);
        EXPECT_EQ(State().DeviationofVoltage, 5);
        EXPECT_EQ(State().DoubleLength, 2);
        EXPECT_FALSE(State().DataEntered);
        EXPECT_FALSE(ResultsCurrent(State()));
        EXPECT_FALSE(State().EnteredElement[1]);
        EXPECT_EQ(State().Calculation, CalculationSettings{}) << "the simple method, one phase";
    }

    // Fills the editor and presses "Применить" for the element number shown.
    void Accept(const TypedElement& entry) const {
        Spin("SpinEditPowerofSink")->setValue(entry.power);
        Spin("SpinEditVoltageofSink")->setValue(entry.voltage);
        FloatSpin("FloatSpinEditLengthofLine")->setValue(entry.length);
        Find<QComboBox>("ComboBoxGauge")->setCurrentIndex(entry.gaugeItem);
        Find<toolkit::RadioGroup>("RadioGroupofMaterial")->setItemIndex(entry.materialItem);
        FloatSpin("FloatSpinEditofRandomMaterial")->setValue(entry.resistivity);
        Click("BitBtnAcceptPropertyofElement");
    }

    // Sets N and accepts elements 1..N in order.
    void EnterLine(int supply, bool doubleLength, const std::vector<TypedElement>& elements) const {
        Spin("SpinEditVoltageofLine")->setValue(supply);
        Find<QCheckBox>("CheckBoxLinewithN")->setChecked(doubleLength);
        Spin("SpinEditNumberofSink")->setValue(static_cast<int>(elements.size()));
        for (const TypedElement& entry : elements)
            Accept(entry);
    }

    MessageCapture messages;
    std::unique_ptr<ui::TBase> window = std::make_unique<ui::TBase>();
};

// The editor's items by the layout's own names.
inline constexpr int Copper = ui::CopperItem;
inline constexpr int Aluminium = ui::AluminiumItem;
inline constexpr int Other = ui::OtherMaterialItem;
inline const int Gauge1_0 = GaugeIndexOf(1.0).value();
inline const int Gauge1_5 = GaugeIndexOf(1.5).value();
inline const int Gauge2_5 = GaugeIndexOf(2.5).value();

// The example lines, entered through the window.
inline const std::vector<TypedElement> ThreeElementLine{
    {550, 110, 10, Gauge1_0, Other, 1.1},
    {550, 110, 10, Gauge1_0, Other, 1.1},
    {605, 110, 20, Gauge1_0, Other, 0.1},
};

} // namespace kvarnelis::tests
