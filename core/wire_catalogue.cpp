// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/wire_catalogue.h"

#include "core/choice_list.h"
#include "core/entry_ranges.h"
#include "core/line_text.h"
#include "core/number_text.h"

#include <algorithm>
#include <cmath>

namespace kvarnelis {

namespace {

// A cross-section as a mark writes it: "70", "54,6".
std::string MarkNumber(double mm2) {
    // The comma is fixed, not taken from a setting, because Find compares marks as text and the
    // same wire must always be written the same way.
    return ShortestText(mm2, ",");
}

// The reactance the program takes for a wire whose maker gives none: the
// figure of its calculation settings' default. Makers' data sheets give
// 0,06 to 0,13 Ohm/km for self-supporting wire and cable of these sizes.
constexpr double Reactance = 0.08; // Ohm/km

// R20 of aluminium conductors of class 2, Ohm/km (ГОСТ 22483-2012,
// table 3, the same as IEC 60228), by cross-section.
double AluminiumR20(double mm2) {
    constexpr std::pair<double, double> Table[] = {
        {16, 1.91},  {25, 1.20},   {35, 0.868},  {50, 0.641},  {70, 0.443},
        {95, 0.320}, {120, 0.253}, {150, 0.206}, {185, 0.164},
    };
    // Sizes are compared exactly, which works because the rows below use the same literals. A size
    // added to either list of rows needs an entry here too, as one not found gives 0 Ohm/km.
    for (const auto& [size, ohm] : Table) {
        if (size == mm2)
            return ohm;
    }
    return 0;
}

std::vector<WireItem> SelfSupporting() {
    // СИП-2: aluminium phases with an insulated carrier neutral of alloy,
    // XLPE insulation at 90 °C. The permissible currents in air at 25 °C are
    // those of ГОСТ 31946-2012; the carrier's R20 is the standard's for its
    // alloy.
    struct Row {
        double phase;
        int current; // A
        double neutral;
        double neutralR20; // Ohm/km
    };
    constexpr Row Rows[] = {
        {16, 100, 25, 1.38},    {25, 130, 35, 0.986},   {35, 160, 54.6, 0.630},
        {50, 195, 54.6, 0.630}, {70, 240, 54.6, 0.630}, {95, 300, 70, 0.493},
        {120, 340, 95, 0.363},
    };
    std::vector<WireItem> items;
    for (const Row& row : Rows) {
        // The first row makes the mark "СИП-2 3×16+1×25". The kind has to stay equal to
        // CarrierAlloyKind in core/wire.h: ConductorOf goes by that text to weigh the neutral as
        // alloy instead of aluminium.
        items.push_back(
            {.mark = "СИП-2 3×" + MarkNumber(row.phase) + "+1×" + MarkNumber(row.neutral),
             .kind = "СИП-2",
             .material = Material::Aluminium,
             .phaseMm2 = row.phase,
             .neutralMm2 = row.neutral,
             .r20PhaseOhmPerKm = AluminiumR20(row.phase),
             .r20NeutralOhmPerKm = row.neutralR20,
             .reactanceOhmPerKm = Reactance,
             .permissibleCurrentA = row.current,
             .laying = "в воздухе при 25 °C",
             .source = "ГОСТ 31946-2012 (ток, несущая жила), ГОСТ 22483-2012 "
                       "(фазные жилы); реактивное сопротивление принято 0,08 Ом/км, "
                       "у изготовителей от 0,06 до 0,13 Ом/км"});
    }
    return items;
}

std::vector<WireItem> Cables() {
    // Four-core aluminium cable with PVC insulation, the neutral equal to
    // the phase: ПУЭ table 1.3.7, the three-core currents times 0,92 for
    // four cores (ПУЭ 1.3.10), in the ground at 15 °C and in air at 25 °C.
    struct Row {
        double size;
        int ground; // A
        int air;    // A
    };
    constexpr Row Rows[] = {
        {16, 83, 55},   {25, 106, 69},   {35, 129, 83},   {50, 161, 101},  {70, 193, 129},
        {95, 235, 156}, {120, 271, 184}, {150, 308, 216}, {185, 354, 248},
    };
    const std::string source = "ПУЭ, табл. 1.3.7, ток трёхжильного кабеля × 0,92 для "
                               "четырёхжильного (ПУЭ 1.3.10); сопротивление жил ГОСТ 22483-2012; "
                               "реактивное сопротивление принято 0,08 Ом/км";
    std::vector<WireItem> items;
    // Goes through the sizes twice, first for the ground and then for air, so the nine rows give
    // 18 items. The two layings have different marks, which lets Find tell them apart at the same
    // size.
    for (const bool ground : {true, false}) {
        for (const Row& row : Rows) {
            items.push_back(
                {.mark = std::string(ground ? "АВБбШв 4×" : "АВВГ 4×") + MarkNumber(row.size),
                 .kind = ground ? "кабель в земле" : "кабель в воздухе",
                 .material = Material::Aluminium,
                 .phaseMm2 = row.size,
                 .neutralMm2 = row.size,
                 .r20PhaseOhmPerKm = AluminiumR20(row.size),
                 .r20NeutralOhmPerKm = AluminiumR20(row.size),
                 .reactanceOhmPerKm = Reactance,
                 .permissibleCurrentA = ground ? row.ground : row.air,
                 .laying = ground ? "в земле при 15 °C" : "в воздухе при 25 °C",
                 .source = source});
        }
    }
    return items;
}

} // namespace

const std::vector<WireItem>& BuiltInWires() {
    // Built on the first call and kept for the whole run, so the reference returned stays valid
    // and later calls cost nothing.
    static const std::vector<WireItem> items = [] {
        std::vector<WireItem> all = SelfSupporting();
        // The temporary vector lives until the loop ends, so its items can be moved out instead of
        // copied.
        for (WireItem& cable : Cables())
            all.push_back(std::move(cable));
        return all;
    }();
    return items;
}

namespace {

WireCatalogue& InUse() {
    // Held inside the function so that it is made on first use, with no dependence on the order in
    // which globals of other source files are set up.
    static WireCatalogue catalogue;
    return catalogue;
}

} // namespace

const WireCatalogue& CatalogueInUse() {
    return InUse();
}

void UseCatalogue(WireCatalogue catalogue) {
    // Assigns to the one shared object: references from CatalogueInUse stay bound and see the new
    // items, but a pointer that Find gave earlier must not be used after this. There is no
    // locking, so it must not run while another thread reads the catalogue.
    InUse() = std::move(catalogue);
}

double ServiceOhmPerMetre(double r20OhmPerKm) {
    // The factor 1.25 takes the resistance from 20 °C to service temperature and 1000 turns
    // kilometres into metres: 0.641 Ohm/km becomes about 0.0008 Ohm/m. ServiceResistivity uses the
    // same factor for a material it does not recognise.
    return 1.25 * r20OhmPerKm / 1000;
}

WireCatalogue::WireCatalogue(std::vector<WireItem> own)
    : items_(BuiltInWires()) {
    // The built-in wires are already in items_, so the user's own follow them. No check for equal
    // marks is made here: with a duplicate, Find returns the earlier item, which is the built-in
    // one.
    for (WireItem& item : own)
        items_.push_back(std::move(item));
}

const WireItem* WireCatalogue::Find(std::string_view mark) const {
    // The mark must match to the letter, including the × sign and the decimal comma. The pointer
    // returned points into items_ and lasts only as long as this catalogue keeps its items; null
    // means no such mark.
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [mark](const WireItem& item) { return item.mark == mark; });
    return found == items_.end() ? nullptr : &*found;
}

std::vector<std::string> WireCatalogue::Kinds() const {
    std::vector<std::string> kinds;
    for (const WireItem& item : items_) {
        // Keeps the first of each kind, so kinds come in the order of the items: those of the
        // built-in wires first, then new ones from the user's own.
        if (std::find(kinds.begin(), kinds.end(), item.kind) == kinds.end())
            kinds.push_back(item.kind);
    }
    return kinds;
}

std::string WireCatalogue::MarkList() const {
    std::vector<std::string> marks;
    for (const WireItem& item : items_)
        marks.push_back("«" + item.mark + "»");
    return ChoiceList(marks);
}

bool WireCatalogue::BuiltIn(const WireItem& item) {
    const auto& built = BuiltInWires();
    // Compares by WireItem's equality, not by address, because a catalogue holds copies of the
    // built-in wires.
    return std::find(built.begin(), built.end(), item) != built.end();
}

std::optional<std::string> WireItemFault(const WireItem& item) {
    // Gives the first fault of one text, opened with the name of the field. Emptiness is tested
    // first so that it gets its own wording.
    const auto text = [](const std::string& value, const char* what) -> std::optional<std::string> {
        if (value.empty())
            return std::string(what) + " не задано";
        if (const auto fault = LineTextFault(value))
            return std::string(what) + ": " + *fault;
        return std::nullopt;
    };
    // The pairs hold pointers, so the strings are not copied. The order here decides which fault
    // is told when several texts are wrong, as only the first is returned.
    for (const auto& [value, what] : {std::pair{&item.mark, "обозначение провода"},
                                      {&item.kind, "вид провода"},
                                      {&item.laying, "условие прокладки"},
                                      {&item.source, "источник данных"}}) {
        if (const auto fault = text(*value, what))
            return fault;
    }
    if (item.material == Material::Other)
        return std::string("материал жил провода бывает медью или алюминием");
    // Both limits are allowed values; NaN and infinity are refused.
    const auto within = [](double value, double low, double high) {
        return std::isfinite(value) && value >= low && value <= high;
    };
    if (!within(item.phaseMm2, 0.5, 1000) || !within(item.neutralMm2, 0.5, 1000))
        return std::string("сечение жилы провода бывает от 0,5 до 1000 мм.кв.");
    if (!within(item.r20PhaseOhmPerKm, 0.001, 100) || !within(item.r20NeutralOhmPerKm, 0.001, 100))
        return std::string("сопротивление жилы при 20 °C бывает от 0,001 до 100 Ом/км");
    // The limits come from ReactanceRange but the sentence spells them out, so a change of the
    // range needs a change of the words as well.
    if (!within(item.reactanceOhmPerKm, ReactanceRange.minimum, ReactanceRange.maximum))
        return std::string("реактивное сопротивление провода бывает от 0 до 1 Ом/км");
    if (item.permissibleCurrentA < 1 || item.permissibleCurrentA > 10000)
        return std::string("допустимый ток провода бывает целым от 1 до 10000 А");
    return std::nullopt;
}

} // namespace kvarnelis
