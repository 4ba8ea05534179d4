// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_output.h"
#include "core/line_state.h"

#include <string>
#include <string_view>

namespace kvarnelis {

// The window's commands as rules on the line state: what each one requires,
// what it says and what it changes. The window calls them from its handlers.

// "Выполнить расчет": refuses with a message unless elements 1 and N are
// entered; otherwise shows the input listing, computes the ladder, shows the
// result listing, marks the results as current and reports success.
void RunCalculation(LineState& state, std::string_view decimalSeparator, LineOutput& output);

// "Показать введённые данные": the input listing, once anything is entered.
void ShowInputListing(const LineState& state, std::string_view decimalSeparator,
                      LineOutput& output);

// What the check shows: the report, or word that no problem was found.
std::string CheckMessage(const LineState& state);

// "Проверить на ошибки": nothing without current results; otherwise
// CheckMessage.
void RunCheck(const LineState& state, LineOutput& output);

// What start-up and "Очистка введённых данных" do to the line itself: no
// entry and no results current, the default deviation and length factor, and
// the entered run from element 1 forgotten. The stored input and results stay.
void StartLine(LineState& state);

} // namespace kvarnelis
