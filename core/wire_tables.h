// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace kvarnelis {

struct Gauge {
    double value;          // mm²
    std::string_view text; // as the drop-down list shows it
};

// The cross-sections offered for a wire, in the order of the drop-down list.
inline constexpr std::array<Gauge, 16> GaugeList{{
    {0.1, "0,1"},
    {0.22, "0,22"},
    {0.35, "0,35"},
    {0.4, "0,4"},
    {0.5, "0,5"},
    {0.75, "0,75"},
    {1.0, "1,0"},
    {1.5, "1,5"},
    {2.5, "2,5"},
    {4.0, "4,0"},
    {6.0, "6,0"},
    {10.0, "10,0"},
    {16.0, "16,0"},
    {25.0, "25,0"},
    {35.0, "35,0"},
    {50.0, "50,0"},
}};
inline constexpr int DefaultGaugeIndex = 7; // "1,5"

// A neutral's cross-section, mm², from the one entered for it (0 where
// none is) and its phase's: a neutral not given is as thick as its phase.
double NeutralGauge(double neutral, double phase);

// Ohm·mm²/m.
inline constexpr double CopperResistivity = 0.0175;
inline constexpr double AluminiumResistivity = 0.0271;

// In the order of the material items of the editor: the value is the item's index.
enum class Material { Copper, Aluminium, Other };

// Everything the program says and stores of a material, in one place.
struct MaterialEntry {
    Material material;
    std::string_view item;     // the editor's item
    double resistivity;        // Ohm·mm²/m stored for it; 0 for another, given by value
    std::string_view fileName; // "material" in a line file
    std::string_view listing;  // the input listing's material line; for another, its opening
    std::string_view overheat; // the check's opening for an overheated section of it
};
inline constexpr std::array<MaterialEntry, 3> Materials{{
    {Material::Copper, "Медь", CopperResistivity, "copper", "Материал провода Медь",
     "Перегрев медного провода"},
    {Material::Aluminium, "Алюминий", AluminiumResistivity, "aluminium",
     "Материал провода Алюминий", "Перегрев алюминиевого провода"},
    {Material::Other, "другой", 0, "other", "Материал с удельным сопротивлением ", ""},
}};

constexpr const MaterialEntry& MaterialOf(Material material) {
    return Materials[static_cast<int>(material)];
}

// A stored resistivity names a material when it lies strictly inside that
// material's window; anything else is some other material given by value.
struct ResistivityWindow {
    double low;
    double high;
};
struct MaterialToleranceWindows {
    ResistivityWindow copper;
    ResistivityWindow aluminium;
};
inline constexpr MaterialToleranceWindows MaterialTolerance{{0.01749, 0.01751}, {0.02709, 0.02711}};

Material RecogniseMaterial(double resistivity);

// Permissible current of a wire, A, by cross-section.
struct OverheatRow {
    double gauge; // mm², compared exactly with the stored cross-section
    int copper;
    int aluminium;
};
inline constexpr std::array<OverheatRow, 9> OverheatTable{{
    {1.5, 19, 12},
    {2.5, 25, 19},
    {4.0, 35, 27},
    {6.0, 42, 32},
    {10.0, 55, 42},
    {16.0, 75, 60},
    {25.0, 95, 75},
    {35.0, 120, 90},
    {50.0, 145, 110},
}};

// The permissible current of a wire of this cross-section and material, or
// nothing for the thin cross-sections and other materials, which are never
// judged for overheating.
std::optional<int> PermissibleCurrent(double gauge, Material material);
// What stands in the place of a permissible current that is never judged.
inline constexpr const char* NotJudged = "не проверяется";

// The drop-down item whose cross-section lies within 0.00001 mm² of the
// stored value, the last such item when several do.
std::optional<int> GaugeIndexOf(double gauge);

} // namespace kvarnelis
