// SPDX-License-Identifier: GPL-3.0-or-later
#include "linetable/column_rows.h"

#include "core/line_check.h"
#include "core/line_text.h"
#include "core/number_text.h"
#include "core/standard_method.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"
#include "linetable/spreadsheet_text.h"

#include <array>
#include <cmath>
#include <type_traits>

namespace kvarnelis {

// Describes every column of the line's table in one constant table: the text a cell shows, the
// value its editor starts from, how an edit is applied and how pasted text becomes a CellWrite.
// RowOf looks a column up by its number, so the rows stand in the enum's order. Pasted text goes
// through the reading helpers, which report a fault by throwing CellFault from Refuse. The cells
// of one pasted row share a PastedRow: the material and wire readers note their finds in it, and
// the resistivity and both cross-section readers consult them, so those two cells have to be read
// first.
void Refuse(const PastedCell& cell, const std::string& why) {
    throw CellFault{"В строке №" + std::to_string(cell.element) + ", в столбце «" +
                    std::string(ColumnTitle(cell.column)) + "» стоит «" + ShortenedText(cell.text) +
                    "», а " + why};
}

namespace {

// Whether index is that of one of count items: anything else names no
// cross-section or material.
bool IsItem(int index, std::size_t count) {
    // The count itself is already outside: of 3 items, 0 to 2 pass, while 3 and -1 do not. Enum
    // values are tested here too, cast to int.
    return index >= 0 && static_cast<std::size_t>(index) < count;
}

// A cross-section of the list as the list writes it; a catalogue wire's
// above the list, 70 or 54,6 mm², as its mark does.
std::string GaugeText(double gauge, std::string_view separator) {
    // A listed cross-section keeps the list's own text whatever the separator is; the separator
    // matters only for a number that is not on the list.
    if (const auto item = GaugeItemOf(gauge))
        return std::string(GaugeList[static_cast<std::size_t>(*item)].text);
    return ShortestText(gauge, separator);
}

// The thickest cross-section of the list not above this one: what a
// section keeps when its catalogue wire is taken off.
double ListGaugeAtMost(double gauge) {
    // Starting from the first item gives a result even for a gauge thinner than the whole list.
    double kept = GaugeList.front().value;
    for (const Gauge& item : GaugeList) {
        // The last item that fits wins, which is the thickest one only while GaugeList ascends.
        // For 70 mm², above the whole list, that is the list's last item.
        if (item.value <= gauge)
            kept = item.value;
    }
    return kept;
}

// The value of the editor's gauge item, if it is one.
std::optional<double> GaugeValue(const CellEntry& value) {
    // An entry of another type and an index off the list both give nullopt. A caller that also
    // takes another type has to test for it itself, as the neutral's editor does with SameAsPhase.
    const auto* gauge = std::get_if<GaugeItem>(&value);
    if (!gauge || !IsItem(gauge->index, GaugeList.size()))
        return std::nullopt;
    return GaugeList[static_cast<std::size_t>(gauge->index)].value;
}

// A pasted cell's number, held to the field's rule.
double Value(const PastedCell& cell, ValueField field, std::string_view separator) {
    // The text is read without regard to the separator, which is passed on to ValueFault alone.
    // Refuse throws, so each step below can count on the one before it: ValueFault gets a real
    // number, and the caller gets one that keeps the field's rule.
    const auto value = ReadDecimal(cell.text);
    if (!value)
        Refuse(cell, std::string(FieldName(field)) + " задаётся числом");
    if (const auto fault = ValueFault(field, *value, separator))
        Refuse(cell, *fault);
    return *value;
}

// A power (VA) or a voltage (V): the rule of the field allows whole numbers
// alone.
int Whole(const PastedCell& cell, ValueField field, std::string_view separator) {
    // Leans on Value having thrown for a fraction already: lround on its own would turn 100.5 into
    // 101 without a word. Rounding rather than a bare cast keeps a double from losing a unit by
    // truncation.
    return static_cast<int>(std::lround(Value(cell, field, separator)));
}

// A material by its item's name, in any letter case of the first letter,
// or a resistivity in Ohm·mm²/m.
CellWrite MaterialOfCell(const PastedCell& cell, PastedRow& row, std::string_view separator) {
    // Names are tried before numbers, and they have to match the whole cell; a longer text that
    // merely contains a name goes on to the checks below.
    for (const MaterialEntry& entry : Materials) {
        if (cell.text == entry.item) {
            // Noted for the resistivity cell of the same row, which is held against it.
            row.material = entry.material;
            return {TableColumn::Material, entry.material};
        }
    }
    // The names as they are often typed, all in small letters.
    for (const auto& [typed, material] : {std::pair{"медь", Material::Copper},
                                          {"алюминий", Material::Aluminium},
                                          {"Другой", Material::Other}}) {
        if (cell.text == typed) {
            row.material = material;
            return {TableColumn::Material, material};
        }
    }
    // Tested before Value is called so that a misspelt name is answered with the list of
    // materials. Value would only say that the resistivity has to be a number.
    if (!ReadDecimal(cell.text)) {
        Refuse(cell, "материал — это «Медь», «Алюминий», «другой» или удельное "
                     "сопротивление в Ом·мм.кв/м");
    }
    // A number in the material's cell is written to the resistivity column instead. No material is
    // noted in the row, so a resistivity cell beside it has nothing to be compared with.
    return {TableColumn::Resistivity, Value(cell, ValueField::Resistivity, separator)};
}

// A phase by its name; the letters also as a Russian keyboard types them.
Phase PhaseOfCell(const PastedCell& cell, const LineState& state) {
    // The letters are replaced in a copy, so that a refusal still quotes the cell as it was typed.
    std::string name = cell.text;
    for (const auto& [russian, latin] : {std::pair{"А", "A"},
                                         {"а", "A"},
                                         {"В", "B"},
                                         {"в", "B"},
                                         {"С", "C"},
                                         {"с", "C"},
                                         {"a", "A"},
                                         {"b", "B"},
                                         {"c", "C"}}) {
        // A Russian letter takes two bytes in UTF-8 and its Latin twin one, hence the replaced
        // length comes from the searched text: «АВС» typed in Russian goes from 6 bytes to the 3
        // of "ABC". Mixed alphabets work too. The search restarts from the beginning each time and
        // still ends, because none of the capitals put in is itself searched for.
        for (auto at = name.find(russian); at != std::string::npos; at = name.find(russian))
            name.replace(at, std::string_view(russian).size(), latin);
    }
    // The position of a name in PhaseNames is taken as the Phase's number, so the names have to
    // stay in the enum's order.
    for (std::size_t p = 0; p < PhaseNames.size(); ++p) {
        if (name != PhaseNames[p])
            continue;
        const auto phase = static_cast<Phase>(p);
        // A name that is known can still be wrong for the line. Phase A passes on either system;
        // the others need a three-phase one. The column's editor keeps the same rule, but answers
        // with false instead of words.
        if (phase != Phase::A && state.Calculation.system == SupplySystem::SinglePhase)
            Refuse(cell, "на однофазной линии все приёмники на фазе «A»: чтобы ввести фазы "
                         "B, C и ABC, сначала выберите в «Параметры расчёта…» систему "
                         "«Трёхфазная с нулевым проводом»");
        return phase;
    }
    // Refuse throws, so control never runs off the end of a function that has to return a phase.
    Refuse(cell, "фаза — это «A», «B», «C» или «ABC»");
}

// On a line of the standard method an empty cos φ or phase is refused, as
// an empty length is: a default would judge a three-phase workshop as a
// single-phase receiver without a word. Otherwise they stay as they are,
// as a cell of a table file that had none.
bool LeftAsItIs(const PastedCell& cell, const LineState& state) {
    // When this is true, the readers of cos φ and phase return nullopt and nothing is written for
    // the cell. When it is false, an empty text goes on to the ordinary reading and is refused
    // there.
    return cell.text.empty() && state.Calculation.method != Method::Standard;
}

// An editor's field of the entry, set from a value of its own type.
template <auto Field> bool EditorField(CellEdit& edit, const CellEntry& value) {
    using Type = std::remove_reference_t<decltype(edit.entry.*Field)>;
    // get_if does not convert: a double offered to an int field such as the power gives null, the
    // entry keeps its value and the caller gets false. Only the type is tested here, not the
    // range.
    const auto* typed = std::get_if<Type>(&value);
    if (typed)
        edit.entry.*Field = *typed;
    return typed != nullptr;
}

// A field of the element as the cell's editor starts from it.
template <auto Field> CellEntry ElementField(const LineState&, int, const Element& element) {
    // The state and the number go unused; they are taken so that this fits the same slot as the
    // lambdas that need them, such as the one of the phase.
    return element.*Field;
}

// The results' texts, to two decimals as the result listing rounds them.
double Drop(const LineState& state, int k) {
    // Counted from the supply, not from the neighbouring receiver. With 220 V at the supply and
    // 209 V at receiver k it is 11 V; a receiver above the supply voltage would give a negative
    // drop.
    return state.VoltageofLine - state.VoltageonSink[k]; // V
}

using C = TableColumn;
using K = CellKind;

// The number and the calculated columns give a text and nothing else; the entered ones also have
// value, edit and read. An edit returns false for a value it cannot take. A read either returns
// the write, throws through Refuse, or returns nullopt when the cell calls for no write. The
// lambdas capture nothing, so whatever they need comes in as an argument.
constexpr std::array<ColumnRow, 22> Rows{{
    {.column = C::Number,
     .title = "№",
     .kind = K::Number,
     .text = [](const LineState&, int k, std::string_view) { return IntegerText(k); }},
    {.column = C::Name,
     .title = "Название",
     .kind = K::Text,
     .words = true,
     .calculated = false,
     .length = MaxElementNameLength,
     .text = [](const LineState& state, int k, std::string_view) { return state.NameofSink(k); },
     .value = ElementField<&Element::name>,
     .edit =
         [](CellEdit& edit, const CellEntry& value) {
             // A wrong type and a faulty text are both turned down with a bare false; the words of
             // the fault are given only when the name is pasted.
             const auto* name = std::get_if<std::string>(&value);
             if (!name || LineTextFault(*name, MaxElementNameLength))
                 return false;
             // Name, wire, cos φ, phase and neutral are set on the Element that Beyond() gives.
             // The other editable columns are set on edit.entry.
             edit.Beyond().name = *name;
             return true;
         },
     .read = [](const PastedCell& cell, const LineState&, PastedRow&,
                std::string_view) -> std::optional<CellWrite> {
         if (const auto fault = LineTextFault(cell.text, MaxElementNameLength))
             Refuse(cell, *fault);
         return CellWrite{C::Name, cell.text};
     }},
    {.column = C::Power,
     .title = "Мощность, ВА",
     .kind = K::Whole,
     .whole = PowerRange,
     .text = [](const LineState& state, int k,
                std::string_view) { return IntegerText(state.PowerofSink(k)); },
     .value = ElementField<&Element::power>,
     .edit = EditorField<&ElementEntry::power>,
     .read = [](const PastedCell& cell, const LineState&, PastedRow&,
                std::string_view separator) -> std::optional<CellWrite> {
         return CellWrite{C::Power, Whole(cell, ValueField::Power, separator)};
     }},
    {.column = C::SinkVoltage,
     .title = "Напряжение, В",
     .kind = K::Whole,
     .whole = SinkVoltageRange,
     .text = [](const LineState& state, int k,
                std::string_view) { return IntegerText(state.VoltageofSink(k)); },
     .value = ElementField<&Element::sinkVoltage>,
     .edit = EditorField<&ElementEntry::sinkVoltage>,
     .read = [](const PastedCell& cell, const LineState&, PastedRow&,
                std::string_view separator) -> std::optional<CellWrite> {
         return CellWrite{C::SinkVoltage, Whole(cell, ValueField::SinkVoltage, separator)};
     }},
    {.column = C::Length,
     .title = "Длина, м",
     .kind = K::Real,
     .real = LengthRange,
     .text =
         [](const LineState& state, int k, std::string_view separator) {
             // The decimals come from the same LengthRange that describes the column's editor, so
             // a change to the range reaches both.
             return FixedText(state.LengthofLine(k), LengthRange.decimals, separator);
         },
     .value = ElementField<&Element::length>,
     .edit = EditorField<&ElementEntry::length>,
     .read = [](const PastedCell& cell, const LineState&, PastedRow&,
                std::string_view separator) -> std::optional<CellWrite> {
         return CellWrite{C::Length, Value(cell, ValueField::Length, separator)};
     }},
    {.column = C::Gauge,
     .title = "Сечение, мм.кв.",
     .kind = K::Gauge,
     .text = [](const LineState& state, int k,
                std::string_view separator) { return GaugeText(state.GaugeofLine(k), separator); },
     .value = [](const LineState&, int, const Element& e) -> CellEntry {
         // A GaugeItem can name only a cross-section of the list. For a catalogue wire's that is
         // not on it, such as 54.6 mm², the editor starts from the default item, which is then not
         // the element's real cross-section.
         return GaugeItem{GaugeItemOf(e.gauge).value_or(ElementDefaults.gaugeIndex)};
     },
     .edit =
         [](CellEdit& edit, const CellEntry& value) {
             const auto gauge = GaugeValue(value);
             if (gauge)
                 edit.entry.gauge = *gauge;
             return gauge.has_value();
         },
     .read = [](const PastedCell& cell, const LineState&, PastedRow& row,
                std::string_view separator) -> std::optional<CellWrite> {
         // A catalogue wire's own cross-section, which the list may not hold.
         if (row.wire && ReadDecimal(cell.text) == row.wire->phaseMm2)
             return std::nullopt;
         // The item is dereferenced without a test because Value throws for a cross-section that
         // breaks the field's rule; this holds as long as the rule accepts none outside GaugeList.
         // The early return above writes nothing, as choosing the wire already sets its
         // cross-section.
         return CellWrite{C::Gauge,
                          GaugeItem{*GaugeItemOf(Value(cell, ValueField::Gauge, separator))}};
     }},
    {.column = C::Material,
     .title = "Материал",
     .kind = K::Material,
     .words = true,
     .text =
         [](const LineState& state, int k, std::string_view) {
             // The name is worked out from the resistivity, so an element whose resistivity is
             // recognised as copper's shows as copper, however the number got there.
             return std::string(MaterialOf(RecogniseMaterial(state.ResistivityofLine(k))).item);
         },
     .value = [](const LineState&, int, const Element& e) -> CellEntry {
         return RecogniseMaterial(e.resistivity);
     },
     .edit =
         [](CellEdit& edit, const CellEntry& value) {
             const auto* material = std::get_if<Material>(&value);
             // An enum can carry a number outside its named values, so the size of Materials is
             // checked before the entry takes it.
             if (!material || !IsItem(static_cast<int>(*material), Materials.size()))
                 return false;
             // The entry's otherResistivity is left as it was; only an edit of the resistivity
             // column sets it.
             edit.entry.material = *material;
             return true;
         },
     .read = [](const PastedCell& cell, const LineState&, PastedRow& row,
                std::string_view separator) -> std::optional<CellWrite> {
         return MaterialOfCell(cell, row, separator);
     }},
    {.column = C::Wire,
     .title = "Провод",
     .kind = K::Wire,
     .words = true,
     .text =
         [](const LineState& state, int k, std::string_view) {
             const auto& wire = state.Elements[k].wire;
             return wire ? wire->mark : std::string();
         },
     .value = [](const LineState&, int, const Element& e) -> CellEntry {
         // An empty mark stands for no wire, and the edit and the reading below use the same sign
         // to take a wire off.
         return WireChoice{e.wire ? e.wire->mark : std::string()};
     },
     .edit =
         [](CellEdit& edit, const CellEntry& value) {
             const auto* choice = std::get_if<WireChoice>(&value);
             if (!choice)
                 return false;
             // One reference serves both ways out: taking the wire off and putting another on
             // change several fields of the same element.
             Element& element = edit.Beyond();
             if (choice->mark.empty()) {
                 // The section keeps its cross-section, one of the list.
                 if (element.wire)
                     element.gauge = ListGaugeAtMost(element.gauge);
                 // Comes after the cross-section is brought down to the list, because that step
                 // needs the wire to know there is anything to bring down. The neutral is not
                 // touched: after a wire chosen here it is 0, which now means as thick as the
                 // phase.
                 element.wire.reset();
                 return true;
             }
             // The mark is looked up in the catalogue in use at this moment; one it does not hold
             // is turned down before the element's wire or sizes change.
             const WireItem* item = CatalogueInUse().Find(choice->mark);
             if (!item)
                 return false;
             element.wire = *item;
             // The wire decides the cross-section and the material, so these fields follow it at
             // once. Left behind, they would describe the section's former conductor beside the
             // new mark.
             element.gauge = item->phaseMm2;
             element.resistivity = MaterialOf(item->material).resistivity;
             // While a wire is set, the neutral shown is the wire's neutralMm2. Clearing the
             // element's own value keeps an earlier choice from coming back when the wire is taken
             // off.
             element.neutralGauge = 0;
             return true;
         },
     .read = [](const PastedCell& cell, const LineState&, PastedRow& row,
                std::string_view) -> std::optional<CellWrite> {
         // A dash counts as an empty cell. No wire is noted in the row, so its two cross-section
         // cells are read by the ordinary rules.
         if (cell.text.empty() || cell.text == "—")
             return CellWrite{C::Wire, WireChoice{}};
         // Noted for the row's cross-section and neutral cells. This cell has to be read before
         // them, although the cross-section's column stands before this one: otherwise a wire's
         // 54,6 would be held to the list's rule.
         row.wire = CatalogueInUse().Find(cell.text);
         if (!row.wire)
             Refuse(cell, "такого провода в каталоге нет; в нём " + CatalogueInUse().MarkList());
         // The choice carries the mark alone, and the edit finds the item by it again.
         return CellWrite{C::Wire, WireChoice{cell.text}};
     }},
    {.column = C::Resistivity,
     .title = "Уд. сопротивление, Ом·мм.кв/м",
     .kind = K::Real,
     .real = ResistivityRange,
     .text =
         [](const LineState& state, int k, std::string_view separator) {
             return FixedText(state.ResistivityofLine(k), ResistivityRange.decimals, separator);
         },
     .value = ElementField<&Element::resistivity>,
     .edit =
         [](CellEdit& edit, const CellEntry& value) {
             const auto* real = std::get_if<double>(&value);
             if (!real)
                 return false;
             // The two are set together: otherResistivity is the number that goes with Other, and
             // a named material left in the entry would contradict it.
             edit.entry.material = Material::Other;
             edit.entry.otherResistivity = *real;
             return true;
         },
     .read = [](const PastedCell& cell, const LineState&, PastedRow& row,
                std::string_view separator) -> std::optional<CellWrite> {
         // Left empty, as copper and aluminium leave it: the material
         // tells the resistivity.
         if (cell.text.empty())
             return std::nullopt;
         // Read and checked in full before the comparison, so a number out of range is reported as
         // such and not as a clash with the material.
         const double value = Value(cell, ValueField::Resistivity, separator);
         // Refuses a row that contradicts itself, such as «Медь» beside a resistivity recognised
         // as aluminium's. Copper with copper's own number passes, «другой» passes with whatever
         // Value accepted, and a row with no material noted is not compared.
         if (row.material && *row.material != Material::Other &&
             RecogniseMaterial(value) != *row.material) {
             Refuse(cell, "у материала «" + std::string(MaterialOf(*row.material).item) +
                              "» в той же строке другое удельное сопротивление");
         }
         return CellWrite{C::Resistivity, value};
     }},
    {.column = C::PowerFactor,
     .title = "cos φ",
     .kind = K::Real,
     .real = PowerFactorRange,
     .text =
         [](const LineState& state, int k, std::string_view separator) {
             return FixedText(state.PowerFactorofSink(k), PowerFactorRange.decimals, separator);
         },
     .value = ElementField<&Element::powerFactor>,
     .edit =
         [](CellEdit& edit, const CellEntry& value) {
             const auto* real = std::get_if<double>(&value);
             if (real)
                 edit.Beyond().powerFactor = *real;
             return real != nullptr;
         },
     .read = [](const PastedCell& cell, const LineState& state, PastedRow&,
                std::string_view separator) -> std::optional<CellWrite> {
         if (LeftAsItIs(cell, state))
             return std::nullopt;
         return CellWrite{C::PowerFactor, Value(cell, ValueField::PowerFactor, separator)};
     }},
    {.column = C::Phase,
     .title = "Фаза",
     .kind = K::Phase,
     .words = true,
     .text = [](const LineState& state, int k,
                std::string_view) { return std::string(PhaseName(PhaseOf(state, k))); },
     .value = [](const LineState& state, int k, const Element&) -> CellEntry {
         // Asked of the state and not of the element handed in, because an element with no phase
         // of its own has one by its number.
         return PhaseOf(state, k);
     },
     .edit =
         [](CellEdit& edit, const CellEntry& value) {
             const auto* phase = std::get_if<Phase>(&value);
             // The order matters: the value is known to be a Phase before it is dereferenced. The
             // last test lets nothing but phase A onto a single-phase line.
             if (!phase || !IsItem(static_cast<int>(*phase), PhaseNames.size()) ||
                 (*phase != Phase::A && edit.state.Calculation.system == SupplySystem::SinglePhase))
                 return false;
             Element& element = edit.Beyond();
             // The phase it has by its number stays so.
             if (*phase != PhaseOf(edit.state, edit.k))
                 element.phase = *phase;
             return true;
         },
     .read = [](const PastedCell& cell, const LineState& state, PastedRow&,
                std::string_view) -> std::optional<CellWrite> {
         if (LeftAsItIs(cell, state))
             return std::nullopt;
         return CellWrite{C::Phase, PhaseOfCell(cell, state)};
     }},
    {.column = C::NeutralGauge,
     .title = "Сечение N, мм.кв.",
     .kind = K::NeutralGauge,
     // Empty: as thick as the phase.
     .text =
         [](const LineState& state, int k, std::string_view separator) {
             // The wire is asked first, since choosing one sets the element's own neutral to 0 and
             // the branch below would then show an empty cell.
             if (const auto& wire = state.Elements[k].wire)
                 return GaugeText(wire->neutralMm2, separator);
             // Anything not above 0 is the stored form of as thick as the phase.
             return state.NeutralGaugeofLine(k) > 0
                        ? GaugeText(state.NeutralGaugeofLine(k), separator)
                        : std::string();
         },
     .value = [](const LineState&, int, const Element& e) -> CellEntry {
         // A stored 0 is no cross-section of the list, so it comes out as SameAsPhase.
         if (const auto item = GaugeItemOf(e.neutralGauge))
             return GaugeItem{*item};
         return SameAsPhase{};
     },
     .edit =
         [](CellEdit& edit, const CellEntry& value) {
             // Empty both for SameAsPhase and for an index off the list, so the test below asks
             // for SameAsPhase by its type before an empty one is accepted.
             const auto gauge = GaugeValue(value);
             // A catalogue wire's neutral is its own.
             if ((!gauge && !std::holds_alternative<SameAsPhase>(value)) ||
                 edit.state.Elements[edit.k].wire)
                 return false;
             // SameAsPhase is stored as 0, the value the text and the editor's start read back.
             edit.Beyond().neutralGauge = gauge.value_or(0);
             return true;
         },
     .read = [](const PastedCell& cell, const LineState&, PastedRow& row,
                std::string_view separator) -> std::optional<CellWrite> {
         // A catalogue wire's neutral is its own, whatever the row shows.
         if (row.wire)
             return std::nullopt;
         // Empty means as thick as the phase.
         if (cell.text.empty())
             return CellWrite{C::NeutralGauge, SameAsPhase{}};
         // As with the phase's cross-section, Value has to throw for whatever GaugeItemOf would
         // not find.
         return CellWrite{C::NeutralGauge, GaugeItem{*GaugeItemOf(
                                               Value(cell, ValueField::NeutralGauge, separator))}};
     }},
    {.column = C::Current,
     .title = "Ток участка, А",
     .kind = K::Result,
     .text =
         [](const LineState& state, int k, std::string_view separator) {
             return TwoDecimals(state.CurrentofLine[k], separator);
         }},
    {.column = C::NeutralCurrent,
     .title = "Ток N, А",
     .kind = K::Result,
     .text =
         [](const LineState& state, int k, std::string_view separator) {
             return TwoDecimals(state.NeutralCurrentofLine[k], separator);
         }},
    {.column = C::Permissible,
     .title = "Допустимый ток, А",
     .kind = K::Result,
     .text =
         [](const LineState& state, int k, std::string_view) {
             // Not every section has a permissible current; one without it shows the NotJudged
             // text instead of a number.
             const auto permissible = SectionPermissible(state, k);
             return permissible ? IntegerText(*permissible) : std::string(NotJudged);
         }},
    {.column = C::Load,
     .title = "Загрузка, %",
     .kind = K::Result,
     .text =
         [](const LineState& state, int k, std::string_view separator) {
             // The load needs something to be measured against: 12.5 A on a section that permits
             // 25 A is 50 %. Without a permissible current the cell stays empty, which also avoids
             // dereferencing an empty optional.
             const auto permissible = SectionPermissible(state, k);
             return permissible
                        ? TwoDecimals(100 * state.CurrentofLine[k] / *permissible, separator)
                        : std::string();
         }},
    {.column = C::Voltage,
     .title = "Напряжение на приёмнике, В",
     .kind = K::Result,
     .text =
         [](const LineState& state, int k, std::string_view separator) {
             return TwoDecimals(state.VoltageonSink[k], separator);
         }},
    {.column = C::Drop,
     .title = "Падение, В",
     .kind = K::Result,
     .text = [](const LineState& state, int k,
                std::string_view separator) { return TwoDecimals(Drop(state, k), separator); }},
    {.column = C::DropPercent,
     .title = "Падение, %",
     .kind = K::Result,
     .text =
         [](const LineState& state, int k, std::string_view separator) {
             const double supply = state.VoltageofLine; // V
             // A share of the supply voltage, not of the receiver's rated one: 11 V of 220 V is 5
             // %.
             return TwoDecimals(100 * Drop(state, k) / supply, separator);
         }},
    {.column = C::Margin,
     .title = "Запас, В",
     .kind = K::Result,
     .text =
         [](const LineState& state, int k, std::string_view separator) {
             // The limit depends on the line alone, so it is the same for every receiver. With a
             // limit of 209 V, a receiver at 205.5 V has a margin of -3.5 V; a negative margin is
             // what the voltage falls short by.
             return TwoDecimals(state.VoltageonSink[k] - LowestPermittedVoltage(state), separator);
         }},
    {.column = C::LoopImpedance,
     .title = "Zп, Ом",
     .kind = K::Result,
     .text =
         [](const LineState& state, int k, std::string_view separator) {
             // Three decimals, as a loop of a fraction of an ohm would lose too much at two: 0.046
             // would show as 0.05.
             return FixedText(state.LoopImpedanceofSink[k], 3, separator);
         }},
    {.column = C::FaultCurrent,
     .title = "Iк(1), А",
     .kind = K::Result,
     .text =
         [](const LineState& state, int k, std::string_view separator) {
             return TwoDecimals(state.FaultCurrentofSink[k], separator);
         }},
}};

// Runs while the program is being built, so a row out of place stops the build instead of showing
// one column's values under another's title.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        // Power, for one, has to be number 2 in the enum, as its row is the third.
        if (static_cast<std::size_t>(Rows[i].column) != i)
            return false;
    }
    return true;
}
// The check covers the order of the rows, not the length of the enum: a column added at the enum's
// end needs its own row here and a larger array size.
static_assert(InEnumOrder(), "RowOf finds a column's row at its number");

} // namespace

// The number is used as an index with no check of its range, so the column has to be one that has
// a row. The reference points into the constant table and stays valid as long as the program runs.
const ColumnRow& RowOf(TableColumn column) {
    return Rows[static_cast<std::size_t>(column)];
}

} // namespace kvarnelis
