// SPDX-License-Identifier: GPL-3.0-or-later
// The exact cross-section selection on 200 hard lines of 40–50 receivers,
// one line at a time on one core, each given at most a second: for each
// option, and by the standard method on one phase and on three, tapered,
// the median, the 95th percentile and the largest time, how many
// lines were proven least within 50 ms and within the second, and the
// largest proven distance from the least of those that were not.
//
//   selection_bench [LINES] [SECONDS] [OPTIONS]
//
// OPTIONS, when given, runs only the options whose name starts with it.

#include "bench/hard_lines.h"
#include "selection/gauge_selection.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace kvarnelis;
using Clock = std::chrono::steady_clock;

struct Run {
    double ms = 0;
    bool proven = false;
    double gap = 0; // percent, where not proven
};

// The proposal within the time, proven least or with its distance.
Run Timed(const bench::HardLine& hard, SelectionOptions options, double seconds) {
    options.seconds = seconds;
    const auto start = Clock::now();
    const GaugeProposal proposal = ProposeGauges(hard.line, options);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return {ms, proposal.provenLeast, proposal.gap.value_or(0)};
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 200;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 1.0;
    const std::string only = argc > 3 ? argv[3] : "";
    std::mt19937_64 random(20261217);
    std::vector<bench::HardLine> lines;
    for (int n = 0; n < count; ++n)
        lines.push_back(bench::RandomHardLine(random));

    struct Case {
        const char* name;
        SelectionOptions options;
    };
    const Case cases[] = {
        {"any order", {.tapered = false}},
        {"tapered", {.tapered = true}},
        {"tapered, 3 sizes", {.tapered = true, .maxSizes = 3}},
        {"tapered, margin 1 %", {.tapered = true, .margin = 1}},
        {"standard, 1 phase", {.tapered = true}},
        {"standard, 3 phases", {.tapered = true}},
    };
    std::printf("%d hard lines, at most %.1f s each\n", count, seconds);
    std::printf("%-22s %9s %9s %9s %12s %12s %10s\n", "options", "median", "p95", "max",
                "proven<50ms", "proven", "worst gap");
    for (const Case& c : cases) {
        std::vector<double> times;
        int fast = 0, proven = 0;
        double worst = 0; // percent
        const std::string name = c.name;
        if (!name.starts_with(only))
            continue;
        for (bench::HardLine hard : lines) {
            if (name.starts_with("standard")) {
                hard.line.Calculation.method = Method::Standard;
                if (name.ends_with("3 phases"))
                    hard.line.Calculation.system = SupplySystem::ThreePhase;
            }
            SelectionOptions options = c.options;
            options.smallest = hard.smallest;
            const Run run = Timed(hard, options, seconds);
            times.push_back(run.ms);
            proven += run.proven ? 1 : 0;
            fast += run.proven && run.ms <= 50 ? 1 : 0;
            worst = std::max(worst, run.gap);
        }
        std::printf("%-22s %7.1fms %7.1fms %7.1fms %8d/%d %8d/%d %9.1f%%\n", c.name,
                    Percentile(times, 0.5), Percentile(times, 0.95),
                    *std::max_element(times.begin(), times.end()), fast, count, proven, count,
                    worst);
        std::fflush(stdout);
    }
    return 0;
}
