// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/placement.h"

#include "tests/fixtures/named_cases.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace kvarnelis::toolkit {
namespace {

using tests::PrintTo;

struct PlaceCase {
    const char* name;
    QRect beside;
    QSize size;
    QRect available;
    QPoint expected;
};

class Placement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placement, PutsTheWindowBesideAndOnTheScreen) {
    const PlaceCase& row = GetParam();
    const QPoint place = PlaceBeside(row.beside, row.size, row.available);
    EXPECT_EQ(place, row.expected);
    if (row.size.width() <= row.available.width() && row.size.height() <= row.available.height()) {
        EXPECT_TRUE(row.available.contains(QRect(place, row.size))) << "never off the screen";
    }
}

// A 1920 × 1040 desktop, and the same at scale 2: 960 × 520 logical pixels.
const QRect Desktop{0, 0, 1920, 1040};
const QRect Scaled{0, 0, 960, 520};
INSTANTIATE_TEST_SUITE_P(
    Rows, Placement,
    ::testing::Values(
        PlaceCase{"RightWhereThereIsRoom", {306, 165, 802, 532}, {776, 494}, Desktop, {1116, 165}},
        PlaceCase{"LeftWhenTheRightIsFull", {1000, 100, 802, 532}, {776, 494}, Desktop, {216, 100}},
        PlaceCase{
            "OverItWhenNeitherSideHasRoom", {100, 100, 802, 532}, {776, 494}, Scaled, {184, 26}},
        PlaceCase{
            "RaisedToStayOnTheScreen", {306, 700, 802, 300}, {776, 494}, Desktop, {1116, 546}},
        PlaceCase{"OnASecondScreen",
                  {2000, 100, 400, 300},
                  {400, 300},
                  {1920, 0, 1280, 1024},
                  {2408, 100}},
        PlaceCase{"LargerThanTheScreenStartsAtItsCorner",
                  {0, 0, 400, 300},
                  {2000, 1200},
                  Desktop,
                  {0, 0}}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace kvarnelis::toolkit
