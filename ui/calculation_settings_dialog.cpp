// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calculation_settings_dialog.h"

#include "core/entry_ranges.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace kvarnelis::ui {

namespace {

QRadioButton* Choice(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QDoubleSpinBox* Field(const char* name, RealRange range, QWidget* parent) {
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(range.minimum, range.maximum);
    field->setSingleStep(range.step);
    field->setDecimals(range.decimals);
    // A value typed is one step once it is finished, not one a key.
    field->setKeyboardTracking(false);
    return field;
}

} // namespace

CalculationSettingsDialog::CalculationSettingsDialog(const Document& document, Apply apply,
                                                     QWidget* parent)
    : QDialog(parent)
    , document_(document)
    , apply_(std::move(apply)) {
    setObjectName(QStringLiteral("CalculationSettingsDialog"));
    setWindowTitle(QStringLiteral("Параметры расчёта"));

    auto* method = new QGroupBox(QStringLiteral("Метод расчёта"), this);
    simple_ = Choice("MethodSimple",
                     QStringLiteral("Упрощённая: приёмники — постоянные сопротивления"), method);
    standard_ =
        Choice("MethodStandard", QStringLiteral("По МЭК 60364-5-52 (ГОСТ Р 50571.5.52)"), method);
    auto* methods = new QVBoxLayout(method);
    methods->addWidget(simple_);
    methods->addWidget(standard_);

    standardSettings_ = new QGroupBox(QStringLiteral("Расчёт по МЭК 60364-5-52"), this);
    singlePhase_ = Choice("SystemSinglePhase", QStringLiteral("Однофазная"), standardSettings_);
    threePhase_ = Choice("SystemThreePhase", QStringLiteral("Трёхфазная с нулевым проводом"),
                         standardSettings_);
    lineVoltage_ = new QLabel(standardSettings_);
    lineVoltage_->setObjectName(QStringLiteral("LineToLineVoltage"));
    // Its room is kept while a single-phase line hides it, so that the
    // dialog does not change its width under the pointer.
    QSizePolicy keep = lineVoltage_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lineVoltage_->setSizePolicy(keep);
    reactance_ = Field("Reactance", ReactanceRange, standardSettings_);
    reactance_->setSuffix(QStringLiteral(" Ом/км"));
    auto* reactanceHint = new QLabel(
        QStringLiteral("0,08 Ом/км — кабели и самонесущий изолированный провод; у голых проводов "
                       "воздушной линии около 0,30 Ом/км."),
        standardSettings_);
    reactanceHint->setWordWrap(true);
    demandFactor_ = Field("DemandFactor", DemandFactorRange, standardSettings_);
    auto* settings = new QFormLayout(standardSettings_);
    settings->addRow(QStringLiteral("Сеть"), singlePhase_);
    settings->addRow(QString(), threePhase_);
    settings->addRow(QString(), lineVoltage_);
    settings->addRow(QStringLiteral("Реактивное сопротивление провода"), reactance_);
    settings->addRow(QString(), reactanceHint);
    settings->addRow(QStringLiteral("Коэффициент спроса"), demandFactor_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(method);
    layout->addWidget(standardSettings_);
    layout->addWidget(buttons);

    for (QRadioButton* choice : {simple_, standard_, singlePhase_, threePhase_})
        connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Changed();
        });
    for (QDoubleSpinBox* field : {reactance_, demandFactor_})
        connect(field, &QDoubleSpinBox::valueChanged, this, &CalculationSettingsDialog::Changed);
    connect(&document_, &Document::changed, this, &CalculationSettingsDialog::Show);
    Show();
}

void CalculationSettingsDialog::Show() {
    showing_ = true;
    const LineState& line = document_.line();
    const CalculationSettings& settings = line.Calculation;
    (settings.method == Method::Standard ? standard_ : simple_)->setChecked(true);
    (settings.system == SupplySystem::ThreePhase ? threePhase_ : singlePhase_)->setChecked(true);
    reactance_->setValue(settings.reactance);
    demandFactor_->setValue(settings.demandFactor);
    standardSettings_->setEnabled(settings.method == Method::Standard);
    // The window's supply is U₀; a three-phase line is named by its
    // line-to-line voltage too.
    lineVoltage_->setVisible(settings.system == SupplySystem::ThreePhase);
    lineVoltage_->setText(QStringLiteral("Напряжение сети %1 В — фазное; линейное √3·U₀ = %2 В")
                              .arg(line.VoltageofLine)
                              .arg(std::lround(std::sqrt(3.0) * line.VoltageofLine)));
    showing_ = false;
}

void CalculationSettingsDialog::Changed() {
    if (showing_)
        return;
    const CalculationSettings settings{
        .method = standard_->isChecked() ? Method::Standard : Method::Simple,
        .system = threePhase_->isChecked() ? SupplySystem::ThreePhase : SupplySystem::SinglePhase,
        .reactance = reactance_->value(),
        .demandFactor = demandFactor_->value()};
    if (settings != document_.line().Calculation)
        apply_(settings);
}

} // namespace kvarnelis::ui
