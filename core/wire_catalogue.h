// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/wire_tables.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvarnelis {

// One wire product as a maker sells it: its phase conductors and its
// neutral, with the figures of its data sheet. A section built with it
// takes its resistances, its reactance and its permissible current in
// place of the program's own tables.
struct WireItem {
    std::string mark; // as written: "СИП-2 3×70+1×54,6", "АВБбШв 4×50"
    std::string kind; // the products it is chosen among: "СИП-2"
    Material material = Material::Aluminium; // of the phase conductors
    double phaseMm2 = 0;                     // the phase conductor's cross-section
    double neutralMm2 = 0;                   // the neutral's; the phase's for four equal cores
    double r20PhaseOhmPerKm = 0;             // resistance at 20 °C
    double r20NeutralOhmPerKm = 0;
    double reactanceOhmPerKm = 0;
    int permissibleCurrentA = 0; // with its laying
    std::string laying;          // the condition of laying the current is for
    std::string source;          // where the figures come from, in words

    bool operator==(const WireItem&) const = default;
};

// The wires the program knows of itself, by their standards; and the kinds
// they come in, in that order.
const std::vector<WireItem>& BuiltInWires();

// The resistance of a conductor at the service temperature, Ohm per metre:
// 1,25·R20, the service factor of ρ₁ = 1,25·ρ.
double ServiceOhmPerMetre(double r20OhmPerKm);

// The catalogue a line is built from: the built-in items, then the
// designer's own.
class WireCatalogue {
public:
    explicit WireCatalogue(std::vector<WireItem> own = {});

    const std::vector<WireItem>& items() const { return items_; }
    const WireItem* Find(std::string_view mark) const;
    // The kinds, each once, in the order of their first item.
    std::vector<std::string> Kinds() const;
    // The marks, in order, as a message lists them.
    std::string MarkList() const;
    // Whether the item is built in, and so cannot be changed.
    static bool BuiltIn(const WireItem& item);

private:
    std::vector<WireItem> items_;
};

// The catalogue the program uses now: the built-in items until the
// designer's own are taken in at start-up or by an import. One for the
// whole run, as the table's column of wires and the line file's readers
// all name the same items.
const WireCatalogue& CatalogueInUse();
void UseCatalogue(WireCatalogue catalogue);

// Why an item cannot be one of the catalogue's, in a sentence after "а ":
// a figure outside its rule, or its conductor not a material the program
// knows. Nothing when it can.
std::optional<std::string> WireItemFault(const WireItem& item);

} // namespace kvarnelis
