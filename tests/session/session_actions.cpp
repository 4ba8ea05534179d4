// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/session/session_actions.h"

#include <iterator>
#include <random>

namespace kvarnelis::session {

namespace {

// The table's row is this modulo the rows it has.
constexpr int Rows = 1000;

// A text a user might type into a spin edit: mostly numbers in and out of
// range, now and then letters, signs, separators or nothing.
QString RandomText(std::mt19937_64& random, SpinControl control) {
    // The result lies in 0 to below - 1, so below must be at least 1: zero would divide by zero.
    // Each call advances the shared generator, so an added or removed call changes everything
    // drawn after it.
    const auto pick = [&](int below) {
        return static_cast<int>(random() % static_cast<unsigned>(below));
    };
    switch (pick(10)) {
    case 0:
        // Typed over the selected text, a lone Backspace empties the field; typed at its end, it
        // takes off the last character.
        return "\b";
    case 1: {
        // The Arabic digit is not ASCII, so the driver's PressKey has to send it as a key event of
        // its own.
        static const char* const odd[] = {"abc", "-5", "+7",  "1e3", " 12", "0",      "-",
                                          ".",   ",",  "12a", "٣",   "00",  "9999999"};
        return odd[pick(std::size(odd))];
    }
    // The fraction is a plain number without leading zeros: 12 and 5 make "12.5" or "12,5", never
    // "12.0005".
    case 2: {
        const int whole = pick(100);
        const char separator = pick(2) ? '.' : ',';
        return QString::number(whole) + separator + QString::number(pick(10000));
    }
    default:
        break;
    }
    // Each control draws mostly from a likely range and at times from a wider one that takes in
    // zero. A receiver number is 1 to 12 two times in three, otherwise 0 to 69.
    switch (control) {
    case SpinControl::Receivers:
    case SpinControl::ElementNumber:
        return QString::number(pick(3) ? 1 + pick(12) : pick(70));
    case SpinControl::Supply:
    case SpinControl::Voltage:
        return QString::number(pick(4) ? 100 + pick(300) : pick(1500));
    case SpinControl::Power:
        return QString::number(pick(4) ? 50 + pick(5000) : pick(30000));
    case SpinControl::Length:
        // The last argument varies the decimals typed: a draw of 1234 is 123.4 and comes out as
        // "123", "123.4" or "123.40".
        return QString::number(pick(2000) / 10.0, 'f', pick(3));
    case SpinControl::Resistivity:
        return QString::number(pick(2000) / 1000.0, 'f', pick(5));
    }
    return {};
}

} // namespace

QString Describe(const Action& action) {
    const QString spin = SpinNames[static_cast<int>(action.spin)];
    QString text = action.text;
    // A raw backspace would not be readable in a failure report.
    text.replace('\b', "<Backspace>");
    switch (action.kind) {
    case ActionKind::Type:
        return "type \"" + text + "\" over " + spin;
    case ActionKind::TypeMore:
        return "type \"" + text + "\" at the end of " + spin;
    case ActionKind::Arrow:
        return QString(action.index ? "Up" : "Down") + " in " + spin;
    case ActionKind::Commit:
        return "leave " + spin;
    case ActionKind::EnterInSpin:
        return "Enter in " + spin;
    case ActionKind::ChooseGauge:
        return "choose gauge item " + QString::number(action.index);
    case ActionKind::ChooseMaterial:
        return "choose material item " + QString::number(action.index);
    case ActionKind::ToggleDoubleLength:
        return "toggle the double length box";
    case ActionKind::EnterInGauge:
        return "Enter on the gauge list";
    case ActionKind::Click:
        return QString("click ") + ButtonNames[action.index];
    case ActionKind::Menu:
        return QString("menu ") + MenuNames[action.index];
    case ActionKind::Undo:
        return "undo";
    case ActionKind::Redo:
        return "redo";
    // The row shown is the raw index, not the row acted on. The driver takes it modulo the table's
    // rows: index 437 in a table of 20 rows acts on row 18, as 437 % 20 = 17 and rows count from
    // 1.
    case ActionKind::TableEdit:
        return QStringLiteral("table: row %1 column %2 to %3")
            .arg(action.index)
            .arg(action.column)
            .arg(action.value);
    case ActionKind::TablePaste:
        // Line breaks are written as "\n" so that the action stays on one line of the report.
        return "table: paste \"" + QString(action.text).replace('\n', "\\n") + "\" at row " +
               QString::number(action.index);
    case ActionKind::TableRow:
        return QStringLiteral("table: row command %1 at row %2")
            .arg(action.column)
            .arg(action.index);
    }
    return {};
}

// The seed alone settles the session, and a smaller count with the same seed gives the beginning
// of the same one, as each pass of the loop adds one action.
std::vector<Action> RandomActions(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    const auto pick = [&](int below) {
        return static_cast<int>(random() % static_cast<unsigned>(below));
    };
    std::vector<Action> actions;
    actions.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(actions.size()) < count) {
        Action action{ActionKind::Click};
        // The number of receivers and the element number come up most, since
        // they steer entry.
        const int spinPick = pick(10);
        // The last case draws from all seven controls, the two favoured ones included, so the
        // element number comes up about 37% of the time (30 + 50/7). The cast needs the
        // enumerators to run from 0 without gaps.
        action.spin = spinPick < 3   ? SpinControl::ElementNumber
                      : spinPick < 5 ? SpinControl::Receivers
                                     : static_cast<SpinControl>(pick(SpinControlCount));
        // The bounds below are cumulative: a kind's share is its bound less the one before, so
        // buttons get 79 - 59 = 20 in a hundred. Widening one share means moving the later bounds
        // too.
        const int roll = pick(100);
        if (roll < 30) {
            action.kind = pick(5) ? ActionKind::Type : ActionKind::TypeMore;
            action.text = RandomText(random, action.spin);
        } else if (roll < 38) {
            action.kind = ActionKind::Arrow;
            action.index = pick(2);
        } else if (roll < 41) {
            action.kind = ActionKind::Commit;
        } else if (roll < 45) {
            action.kind = ActionKind::EnterInSpin;
        } else if (roll < 50) {
            action.kind = ActionKind::ChooseGauge;
            action.index = pick(16);
        } else if (roll < 54) {
            action.kind = ActionKind::ChooseMaterial;
            action.index = pick(3);
        } else if (roll < 57) {
            action.kind = ActionKind::ToggleDoubleLength;
        } else if (roll < 59) {
            action.kind = ActionKind::EnterInGauge;
        } else if (roll < 79) {
            action.kind = ActionKind::Click;
            // "Применить" most, the reset least.
            static const int buttons[] = {0, 0, 0, 0, 0, 0, 1, 2, 2, 2, 3, 4, 4, 5};
            // A button's weight is how often it is listed: index 0 fills six of the fourteen
            // places, about 43% of the clicks, and index 5 only one.
            action.index = buttons[pick(std::size(buttons))];
        } else if (roll < 84) {
            action.kind = ActionKind::Menu;
            action.index = pick(static_cast<int>(std::size(MenuNames)));
        } else if (roll < 95) {
            // Undo more often than redo, so that the history both grows and
            // is walked back, now and then to its start.
            action.kind = pick(3) ? ActionKind::Undo : ActionKind::Redo;
        } else if (roll < 97) {
            action.kind = ActionKind::TableEdit;
            action.index = pick(Rows);
            action.column = 1 + pick(4);
            // The column is drawn first because it decides what the value means: a power, a
            // voltage, a length of 0.1 to 1000 in tenths, or for column 4 the item of a drop-down
            // list.
            action.value = action.column == 1   ? 1 + pick(20000)
                           : action.column == 2 ? 1 + pick(1000)
                           : action.column == 3 ? (1 + pick(10000)) / 10.0
                                                : pick(16);
        } else if (roll < 99) {
            action.kind = ActionKind::TablePaste;
            action.index = pick(Rows);
            // Seven pastes in eight have 1 to 4 rows; the eighth may have up to 60.
            const int rows = 1 + pick(pick(8) ? 4 : 60);
            for (int r = 0; r < rows; ++r)
                action.text += QString::number(pick(20) ? 1 + pick(20000) : pick(40000)) + '\n';
        } else {
            action.kind = ActionKind::TableRow;
            action.index = pick(Rows);
            // Here the column carries the command, an index into the driver's three row commands,
            // and no table column.
            action.column = pick(3);
        }
        actions.push_back(action);
    }
    return actions;
}

} // namespace kvarnelis::session
