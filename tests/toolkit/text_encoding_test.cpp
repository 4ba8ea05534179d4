// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/text_encoding.h"

#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace kvarnelis::toolkit {
namespace {

// Passes raw bytes to SpreadsheetTextAsUtf8, which returns valid UTF-8 unchanged, converts other
// bytes from Windows-1251, and gives std::nullopt where neither reading is acceptable.
TEST(SpreadsheetText, IsTakenAsUtf8OrElseAsWindows1251) {
    const QByteArray utf8 = "Медь;1,5\r\n";
    EXPECT_EQ(SpreadsheetTextAsUtf8(utf8), utf8) << "UTF-8 as it stands";
    // "Алюминий;Медь" as a Russian spreadsheet on Windows saves it.
    EXPECT_EQ(SpreadsheetTextAsUtf8("\xC0\xEB\xFE\xEC\xE8\xED\xE8\xE9;\xCC\xE5\xE4\xFC\r\n"),
              QByteArray("Алюминий;Медь\r\n"));
    EXPECT_EQ(SpreadsheetTextAsUtf8("\xCC\xE5\xE4\xFC\x98"), std::nullopt)
        << "a byte that Windows-1251 leaves undefined";
    // Windows-1251 can decode the byte 01, so the refusal comes from a check on the content and
    // not from the decoding.
    EXPECT_EQ(SpreadsheetTextAsUtf8("\xCC\x01\xE4"), std::nullopt) << "a control character";
}

} // namespace
} // namespace kvarnelis::toolkit
