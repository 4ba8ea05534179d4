// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/placement.h"

#include "tests/fixtures/named_cases.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace kvarnelis::toolkit {
namespace {

using tests::PrintTo;

// One row of the table: the window to stand beside, the size of the new window, the usable area of
// the screen, and the top left corner expected for the new window. All rectangles share one
// coordinate system, so a second screen simply starts at another x.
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
    // The function works on plain rectangles and needs no real window or screen, so the rows can
    // describe desktops the test machine does not have.
    const QPoint place = PlaceBeside(row.beside, row.size, row.available);
    EXPECT_EQ(place, row.expected);
    // A window larger than the area cannot lie inside it, so such a row is held only to its
    // expected corner.
    if (row.size.width() <= row.available.width() && row.size.height() <= row.available.height()) {
        EXPECT_TRUE(row.available.contains(QRect(place, row.size))) << "never off the screen";
    }
}

// A 1920 × 1040 desktop, and the same at scale 2: 960 × 520 logical pixels.
const QRect Desktop{0, 0, 1920, 1040};
// Used for the row where neither side has room: to the right the window would start at 910 and end
// at 1686, past 960, and to the left it would start at -684. It is pushed back inside and covers
// its neighbour, at 960 - 776 = 184 and 520 - 494 = 26.
const QRect Scaled{0, 0, 960, 520};
// The expected corners follow from a gap of 8 pixels. Right: 306 + 802 + 8 = 1116, and 1116 + 776
// = 1892 still fits in 1920. Left: the right side would end at 2586, so x is 1000 - 8 - 776 = 216.
// Raised: 700 + 494 passes 1040, so y is 1040 - 494 = 546. Second screen: 2000 + 400 + 8 = 2408,
// with its edge at 1920 + 1280 = 3200.
INSTANTIATE_TEST_SUITE_P(Rows, Placement,
                         ::testing::Values(PlaceCase{.name = "RightWhereThereIsRoom",
                                                     .beside = {306, 165, 802, 532},
                                                     .size = {776, 494},
                                                     .available = Desktop,
                                                     .expected = {1116, 165}},
                                           PlaceCase{.name = "LeftWhenTheRightIsFull",
                                                     .beside = {1000, 100, 802, 532},
                                                     .size = {776, 494},
                                                     .available = Desktop,
                                                     .expected = {216, 100}},
                                           PlaceCase{.name = "OverItWhenNeitherSideHasRoom",
                                                     .beside = {100, 100, 802, 532},
                                                     .size = {776, 494},
                                                     .available = Scaled,
                                                     .expected = {184, 26}},
                                           PlaceCase{.name = "RaisedToStayOnTheScreen",
                                                     .beside = {306, 700, 802, 300},
                                                     .size = {776, 494},
                                                     .available = Desktop,
                                                     .expected = {1116, 546}},
                                           PlaceCase{.name = "OnASecondScreen",
                                                     .beside = {2000, 100, 400, 300},
                                                     .size = {400, 300},
                                                     .available = {1920, 0, 1280, 1024},
                                                     .expected = {2408, 100}},
                                           PlaceCase{.name = "LargerThanTheScreenStartsAtItsCorner",
                                                     .beside = {0, 0, 400, 300},
                                                     .size = {2000, 1200},
                                                     .available = Desktop,
                                                     .expected = {0, 0}}),
                         ::testing::PrintToStringParamName());

} // namespace
} // namespace kvarnelis::toolkit
