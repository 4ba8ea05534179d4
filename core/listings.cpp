// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/listings.h"

#include "core/number_text.h"
#include "core/wire_tables.h"

namespace kvarnelis {

namespace {

// Adds one line, starting it on a new one unless it is the first.
void AddLine(std::string& text, std::string_view line) {
    if (!text.empty())
        text += '\n';
    text += line;
}

// The three lines both listings open with.
std::string Header(const LineState& state) {
    std::string text = "Напряжение питающей сети " + IntegerText(state.VoltageofLine) + "В";
    AddLine(text, "Количество приёмников энергии - " + IntegerText(state.NumberofSink));
    AddLine(text, state.DoubleLength == 1 ? "Двойная длина провода не учитывается"
                                          : "Двойная длина провода учитывается");
    return text;
}

std::string MaterialLine(double resistivity, std::string_view decimalSeparator) {
    const MaterialEntry& entry = MaterialOf(RecogniseMaterial(resistivity));
    if (entry.material != Material::Other)
        return std::string(entry.listing);
    return std::string(entry.listing) + GeneralText(resistivity, decimalSeparator) + "ом*мм.кв/м";
}

} // namespace

std::string LineListing(const LineState& state, std::string_view decimalSeparator) {
    std::string text = Header(state);
    const int count = ElementsInUse(state);
    for (int i = 1; i <= count; ++i) {
        if (!state.EnteredElement[i])
            continue;
        const std::string number = IntegerText(i) + " = ";
        AddLine(text,
                "Мощность приёмника энергии №" + number + IntegerText(state.PowerofSink[i]) + "ВА");
        AddLine(text, "Напряжение приёмника энергии №" + number +
                          IntegerText(state.VoltageofSink[i]) + "В");
        AddLine(text, "Длина провода до приёмника энергии №" + number +
                          GeneralText(state.LengthofLine[i], decimalSeparator) + "м");
        AddLine(text, "Сечение провода до приёмника энергии №" + number +
                          GeneralText(state.GaugeofLine[i], decimalSeparator) + "мм.кв");
        AddLine(text, MaterialLine(state.ResistivityofLine[i], decimalSeparator));
        AddLine(text, "**********");
    }
    return text;
}

std::string AnswerListing(const LineState& state) {
    std::string text = Header(state);
    AddLine(text, "Общий ток приблизительно - " + Fixed2(state.CurrentofLine[1]) + "А");
    const int count = ElementsInUse(state);
    for (int i = 1; i <= count; ++i) {
        AddLine(text, "Напряжение на приёмнике энергии №" + IntegerText(i) + " = " +
                          Fixed2(state.VoltageonSink[i]) + "В");
    }
    return text;
}

} // namespace kvarnelis
