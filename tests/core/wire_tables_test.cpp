// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/wire_tables.h"
#include "tests/fixtures/named_cases.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

namespace kvarnelis {
namespace {

using tests::PrintTo;

struct MaterialCase {
    const char* name;
    double resistivity;
    Material material;
};

class MaterialRecognition : public ::testing::TestWithParam<MaterialCase> {};

// The lookup answers Other for a value it does not recognise, so a case needs no separate outcome
// for failure.
TEST_P(MaterialRecognition, UsesOpenWindows) {
    EXPECT_EQ(RecogniseMaterial(GetParam().resistivity), GetParam().material);
}

// Copper's window runs from 0.01749 to 0.01751 with both ends left out: 0.017491 is copper,
// 0.01749 is not. Aluminium's upper end, 0.02711, is left out the same way. A resistivity of 0,
// not yet entered, must not match a metal.
INSTANTIATE_TEST_SUITE_P(
    Resistivities, MaterialRecognition,
    ::testing::Values(
        MaterialCase{
            .name = "Copper", .resistivity = CopperResistivity, .material = Material::Copper},
        MaterialCase{
            .name = "JustInsideCopper", .resistivity = 0.017491, .material = Material::Copper},
        MaterialCase{
            .name = "CopperLowEdgeExcluded", .resistivity = 0.01749, .material = Material::Other},
        MaterialCase{
            .name = "CopperHighEdgeExcluded", .resistivity = 0.01751, .material = Material::Other},
        MaterialCase{.name = "Aluminium",
                     .resistivity = AluminiumResistivity,
                     .material = Material::Aluminium},
        MaterialCase{.name = "AluminiumHighEdgeExcluded",
                     .resistivity = 0.02711,
                     .material = Material::Other},
        MaterialCase{.name = "Steel", .resistivity = 0.13, .material = Material::Other},
        MaterialCase{.name = "NotEntered", .resistivity = 0, .material = Material::Other}),
    ::testing::PrintToStringParamName());

// A pair the table lacks gives nullopt and not a current of 0, which a caller could take for a
// real limit. The match is far tighter than the one in GaugeIndexOf: 1.5000001 is already refused
// here.
TEST(PermissibleCurrent, ComesFromTheTableForCopperAndAluminiumOnly) {
    EXPECT_EQ(PermissibleCurrent(1.5, Material::Copper), 19);
    EXPECT_EQ(PermissibleCurrent(1.5, Material::Aluminium), 12);
    EXPECT_EQ(PermissibleCurrent(50.0, Material::Copper), 145);
    EXPECT_EQ(PermissibleCurrent(50.0, Material::Aluminium), 110);
    EXPECT_EQ(PermissibleCurrent(1.0, Material::Copper), std::nullopt);
    EXPECT_EQ(PermissibleCurrent(0.1, Material::Aluminium), std::nullopt);
    EXPECT_EQ(PermissibleCurrent(2.5, Material::Other), std::nullopt);
    EXPECT_EQ(PermissibleCurrent(1.5000001, Material::Copper), std::nullopt);
}

TEST(GaugeIndexOf, FindsEveryListedCrossSectionWithinItsTolerance) {
    // Going through the whole list also shows that no two cross-sections lie within the tolerance
    // of each other; if they did, one of them would come back with the other's index.
    for (int index = 0; index < static_cast<int>(GaugeList.size()); ++index)
        EXPECT_EQ(GaugeIndexOf(GaugeList[index].value), index) << GaugeList[index].text;
    // An error of 0.000009 is accepted and one of 0.00002 is not, so the tolerance lies between
    // them. The 8 is the place of 2.5 in the list and moves if a smaller cross-section is
    // inserted.
    EXPECT_EQ(GaugeIndexOf(2.500009), 8);
    EXPECT_EQ(GaugeIndexOf(2.50002), std::nullopt);
    // A value between two entries is refused, not rounded to the nearest one.
    EXPECT_EQ(GaugeIndexOf(3.0), std::nullopt);
    EXPECT_EQ(GaugeIndexOf(0), std::nullopt);
    // The default is kept as an index, so this catches a change to the list that would make it
    // point at another cross-section. The text carries a decimal comma.
    EXPECT_EQ(GaugeList[DefaultGaugeIndex].text, "1,5");
}

} // namespace
} // namespace kvarnelis
