// SPDX-License-Identifier: GPL-3.0-or-later
// The line's name and object: what text they take, and why not the rest.

#include "core/line_text.h"

#include "tests/fixtures/named_cases.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kvarnelis {
namespace {

using tests::PrintTo;

// Runs LineTextFault over a table of texts and compares the optional message it returns: no value
// means that the text is taken, otherwise the wording must match to the letter. The two messages
// used by several rows are constants here, while the one for length carries the count and stands
// in its row. Most rows sit in pairs on either side of an edge of UTF-8, of the control characters
// or of the length.
const std::string NotUtf8 = "это не текст в UTF-8";
const std::string Control =
    "в тексте есть управляющий символ (перевод строки, табуляция или другой)";

// A row without a fault expects its text to be taken. The text is a std::string so that it can
// hold a zero byte, which would end a C string.
struct TextCase {
    const char* name;
    std::string text;
    std::optional<std::string> fault = std::nullopt;
};

class LineText : public ::testing::TestWithParam<TextCase> {};

TEST_P(LineText, TakesPrintableUtf8OfAtMost200Characters) {
    EXPECT_EQ(LineTextFault(GetParam().text), GetParam().fault);
}

// C2 80 to C2 9F are the control characters U+0080 to U+009F, and C2 A0 is the first character
// after them. F4 8F BF BF is U+10FFFF, the last there is; F4 90 80 80 would be one more.
INSTANTIATE_TEST_SUITE_P(
    Rows, LineText,
    ::testing::Values(
        TextCase{.name = "Empty", .text = ""},
        TextCase{.name = "CyrillicAndSigns", .text = "Фидер №3 — ул. Садовая, 1–20 (ТП-7)"},
        TextCase{.name = "FourByteCharacter", .text = "\xF0\x9F\x98\x80"},
        TextCase{.name = "LastCharacterOfUnicode", .text = "\xF4\x8F\xBF\xBF"},
        TextCase{.name = "TwoHundredTwoByteLetters",
                 .text =
                     [] {
                         // 200 letters of two bytes make 400 bytes and are taken, so the limit
                         // counts characters. The string constructor repeats a single char only,
                         // hence the loop.
                         std::string text;
                         for (int i = 0; i < 200; ++i)
                             text += "Ж";
                         return text;
                     }()},
        TextCase{.name = "TwoHundredAndOne",
                 .text = std::string(201, 'a'),
                 .fault = "в тексте 201 знаков, а можно не больше 200"},
        TextCase{.name = "LineEnd", .text = "a\nb", .fault = Control},
        TextCase{.name = "Tab", .text = "a\tb", .fault = Control},
        TextCase{.name = "Delete", .text = "a\x7F", .fault = Control},
        TextCase{.name = "NextLineOfC1", .text = "a\xC2\x85", .fault = Control},
        TextCase{.name = "JustAfterC1", .text = "\xC2\xA0"},
        TextCase{.name = "NulByte", .text = std::string("a\0b", 3), .fault = Control},
        TextCase{.name = "FirstOfC1", .text = "\xC2\x80", .fault = Control},
        TextCase{.name = "LastOfC1", .text = "\xC2\x9F", .fault = Control},
        TextCase{.name = "FirstThreeByteCharacter", .text = "\xE0\xA0\x80"},
        TextCase{.name = "LastSurrogate", .text = "\xED\xBF\xBF", .fault = NotUtf8},
        TextCase{.name = "LoneContinuation", .text = "\x80", .fault = NotUtf8},
        TextCase{.name = "CutShort", .text = "\xD0", .fault = NotUtf8},
        TextCase{.name = "BadContinuation", .text = "\xD0\x41", .fault = NotUtf8},
        TextCase{.name = "Overlong", .text = "\xC0\xAF", .fault = NotUtf8},
        TextCase{.name = "OverlongThreeBytes", .text = "\xE0\x80\xAF", .fault = NotUtf8},
        TextCase{.name = "Surrogate", .text = "\xED\xA0\x80", .fault = NotUtf8},
        TextCase{.name = "PastUnicode", .text = "\xF4\x90\x80\x80", .fault = NotUtf8},
        TextCase{.name = "FiveByteLead", .text = "\xF8\x88\x80\x80\x80", .fault = NotUtf8}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace kvarnelis
