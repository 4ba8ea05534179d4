// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/listings.h"

#include "core/wire_tables.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kvarnelis {
namespace {

using tests::Enter;
using Lines = std::vector<std::string>;

// Holds the listing of a line's inputs and the listing of its results to their exact text. The
// expected text is built as a vector of lines: Header gives the three that open both listings,
// operator+ appends the rest, and Joined puts line ends between them. Where a listing is long,
// only its number of lines and its ending are checked. Results are written into the state by hand,
// so no calculation takes part.
std::string Joined(const Lines& lines) {
    std::string text;
    // The line end goes before each line but the first, so the text ends without one, as the
    // listings do. This relies on the first line not being empty.
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// Supply and count come as finished text, so the expected header does not pass through the number
// formatting under test.
Lines Header(const char* supply, const char* count, bool doubleLength) {
    return {std::string("Напряжение питающей сети ") + supply + "В",
            std::string("Количество приёмников энергии - ") + count,
            doubleLength ? "Двойная длина провода учитывается"
                         : "Двойная длина провода не учитывается"};
}

// The first operand is a copy, which is extended and returned; the second is left as it is.
Lines operator+(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Counts line ends and adds one for the last line, which has none. An empty text would count as
// one line.
std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
}

TEST(InputListing, ListsTheHeaderAndEveryEnteredElement) {
    LineState state = tests::EmptyLine(220, 1, true);
    Enter(state, 1, {100, 220, 0.1, 1.5, CopperResistivity});
    // Each entered element takes six lines, the row of asterisks included; the line counts further
    // down build on that.
    const Lines expected =
        Header("220", "1", true) + Lines{
                                       "Мощность приёмника энергии №1 = 100ВА",
                                       "Напряжение приёмника энергии №1 = 220В",
                                       "Длина провода до приёмника энергии №1 = 0,1м",
                                       "Сечение провода до приёмника энергии №1 = 1,5мм.кв",
                                       "Материал провода Медь",
                                       "**********",
                                   };
    EXPECT_EQ(LineListing(state, ","), Joined(expected));
}

TEST(InputListing, NamesEachMaterialAndSkipsElementsNotEntered) {
    // Four receivers, of which the second is never entered. It is left out without a gap, and
    // elements 3 and 4 keep their own numbers.
    LineState state = tests::EmptyLine(380, 4, false);
    Enter(state, 1, {1500, 380, 12.5, 2.5, AluminiumResistivity});
    // A resistivity of neither copper nor aluminium is listed by its value instead of a name. The
    // gauge of 50.0 comes out as 50, without a needless decimal.
    Enter(state, 3, {20000, 1000, 1000, 50.0, 0.05});
    Enter(state, 4, {1, 1, 0.1, 0.1, 0.0001});
    const Lines expected =
        Header("380", "4", false) + Lines{
                                        "Мощность приёмника энергии №1 = 1500ВА",
                                        "Напряжение приёмника энергии №1 = 380В",
                                        "Длина провода до приёмника энергии №1 = 12.5м",
                                        "Сечение провода до приёмника энергии №1 = 2.5мм.кв",
                                        "Материал провода Алюминий",
                                        "**********",
                                        "Мощность приёмника энергии №3 = 20000ВА",
                                        "Напряжение приёмника энергии №3 = 1000В",
                                        "Длина провода до приёмника энергии №3 = 1000м",
                                        "Сечение провода до приёмника энергии №3 = 50мм.кв",
                                        "Материал с удельным сопротивлением 0.05ом*мм.кв/м",
                                        "**********",
                                        "Мощность приёмника энергии №4 = 1ВА",
                                        "Напряжение приёмника энергии №4 = 1В",
                                        "Длина провода до приёмника энергии №4 = 0.1м",
                                        "Сечение провода до приёмника энергии №4 = 0.1мм.кв",
                                        "Материал с удельным сопротивлением 0.0001ом*мм.кв/м",
                                        "**********",
                                    };
    EXPECT_EQ(LineListing(state, "."), Joined(expected));
}

TEST(InputListing, LooksOnlyAtElementsUpToN) {
    LineState state = tests::TwoElementLine();
    // Element 3 is entered but N stays 2, so the flag alone does not bring an element into the
    // listing: 3 + 2 · 6 = 15 lines.
    Enter(state, 3, {900, 220, 5, 4.0, CopperResistivity});
    const std::string text = LineListing(state, ",");
    EXPECT_EQ(LineCount(text), 3u + 2u * 6u);
    EXPECT_TRUE(text.ends_with("Сечение провода до приёмника энергии №2 = 1мм.кв\n"
                               "Материал с удельным сопротивлением 0,1ом*мм.кв/м\n"
                               "**********"))
        << text;
}

TEST(ResultListing, ListsTheSupplyCurrentAndEveryReceiverVoltage) {
    LineState state = tests::TwoElementLine();
    // The total current is that of section 1, 5.00, and not the sum of the sections, which would
    // be 7.50. This listing takes no separator and writes a point.
    state.CurrentofLine[1] = 5;
    state.CurrentofLine[2] = 2.5;
    state.VoltageonSink[1] = 55;
    state.VoltageonSink[2] = 50;
    const Lines expected =
        Header("110", "2", false) + Lines{
                                        "Общий ток приблизительно - 5.00А",
                                        "Напряжение на приёмнике энергии №1 = 55.00В",
                                        "Напряжение на приёмнике энергии №2 = 50.00В",
                                    };
    EXPECT_EQ(AnswerListing(state), Joined(expected));
}

TEST(ResultListing, HasAVoltageLineForEveryReceiverEvenWhenNotEntered) {
    // No element is entered here. The input listing would skip all three, but the results show a
    // voltage for each receiver up to N, zeros included: 3 + 1 + 3 = 7 lines.
    const LineState state = tests::EmptyLine(220, 3, true);
    const std::string text = AnswerListing(state);
    EXPECT_EQ(LineCount(text), 3u + 1u + 3u);
    EXPECT_TRUE(text.ends_with("Общий ток приблизительно - 0.00А\n"
                               "Напряжение на приёмнике энергии №1 = 0.00В\n"
                               "Напряжение на приёмнике энергии №2 = 0.00В\n"
                               "Напряжение на приёмнике энергии №3 = 0.00В"))
        << text;
}

TEST(Listings, NeverReachPastTheLastElementWhateverN) {
    // N lies far above the number of elements a line can hold, so both listings must stop at
    // MaxElements and not at N.
    LineState state = tests::EmptyLine(220, 1000, true);
    // Elements count from 1. All of them are entered, as the input listing would otherwise skip
    // them and the count would not show where it stops.
    for (int i = 1; i <= MaxElements; ++i)
        Enter(state, i, {100, 220, 1, 1.5, CopperResistivity});
    EXPECT_EQ(LineCount(LineListing(state, ",")), 3u + 6u * MaxElements);
    EXPECT_EQ(LineCount(AnswerListing(state)), 3u + 1u + MaxElements);
}

} // namespace
} // namespace kvarnelis
