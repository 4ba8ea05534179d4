// SPDX-License-Identifier: GPL-3.0-or-later
// "Параметры расчёта…" at the window: each change one step, the results then
// not current, the double-length box kept but off with the standard method.

#include "tests/support/locale_guard.h"
#include "tests/ui/base_window.h"
#include "toolkit/modal_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace kvarnelis::tests {
namespace {

// Drives the calculation settings dialog through its own widgets and checks what reaches State(),
// the undo stack, the labels and the line table. A test makes its changes in a callback handed to
// InCalculationSettings and judges the state and the step count once that call has returned.
// Widgets are found by object name, so renaming one breaks the lookup. Messages pile up until
// take() empties them, and a test that compares them exactly drains the earlier ones first.
class CalculationSettings : public BaseWindowTest {};

TEST_F(CalculationSettings, EachChangeIsOneStepAndTheResultsAreThenNotCurrent) {
    EnterLine(230, true, ThreeElementLine);
    Click("ToolButtonStart");
    messages.take();
    ASSERT_TRUE(ResultsCurrent(State()));
    // The baseline is taken after the line is entered and calculated, so the later difference
    // counts the dialog's steps alone.
    const int steps = window->findChild<QUndoStack*>()->count();

    InCalculationSettings([](QDialog& dialog) {
        // The method comes first because the reactance field is off under the simple method.
        dialog.findChild<QRadioButton*>("MethodStandard")->click();
        dialog.findChild<QRadioButton*>("SystemThreePhase")->click();
        // The phase voltage of 230 V times √3 gives 398 V. The label is read straight after the
        // click, so it has to follow the system at once.
        EXPECT_TRUE(dialog.findChild<QLabel*>("LineToLineVoltage")->text().contains("398 В"));
        auto* reactance = dialog.findChild<QDoubleSpinBox*>("Reactance");
        reactance->setValue(0.3);
    });
    // One step each for the method, the system and the reactance.
    EXPECT_EQ(window->findChild<QUndoStack*>()->count(), steps + 3);
    EXPECT_EQ(State().Calculation.method, Method::Standard);
    EXPECT_EQ(State().Calculation.system, SupplySystem::ThreePhase);
    EXPECT_EQ(State().Calculation.reactance, 0.3);
    EXPECT_FALSE(ResultsCurrent(State()));
    EXPECT_EQ(Find<QAction>("MenuUndo")->text(), "Отменить: параметры расчёта");
    EXPECT_FALSE(Find<QCheckBox>("CheckBoxLinewithN")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("CheckBoxLinewithN")->isChecked()) << "its value kept";

    Click("ToolButtonStart");
    EXPECT_EQ(messages.take(), QStringList{"Расчет выполнен"});
    EXPECT_TRUE(PaneText("MemoListofAnswer").contains("Расчёт по МЭК 60364-5-52, трёхфазная сеть"));

    // Three undos match the three steps above. The calculation in between adds none of its own, or
    // the method would still be the standard one here.
    for (int i = 0; i < 3; ++i)
        Trigger("MenuUndo");
    // The qualified name is needed: inside this namespace the plain one means the test fixture.
    EXPECT_EQ(State().Calculation, kvarnelis::CalculationSettings{});
    EXPECT_TRUE(Find<QCheckBox>("CheckBoxLinewithN")->isEnabled());
}

// Every number field takes a typed point and a typed comma alike, as the
// window's own do, whatever the locale's separator.
TEST_F(CalculationSettings, NumberFieldsTakeEitherSeparator) {
    // One locale writes a comma and the other a point, so with the two typed forms each field is
    // tried in four combinations.
    for (const QLocale& locale : {QLocale(QLocale::Russian), QLocale::c()}) {
        LocaleGuard guard(locale);
        for (const char* typed : {"0.25", "0,25"}) {
            InCalculationSettings([&](QDialog& dialog) {
                // The method, the device and the cleared box come before the typing, since each
                // field must be enabled to take keys.
                dialog.findChild<QRadioButton*>("MethodStandard")->click();
                dialog.findChild<QComboBox*>("ProtectionDevice")->setCurrentIndex(2);
                dialog.findChild<QCheckBox*>("SourceLoopUnknown")->setChecked(false);
                for (const char* name : {"Reactance", "DemandFactor", "SourceLoop"}) {
                    auto* field = dialog.findChild<QDoubleSpinBox*>(name);
                    // Selecting the shown text first makes the typed number replace it instead of
                    // being inserted into it. Return then ends the edit before the next field is
                    // used.
                    field->selectAll();
                    QTest::keyClicks(field, typed);
                    QTest::keyClick(field, Qt::Key_Return);
                }
            });
            // 0.25 is exact in binary, so plain equality is enough here.
            EXPECT_EQ(State().Calculation.reactance, 0.25) << typed;
            EXPECT_EQ(State().Calculation.demandFactor, 0.25) << typed;
            EXPECT_EQ(State().Calculation.protection.sourceLoop, 0.25) << typed;
            // Without the reset the 0.25 of one pass would still be stored in the next, which
            // would then succeed even if its typing did nothing.
            Click("ToolButtonResetState");
        }
    }
}

// With every setting of the dialog in view, each text gets the height it
// needs and none is drawn over another.
TEST_F(CalculationSettings, ClipsNoneOfItsTexts) {
    InCalculationSettings([](QDialog& dialog) {
        dialog.findChild<QRadioButton*>("MethodStandard")->click();
        dialog.findChild<QRadioButton*>("SystemThreePhase")->click();
        dialog.findChild<QComboBox*>("ProtectionDevice")->setCurrentIndex(2);
        // Labels count as visible only in a shown window, and processing the events lets the
        // layout give them their final sizes before they are measured.
        dialog.show();
        QApplication::processEvents();
        QList<QRect> placed;
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty())
                continue;
            // Labels may sit in different parent widgets, so their rectangles are brought into the
            // dialog's coordinates before they are compared.
            const QRect drawn(label->mapTo(&dialog, QPoint(0, 0)), label->size());
            EXPECT_GE(label->height(), label->sizeHint().height()) << label->text().toStdString();
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
            for (const QRect& other : placed)
                EXPECT_FALSE(drawn.intersects(other)) << label->text().toStdString();
            placed << drawn;
        }
        dialog.hide();
    });
}

TEST_F(CalculationSettings, TheSelectionOpensByTheStandardMethodToo) {
    EnterLine(230, true, ThreeElementLine);
    ChooseStandardMethod(true);
    int dialogs = 0;
    // The runner takes the place of a user: it counts the dialog and dismisses it. It holds a
    // reference to the local counter, so the previous runner goes back as soon as the command
    // returns.
    const toolkit::ModalRunner previous = toolkit::SetModalRunner([&](QDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    Trigger("MenuSelectGauges");
    toolkit::SetModalRunner(previous);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(messages.take(), QStringList{});
}

TEST_F(CalculationSettings, TheProtectionIsSetOneStepAtATimeAndJudgedInTheTable) {
    // 100 m of copper 2,5 mm²: 0,95·230/2,1 Ом = 104,05 А behind Zвн 0,3 Ом.
    EnterLine(230, true, {{100, 230, 100, Gauge2_5, Copper}});
    const int steps = window->findChild<QUndoStack*>()->count();
    InCalculationSettings([](QDialog& dialog) {
        auto* rated = dialog.findChild<QComboBox*>("RatedCurrent");
        EXPECT_FALSE(rated->isEnabled()) << "no device, nothing to set";
        dialog.findChild<QComboBox*>("ProtectionDevice")->setCurrentIndex(2); // C
        ASSERT_TRUE(rated->isEnabled());
        EXPECT_EQ(rated->currentText(), "16 А");
        EXPECT_EQ(rated->count(), 13);
        auto* unknown = dialog.findChild<QCheckBox*>("SourceLoopUnknown");
        EXPECT_TRUE(unknown->isChecked());
        EXPECT_FALSE(dialog.findChild<QDoubleSpinBox*>("SourceLoop")->isEnabled());
        // Clearing the box enables the impedance field and is a step of its own, apart from the
        // value set next.
        unknown->click();
        dialog.findChild<QDoubleSpinBox*>("SourceLoop")->setValue(0.3);
        // For this device Ia is ten times In: 10 · 16 A = 160 A, and 130 A for the 13 A chosen
        // below.
        EXPECT_EQ(dialog.findChild<QLabel*>("TripCurrent")->text(),
                  "Ток срабатывания Ia = 160 А, ток КЗ считается от 0,95·U₀");
        // A fuse is not made in 13 A: In moves up to 16 A.
        rated->setCurrentIndex(rated->findText("13 А"));
        dialog.findChild<QComboBox*>("ProtectionDevice")->setCurrentIndex(4);
        EXPECT_EQ(rated->count(), 11);
        EXPECT_EQ(rated->currentText(), "16 А");
        dialog.findChild<QComboBox*>("DisconnectionTime")->setCurrentIndex(1);
    });
    // The six are device C, the cleared box, the impedance, 13 A, the fuse and the time. The move
    // from 13 A to 16 A belongs to the fuse's step.
    EXPECT_EQ(window->findChild<QUndoStack*>()->count(), steps + 6);
    const Protection& protection = State().Calculation.protection;
    EXPECT_EQ(protection, (Protection{.device = ProtectionDevice::FuseGG,
                                      .ratedCurrent = 16,
                                      .sourceLoop = 0.3,
                                      .time = DisconnectionTime::Distribution}));
    // The first undo takes back the time, the second the fuse together with its 16 A, which leaves
    // device C at 13 A.
    Trigger("MenuUndo");
    Trigger("MenuUndo");
    EXPECT_EQ(State().Calculation.protection.device, ProtectionDevice::BreakerC);

    Trigger("MenuLineTable");
    auto* model = window->findChild<QTableView*>("LineTableView")->model();
    // Stops the test before columns 16 and 17 are read if the table is narrower.
    ASSERT_EQ(model->columnCount(), 18) << "Zп and Iк(1) after the rest";
    EXPECT_EQ(model->headerData(17, Qt::Horizontal).toString(), "Iк(1), А");
    Click("ToolButtonStart");
    messages.take();
    // The same model is read before and after the calculation, so it has to pick up the new
    // results: 0.95 · 230 / 2.100 = 104.05 A, below the 130 A needed.
    EXPECT_EQ(model->index(0, 16).data().toString(), "2.100");
    EXPECT_EQ(model->index(0, 17).data().toString(), "104.05");
    EXPECT_FALSE(model->index(0, 0).data(Qt::DecorationRole).isNull()) << "below Ia: marked";
    Click("ToolButtonCheckedScheme");
    EXPECT_EQ(messages.take(),
              QStringList{"Ток однофазного КЗ у приёмника энергии №1 = 104.05А меньше тока "
                          "срабатывания защиты 130.00А\n"})
        << "C13 after the two undone";
}

TEST_F(CalculationSettings, ADialogLeftAsItWasMakesNoStep) {
    const int steps = window->findChild<QUndoStack*>()->count();
    InCalculationSettings([](QDialog& dialog) {
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("MethodSimple")->isChecked());
        EXPECT_FALSE(dialog.findChild<QDoubleSpinBox*>("Reactance")->isEnabled())
            << "the standard method's settings wait for it";
        // Clicking a radio button that is already checked still emits clicked(), so the handler
        // has to leave an unchanged setting without a step.
        dialog.findChild<QRadioButton*>("MethodSimple")->click();
    });
    EXPECT_EQ(window->findChild<QUndoStack*>()->count(), steps);
}

} // namespace
} // namespace kvarnelis::tests
