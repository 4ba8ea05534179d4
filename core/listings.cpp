#include "listings.h"

#include "number_text.h"
#include "wire_tables.h"

#include <string>

namespace kvarnelis {

namespace {

// The three lines both listings open with.
void WriteHeader(const LineState& state, Pane pane, LineOutput& output) {
    output.ReplacePaneText(pane, "");
    output.AddPaneLine(pane, "Напряжение питающей сети " + IntegerText(state.VoltageofLine) + "В");
    output.AddPaneLine(pane, "Количество приёмников энергии - " + IntegerText(state.NumberofSink));
    output.AddPaneLine(pane, state.DoubleLength == 1 ? "Двойная длина провода не учитывается"
                                                     : "Двойная длина провода учитывается");
}

std::string MaterialLine(double resistivity, std::string_view decimalSeparator) {
    switch (RecogniseMaterial(resistivity)) {
    case Material::Copper:
        return "Материал провода Медь";
    case Material::Aluminium:
        return "Материал провода Алюминий";
    case Material::Other:
        break;
    }
    return "Материал с удельным сопротивлением " + GeneralText(resistivity, decimalSeparator) +
           "ом*мм.кв/м";
}

} // namespace

void WritePropertyofElements(const LineState& state, std::string_view decimalSeparator,
                             LineOutput& output) {
    constexpr Pane pane = Pane::ListofElement;
    WriteHeader(state, pane, output);
    const int count = ElementsInUse(state);
    for (int i = 1; i <= count; ++i) {
        if (!state.EnteredElement[i])
            continue;
        const std::string number = IntegerText(i) + " = ";
        output.AddPaneLine(pane, "Мощность приёмника энергии №" + number +
                                     IntegerText(state.PowerofSink[i]) + "ВА");
        output.AddPaneLine(pane, "Напряжение приёмника энергии №" + number +
                                     IntegerText(state.VoltageofSink[i]) + "В");
        output.AddPaneLine(pane, "Длина провода до приёмника энергии №" + number +
                                     GeneralText(state.LengthofLine[i], decimalSeparator) + "м");
        output.AddPaneLine(pane, "Сечение провода до приёмника энергии №" + number +
                                     GeneralText(state.GaugeofLine[i], decimalSeparator) + "мм.кв");
        output.AddPaneLine(pane, MaterialLine(state.ResistivityofLine[i], decimalSeparator));
        output.AddPaneLine(pane, "**********");
    }
}

void WriteAnswer(const LineState& state, LineOutput& output) {
    constexpr Pane pane = Pane::ListofAnswer;
    WriteHeader(state, pane, output);
    output.AddPaneLine(pane, "Общий ток приблизительно - " + Fixed2(state.CurrentofLine[1]) + "А");
    const int count = ElementsInUse(state);
    for (int i = 1; i <= count; ++i) {
        output.AddPaneLine(pane, "Напряжение на приёмнике энергии №" + IntegerText(i) + " = " +
                                     Fixed2(state.VoltageonSink[i]) + "В");
    }
}

} // namespace kvarnelis
