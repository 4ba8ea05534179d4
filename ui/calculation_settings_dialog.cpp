// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calculation_settings_dialog.h"

#include "core/value_rules.h"

#include "core/entry_ranges.h"
#include "core/protection.h"
#include "core/value_rules.h"
#include "toolkit/float_spin_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace kvarnelis::ui {

namespace {

// Radio buttons under one parent exclude each other, so the parent decides what a choice competes
// with. The method pair and the supply system pair must keep separate group boxes, or picking one
// would clear the other.
QRadioButton* Choice(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// A string_view need not end in a zero byte, so its length goes along with its data.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A number field as the window's: "0.25" and "0,25" alike, whatever the
// locale's separator.
QDoubleSpinBox* Field(const char* name, RealRange range, QWidget* parent) {
    auto* field = new toolkit::FloatSpinEdit(range.minimum, range.maximum, range.step,
                                             range.decimals, range.minimum, parent);
    field->setObjectName(QString::fromLatin1(name));
    // A value typed is one step once it is finished, not one a key.
    field->setKeyboardTracking(false);
    return field;
}

} // namespace

// The dialog keeps no settings of its own: Show copies them from the document into the controls,
// and Changed gathers the controls into a new value and hands it to apply_. Document::changed
// leads back to Show, which also refreshes what depends on the choice, such as the ratings offered
// and the greyed fields. The document is held by reference and must outlive the dialog.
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
    reactance_ = Field("Reactance", RuleOf(ValueField::Reactance).real, standardSettings_);
    reactance_->setSuffix(QStringLiteral(" Ом/км"));
    // The hints break where they are written, not by word wrapping: a label
    // that wraps asks the layout for a height it does not give at first,
    // and the hint was drawn over the row below it.
    auto* reactanceHint = new QLabel(
        QStringLiteral("0,08 Ом/км — кабели и самонесущий изолированный провод;\nу голых "
                       "проводов воздушной линии около 0,30 Ом/км."),
        standardSettings_);
    demandFactor_ = Field("DemandFactor", RuleOf(ValueField::DemandFactor).real, standardSettings_);
    auto* settings = new QFormLayout(standardSettings_);
    // An empty label keeps the second button, the voltage and the hint in the field column, under
    // the row they belong to.
    settings->addRow(QStringLiteral("Сеть"), singlePhase_);
    settings->addRow(QString(), threePhase_);
    settings->addRow(QString(), lineVoltage_);
    settings->addRow(QStringLiteral("Реактивное сопротивление провода"), reactance_);
    settings->addRow(QString(), reactanceHint);
    settings->addRow(QStringLiteral("Коэффициент спроса"), demandFactor_);

    auto* protection = new QGroupBox(QStringLiteral("Защита линии"), this);
    protection->setObjectName(QStringLiteral("ProtectionGroup"));
    device_ = new QComboBox(protection);
    device_->setObjectName(QStringLiteral("ProtectionDevice"));
    // The position in the list is cast to ProtectionDevice and back, so the rows of Devices must
    // stand in the order of that enumeration's values.
    for (const DeviceEntry& entry : Devices)
        device_->addItem(Text(entry.item));
    ratedCurrent_ = new QComboBox(protection);
    ratedCurrent_->setObjectName(QStringLiteral("RatedCurrent"));
    sourceLoop_ = Field("SourceLoop", RuleOf(ValueField::SourceLoop).real, protection);
    sourceLoop_->setSuffix(QStringLiteral(" Ом"));
    sourceLoopUnknown_ = new QCheckBox(QStringLiteral("не известно"), protection);
    sourceLoopUnknown_->setObjectName(QStringLiteral("SourceLoopUnknown"));
    auto* loop = new QHBoxLayout;
    loop->addWidget(sourceLoop_);
    loop->addWidget(sourceLoopUnknown_);
    loop->addStretch();
    auto* loopHint = new QLabel(
        QStringLiteral("Zвн — сопротивление петли фаза–нуль от источника до начала линии,\nкак "
                       "его измеряет прибор. Если оно не известно, ток КЗ считается\nот 0,8·U₀."),
        protection);
    disconnectionTime_ = new QComboBox(protection);
    disconnectionTime_->setObjectName(QStringLiteral("DisconnectionTime"));
    // Show and Changed know these items by position: 0 is DisconnectionTime::Final, 1 is
    // Distribution. Reordering them means changing both.
    disconnectionTime_->addItems(
        {QStringLiteral("0,4 с — конечная цепь"), QStringLiteral("5 с — распределительная цепь")});
    tripCurrent_ = new QLabel(protection);
    tripCurrent_->setObjectName(QStringLiteral("TripCurrent"));
    auto* guard = new QFormLayout(protection);
    guard->addRow(QStringLiteral("Аппарат"), device_);
    guard->addRow(QStringLiteral("Номинальный ток In"), ratedCurrent_);
    guard->addRow(QStringLiteral("Петля до линии Zвн"), loop);
    guard->addRow(QString(), loopHint);
    guard->addRow(QStringLiteral("Время отключения"), disconnectionTime_);
    guard->addRow(QString(), tripCurrent_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    // A Close button has the reject role, so the box emits rejected for it. There is nothing to
    // cancel by then, since each change has been handed on as it was made.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(method);
    layout->addWidget(standardSettings_);
    layout->addWidget(protection);
    layout->addWidget(buttons);

    // Switching a pair toggles both buttons, one off and one on. Acting only on the one that goes
    // on makes one change of it instead of two.
    for (QRadioButton* choice : {simple_, standard_, singlePhase_, threePhase_})
        connect(choice, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Changed();
        });
    for (QDoubleSpinBox* field : {reactance_, demandFactor_, sourceLoop_})
        connect(field, &QDoubleSpinBox::valueChanged, this, &CalculationSettingsDialog::Changed);
    for (QComboBox* list : {device_, ratedCurrent_, disconnectionTime_})
        connect(list, &QComboBox::currentIndexChanged, this, &CalculationSettingsDialog::Changed);
    // Clearing the box takes the value standing in the greyed field as the known loop; the field
    // becomes editable when Show runs again.
    connect(sourceLoopUnknown_, &QCheckBox::toggled, this, &CalculationSettingsDialog::Changed);
    connect(&document_, &Document::changed, this, &CalculationSettingsDialog::Show);
    // The first filling comes after the connections are made, and showing_ keeps it from being
    // taken for the user's input.
    Show();
}

void CalculationSettingsDialog::Show() {
    // The setters below emit the same signals as the user's input. Without this flag Changed would
    // run on half-filled controls: just after ratedCurrent_ is cleared, for instance, its current
    // data reads as 0.
    showing_ = true;
    const LineState& line = document_.line();
    const CalculationSettings& settings = line.Calculation;
    (settings.method == Method::Standard ? standard_ : simple_)->setChecked(true);
    (settings.system == SupplySystem::ThreePhase ? threePhase_ : singlePhase_)->setChecked(true);
    reactance_->setValue(settings.reactance);
    demandFactor_->setValue(settings.demandFactor);
    // With the simple method the group is only greyed. Its values are still shown and read back,
    // so switching the method to and fro loses none of them.
    standardSettings_->setEnabled(settings.method == Method::Standard);
    // The window's supply is U₀; a three-phase line is named by its
    // line-to-line voltage too.
    lineVoltage_->setVisible(settings.system == SupplySystem::ThreePhase);
    // Rounded to whole volts: at 230 V, √3·230 = 398.4 is shown as 398.
    lineVoltage_->setText(QStringLiteral("Напряжение сети %1 В — фазное; линейное √3·U₀ = %2 В")
                              .arg(line.VoltageofLine)
                              .arg(std::lround(std::sqrt(3.0) * line.VoltageofLine)));

    const Protection& protection = settings.protection;
    const bool guarded = protection.device != ProtectionDevice::None;
    device_->setCurrentIndex(static_cast<int>(protection.device));
    // The ratings the device is made in; with none, a breaker's, greyed.
    ratedCurrent_->clear();
    // Each item carries its current as a number in its data; the text with the unit is only for
    // display.
    for (const int current :
         RatedCurrents(guarded ? protection.device : ProtectionDevice::BreakerC))
        ratedCurrent_->addItem(QStringLiteral("%1 А").arg(current), current);
    // The rating is looked up by value because its position differs with the device's list. A
    // rating not in the list gives -1, which leaves nothing selected.
    ratedCurrent_->setCurrentIndex(ratedCurrent_->findData(protection.ratedCurrent));
    sourceLoopUnknown_->setChecked(!protection.sourceLoop);
    // The field keeps the last value typed while the loop is not known.
    if (protection.sourceLoop)
        sourceLoop_->setValue(*protection.sourceLoop);
    disconnectionTime_->setCurrentIndex(protection.time == DisconnectionTime::Final ? 0 : 1);
    // The casts give the list one element type, which the loop needs to deduce it.
    for (QWidget* control :
         {static_cast<QWidget*>(ratedCurrent_), static_cast<QWidget*>(sourceLoopUnknown_),
          static_cast<QWidget*>(disconnectionTime_)})
        control->setEnabled(guarded);
    // Two conditions must hold here, a device chosen and a loop known, so this field is set apart
    // from the loop above.
    sourceLoop_->setEnabled(guarded && protection.sourceLoop.has_value());
    tripCurrent_->setVisible(guarded);
    // This runs with no device chosen too, when the label is hidden, so TripCurrent must accept
    // ProtectionDevice::None. The factor shown is 0,95 with a known loop and 0,8 without.
    tripCurrent_->setText(
        QStringLiteral("Ток срабатывания Ia = %1 А, ток КЗ считается от %2·U₀")
            .arg(QString::number(TripCurrent(protection), 'f', 0),
                 protection.sourceLoop ? QStringLiteral("0,95") : QStringLiteral("0,8")));
    // A return added above this line would leave the flag set, and Changed would then ignore the
    // user's input.
    showing_ = false;
}

// Whichever control changed, all of them are read and the settings are built whole, so a new
// setting needs its place both here and in Show.
void CalculationSettingsDialog::Changed() {
    if (showing_)
        return;
    // After a change of device ratedCurrent_ still lists the previous device's ratings; Show
    // refills it once the document has changed.
    const auto device = static_cast<ProtectionDevice>(device_->currentIndex());
    // Designated initializers must follow the order in which the members are declared.
    const CalculationSettings settings{
        .method = standard_->isChecked() ? Method::Standard : Method::Simple,
        .system = threePhase_->isChecked() ? SupplySystem::ThreePhase : SupplySystem::SinglePhase,
        .reactance = reactance_->value(),
        .demandFactor = demandFactor_->value(),
        .protection = {
            .device = device,
            // Another kind of device keeps In where it is made in it.
            .ratedCurrent = HeldRatedCurrent(device, ratedCurrent_->currentData().toInt()),
            .sourceLoop = sourceLoopUnknown_->isChecked() ? std::nullopt
                                                          : std::optional(sourceLoop_->value()),
            .time = disconnectionTime_->currentIndex() == 0 ? DisconnectionTime::Final
                                                            : DisconnectionTime::Distribution}};
    // Input that leaves the settings equal to the document's is not applied, so it causes no
    // change there.
    if (settings != document_.line().Calculation)
        apply_(settings);
}

} // namespace kvarnelis::ui
