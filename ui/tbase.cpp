// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tbase.h"

#include "toolkit/fonts.h"
#include "toolkit/picture.h"
#include "toolkit/radio_group.h"
#include "toolkit/text_pane.h"
#include "ui/base_layout.h"
#include "ui/layout_builder.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace kvarnelis::ui {

namespace {

template <typename Control> Control* Find(const QObject* window, const char* name) {
    auto* control = window->findChild<Control*>(QLatin1String(name));
    if (!control)
        qFatal("The window has no control %s", name);
    return control;
}

QFont WindowFont() {
    QFont font(toolkit::FixedPitchFamily());
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(WindowFontPixels);
    return font;
}

} // namespace

TBase::TBase(QWidget* parent)
    : QMainWindow(parent)
    , decimalSeparator_(QLocale().decimalPoint().toStdString()) {
    setObjectName(QStringLiteral("Base"));
    setWindowTitle(QString::fromUtf8(ProgramName));
    setWindowIcon(toolkit::LoadPicture(QString::fromLatin1(ApplicationIcon)));
    setFont(WindowFont());

    auto* clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("ClientArea"));
    clientArea->setFixedSize(ClientAreaSize);
    setCentralWidget(clientArea);
    BuildControls(clientArea);
    BuildMenu(menuBar());
    // The layout is designed for one size: the border cannot be dragged.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(DesignedPosition);

    FindControls();
    BitBtnAcceptPropertyofElement->setDefault(true);
    output_.emplace(MemoListofElement, MemoListofAnswer);
    BindHandlers();
    FormCreate();
    // The focus starts where the tab order does.
    RadioGroupofMaterial->tabStop()->setFocus();
}

void TBase::FindControls() {
    ToolButtonStart = Find<QToolButton>(this, "ToolButtonStart");
    ToolButtonShowListofElements = Find<QToolButton>(this, "ToolButtonShowListofElements");
    ToolButtonCheckedScheme = Find<QToolButton>(this, "ToolButtonCheckedScheme");
    ToolButtonResetState = Find<QToolButton>(this, "ToolButtonResetState");
    MemoListofElement = Find<toolkit::TextPane>(this, "MemoListofElement");
    MemoListofAnswer = Find<toolkit::TextPane>(this, "MemoListofAnswer");
    SpinEditVoltageofLine = Find<QSpinBox>(this, "SpinEditVoltageofLine");
    SpinEditNumberofSink = Find<QSpinBox>(this, "SpinEditNumberofSink");
    SpinEditPowerofSink = Find<QSpinBox>(this, "SpinEditPowerofSink");
    SpinEditVoltageofSink = Find<QSpinBox>(this, "SpinEditVoltageofSink");
    FloatSpinEditLengthofLine = Find<QDoubleSpinBox>(this, "FloatSpinEditLengthofLine");
    ComboBoxGauge = Find<QComboBox>(this, "ComboBoxGauge");
    RadioGroupofMaterial = Find<toolkit::RadioGroup>(this, "RadioGroupofMaterial");
    FloatSpinEditofRandomMaterial = Find<QDoubleSpinBox>(this, "FloatSpinEditofRandomMaterial");
    CheckBoxLinewithN = Find<QCheckBox>(this, "CheckBoxLinewithN");
    SpinEditPropertyofElement = Find<QSpinBox>(this, "SpinEditPropertyofElement");
    BitBtnAcceptPropertyofElement = Find<QPushButton>(this, "BitBtnAcceptPropertyofElement");
    BitBtnShowPropertyofElement = Find<QPushButton>(this, "BitBtnShowPropertyofElement");
    Menu11 = Find<QAction>(this, "Menu11");
    Menu21 = Find<QAction>(this, "Menu21");
    Menu22 = Find<QAction>(this, "Menu22");
    Menu311 = Find<QAction>(this, "Menu311");
    Menu312 = Find<QAction>(this, "Menu312");
    Menu313 = Find<QAction>(this, "Menu313");
}

void TBase::BindHandlers() {
    const auto onValue = [this](QSpinBox* edit, void (TBase::*handler)()) {
        connect(edit, &QSpinBox::valueChanged, this, handler);
    };
    onValue(SpinEditPropertyofElement, &TBase::SpinEditPropertyofElementChange);
    onValue(SpinEditNumberofSink, &TBase::SpinEditNumberofSinkChange);
    onValue(SpinEditVoltageofLine, &TBase::SpinEditVoltageofLineChange);
    connect(CheckBoxLinewithN, &QCheckBox::toggled, this, &TBase::CheckBoxLinewithNChange);

    const auto onClick = [this](auto* button, void (TBase::*handler)()) {
        connect(button, &std::remove_pointer_t<decltype(button)>::clicked, this, handler);
    };
    onClick(BitBtnAcceptPropertyofElement, &TBase::BitBtnAcceptPropertyofElementClick);
    onClick(BitBtnShowPropertyofElement, &TBase::BitBtnShowPropertyofElementClick);

    // A toolbar button clicks its action, which its key triggers too.
    const auto onTrigger = [this](QAction* command, void (TBase::*handler)()) {
        connect(command, &QAction::triggered, this, handler);
    };
    onTrigger(ToolButtonStart->defaultAction(), &TBase::ToolButtonStartClick);
    onTrigger(ToolButtonShowListofElements->defaultAction(),
              &TBase::ToolButtonShowListofElementsClick);
    onTrigger(ToolButtonCheckedScheme->defaultAction(), &TBase::ToolButtonCheckedSchemeClick);
    onTrigger(ToolButtonResetState->defaultAction(), &TBase::ToolButtonResetStateClick);
    onTrigger(Find<QAction>(this, "MenuOpenFile"), &TBase::MenuOpenFileClick);
    onTrigger(Find<QAction>(this, "MenuSaveFile"), &TBase::MenuSaveFileClick);
    onTrigger(Find<QAction>(this, "MenuSaveFileAs"), &TBase::MenuSaveFileAsClick);
    onTrigger(Find<QAction>(this, "MenuVoltageProfile"), &TBase::MenuVoltageProfileClick);
    onTrigger(Find<QAction>(this, "MenuSaveReport"), &TBase::MenuSaveReportClick);
    onTrigger(Find<QAction>(this, "MenuPrintReport"), &TBase::MenuPrintReportClick);
    onTrigger(Menu11, &TBase::Menu11Click);
    onTrigger(Menu21, &TBase::Menu21Click);
    onTrigger(Menu22, &TBase::Menu22Click);
    onTrigger(Menu311, &TBase::Menu311Click);
    onTrigger(Menu312, &TBase::Menu312Click);
    onTrigger(Menu313, &TBase::Menu313Click);
}

void TBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BitBtnAcceptPropertyofElement->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

} // namespace kvarnelis::ui
