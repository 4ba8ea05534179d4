// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_check.h"

#include "core/number_text.h"
#include "core/protection.h"
#include "core/wire.h"
#include "core/wire_tables.h"

#include <optional>

namespace kvarnelis {

// Judges an already computed line against its voltage, heating and protection limits and words the
// result as text. Small predicates each decide one question for one element; CheckFindings runs
// them over the elements in use and records the value and limit behind each failure, and
// CheckReport turns those records into sentences. Nothing here solves the line, so currents and
// voltages must be up to date in the state beforehand. The supply voltage and deviation are read
// afresh on each call.
double LowestPermittedVoltage(const LineState& state) {
    // The product is formed in integers: at most 1000 V times 15 percent.
    const int drop = state.VoltageofLine * state.DeviationofVoltage;
    // Dividing as a double keeps the fraction: 220 V at 5 percent gives 1100/100 and so 209 V,
    // while 127 V gives 6.35 and so 120.65 V.
    return state.VoltageofLine - static_cast<double>(drop) / 100;
}

// The comparison is strict, so a receiver exactly at the lowest voltage passes. The caller
// supplies the limit, which lets a loop work it out once.
bool ReceiverTooLow(const LineState& state, int i, double lowest) {
    return lowest > state.VoltageonSink[i];
}

// A wire chosen for the element takes precedence with its own figure; cross-section and material
// are looked up only without one.
std::optional<int> SectionPermissible(const LineState& state, int i) {
    if (const auto& wire = state.Elements[i].wire)
        return wire->permissibleCurrentA;
    return PermissibleCurrent(state.GaugeofLine(i), RecogniseMaterial(state.ResistivityofLine(i)));
}

// A section without a permissible current is never reported as overheated, and one carrying
// exactly that current passes.
bool SectionOverheated(const LineState& state, int i) {
    const auto permissible = SectionPermissible(state, i);
    return permissible && state.CurrentofLine[i] > *permissible;
}

// Equality passes: a 16 A device suits a section permitted 16 A but not one permitted 15 A.
// Sections with no permissible current are passed over.
bool RatedAboveSection(const LineState& state, int i) {
    const auto permissible = SectionPermissible(state, i);
    return Protected(state) && permissible &&
           *permissible < state.Calculation.protection.ratedCurrent;
}

// Protected is tested first, so the trip current is worked out only when there is a device. A
// fault current equal to it is enough.
bool FaultCurrentTooLow(const LineState& state, int k) {
    return Protected(state) &&
           state.FaultCurrentofSink[k] < TripCurrent(state.Calculation.protection);
}

namespace {

std::optional<int> NeutralPermissible(const LineState& state, int i) {
    // A wire's neutral is part of the product its current is given for.
    if (const auto& wire = state.Elements[i].wire)
        return wire->permissibleCurrentA;
    return PermissibleCurrent(NeutralGauge(state, i),
                              RecogniseMaterial(state.ResistivityofLine(i)));
}

// The device must carry the line, protect each section against overload
// and disconnect a fault at every receiver.
void AddProtectionFindings(const LineState& state, std::vector<CheckFinding>& findings) {
    const Protection& protection = state.Calculation.protection;
    const double rated = protection.ratedCurrent; // A
    const int count = ElementsInUse(state);
    // The count is tested first because an empty line has no head section whose current could be
    // judged.
    if (count >= 1 && state.CurrentofLine[1] > rated)
        findings.push_back({CheckFinding::LineAboveRated, 1, state.CurrentofLine[1], rated});
    for (int i = 1; i <= count; ++i) {
        if (RatedAboveSection(state, i))
            findings.push_back({CheckFinding::RatedAboveSection, i, rated,
                                static_cast<double>(*SectionPermissible(state, i))});
    }
    // A second loop keeps all section findings ahead of the receiver ones, and the report prints
    // them in that order.
    for (int k = 1; k <= count; ++k) {
        if (FaultCurrentTooLow(state, k))
            findings.push_back({CheckFinding::FaultCurrentTooLow, k, state.FaultCurrentofSink[k],
                                TripCurrent(protection)});
    }
}

} // namespace

// Under any other method the neutral current is ignored, whatever value the state holds.
bool NeutralOverheated(const LineState& state, int i) {
    const auto permissible = NeutralPermissible(state, i);
    return state.Calculation.method == Method::Standard && permissible &&
           state.NeutralCurrentofLine[i] > *permissible;
}

std::vector<CheckFinding> CheckFindings(const LineState& state) {
    std::vector<CheckFinding> findings;
    const double lowest = LowestPermittedVoltage(state);
    const int count = ElementsInUse(state);
    for (int i = 1; i <= count; ++i) {
        // The limit is stored beside the measured voltage, so a finding keeps the numbers it was
        // judged by even if the state changes later.
        if (ReceiverTooLow(state, i, lowest))
            findings.push_back({CheckFinding::ReceiverTooLow, i, state.VoltageonSink[i], lowest});
        if (SectionOverheated(state, i)) {
            // Overheated means judged: the permissible current is there.
            findings.push_back({CheckFinding::SectionOverheated, i, state.CurrentofLine[i],
                                static_cast<double>(*SectionPermissible(state, i))});
        }
        // NeutralOverheated is true only when a permissible current exists, which is what allows
        // the dereference below.
        if (NeutralOverheated(state, i))
            findings.push_back({CheckFinding::NeutralOverheated, i, state.NeutralCurrentofLine[i],
                                static_cast<double>(*NeutralPermissible(state, i))});
    }
    if (Protected(state))
        AddProtectionFindings(state, findings);
    return findings;
}

// An empty line passes, since none of the checks finds an element to judge.
bool CheckPasses(const LineState& state) {
    return CheckFindings(state).empty();
}

// Pass the state the findings were made from: the deviation, wire mark, cross-sections and
// material are read from it again, not from the finding.
std::string CheckReport(const LineState& state, const std::vector<CheckFinding>& findings) {
    std::string report;
    for (const CheckFinding& finding : findings) {
        const int i = finding.element;
        switch (finding.kind) {
        case CheckFinding::ReceiverTooLow:
            report += "Падение напряжения на приёмнике энергии №" + IntegerText(i) +
                      " превышает норму в " + IntegerText(state.DeviationofVoltage) + "%\n";
            break;
        // The braces give the locals their own scope; without them the later case labels would
        // jump past their initialisation, which C++ rejects.
        case CheckFinding::SectionOverheated: {
            // By the simple method a wire is its phase conductor, judged by
            // its own current in the check's own words.
            const auto& wire = state.Elements[i].wire;
            if (wire && state.Calculation.method == Method::Standard) {
                // The limit began as an integer permissible current, so the cast back loses
                // nothing.
                report += "Перегрев провода " + wire->mark + " на участке №" + IntegerText(i) +
                          ", ток " + Fixed2(finding.value) + "А, допустимый " +
                          IntegerText(static_cast<int>(finding.limit)) + "А\n";
                break;
            }
            // Reached without a wire, or with one under another method; the sentence then depends
            // on the material recognised from the resistivity.
            const Material material = RecogniseMaterial(state.ResistivityofLine(i));
            report += std::string(MaterialOf(material).overheat) + " на участке №" +
                      IntegerText(i) + ", ток " + Fixed2(finding.value) + "А сечение " +
                      Fixed2(state.GaugeofLine(i)) + "мм.кв\n";
            break;
        }
        case CheckFinding::NeutralOverheated:
            report += "Перегрев нулевого провода на участке №" + IntegerText(i) + ", ток " +
                      Fixed2(finding.value) + "А сечение " + Fixed2(NeutralGauge(state, i)) +
                      "мм.кв\n";
            break;
        case CheckFinding::LineAboveRated:
            report += "Ток линии " + Fixed2(finding.value) + "А больше номинального тока защиты " +
                      IntegerText(static_cast<int>(finding.limit)) + "А\n";
            break;
        case CheckFinding::RatedAboveSection:
            // Here the value is the device's rated current and the limit is the section's, the
            // reverse of the head current's finding, where the rated current is the limit.
            report += "Номинальный ток защиты " + IntegerText(static_cast<int>(finding.value)) +
                      "А больше допустимого тока участка №" + IntegerText(i) + " (" +
                      IntegerText(static_cast<int>(finding.limit)) + "А)\n";
            break;
        case CheckFinding::FaultCurrentTooLow:
            report += "Ток однофазного КЗ у приёмника энергии №" + IntegerText(i) + " = " +
                      Fixed2(finding.value) + "А меньше тока срабатывания защиты " +
                      Fixed2(finding.limit) + "А\n";
            break;
        }
    }
    return report;
}

std::string CheckReport(const LineState& state) {
    return CheckReport(state, CheckFindings(state));
}

} // namespace kvarnelis
