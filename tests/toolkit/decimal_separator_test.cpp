// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/decimal_separator.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace kvarnelis::toolkit {
namespace {

TEST(ToLocaleSeparator, MakesPointAndCommaTheLocalesSeparator) {
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    EXPECT_EQ(ToLocaleSeparator("1.5", russian), "1,5");
    EXPECT_EQ(ToLocaleSeparator("1,5", russian), "1,5");
    EXPECT_EQ(ToLocaleSeparator("1,5", QLocale::c()), "1.5");
    // Marks are replaced one by one and the text is not read as a number, so the result need not
    // be one.
    EXPECT_EQ(ToLocaleSeparator("0.1,2", QLocale::c()), "0.1.2") << "every one of them";
    // The Arabic separator is neither point nor comma, so the mark must come from the locale.
    EXPECT_EQ(ToLocaleSeparator("0,75", QLocale(QLocale::Arabic, QLocale::Egypt)), "0٫75");
}

} // namespace
} // namespace kvarnelis::toolkit
