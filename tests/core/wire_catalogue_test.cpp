// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue's wires: their figures, and a section built with one in
// the calculation, the fault loop, the check and the listing.

#include "core/wire_catalogue.h"

#include "core/commands.h"
#include "core/compute_line.h"
#include "core/element_entry.h"
#include "core/line_check.h"
#include "core/listings.h"
#include "core/protection.h"
#include "core/wire.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

#include <complex>
#include <set>

namespace kvarnelis {
namespace {

// One row of the figures table. Rows are filled by position, so the field order is part of the
// table: phase comes before neutral in both the cross-sections (mm²) and the resistances (Ohm/km
// at 20 °C). All four are doubles, so swapping two of them would still compile.
struct FigureCase {
    // Becomes part of the test's name, where googletest takes only letters, digits and underscores
    // and wants no repeats. The mark itself, with its spaces, signs and Cyrillic, could not serve.
    const char* name;
    const char* mark;
    double phase;
    double neutral;
    double r20Phase;
    double r20Neutral;
    int current;
};

class Figures : public testing::TestWithParam<FigureCase> {};

TEST_P(Figures, AreThoseOfTheStandardsNamed) {
    const FigureCase& row = GetParam();
    const WireCatalogue catalogue;
    const WireItem* item = catalogue.Find(row.mark);
    // Stops the row here when the mark is not found, since the lines below dereference the
    // pointer.
    ASSERT_NE(item, nullptr) << row.mark;
    EXPECT_EQ(item->material, Material::Aluminium);
    // The doubles are compared exactly: the catalogue has to hold each figure as written in the
    // row, not one worked out from another.
    EXPECT_EQ(item->phaseMm2, row.phase);
    EXPECT_EQ(item->neutralMm2, row.neutral);
    EXPECT_EQ(item->r20PhaseOhmPerKm, row.r20Phase);
    EXPECT_EQ(item->r20NeutralOhmPerKm, row.r20Neutral);
    EXPECT_EQ(item->permissibleCurrentA, row.current);
    // One reactance for every row, self-supporting wire and cable alike, so it has no column.
    EXPECT_EQ(item->reactanceOhmPerKm, 0.08);
}

// Cables of one cross-section share their resistances in the ground and in the air and differ in
// current alone: 4×16 has 1.91 Ohm/km in both, with 83 A against 55 A. The СИП-2 rows have a
// neutral of another size than the phase, thicker up to 50 mm² and thinner from 70 mm².
INSTANTIATE_TEST_SUITE_P(
    BuiltIn, Figures,
    // The tables of the standards named, an item a row.
    testing::Values(FigureCase{"Sip16", "СИП-2 3×16+1×25", 16, 25, 1.91, 1.38, 100},
                    FigureCase{"Sip25", "СИП-2 3×25+1×35", 25, 35, 1.2, 0.986, 130},
                    FigureCase{"Sip35", "СИП-2 3×35+1×54,6", 35, 54.6, 0.868, 0.63, 160},
                    FigureCase{"Sip50", "СИП-2 3×50+1×54,6", 50, 54.6, 0.641, 0.63, 195},
                    FigureCase{"Sip70", "СИП-2 3×70+1×54,6", 70, 54.6, 0.443, 0.63, 240},
                    FigureCase{"Sip95", "СИП-2 3×95+1×70", 95, 70, 0.32, 0.493, 300},
                    FigureCase{"Sip120", "СИП-2 3×120+1×95", 120, 95, 0.253, 0.363, 340},
                    FigureCase{"CableGround16", "АВБбШв 4×16", 16, 16, 1.91, 1.91, 83},
                    FigureCase{"CableGround25", "АВБбШв 4×25", 25, 25, 1.2, 1.2, 106},
                    FigureCase{"CableGround35", "АВБбШв 4×35", 35, 35, 0.868, 0.868, 129},
                    FigureCase{"CableGround50", "АВБбШв 4×50", 50, 50, 0.641, 0.641, 161},
                    FigureCase{"CableGround70", "АВБбШв 4×70", 70, 70, 0.443, 0.443, 193},
                    FigureCase{"CableGround95", "АВБбШв 4×95", 95, 95, 0.32, 0.32, 235},
                    FigureCase{"CableGround120", "АВБбШв 4×120", 120, 120, 0.253, 0.253, 271},
                    FigureCase{"CableGround150", "АВБбШв 4×150", 150, 150, 0.206, 0.206, 308},
                    FigureCase{"CableGround185", "АВБбШв 4×185", 185, 185, 0.164, 0.164, 354},
                    FigureCase{"CableAir16", "АВВГ 4×16", 16, 16, 1.91, 1.91, 55},
                    FigureCase{"CableAir25", "АВВГ 4×25", 25, 25, 1.2, 1.2, 69},
                    FigureCase{"CableAir35", "АВВГ 4×35", 35, 35, 0.868, 0.868, 83},
                    FigureCase{"CableAir50", "АВВГ 4×50", 50, 50, 0.641, 0.641, 101},
                    FigureCase{"CableAir70", "АВВГ 4×70", 70, 70, 0.443, 0.443, 129},
                    FigureCase{"CableAir95", "АВВГ 4×95", 95, 95, 0.32, 0.32, 156},
                    FigureCase{"CableAir120", "АВВГ 4×120", 120, 120, 0.253, 0.253, 184},
                    FigureCase{"CableAir150", "АВВГ 4×150", 150, 150, 0.206, 0.206, 216},
                    FigureCase{"CableAir185", "АВВГ 4×185", 185, 185, 0.164, 0.164, 248}),
    [](const testing::TestParamInfo<FigureCase>& info) { return info.param.name; });

TEST(WireCatalogue, EveryBuiltInItemKeepsTheRulesAndHasAMarkOfItsOwn) {
    const WireCatalogue catalogue;
    std::set<std::string> marks;
    for (const WireItem& item : catalogue.items()) {
        EXPECT_EQ(WireItemFault(item), std::nullopt) << item.mark;
        // The insertion reports false for a mark already in the set, so two items under one mark
        // fail here.
        EXPECT_TRUE(marks.insert(item.mark).second) << item.mark;
        EXPECT_TRUE(WireCatalogue::BuiltIn(item));
    }
    // Equals the number of rows in the figures table above. A new built-in item needs this count
    // raised and a row of its own there, as nothing else compares the two.
    EXPECT_EQ(catalogue.items().size(), 25u);
    // Compared as a vector, so the order of the kinds counts as well as their names.
    EXPECT_EQ(catalogue.Kinds(),
              (std::vector<std::string>{"СИП-2", "кабель в земле", "кабель в воздухе"}));
    // This is the beginning of the real mark СИП-2 3×70+1×54,6, so a search by prefix would
    // wrongly find an item.
    EXPECT_EQ(catalogue.Find("СИП-2 3×70"), nullptr) << "a mark is matched exactly";
}

TEST(WireCatalogue, AnOwnItemIsHeldToTheRules) {
    // Starts from a copy of a built-in item and spoils one field at a time. The current is put
    // back to 101 and the material moved off Other before the next field is spoiled; otherwise an
    // earlier fault could answer for a later one.
    WireItem item = *WireCatalogue().Find("АВВГ 4×50");
    item.mark = "АВВГ 4×50 (изготовитель)";
    EXPECT_FALSE(WireCatalogue::BuiltIn(item));
    item.permissibleCurrentA = 0;
    EXPECT_EQ(WireItemFault(item), "допустимый ток провода бывает целым от 1 до 10000 А");
    item.permissibleCurrentA = 101;
    item.material = Material::Other;
    EXPECT_TRUE(WireItemFault(item));
    item.material = Material::Copper;
    item.r20PhaseOhmPerKm = 0;
    EXPECT_TRUE(WireItemFault(item));
}

// One single-phase receiver of 10 kVA at cos φ 1 behind 100 m of self-
// supporting wire, by the standard method.
LineState SipLine(const char* mark) {
    // The mark has to be one of the catalogue's, as the result of the search is dereferenced
    // unchecked. The item is copied within this statement, while the temporary catalogue still
    // exists.
    const WireItem wire = *WireCatalogue().Find(mark);
    LineState line = tests::EmptyLine(230, 1, true);
    line.Calculation.method = Method::Standard;
    tests::Enter(line, 1,
                 {.power = 10000,
                  .sinkVoltage = 230,
                  .length = 100,
                  .gauge = wire.phaseMm2,
                  .resistivity = AluminiumResistivity,
                  .wire = wire});
    return line;
}

TEST(CatalogueWire, TakesItsOwnResistancesAndReactanceAtTheServiceFactor) {
    LineState line = SipLine("СИП-2 3×70+1×54,6");
    line.Calculation.reactance = 0.3; // the line's, which the wire's own replaces
    ComputeLine(line);
    // I = 10000/230 A through 1,25·R20·L of the phase and of the carrier,
    // and 0,08 Ohm/km of each.
    const double current = 10000.0 / 230;
    // 100 m is 0.1 km, which gives 0.134125 + j0.016 Ohm. At 43.48 A that takes about 5.83 V along
    // the supply's phasor and 0.70 V across it.
    const std::complex<double> loop(1.25 * (0.443 + 0.630) * 0.1, 2 * 0.08 * 0.1);
    EXPECT_NEAR(line.VoltageonSink[1], std::abs(230.0 - current * loop), 1e-9);
    // The same voltage as a plain number, so that the formula above is held to something too. With
    // the line's 0.3 Ohm/km the result would be about 224.184 V, well outside this tolerance.
    EXPECT_NEAR(line.VoltageonSink[1], 224.1696, 1e-4);
}

TEST(CatalogueWire, IsJudgedForHeatByItsOwnCurrentInTheCheck) {
    LineState line = SipLine("СИП-2 3×16+1×25");
    // At 100 m these 87 A would drop about 36 V; at 10 m they drop about 3.6 V, which leaves heat
    // as the matter under test when the findings are expected to be empty.
    line.LengthofLine(1) = 10;
    line.PowerofSink(1) = 20000; // 87 A: over the table's 60 A for 16 mm², under the wire's 100
    RunCalculation(line, ",");
    EXPECT_EQ(SectionPermissible(line, 1), 100);
    EXPECT_TRUE(CheckFindings(line).empty());
    line.PowerofSink(1) = 25000; // 108,7 A
    // 125 A lies above both the load's 108.7 A and the wire's 100 A, so the report has to carry
    // the protection's line besides the overheating one.
    line.Calculation.protection = {.device = ProtectionDevice::FuseGG, .ratedCurrent = 125};
    RunCalculation(line, ",");
    const std::string report = CheckReport(line);
    EXPECT_NE(report.find("Перегрев провода СИП-2 3×16+1×25 на участке №1, ток 108.70А, "
                          "допустимый 100А"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Номинальный ток защиты 125А больше допустимого тока участка №1 (100А)"),
              std::string::npos)
        << report;

    // The wire stays on the section, yet the message names the metal instead of the mark. The text
    // searched for ends before the current, whose value is not pinned here.
    line.Calculation.method = Method::Simple;
    RunCalculation(line, ",");
    ASSERT_TRUE(SectionOverheated(line, 1));
    EXPECT_NE(CheckReport(line).find("Перегрев алюминиевого провода на участке №1, ток "),
              std::string::npos)
        << "the simple method's own words";
}

TEST(CatalogueWire, ItsFaultLoopIsItsPhaseAndItsCarrier) {
    LineState line = SipLine("СИП-2 3×70+1×54,6");
    line.Calculation.protection = {
        .device = ProtectionDevice::BreakerC, .ratedCurrent = 63, .sourceLoop = 0.1};
    ComputeLine(line);
    // The source's 0.1 Ohm plus 0.134125 Ohm of wire, 0.234125 Ohm in all. The sum is of
    // resistances alone: the wire's reactance would shift it far beyond the tolerance.
    EXPECT_NEAR(line.LoopImpedanceofSink[1], 0.1 + 1.25 * (0.443 + 0.630) * 0.1, 1e-12);
}

// Metres times mm² over 1000 gives dm³: 7 for the phase and 5.46 for the carrier, each multiplied
// by its own metal's density. No calculation is run first, as the amounts follow from the entered
// data.
TEST(CatalogueWire, WeighsTheCarriersAlloyApart) {
    const LineState line = SipLine("СИП-2 3×70+1×54,6"); // 100 m, one phase and the carrier
    const ConductorAmount amount = ConductorOf(line);
    EXPECT_DOUBLE_EQ(amount.aluminiumKg, 100 * 70 / 1000.0 * AluminiumDensity);
    EXPECT_DOUBLE_EQ(amount.carrierAlloyKg, 100 * 54.6 / 1000.0 * AlloyDensity);
    LineState cable = line;
    // Only the wire is exchanged. Phase and neutral are now 70 mm² each, so 140 mm² count as
    // aluminium and nothing as alloy.
    cable.Elements[1].wire = *WireCatalogue().Find("АВВГ 4×70");
    EXPECT_EQ(ConductorOf(cable).carrierAlloyKg, 0) << "a cable's neutral is its phases' metal";
    EXPECT_DOUBLE_EQ(ConductorOf(cable).aluminiumKg, 100 * 140 / 1000.0 * AluminiumDensity);
}

TEST(CatalogueWire, IsNamedInTheInputListingOfTheStandardMethod) {
    const LineState line = SipLine("СИП-2 3×70+1×54,6");
    const std::string listing = LineListing(line, ",");
    // The text searched for spans three lines, which also fixes the wire's place between the
    // material and the power factor.
    EXPECT_NE(listing.find("Материал провода Алюминий\nПровод №1 - СИП-2 3×70+1×54,6\n"
                           "Коэффициент мощности №1"),
              std::string::npos)
        << listing;
    LineState simple = line;
    simple.Calculation.method = Method::Simple;
    EXPECT_EQ(LineListing(simple, ",").find("Провод №"), std::string::npos);
}

// The three accepts build on one another, each starting from the line the last one left. The
// material stays aluminium throughout; what varies is the cross-section and whether the entry says
// the wire is as shown.
TEST(CatalogueWire, StaysThroughAnAcceptUntilItsCrossSectionOrMaterialChanges) {
    LineState line = SipLine("СИП-2 3×70+1×54,6");
    ElementEntry entry{.power = 9000,
                       .sinkVoltage = 230,
                       .length = 90,
                       .gauge = 50, // what the editor's list can show
                       .material = Material::Aluminium,
                       .otherResistivity = 0.1,
                       .wireAsShown = true};
    AcceptElement(line, {.supply = 230, .receivers = 1, .doubleLength = true}, 1, entry);
    ASSERT_TRUE(line.Elements[1].wire);
    // The entry's 50 is passed over while wireAsShown is set, and the section keeps the wire's 70
    // mm², though the new power is taken.
    EXPECT_EQ(line.GaugeofLine(1), 70);
    EXPECT_EQ(line.PowerofSink(1), 9000);

    entry.wireAsShown = false;
    // With the flag cleared the entry's own figure decides: 70 equals the wire's phase, so the
    // wire stays, while the 50 that follows removes it.
    entry.gauge = 70; // the same cross-section, as the table gives it
    AcceptElement(line, {.supply = 230, .receivers = 1, .doubleLength = true}, 1, entry);
    EXPECT_TRUE(line.Elements[1].wire);
    entry.gauge = 50;
    AcceptElement(line, {.supply = 230, .receivers = 1, .doubleLength = true}, 1, entry);
    EXPECT_FALSE(line.Elements[1].wire) << "a cross-section of the user's own";
    EXPECT_EQ(line.GaugeofLine(1), 50);
}

} // namespace
} // namespace kvarnelis
