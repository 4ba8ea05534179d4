// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/radio_group.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace kvarnelis::toolkit {
namespace {

// Walks one group of three items through its selections, starting with none chosen. Going back to
// -1 has to clear the choice, which exclusive radio buttons refuse to a plain uncheck, and item 1
// must still be selectable afterwards.
TEST(RadioGroup, SelectsByIndexAndReportsNoneAsMinusOne) {
    QWidget window;
    RadioGroup group(QStringLiteral("Материал"), {"Медь", "Алюминий", "другой"}, &window);
    EXPECT_EQ(group.title(), "Материал");
    EXPECT_EQ(group.itemIndex(), -1);
    group.setItemIndex(2);
    EXPECT_EQ(group.itemIndex(), 2);
    group.setItemIndex(0);
    EXPECT_EQ(group.itemIndex(), 0);
    group.setItemIndex(-1);
    EXPECT_EQ(group.itemIndex(), -1);
    group.setItemIndex(1);
    EXPECT_EQ(group.itemIndex(), 1);
}

} // namespace
} // namespace kvarnelis::toolkit
