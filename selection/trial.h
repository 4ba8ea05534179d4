// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/compute_line.h"
#include "core/ladder.h"
#include "core/line_check.h"
#include "core/protection.h"
#include "core/standard_method.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"
#include "selection/gauge_selection.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

// The line with cross-sections of the search's choosing, and the rules
// every choice is judged by; for the selection's own files alone.
namespace kvarnelis::search {

constexpr int Thickest = static_cast<int>(GaugeList.size()) - 1;

// Rounding in the ladder is far below these; they keep a bound from
// pruning a choice that the check itself would pass.
constexpr double VoltageSlack = 1e-9; // V
constexpr double CurrentSlack = 1e-9; // A
constexpr double VolumeSlack = 1e-12; // relative
constexpr double LoopSlack = 1e-9;    // relative

// The line with cross-sections of our choosing, solved by the program's own
// ladder and judged by its own check, with the selection's margin and with
// the protection's two judgements that the cross-sections decide.
class Trial {
public:
    Trial(const LineState& line, const SelectionOptions& options)
        : work_(line)
        , count_(ElementsInUse(line))
        , limit_(LowestPermittedVoltage(line) + options.margin / 100 * line.VoltageofLine)
        , protected_(Protected(line)) {
        const Protection& protection = line.Calculation.protection;
        drive_ = LoopVoltageFactor(protection) * line.VoltageofLine;
        trip_ = TripCurrent(protection);
        // The search asks for these millions of times.
        for (int i = 1; i <= count_; ++i) {
            // Cross-sections are chosen here: a catalogue wire gives way to
            // its phase's material and the list's sizes.
            work_.Elements[i].wire.reset();
            const Material material = RecogniseMaterial(line.ResistivityofLine(i));
            for (std::size_t g = 0; g < GaugeList.size(); ++g)
                permissible_[i][g] = PermissibleCurrent(GaugeList[g].value, material);
        }
    }

    int count() const { return count_; }
    double limit() const { return limit_; }
    long solves() const { return solves_; }
    const LineState& line() const { return work_; }
    bool guarded() const { return protected_; }

    void Set(int section, int gauge) { work_.GaugeofLine(section) = GaugeList[gauge].value; }
    void SetAll(const std::vector<int>& gauges) {
        for (int i = 1; i <= count_; ++i)
            Set(i, gauges[i - 1]);
    }
    bool standard() const { return work_.Calculation.method == Method::Standard; }
    void Solve() {
        if (standard())
            ComputeLine(work_);
        else
            ComputeLadder(work_);
        ++solves_;
    }
    bool Passes() const {
        for (int i = 1; i <= count_; ++i) {
            if (ReceiverTooLow(work_, i, limit_) || Overheated(i) || NeutralOverheated(i) ||
                (protected_ && RatedAboveSection(work_, i)))
                return false;
        }
        return !protected_ || FaultCleared();
    }
    std::optional<int> Permissible(int section, int gauge) const {
        return permissible_[section][gauge];
    }
    // A judged size of a permissible current below the device's In.
    bool Overloaded(int section, int gauge) const {
        const auto permissible = Permissible(section, gauge);
        return protected_ && permissible &&
               *permissible < work_.Calculation.protection.ratedCurrent;
    }
    bool Overheated(int section) const { return SectionOverheated(work_, section); }
    bool NeutralOverheated(int section) const {
        return kvarnelis::NeutralOverheated(work_, section);
    }
    bool AnyTooLow() const {
        for (int i = 1; i <= count_; ++i) {
            if (ReceiverTooLow(work_, i, limit_))
                return true;
        }
        return false;
    }
    // Both conductors where the double length is counted, m.
    double WireLength(int section) const {
        return work_.DoubleLength * work_.LengthofLine(section);
    }
    // R = f·ρ·L / S: the section's resistance is this over its cross-section.
    double ResistanceTimesGauge(int section) const {
        return work_.DoubleLength * work_.ResistivityofLine(section) * work_.LengthofLine(section);
    }

    // The fault loop: section i's phase and neutral at the service
    // temperature, Ohm, with the phase of this size.
    double Loop(int section, int gauge) const {
        const double s = GaugeList[gauge].value;
        return SectionLoop(work_.ResistivityofLine(section), work_.LengthofLine(section), s,
                           NeutralGauge(work_.NeutralGaugeofLine(section), s));
    }
    // The loop before the line, Ohm.
    double LoopBefore() const { return work_.Calculation.protection.sourceLoop.value_or(0); }
    // Whether the fault current at the far receiver, the least, reaches Ia,
    // summed as the check sums it.
    bool FaultCleared() const {
        double impedance = LoopBefore();
        for (int i = 1; i <= count_; ++i)
            impedance += Loop(i, *GaugeItemOf(work_.GaugeofLine(i)));
        return !(drive_ / impedance < trip_);
    }
    // The largest loop of the line's sections that still clears a fault,
    // Ohm; infinite without a device.
    double LoopAllowed() const {
        return protected_ ? drive_ / trip_ - LoopBefore() : std::numeric_limits<double>::infinity();
    }

private:
    LineState work_;
    int count_;
    double limit_;
    bool protected_;
    double drive_ = 0; // V, c·U₀
    double trip_ = 0;  // A, Ia
    long solves_ = 0;
    // A, of each section in each size; none where not judged.
    ElementArray<std::array<std::optional<int>, GaugeList.size()>> permissible_{};
};

// m·mm², of the sections' conductors in these sizes.
inline double Volume(const Trial& trial, const std::vector<int>& gauges) {
    double volume = 0;
    for (int i = 1; i <= trial.count(); ++i)
        volume += trial.WireLength(i) * GaugeList[gauges[i - 1]].value;
    return volume;
}

// Whether a whole choice meets the taper and the number of sizes.
bool MeetsOptions(const std::vector<int>& gauges, const SelectionOptions& options);
// A passing choice thinned, section by section from the far end, as far as
// it still passes and meets the options: a good first bound for the exact
// search.
void ThinWhilePassing(Trial& trial, std::vector<int>& gauges, const SelectionOptions& options);

} // namespace kvarnelis::search
