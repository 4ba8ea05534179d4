// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/window_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace kvarnelis::toolkit {

namespace {

class KeysToWindow : public QObject {
public:
    KeysToWindow(QWidget* field, QList<QKeySequence> undo, QList<QKeySequence> redo)
        : QObject(field)
        , field_(field)
        , undo_(std::move(undo))
        , redo_(std::move(redo)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        const bool undo = undo_.contains(pressed);
        if (!undo && !redo_.contains(pressed))
            return QObject::eventFilter(watched, event);
        // Typing of the field's own is undone and redone in the field, as
        // in any; only with none the key is the window's.
        const auto* edit = field_->findChild<QLineEdit*>();
        if (edit && (undo ? edit->isUndoAvailable() : edit->isRedoAvailable()))
            return QObject::eventFilter(watched, event);
        // The override left unaccepted lets the window's shortcut have the
        // key; a key press that still arrives, because the command is
        // disabled, is dropped.
        event->ignore();
        return true;
    }

private:
    QWidget* field_;
    QList<QKeySequence> undo_;
    QList<QKeySequence> redo_;
};

} // namespace

void LeaveKeysToWindow(QWidget* field, const QList<QKeySequence>& undo,
                       const QList<QKeySequence>& redo) {
    field->installEventFilter(new KeysToWindow(field, undo, redo));
}

} // namespace kvarnelis::toolkit
