// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/commands.h"

#include "core/compute_line.h"
#include "core/element_entry.h"
#include "core/ladder.h"
#include "core/line_check.h"
#include "core/listings.h"
#include "core/standard_method.h"
#include "core/start_values.h"

namespace kvarnelis {

std::optional<std::string> CalculationRefusal(const LineState& state) {
    if (!state.EnteredElement[1])
        return "Для выполнения расчётов необходимо ввести данные хотя бы для одного элемента";
    // Elements are entered in order, so element N entered means all of 1..N are.
    const int count = ElementsInUse(state);
    if (count < 1 || !state.EnteredElement[count])
        return "Необходимо задать параметры всех приёмников энергии";
    return std::nullopt;
}

std::optional<std::string> SelectionRefusal(const LineState& state) {
    return CalculationRefusal(state);
}

Outcome RunCalculation(LineState& state, std::string_view decimalSeparator) {
    // The results count as current only once this command has written them,
    // so a check after a refused command judges nothing.
    MarkResultsStale(state);
    if (auto refusal = CalculationRefusal(state))
        return {.message = std::move(refusal)};
    ComputeLine(state);
    state.Calculated = true;
    return {.inputListing = LineListing(state, decimalSeparator),
            .resultListing = AnswerListing(state),
            .message = "Расчет выполнен"};
}

Outcome ShowInputListing(const LineState& state, std::string_view decimalSeparator) {
    if (state.DataEntered)
        return {.inputListing = LineListing(state, decimalSeparator)};
    return {.message = "Данные не введены"};
}

std::string CheckMessage(const LineState& state, const std::vector<CheckFinding>& findings) {
    return findings.empty() ? NoProblemFound : CheckReport(state, findings);
}

std::string CheckMessage(const LineState& state) {
    return CheckMessage(state, CheckFindings(state));
}

Outcome RunCheck(const LineState& state) {
    if (!ResultsCurrent(state))
        return {};
    return {.message = CheckMessage(state)};
}

void StartLine(LineState& state) {
    state.DataEntered = false;
    MarkResultsStale(state);
    state.DeviationofVoltage = ElementDefaults.deviation;
    state.DoubleLength = ElementDefaults.doubleLength ? 2 : 1;
    state.LineTitle.clear();
    state.LineObject.clear();
    state.Project = {};
    // The method, the system and the protection as the program starts: a
    // new line is judged as a new user's would be.
    state.Calculation = {};
    // A name belongs to the element it was given: an element entered anew
    // starts without one.
    for (Element& element : state.Elements)
        element.name.clear();
    // Entry runs unbroken from element 1, so the marks end at the first gap;
    // the elements past it were never entered since the last reset.
    for (int i = 1; i <= MaxElements && state.EnteredElement[i]; ++i)
        state.EnteredElement[i] = false;
}

} // namespace kvarnelis
