// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_check.h"
#include "core/line_state.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvarnelis {

// The window's commands as rules on the line state: what each one requires,
// what it changes and what it produces. The window shows an outcome's panes
// first, then its message.
struct Outcome {
    std::optional<std::string> inputListing = {};  // the new text of the input pane
    std::optional<std::string> resultListing = {}; // the new text of the result pane
    std::optional<std::string> message = {};       // shown in a box once the panes are written

    bool operator==(const Outcome&) const = default;
};

// Why the calculation cannot run on the line as it stands: no element
// entered, or not all of 1..N; nothing when it can.
std::optional<std::string> CalculationRefusal(const LineState& state);

// Why the cross-section selection cannot run: what the calculation needs.
std::optional<std::string> SelectionRefusal(const LineState& state);

// "Выполнить расчет": refuses with a message unless elements 1 and N are
// entered; otherwise computes the ladder, marks the results as current and
// gives both listings and word of success.
Outcome RunCalculation(LineState& state, std::string_view decimalSeparator);

// "Показать введённые данные": the input listing, once anything is entered.
Outcome ShowInputListing(const LineState& state, std::string_view decimalSeparator);

// What the check says when it finds nothing.
inline constexpr const char* NoProblemFound = "Проблем на участках линии не обнаружено";

// What the check shows: the report of its findings, or NoProblemFound.
std::string CheckMessage(const LineState& state, const std::vector<CheckFinding>& findings);
std::string CheckMessage(const LineState& state);

// "Проверить на ошибки": nothing without current results; otherwise
// CheckMessage.
Outcome RunCheck(const LineState& state);

// What start-up and "Очистка введённых данных" do to the line itself: no
// entry and no results current, the default deviation and length factor, no
// name or object, and
// the entered run from element 1 forgotten. The stored input and results stay.
void StartLine(LineState& state);

} // namespace kvarnelis
