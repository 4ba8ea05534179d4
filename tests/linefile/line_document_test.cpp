// SPDX-License-Identifier: GPL-3.0-or-later
// When throwing the line away loses something, and what the user is asked.

#include "linefile/line_document.h"
#include "tests/fixtures/named_cases.h"

#include <gtest/gtest.h>

namespace kvarnelis {
namespace {

using tests::PrintTo;

// Checks when a document says that the current line would be lost, what it asks the user, and how
// it remembers files by path. Line makes records that differ in supply voltage alone, so a line
// counts as changed when its voltage is not the stored one. Stored ties the document to a path and
// notes what that file holds, Belong returns it to a path given earlier, and Forget drops the
// file. A table covers the saving decision, and the later tests make the calls in sequence.
LineRecord Line(int supply) {
    LineRecord line;
    line.VoltageofLine = supply;
    line.NumberofSink = 1;
    line.DeviationofVoltage = 5;
    return line;
}

struct SavingCase {
    const char* name;
    bool hasFile;
    bool changed;     // the line differs from what its file holds
    bool dataEntered; // an element accepted
    bool needsSaving;
};

class NeedsSaving : public ::testing::TestWithParam<SavingCase> {};

TEST_P(NeedsSaving, WhenTheLineWouldBeLost) {
    const SavingCase& c = GetParam();
    LineDocument document;
    // Without this call the document has no file and nothing to compare the line with.
    if (c.hasFile)
        document.Stored("/lines/a.kvl", Line(220));
    EXPECT_EQ(document.NeedsSaving(Line(c.changed ? 230 : 220), c.dataEntered), c.needsSaving);
}

// With a file, the difference from its contents decides, even when no element was entered. Without
// one, entered data decides: an untouched new line may go without a question.
INSTANTIATE_TEST_SUITE_P(Lines, NeedsSaving,
                         ::testing::Values(SavingCase{.name = "NeverSavedNothingEntered",
                                                      .hasFile = false,
                                                      .changed = true,
                                                      .dataEntered = false,
                                                      .needsSaving = false},
                                           SavingCase{.name = "NeverSavedEntered",
                                                      .hasFile = false,
                                                      .changed = true,
                                                      .dataEntered = true,
                                                      .needsSaving = true},
                                           SavingCase{.name = "SavedUnchanged",
                                                      .hasFile = true,
                                                      .changed = false,
                                                      .dataEntered = true,
                                                      .needsSaving = false},
                                           SavingCase{.name = "SavedChanged",
                                                      .hasFile = true,
                                                      .changed = true,
                                                      .dataEntered = true,
                                                      .needsSaving = true},
                                           SavingCase{.name = "SavedChangedNothingEntered",
                                                      .hasFile = true,
                                                      .changed = true,
                                                      .dataEntered = false,
                                                      .needsSaving = true}),
                         ::testing::PrintToStringParamName());

// The question names the file for as long as one is tied to the document; after Forget it is again
// the one asked of a line that was never saved.
TEST(LineDocument, AsksAfterTheFileOrAfterTheLine) {
    LineDocument document;
    EXPECT_EQ(document.SaveQuestion(), "Сохранить введённую линию?");
    document.Stored("/lines/a.kvl", Line(220));
    EXPECT_EQ(document.SaveQuestion(), "Сохранить изменения в «/lines/a.kvl»?");
    document.Forget();
    EXPECT_FALSE(document.hasFile());
    EXPECT_EQ(document.SaveQuestion(), "Сохранить введённую линию?");
}

// File a is stored twice, with 220 V and later 230 V. Going back to it must compare with the later
// contents: 230 is unchanged and 220 is a change, although 220 was there when a was first left.
TEST(LineDocument, JudgesAFileGivenBackByWhatItHoldsNow) {
    LineDocument document;
    document.Stored("/lines/a.kvl", Line(220));
    document.Stored("/lines/b.kvl", Line(110));
    document.Stored("/lines/a.kvl", Line(230)); // saved again later
    document.Belong("/lines/a.kvl");            // as undoing the opening of b does
    EXPECT_FALSE(document.Changed(Line(230)));
    EXPECT_TRUE(document.Changed(Line(220)));
    // An empty path means no file, so the 230 V line that a.kvl holds needs saving again once data
    // has been entered.
    document.Belong("");
    EXPECT_FALSE(document.hasFile());
    EXPECT_TRUE(document.NeedsSaving(Line(230), true));
}

} // namespace
} // namespace kvarnelis
