// The toolbar and menu commands.

#include "tbase.h"

#include "base_layout.h"
#include "ladder.h"
#include "line_check.h"
#include "listings.h"
#include "message_box.h"
#include "radio_group.h"
#include "text_pane.h"
#include "wire_tables.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

namespace kvarnelis::ui {

namespace {

QString InstructionText() {
    const QChar cr(13);
    const QChar quote(34);
    const QStringList pieces{
        QStringLiteral("  Многие параметры говорят сами за себя, хочется только рассказать о "
                       "некоторых нюансах."),
        QStringLiteral("Двойная длина"),
        QStringLiteral(" параметр введён для трех-фазных сетей, чтобы не учитывать падение "
                       "напряжения на нулевом проводнике. "),
        QStringLiteral("Напряжение приёмника"),
        QStringLiteral(" это номинальное напряжение, при котором приёмник энергии потребляет "),
        QStringLiteral("номинальную мощность"),
        QStringLiteral(". Если приёмник является "),
        QStringLiteral("активным"),
        QStringLiteral(", то естественно мощность нужно указывать в Вт. Также проверка на перегрев "
                       "провода не осуществляется для маленьких сечений(0,1;0,22;0,35)"),
    };
    return QStringLiteral(
               "  Программа предназначена для расчета падения напряжения на линии "
               "электропередач с подключенными к ней (параллельно) приёмниками электрической "
               "энергии. Расчёт выполненный данной программой не может претендовать на большую "
               "точность, но всё же позволяет достаточно хорошо оценить возможные проблемы при "
               "проектировании участка электрической сети.") +
           cr + QStringLiteral("  Немного о настройках") + cr + pieces.join(quote);
}

QString AboutText() {
    const QChar cr(13);
    return QStringLiteral("Программа Кварнелис") + cr +
           QStringLiteral("Разработчики Кварнелис 5 апреля 2013") + cr +
           QStringLiteral("Замечания и пожелания принимаются в системе задач проекта");
}

} // namespace

void TBase::ToolButtonStartClick() {
    RunCalculation(state_, decimalSeparator_, *output_);
}

void TBase::ToolButtonShowListofElementsClick() {
    if (state_.DataEntered)
        WritePropertyofElements(state_, decimalSeparator_, *output_);
    else
        toolkit::ShowMessage(QStringLiteral("Данные не введены"));
}

void TBase::ToolButtonCheckedSchemeClick() {
    RunCheck(state_, *output_);
}

void TBase::ToolButtonResetStateClick() {
    state_.DataEntered = false;
    state_.Calculated = false;
    SetDeviation(5);
    MemoListofElement->replaceText(QString::fromUtf8(ElementListPrompt));
    SpinEditVoltageofLine->setValue(220);
    state_.VoltageofLine = SpinEditVoltageofLine->value();
    SpinEditNumberofSink->setValue(1);
    state_.NumberofSink = SpinEditNumberofSink->value();
    SpinEditPropertyofElement->setMaximum(state_.NumberofSink);
    SpinEditPowerofSink->setValue(100);
    SpinEditVoltageofSink->setValue(220);
    FloatSpinEditLengthofLine->setValue(0.1);
    FloatSpinEditofRandomMaterial->setValue(0.0001);
    ComboBoxGauge->setCurrentIndex(DefaultGaugeIndex);
    CheckBoxLinewithN->setChecked(true);
    state_.DoubleLength = 2;
    RadioGroupofMaterial->setItemIndex(CopperItem);
    MemoListofAnswer->replaceText(QString::fromUtf8(AnswerListPrompt));
    // The stored input and results stay; only the marks of the entered run go.
    for (int i = 1; i <= MaxElements && state_.EnteredElement[i]; ++i)
        state_.EnteredElement[i] = false;
}

void TBase::Menu11Click() {
    close();
}

void TBase::Menu21Click() {
    toolkit::ShowMessage(InstructionText());
}

void TBase::Menu22Click() {
    toolkit::ShowMessage(AboutText());
}

void TBase::Menu311Click() {
    SetDeviation(5);
}
void TBase::Menu312Click() {
    SetDeviation(10);
}
void TBase::Menu313Click() {
    SetDeviation(15);
}

void TBase::SetDeviation(int percent) {
    // The stored results stay valid: the deviation takes no part in the calculation.
    state_.DeviationofVoltage = percent;
    Menu311->setChecked(percent == 5);
    Menu312->setChecked(percent == 10);
    Menu313->setChecked(percent == 15);
}

} // namespace kvarnelis::ui
