// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/wire_tables.h"

namespace kvarnelis {

namespace {

// Answers questions about a wire from the constant tables: which material a resistivity means,
// what current a cross-section may carry, and which list item it is. The functions keep no state,
// and PermissibleCurrent expects the material that RecogniseMaterial finds.
bool Inside(ResistivityWindow window, double value) {
    return window.low < value && value < window.high;
}

} // namespace

Material RecogniseMaterial(double resistivity) {
    if (Inside(MaterialTolerance.copper, resistivity))
        return Material::Copper;
    if (Inside(MaterialTolerance.aluminium, resistivity))
        return Material::Aluminium;
    return Material::Other;
}

std::optional<int> PermissibleCurrent(double gauge, Material material) {
    if (material == Material::Other)
        return std::nullopt;
    // Matches exact values only, with no interpolation: 1.0 mm² is on the drop-down list but has
    // no row, so it yields nothing.
    for (const OverheatRow& row : OverheatTable) {
        if (row.gauge == gauge)
            return material == Material::Copper ? row.copper : row.aluminium;
    }
    return std::nullopt;
}

double NeutralGauge(double neutral, double phase) {
    return neutral > 0 ? neutral : phase;
}

std::optional<int> GaugeIndexOf(double gauge) {
    constexpr double tolerance = 0.00001; // mm²
    std::optional<int> found;
    for (int index = 0; index < static_cast<int>(GaugeList.size()); ++index) {
        const double value = GaugeList[index].value;
        // The loop goes on after a match, which is what makes the last one win.
        if (value - tolerance < gauge && gauge < value + tolerance)
            found = index;
    }
    return found;
}

} // namespace kvarnelis
