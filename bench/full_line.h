// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The full line the window benchmarks work on.

#include "core/element.h"
#include "core/line_state.h"
#include "core/wire_tables.h"
#include "toolkit/message_box.h"
#include "ui/tbase.h"

#include <QApplication>
#include <QPushButton>
#include <QSpinBox>

namespace kvarnelis::bench {

// 50 copper elements of 12.5 m: an input listing of 303 lines.
inline LineState FullLineState() {
    LineState state;
    state.VoltageofLine = 220;
    state.NumberofSink = 50;
    for (int i = 1; i <= 50; ++i) {
        state.Elements[i] = {100, 220, 12.5, 1.5, CopperResistivity};
        state.EnteredElement[i] = true;
    }
    return state;
}

// Lets the pane lay out and paint what it was given.
inline void Settle() {
    QApplication::processEvents();
}

// A window with all 50 elements entered through its editor.
struct FullLine {
    FullLine() {
        toolkit::SetMessageHandler([](const QString&) {});
        window.show();
        window.findChild<QSpinBox*>("SpinEditNumberofSink")->setValue(50);
        auto* accept = window.findChild<QPushButton*>("BitBtnAcceptPropertyofElement");
        auto* power = window.findChild<QSpinBox*>("SpinEditPowerofSink");
        for (int i = 1; i <= 50; ++i) {
            power->setValue(100 + i);
            accept->click();
        }
        Settle();
    }
    ui::TBase window;
};

} // namespace kvarnelis::bench
