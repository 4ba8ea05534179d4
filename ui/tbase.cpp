// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tbase.h"

#include "toolkit/fonts.h"
#include "toolkit/picture.h"
#include "toolkit/radio_group.h"
#include "toolkit/text_pane.h"
#include "toolkit/window_keys.h"
#include "ui/base_layout.h"
#include "ui/layout_builder.h"
#include "ui/line_table_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLocale>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>
#include <iterator>

namespace kvarnelis::ui {

namespace {

// Sets up the main window and routes its input. The constructor builds the controls, then the
// menu, then connects both to the handlers, and only then runs FormCreate, so the lookups by name
// and the field pointers are valid when the connections are made. Line changes and undo steps come
// back from the document as signals that refresh the controls. Button, menu and focus events also
// end the current typing run, so later typing becomes a separate undo step. Resizing moves just
// the two text panes, and Enter is turned into a click on the accept button.
QFont WindowFont() {
    QFont font(toolkit::FixedPitchFamily());
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    // A pixel size, unlike a point size, does not scale with the screen's DPI, so the text keeps
    // its proportion to a layout given in pixels.
    font.setPixelSize(WindowFontPixels);
    return font;
}

} // namespace

TBase::TBase(QWidget* parent)
    : QMainWindow(parent)
    , decimalSeparator_(QLocale().decimalPoint().toStdString())
    , document_(new Document(this)) {
    setObjectName(QStringLiteral("Base"));
    setWindowTitle(QString::fromUtf8(ProgramName));
    setWindowIcon(toolkit::LoadPicture(QString::fromLatin1(ApplicationIcon)));
    setFont(WindowFont());

    auto* clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("ClientArea"));
    // The layout is designed for this size; a larger window gives the panes
    // the room (resizeEvent), and the window starts at it.
    clientArea->setMinimumSize(ClientAreaSize);
    setCentralWidget(clientArea);
    BuildControls(clientArea, *this);
    BuildMenu(menuBar(), *this, *document_->history());
    resize(sizeHint());
    move(DesignedPosition);

    BitBtnAcceptPropertyofElement->setDefault(true);
    // The document pulls the editor's fields through this callback, so it can record them without
    // knowing the widgets.
    document_->SetEditorSource([this] { return EditorNow(); });
    connect(document_, &Document::putBack, this, &TBase::ShowPutBack);
    connect(document_, &Document::changed, this, &TBase::ShowLineChange);
    BindHandlers();
    LeaveUndoKeysToWindow();
    FormCreate();
    // The focus starts where the tab order does.
    RadioGroupofMaterial->tabStop()->setFocus();
}

TBase::~TBase() {
    // Destroying the controls moves the focus.
    disconnect(focusMoves_);
    if (tableWindow_)
        tableWindow_->Detach();
}

void TBase::BindHandlers() {
    // A control's handler changes the line; while the line is being shown
    // in the controls, it stays still.
    const auto onValue = [this](QSpinBox* edit, void (TBase::*handler)()) {
        connect(edit, &QSpinBox::valueChanged, this, [this, handler] {
            if (!showing_)
                (this->*handler)();
        });
    };
    onValue(SpinEditPropertyofElement, &TBase::SpinEditPropertyofElementChange);
    onValue(SpinEditNumberofSink, &TBase::SpinEditNumberofSinkChange);
    onValue(SpinEditVoltageofLine, &TBase::SpinEditVoltageofLineChange);
    connect(CheckBoxLinewithN, &QCheckBox::toggled, this, [this] {
        if (!showing_)
            CheckBoxLinewithNChange();
    });

    // Every command ends a run of typing first.
    const auto onClick = [this](auto* button, void (TBase::*handler)()) {
        connect(button, &std::remove_pointer_t<decltype(button)>::clicked, this,
                &TBase::EndTypingRun);
        connect(button, &std::remove_pointer_t<decltype(button)>::clicked, this, handler);
    };
    onClick(BitBtnAcceptPropertyofElement, &TBase::BitBtnAcceptPropertyofElementClick);
    onClick(BitBtnShowPropertyofElement, &TBase::BitBtnShowPropertyofElementClick);

    // A toolbar button clicks its action, which its key triggers too. The
    // rows of the toolbar and the menu name each command's handler.
    const auto onTrigger = [this](const QString& name, CommandHandler handler) {
        auto* command = findChild<QAction*>(name);
        Q_ASSERT(command);
        connect(command, &QAction::triggered, this, &TBase::EndTypingRun);
        connect(command, &QAction::triggered, this, handler);
    };
    for (const ToolbarPlace& place : ToolbarPlaces()) {
        if (place.handler)
            onTrigger(place.name + QStringLiteral("Action"), place.handler);
    }
    for (const MenuEntry& entry : MenuEntries()) {
        if (entry.handler)
            onTrigger(entry.name, entry.handler);
    }
    focusMoves_ = connect(qApp, &QApplication::focusChanged, this, &TBase::EndTypingRun);
}

void TBase::LeaveUndoKeysToWindow() {
    // QSpinBox and QDoubleSpinBox both derive from QAbstractSpinBox, so one search finds both
    // kinds; a field created after this call would keep its own undo keys.
    for (QAbstractSpinBox* field : findChildren<QAbstractSpinBox*>())
        toolkit::LeaveKeysToWindow(field, MenuUndo->shortcuts(), MenuRedo->shortcuts());
}

void TBase::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // The panes are children of the central widget, so its size counts, not the window's, which
    // includes the menu bar.
    const PaneGeometry panes = PanesFor(centralWidget()->size());
    MemoListofElement->setGeometry(panes.listofElement);
    MemoListofAnswer->setGeometry(panes.listofAnswer);
}

bool TBase::InElementEditor(const QWidget* widget) const {
    const QWidget* const own[] = {
        SpinEditPropertyofElement,    SpinEditPowerofSink, SpinEditVoltageofSink,
        FloatSpinEditLengthofLine,    ComboBoxGauge,       RadioGroupofMaterial,
        FloatSpinEditofRandomMaterial};
    // Focus may sit on a part of a compound control, such as a button in the radio group, hence
    // the ancestor test. isAncestorOf is false for the widget itself, so equality is checked
    // separately; a null widget gives false.
    return widget && std::any_of(std::begin(own), std::end(own), [widget](const QWidget* control) {
               return control == widget || control->isAncestorOf(widget);
           });
}

void TBase::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // Only the element's own fields store the element: Enter in a line
    // setting, a listing or with a modifier held presses nothing.
    const Qt::KeyboardModifiers held = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier |
                                                             Qt::ShiftModifier | Qt::MetaModifier);
    if (held == Qt::NoModifier && InElementEditor(focusWidget()))
        BitBtnAcceptPropertyofElement->click();
    event->accept();
}

} // namespace kvarnelis::ui
