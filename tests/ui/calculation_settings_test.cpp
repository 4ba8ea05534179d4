// SPDX-License-Identifier: GPL-3.0-or-later
// "Параметры расчёта…" at the window: each change one step, the results then
// not current, the double-length box kept but off with the standard method.

#include "tests/ui/base_window.h"
#include "toolkit/modal_dialog.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace kvarnelis::tests {
namespace {

class CalculationSettings : public BaseWindowTest {};

TEST_F(CalculationSettings, EachChangeIsOneStepAndTheResultsAreThenNotCurrent) {
    EnterLine(230, true, ThreeElementLine);
    Click("ToolButtonStart");
    messages.take();
    ASSERT_TRUE(State().Calculated);
    const int steps = window->findChild<QUndoStack*>()->count();

    InCalculationSettings([](QDialog& dialog) {
        dialog.findChild<QRadioButton*>("MethodStandard")->click();
        dialog.findChild<QRadioButton*>("SystemThreePhase")->click();
        EXPECT_TRUE(dialog.findChild<QLabel*>("LineToLineVoltage")->text().contains("398 В"));
        auto* reactance = dialog.findChild<QDoubleSpinBox*>("Reactance");
        reactance->setValue(0.3);
    });
    EXPECT_EQ(window->findChild<QUndoStack*>()->count(), steps + 3);
    EXPECT_EQ(State().Calculation.method, Method::Standard);
    EXPECT_EQ(State().Calculation.system, SupplySystem::ThreePhase);
    EXPECT_EQ(State().Calculation.reactance, 0.3);
    EXPECT_FALSE(State().Calculated);
    EXPECT_EQ(Find<QAction>("MenuUndo")->text(), "Отменить: параметры расчёта");
    EXPECT_FALSE(Find<QCheckBox>("CheckBoxLinewithN")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("CheckBoxLinewithN")->isChecked()) << "its value kept";

    Click("ToolButtonStart");
    EXPECT_EQ(messages.take(), QStringList{"Расчет выполнен"});
    EXPECT_TRUE(PaneText("MemoListofAnswer").contains("Расчёт по МЭК 60364-5-52, трёхфазная сеть"));

    for (int i = 0; i < 3; ++i)
        Trigger("MenuUndo");
    EXPECT_EQ(State().Calculation, kvarnelis::CalculationSettings{});
    EXPECT_TRUE(Find<QCheckBox>("CheckBoxLinewithN")->isEnabled());
}

TEST_F(CalculationSettings, TheSelectionWaitsForTheSimpleMethod) {
    EnterLine(230, true, ThreeElementLine);
    ChooseStandardMethod(false);
    int dialogs = 0;
    const toolkit::ModalRunner previous = toolkit::SetModalRunner([&](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    Trigger("MenuSelectGauges");
    toolkit::SetModalRunner(previous);
    EXPECT_EQ(dialogs, 0);
    const QStringList shown = messages.take();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Подбор сечений пока ведётся только упрощённым методом"));
}

TEST_F(CalculationSettings, ADialogLeftAsItWasMakesNoStep) {
    const int steps = window->findChild<QUndoStack*>()->count();
    InCalculationSettings([](QDialog& dialog) {
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("MethodSimple")->isChecked());
        EXPECT_FALSE(dialog.findChild<QDoubleSpinBox*>("Reactance")->isEnabled())
            << "the standard method's settings wait for it";
        dialog.findChild<QRadioButton*>("MethodSimple")->click();
    });
    EXPECT_EQ(window->findChild<QUndoStack*>()->count(), steps);
}

} // namespace
} // namespace kvarnelis::tests
