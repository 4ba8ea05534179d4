// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/layout_builder.h"

#include "toolkit/float_spin_edit.h"
#include "toolkit/picture.h"
#include "toolkit/radio_group.h"
#include "toolkit/text_pane.h"
#include "ui/base_layout.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>

#include <algorithm>
#include <type_traits>
#include <variant>

namespace kvarnelis::ui {

namespace {

// Spacing and margins that put the toolbar's places at their designed lefts:
// a 3 px edge, buttons back to back, separators of their own width.
class ToolbarMetrics : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        case PM_ToolBarItemSpacing:
            return 0;
        case PM_ToolBarItemMargin:
            return 2;
        case PM_ToolBarFrameWidth:
            return 1;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

void FillToolbar(QToolBar* toolBar) {
    // Without a base of its own the proxy defers to the application's style.
    auto* metrics = new ToolbarMetrics();
    metrics->setParent(toolBar);
    toolBar->setStyle(metrics);
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(ToolbarPictureSize);
    for (const ToolbarPlace& place : ToolbarPlaces()) {
        if (place.picture < 0) {
            auto* separator = new QFrame(toolBar);
            separator->setObjectName(place.name);
            separator->setFrameShape(QFrame::VLine);
            separator->setFrameShadow(QFrame::Sunken);
            separator->setFixedWidth(ToolbarSeparatorWidth);
            toolBar->addWidget(separator);
            continue;
        }
        // The command is an action, so that its key works wherever the focus
        // is in the window; the button shows it and clicks it.
        auto* command =
            new QAction(toolkit::LoadPicture(ImageList1().at(place.picture)), place.hint, toolBar);
        command->setObjectName(place.name + QStringLiteral("Action"));
        command->setToolTip(place.hint);
        command->setShortcut(place.shortcut);
        auto* button = new QToolButton(toolBar);
        button->setObjectName(place.name);
        button->setDefaultAction(command);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setIconSize(ToolbarPictureSize);
        button->setAccessibleName(place.hint);
        button->setAccessibleDescription(
            QStringLiteral("Быстрая клавиша: %1")
                .arg(place.shortcut.toString(QKeySequence::NativeText)));
        button->setAutoRaise(true);
        // Its key reaches the command; the focus stays in the editor.
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(ToolbarButtonSize);
        toolBar->addWidget(button);
    }
}

QWidget* CreateControl(const ControlLayout& control, QWidget* parent) {
    using enum ControlKind;
    const int whole = static_cast<int>(control.value);
    switch (control.kind) {
    case ToolBar: {
        auto* toolBar = new QToolBar(parent);
        FillToolbar(toolBar);
        return toolBar;
    }
    case Panel: {
        auto* panel = new QFrame(parent);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        return panel;
    }
    case TextPane:
        // Empty until the window shows its start values: a text laid out
        // only to be replaced would cost start-up a document layout.
        return new toolkit::TextPane(parent);
    case SpinEdit: {
        auto* edit = new QSpinBox(parent);
        edit->setRange(static_cast<int>(control.minimum), static_cast<int>(control.maximum));
        edit->setValue(whole);
        return edit;
    }
    case FloatSpinEdit:
        return new toolkit::FloatSpinEdit(control.minimum, control.maximum, control.step,
                                          control.decimals, control.value, parent);
    case Label:
        return new QLabel(control.caption, parent);
    case DropDownList: {
        auto* list = new QComboBox(parent); // not editable: the items only
        list->addItems(control.items);
        list->setCurrentIndex(whole);
        return list;
    }
    case RadioGroup: {
        auto* group = new toolkit::RadioGroup(control.caption, control.items, parent);
        group->setItemIndex(whole);
        return group;
    }
    case CheckBox: {
        auto* box = new QCheckBox(control.caption, parent);
        box->setChecked(control.value != 0);
        return box;
    }
    case Button: {
        auto* button =
            new QPushButton(toolkit::LoadPicture(control.glyph), control.caption, parent);
        // Outside a dialog a push button ignores Enter unless told otherwise;
        // a focused button takes Enter for itself.
        button->setAutoDefault(true);
        return button;
    }
    }
    return nullptr;
}

void ApplyCommonProperties(const ControlLayout& control, QWidget* widget) {
    widget->setObjectName(control.name);
    widget->setGeometry(control.geometry);
    if (!control.hint.isEmpty())
        widget->setToolTip(control.hint);
    if (!control.accessibleName.isEmpty())
        widget->setAccessibleName(control.accessibleName);
    if (control.fontPixels > 0) {
        QFont font = widget->font();
        font.setPixelSize(control.fontPixels);
        widget->setFont(font);
    }
}

// Chains the focus through the controls: within each parent by tab order,
// a container's own controls right after the container.
void ChainTabOrder(const QHash<QString, QWidget*>& widgets) {
    QList<const ControlLayout*> ordered;
    const auto appendChildren = [&](const QString& parent, auto& self) -> void {
        QList<const ControlLayout*> children;
        for (const ControlLayout& control : BaseControls()) {
            if (control.parent == parent && control.tabOrder >= 0)
                children.append(&control);
        }
        std::sort(children.begin(), children.end(),
                  [](const auto* a, const auto* b) { return a->tabOrder < b->tabOrder; });
        for (const ControlLayout* child : children) {
            ordered.append(child);
            self(child->name, self);
        }
    };
    appendChildren(QString(), appendChildren);

    QWidget* previous = nullptr;
    const auto chain = [&previous](QWidget* widget) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    };
    for (const ControlLayout* control : std::as_const(ordered)) {
        QWidget* widget = widgets.value(control->name);
        // A radio group is a stop through its buttons, which stand in its place.
        if (auto* group = qobject_cast<toolkit::RadioGroup*>(widget)) {
            for (QAbstractButton* button : group->itemButtons())
                chain(button);
            continue;
        }
        if (widget->focusPolicy() == Qt::NoFocus && !widget->focusProxy())
            continue;
        chain(widget);
    }
}

// Hands the control to its slot. The table's kind and slot name one class;
// the layout test holds every slot filled.
void Hand(const ControlLayout& control, QWidget* widget, BaseWidgets& handed) {
    std::visit(
        [&](auto slot) {
            if constexpr (!std::is_same_v<decltype(slot), std::monostate>) {
                using Control = std::remove_pointer_t<
                    std::remove_reference_t<decltype(std::declval<BaseWidgets&>().*slot)>>;
                handed.*slot = qobject_cast<Control*>(widget);
            }
        },
        control.slot);
}

// Undo or redo as the stack makes it: "Отменить: элемент №3", disabled with
// nothing to take back. With nothing, Qt's text would be the bare prefix; the
// command's own caption stands there instead.
QAction* AddStackCommand(QMenu* menu, const MenuEntry& entry, QUndoStack& history) {
    const bool undo = entry.stackCommand == StackCommand::Undo;
    const QString prefix = entry.caption + QLatin1Char(':');
    QAction* command =
        undo ? history.createUndoAction(menu, prefix) : history.createRedoAction(menu, prefix);
    const QString caption = entry.caption;
    const auto captionWhenEmpty = [command, caption](const QString& step) {
        if (step.isEmpty())
            command->setText(caption);
    };
    QObject::connect(&history, undo ? &QUndoStack::undoTextChanged : &QUndoStack::redoTextChanged,
                     command, captionWhenEmpty);
    captionWhenEmpty({});
    menu->addAction(command);
    return command;
}

} // namespace

void BuildControls(QWidget* clientArea, BaseWidgets& handed) {
    QHash<QString, QWidget*> widgets;
    for (const ControlLayout& control : BaseControls()) {
        QWidget* parent = control.parent.isEmpty() ? clientArea : widgets.value(control.parent);
        QWidget* widget = CreateControl(control, parent);
        ApplyCommonProperties(control, widget);
        Hand(control, widget, handed);
        widgets.insert(control.name, widget);
    }
    for (const ControlLayout& control : BaseControls()) {
        if (!control.buddy.isEmpty())
            static_cast<QLabel*>(widgets.value(control.name))
                ->setBuddy(widgets.value(control.buddy));
    }
    ChainTabOrder(widgets);
}

void BuildMenu(QMenuBar* menuBar, BaseWidgets& widgets, QUndoStack& history) {
    QHash<QString, QMenu*> menus;
    const auto hasEntriesUnder = [](const QString& name) {
        const auto& entries = MenuEntries();
        return std::any_of(entries.begin(), entries.end(),
                           [&](const MenuEntry& entry) { return entry.parent == name; });
    };
    for (const MenuEntry& entry : MenuEntries()) {
        const QIcon picture =
            entry.picture.isEmpty() ? QIcon() : toolkit::LoadPicture(entry.picture);
        if (hasEntriesUnder(entry.name)) {
            QMenu* menu = entry.parent.isEmpty()
                              ? menuBar->addMenu(entry.caption)
                              : menus.value(entry.parent)->addMenu(entry.caption);
            menu->setObjectName(entry.name);
            menu->setIcon(picture);
            menus.insert(entry.name, menu);
            continue;
        }
        QMenu* menu = menus.value(entry.parent);
        QAction* command = entry.separator ? menu->addSeparator()
                           : entry.stackCommand != StackCommand::None
                               ? AddStackCommand(menu, entry, history)
                               : menu->addAction(picture, entry.caption);
        command->setObjectName(entry.name);
        command->setCheckable(entry.checkable);
        command->setChecked(entry.checkMark);
        if (entry.otherShortcut.isEmpty())
            command->setShortcut(entry.shortcut);
        else
            command->setShortcuts({entry.shortcut, entry.otherShortcut});
        if (entry.slot)
            widgets.*entry.slot = command;
        for (std::size_t i = 0; i < widgets.DeviationItems.size(); ++i) {
            if (entry.name == DeviationItemName(i))
                widgets.DeviationItems[i] = command;
        }
    }
}

} // namespace kvarnelis::ui
