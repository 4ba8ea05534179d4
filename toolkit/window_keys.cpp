// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/window_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace kvarnelis::toolkit {

namespace {

class KeysToWindow : public QObject {
public:
    KeysToWindow(QObject* parent, QList<QKeySequence> keys)
        : QObject(parent)
        , keys_(std::move(keys)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        if (std::find(keys_.begin(), keys_.end(), pressed) == keys_.end())
            return QObject::eventFilter(watched, event);
        // The override left unaccepted lets the window's shortcut have the
        // key; a key press that still arrives, because the command is
        // disabled, is dropped.
        event->ignore();
        return true;
    }

private:
    QList<QKeySequence> keys_;
};

} // namespace

void LeaveKeysToWindow(QWidget* field, const QList<QKeySequence>& keys) {
    field->installEventFilter(new KeysToWindow(field, keys));
}

} // namespace kvarnelis::toolkit
