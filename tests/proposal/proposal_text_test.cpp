// SPDX-License-Identifier: GPL-3.0-or-later
// A proposal in words: its column titles, its summary when a choice passes
// and when none does, and whether the line it leaves passes the check.

#include "proposal/proposal_text.h"

#include "core/wire_tables.h"
#include "selection/gauge_selection.h"
#include "tests/fixtures/sample_lines.h"
#include "tests/support/locale_guard.h"

#include <gtest/gtest.h>

namespace kvarnelis::tests {
namespace {

// Each column number from 0 up to ProposalColumnCount is cast to the enum, so the expected list
// fixes both the titles and their order; a column added or moved fails here until the list
// follows.
TEST(ProposalText, TitlesItsColumns) {
    QStringList titles;
    for (int c = 0; c < ProposalColumnCount; ++c)
        titles << ProposalTitle(static_cast<ProposalColumn>(c));
    EXPECT_EQ(titles, (QStringList{"Участок", "Материал", "Длина, м", "Сечение сейчас, мм.кв.",
                                   "Предлагается, мм.кв.", "Ток, А", "Допустимый ток, А",
                                   "Что определило"}));
}

// Two copper receivers of 2 kW, 50 m apart, on 1,5 mm².
LineState TwoHeaters() {
    // The permitted deviation of 5 % set below puts the limit at 230 · 0,95 = 218,50 V, the figure
    // the summary is expected to quote.
    LineState line = EmptyLine(230, 2, true);
    Enter(line, 1, {2000, 230, 50, 1.5, CopperResistivity});
    Enter(line, 2, {2000, 230, 50, 1.5, CopperResistivity});
    line.DeviationofVoltage = 5;
    return line;
}

TEST(ProposalText, SaysTheLowestVoltageAndTheConductorOfAChoiceThatPasses) {
    // The expected figures have a decimal comma, so the Russian locale must be in force before the
    // summary is composed.
    const LocaleGuard comma{QLocale(QLocale::Russian)};
    const LineState line = TwoHeaters();
    const GaugeProposal proposal =
        ProposeGauges(line, {.way = SelectionWay::PerSection, .smallest = 0});
    ASSERT_TRUE(proposal.found);
    EXPECT_TRUE(ProposalPasses(line, proposal));
    EXPECT_EQ(ProposedFindings(line, proposal), std::vector<CheckFinding>{});
    const QString summary = SelectionSummary(line, proposal);
    EXPECT_TRUE(summary.startsWith("Наименьшее напряжение — ")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("на приёмнике №2, допустимо не ниже 218,50 В"))
        << summary.toStdString();
    EXPECT_TRUE(summary.contains("Провод сейчас: медь ")) << summary.toStdString();
}

TEST(ProposalText, NamesWhatNoCrossSectionMends) {
    const LocaleGuard comma{QLocale(QLocale::Russian)};
    LineState line = TwoHeaters();
    // Each receiver of 2000 W at 230 V takes about 8,7 A, so the two draw some 17 A against a
    // rating of 10 A. A thicker conductor loses less voltage but leaves the load as it is, so no
    // choice of section can pass.
    line.Calculation.protection = {.device = ProtectionDevice::BreakerC, .ratedCurrent = 10};
    const GaugeProposal proposal =
        ProposeGauges(line, {.way = SelectionWay::PerSection, .smallest = 0});
    EXPECT_FALSE(ProposalPasses(line, proposal));
    const QString summary = SelectionSummary(line, proposal);
    EXPECT_FALSE(summary.contains("доказано")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("ток линии")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("больше номинального тока защиты 10 А")) << summary.toStdString();
}

} // namespace
} // namespace kvarnelis::tests
