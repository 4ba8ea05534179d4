// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/listings.h"

#include "core/number_text.h"
#include "core/standard_method.h"
#include "core/wire_tables.h"

namespace kvarnelis {

namespace {

// Adds one line, starting it on a new one unless it is the first.
void AddLine(std::string& text, std::string_view line) {
    // An empty text means no line yet, so the LF goes before each later line and none is left
    // trailing.
    if (!text.empty())
        text += '\n';
    text += line;
}

bool Standard(const LineState& state) {
    return state.Calculation.method == Method::Standard;
}

bool ThreePhase(const LineState& state) {
    return state.Calculation.system == SupplySystem::ThreePhase;
}

// The three lines both listings open with; with the standard method the
// third names it, for the return conductor is always counted.
std::string Header(const LineState& state) {
    std::string text = "Напряжение питающей сети " + IntegerText(state.VoltageofLine) + "В";
    AddLine(text, "Количество приёмников энергии - " + IntegerText(state.NumberofSink));
    // Without the standard method the third line tells the length factor instead, and a factor
    // other than 1 reads as counted.
    if (Standard(state))
        AddLine(text, ThreePhase(state) ? "Расчёт по МЭК 60364-5-52, трёхфазная сеть"
                                        : "Расчёт по МЭК 60364-5-52, однофазная сеть");
    else
        AddLine(text, state.DoubleLength == 1 ? "Двойная длина провода не учитывается"
                                              : "Двойная длина провода учитывается");
    return text;
}

// A recognised material's listing is the whole line; for Material::Other it is only the beginning,
// and the resistivity with its unit is added.
std::string MaterialLine(double resistivity, std::string_view decimalSeparator) {
    const MaterialEntry& entry = MaterialOf(RecogniseMaterial(resistivity));
    if (entry.material != Material::Other)
        return std::string(entry.listing);
    return std::string(entry.listing) + GeneralText(resistivity, decimalSeparator) + "ом*мм.кв/м";
}

} // namespace

std::string LineListing(const LineState& state, std::string_view decimalSeparator) {
    std::string text = Header(state);
    // The header prints N as it is held, while the loop runs to N kept inside the arrays.
    const int count = ElementsInUse(state);
    for (int i = 1; i <= count; ++i) {
        // Gaps are passed over without renumbering: with only 1 and 3 entered, the listing shows
        // №1 and №3.
        if (!state.EnteredElement[i])
            continue;
        // Carries the " = " of the value lines; the wire and phase lines use " - " and so build
        // their own number.
        const std::string number = IntegerText(i) + " = ";
        AddLine(text,
                "Мощность приёмника энергии №" + number + IntegerText(state.PowerofSink(i)) + "ВА");
        AddLine(text, "Напряжение приёмника энергии №" + number +
                          IntegerText(state.VoltageofSink(i)) + "В");
        AddLine(text, "Длина провода до приёмника энергии №" + number +
                          GeneralText(state.LengthofLine(i), decimalSeparator) + "м");
        AddLine(text, "Сечение провода до приёмника энергии №" + number +
                          GeneralText(state.GaugeofLine(i), decimalSeparator) + "мм.кв");
        AddLine(text, MaterialLine(state.ResistivityofLine(i), decimalSeparator));
        const auto& wire = state.Elements[i].wire;
        if (Standard(state) && wire)
            AddLine(text, "Провод №" + IntegerText(i) + " - " + wire->mark);
        if (Standard(state)) {
            // Fixed at two decimals, where GeneralText would drop the zero: 0.9 is listed as 0,90
            // with a comma separator.
            AddLine(text, "Коэффициент мощности №" + number +
                              FixedText(state.PowerFactorofSink(i), 2, decimalSeparator));
            if (ThreePhase(state))
                AddLine(text, "Фаза №" + IntegerText(i) + " - " +
                                  std::string(PhaseName(PhaseOf(state, i))));
            // Listed only where it adds something: a chosen wire leaves the line out, 0 means the
            // same as the phase, and an equal gauge would repeat the phase's. With a phase of 16
            // and no wire, a neutral of 10 is listed, but 16 or 0 is not.
            const double neutral = state.NeutralGaugeofLine(i);
            if (!wire && neutral > 0 && neutral != state.GaugeofLine(i))
                AddLine(text, "Сечение нулевого провода №" + number +
                                  GeneralText(neutral, decimalSeparator) + "мм.кв");
        }
        AddLine(text, "**********");
    }
    return text;
}

namespace {

std::string StandardAnswerListing(const LineState& state) {
    std::string text = Header(state);
    if (ThreePhase(state)) {
        // Section 1 is the one next to the supply, so its phase and neutral currents are those the
        // whole line draws.
        const auto& head = state.PhaseCurrentofLine[1];
        AddLine(text, "Ток на вводе: A " + Fixed2(head[0]) + "А, B " + Fixed2(head[1]) + "А, C " +
                          Fixed2(head[2]) + "А, N " + Fixed2(state.NeutralCurrentofLine[1]) + "А");
    } else {
        AddLine(text, "Ток на вводе - " + Fixed2(state.CurrentofLine[1]) + "А");
    }
    const int count = ElementsInUse(state);
    for (int i = 1; i <= count; ++i) {
        const Phase phase = PhaseOf(state, i);
        // The drop is a percentage of the supply, not of the receiver's own voltage: 218.5 V on a
        // 230 V supply is 11.5 / 230 * 100, listed as 5.00%. VoltageonSink is a double, so the
        // integer supply brings no integer division.
        const double drop =
            (state.VoltageofLine - state.VoltageonSink[i]) / state.VoltageofLine * 100;
        AddLine(text, "Напряжение на приёмнике энергии №" + IntegerText(i) +
                          (phase == Phase::ABC ? " (фазы ABC)"
                                               : " (фаза " + std::string(PhaseName(phase)) + ")") +
                          " = " + Fixed2(state.VoltageonSink[i]) + "В, падение " + Fixed2(drop) +
                          "%");
    }
    return text;
}

} // namespace

// The header comes from the input as it is now and the rest from the stored results, so the two
// belong together only while ResultsCurrent holds. Nothing here checks that or starts a
// calculation.
std::string AnswerListing(const LineState& state) {
    if (Standard(state))
        return StandardAnswerListing(state);
    std::string text = Header(state);
    // CurrentofLine[1] is the first section's current, which feeds every receiver. Fixed2 writes a
    // point in any locale, so this listing needs no separator.
    AddLine(text, "Общий ток приблизительно - " + Fixed2(state.CurrentofLine[1]) + "А");
    const int count = ElementsInUse(state);
    for (int i = 1; i <= count; ++i) {
        AddLine(text, "Напряжение на приёмнике энергии №" + IntegerText(i) + " = " +
                          Fixed2(state.VoltageonSink[i]) + "В");
    }
    return text;
}

} // namespace kvarnelis
