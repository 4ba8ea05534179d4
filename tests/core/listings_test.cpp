#include "listings.h"

#include "recording_output.h"
#include "sample_lines.h"
#include "wire_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kvarnelis {
namespace {

using testing::Enter;
using testing::RecordingOutput;
using Lines = std::vector<std::string>;

Lines Header(const char* supply, const char* count, bool doubleLength) {
    return {std::string("Напряжение питающей сети ") + supply + "В",
            std::string("Количество приёмников энергии - ") + count,
            doubleLength ? "Двойная длина провода учитывается"
                         : "Двойная длина провода не учитывается"};
}

Lines operator+(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST(InputListing, ListsTheHeaderAndEveryEnteredElement) {
    LineState state = testing::EmptyLine(220, 1, true);
    Enter(state, 1, {100, 220, 0.1, 1.5, CopperResistivity});
    RecordingOutput output;
    WritePropertyofElements(state, ",", output);

    const Lines expected =
        Header("220", "1", true) + Lines{
                                       "Мощность приёмника энергии №1 = 100ВА",
                                       "Напряжение приёмника энергии №1 = 220В",
                                       "Длина провода до приёмника энергии №1 = 0,1м",
                                       "Сечение провода до приёмника энергии №1 = 1,5мм.кв",
                                       "Материал провода Медь",
                                       "**********",
                                   };
    EXPECT_EQ(output.elementLines, expected);
    EXPECT_TRUE(output.answerLines.empty());
}

TEST(InputListing, NamesEachMaterialAndSkipsElementsNotEntered) {
    LineState state = testing::EmptyLine(380, 4, false);
    Enter(state, 1, {1500, 380, 12.5, 2.5, AluminiumResistivity});
    Enter(state, 3, {20000, 1000, 1000, 50.0, 0.05});
    Enter(state, 4, {1, 1, 0.1, 0.1, 0.0001});
    RecordingOutput output;
    WritePropertyofElements(state, ".", output);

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
    EXPECT_EQ(output.elementLines, expected);
}

TEST(InputListing, LooksOnlyAtElementsUpToN) {
    LineState state = testing::TwoElementLine();
    Enter(state, 3, {900, 220, 5, 4.0, CopperResistivity});
    RecordingOutput output;
    WritePropertyofElements(state, ",", output);

    EXPECT_EQ(output.elementLines.size(), 3u + 2u * 6u);
    EXPECT_EQ(output.elementLines.back(), "**********");
    EXPECT_EQ(output.elementLines[output.elementLines.size() - 3],
              "Сечение провода до приёмника энергии №2 = 1мм.кв");
}

TEST(InputListing, EmptiesThePaneBeforeItsFirstLine) {
    RecordingOutput output;
    output.elementLines = {"stale"};
    LineState state = testing::OneElementLine();
    WritePropertyofElements(state, ",", output);
    ASSERT_FALSE(output.calls.empty());
    EXPECT_EQ(output.calls.front(), "replace elements");
    EXPECT_EQ(output.elementLines.front(), "Напряжение питающей сети 110В");
}

TEST(ResultListing, ListsTheSupplyCurrentAndEveryReceiverVoltage) {
    LineState state = testing::TwoElementLine();
    state.CurrentofLine[1] = 5;
    state.CurrentofLine[2] = 2.5;
    state.VoltageonSink[1] = 55;
    state.VoltageonSink[2] = 50;
    RecordingOutput output;
    WriteAnswer(state, output);

    const Lines expected =
        Header("110", "2", false) + Lines{
                                        "Общий ток приблизительно - 5.00А",
                                        "Напряжение на приёмнике энергии №1 = 55.00В",
                                        "Напряжение на приёмнике энергии №2 = 50.00В",
                                    };
    EXPECT_EQ(output.answerLines, expected);
    EXPECT_TRUE(output.elementLines.empty());
    EXPECT_EQ(output.calls.front(), "replace answer");
}

TEST(ResultListing, HasAVoltageLineForEveryReceiverEvenWhenNotEntered) {
    LineState state = testing::EmptyLine(220, 3, true);
    RecordingOutput output;
    WriteAnswer(state, output);
    ASSERT_EQ(output.answerLines.size(), 3u + 1u + 3u);
    EXPECT_EQ(output.answerLines[3], "Общий ток приблизительно - 0.00А");
    EXPECT_EQ(output.answerLines.back(), "Напряжение на приёмнике энергии №3 = 0.00В");
}

TEST(Listings, NeverReachPastTheLastElementWhateverN) {
    LineState state = testing::EmptyLine(220, 1000, true);
    for (int i = 1; i <= MaxElements; ++i)
        Enter(state, i, {100, 220, 1, 1.5, CopperResistivity});
    RecordingOutput output;
    WritePropertyofElements(state, ",", output);
    WriteAnswer(state, output);
    EXPECT_EQ(output.elementLines.size(), 3u + 6u * MaxElements);
    EXPECT_EQ(output.answerLines.size(), 3u + 1u + MaxElements);
}

} // namespace
} // namespace kvarnelis
