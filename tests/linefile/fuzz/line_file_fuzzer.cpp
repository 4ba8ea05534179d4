// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the line-file reader: any bytes at all must either
// be refused with a fault in words, or give a line that keeps every rule of
// the window and reads back to itself once written.
//
// The input is read in one of two ways, by its first byte. As raw bytes, it
// tries the JSON parser. As a recipe, it builds a line file whose values are
// taken from the numbers at the edges of every range, from random numbers
// and from values of the wrong type, with a field left out or added now and
// then: random bytes alone seldom keep the JSON whole while they move a
// number across a limit.

#include "core/entry_ranges.h"
#include "core/protection.h"
#include "core/value_rules.h"
#include "linefile/line_file.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <string_view>

namespace {

using namespace kvarnelis;

// Runs the line-file reader on each input and aborts the process when a rule is broken, which the
// fuzzer reports as a crash together with the input. An odd first byte sends the remaining bytes
// to Recipe, which turns them into JSON text; an even one, or an empty input, goes to the reader
// as it is. A refusal must carry a fault text. An accepted line passes through CheckRules, then is
// written, read again and compared with itself. Require is the common way to fail and prints the
// rule before it aborts.
void Require(bool holds, const char* rule) {
    if (!holds) {
        std::fprintf(stderr, "accepted file breaks a rule: %s\n", rule);
        std::abort();
    }
}

bool Within(int value, IntegerRange range) {
    return value >= range.minimum && value <= range.maximum;
}

// Both limits count as inside. A NaN fails, since both comparisons with it are false.
bool Within(double value, RealRange range) {
    return value >= range.minimum && value <= range.maximum;
}

// Looks at the parsed record and not at the text, so a bad value is caught however it was spelt in
// the file. The first broken rule ends the process.
void CheckRules(const LineRecord& line) {
    Require(Within(line.VoltageofLine, SupplyRange), "supply voltage in range");
    Require(Within(line.NumberofSink, ReceiversRange), "receivers in range");
    // The value must be one of those listed: 7 lies between 5 and 15 and still breaks the rule.
    Require(std::count(std::begin(Deviations), std::end(Deviations), line.DeviationofVoltage) == 1,
            "deviation offered by the menu");
    Require(line.elements.size() <= static_cast<std::size_t>(MaxElements), "at most 50 elements");
    for (const Element& element : line.elements) {
        Require(Within(element.power, PowerRange), "power in range");
        Require(Within(element.sinkVoltage, SinkVoltageRange), "rated voltage in range");
        Require(Within(element.length, LengthRange), "length in range");
        // A catalogue wire brings its own cross-section, which may be absent from GaugeList, so
        // the list applies to elements without a wire. The comparison is exact, so
        // 0.22000000000000003 does not pass for 0.22.
        if (element.wire) {
            Require(element.gauge == element.wire->phaseMm2 && !WireItemFault(*element.wire),
                    "a catalogue wire of the rules, the cross-section its phase's");
        } else {
            Require(std::any_of(GaugeList.begin(), GaugeList.end(),
                                [&](const Gauge& gauge) { return gauge.value == element.gauge; }),
                    "cross-section from the list");
        }
        // The two material constants pass by equality, whether or not they lie in the range meant
        // for a typed resistivity.
        Require(element.resistivity == CopperResistivity ||
                    element.resistivity == AluminiumResistivity ||
                    Within(element.resistivity, ResistivityRange),
                "resistivity of a material or in the field's range");
        Require(Within(element.powerFactor, PowerFactorRange), "cos φ in range");
        // Zero stands for a neutral the same as the phase conductor, so it is let through before
        // the list is asked.
        Require(element.neutralGauge == 0 || GaugeItemOf(element.neutralGauge),
                "the neutral as the phase or from the list");
    }
    const Protection& protection = line.Calculation.protection;
    const auto currents = RatedCurrents(protection.device);
    // Without a device the rated current has no meaning and is not judged; with one, it must be in
    // that device's own list.
    Require(protection.device == ProtectionDevice::None ||
                std::count(currents.begin(), currents.end(), protection.ratedCurrent) == 1,
            "a rated current the device is made in");
    Require(!protection.sourceLoop || Within(*protection.sourceLoop, SourceLoopRange),
            "the loop before the line in range");
}

// Texts that no field should take.
const char* const WrongTypes[] = {"true", "null", "\"100\"", "[]", "{}", "1e999", "-0.5"};

// A field's value: inside what the window accepts, or now and then just
// outside it or of the wrong type.
class Recipe {
public:
    // Keeps a reference, so the provider must outlive the recipe. Each draw uses up input, so
    // adding, removing or reordering draws changes the file that a saved input builds.
    explicit Recipe(FuzzedDataProvider& in)
        : in_(in) {}

    // True for one value in twelve. Once the input is used up the provider returns the lower
    // bound, here 0, so from then on the rare branch is taken.
    bool Rarely() { return in_.ConsumeIntegralInRange(0, 11) == 0; }

    std::string Integer(IntegerRange range) {
        if (!Rarely())
            return std::to_string(in_.ConsumeIntegralInRange(range.minimum, range.maximum));
        // The whole array is built before the pick, so the random integer is drawn whichever edge
        // is chosen. A range of 1 to 1000 gives 0, 1, 1000, 1001, 1000.5 and that random integer.
        const std::string edges[] = {
            std::to_string(range.minimum - 1),    std::to_string(range.minimum),
            std::to_string(range.maximum),        std::to_string(range.maximum + 1),
            std::to_string(range.maximum) + ".5", std::to_string(in_.ConsumeIntegral<int>())};
        return Pick(edges);
    }

    std::string Real(RealRange range) {
        // Rounded because decimal steps are not exact in binary: 0.1 to 1000 in steps of 0.1 must
        // count as 9999. Drawing a step number keeps the value on the field's grid.
        const long long steps = std::llround((range.maximum - range.minimum) / range.step);
        const double value =
            range.minimum +
            static_cast<double>(in_.ConsumeIntegralInRange(0LL, steps)) * range.step;
        if (!Rarely())
            return Fixed(value, range.decimals);
        // The appended digit makes a value finer than the field holds: 12.5 with one decimal
        // becomes 12.51. The others are the two limits, one step beyond each, and a random double.
        const std::string edges[] = {Fixed(range.minimum - range.step, range.decimals),
                                     Fixed(range.minimum, range.decimals),
                                     Fixed(range.maximum, range.decimals),
                                     Fixed(range.maximum + range.step, range.decimals),
                                     Fixed(value, range.decimals) + "1",
                                     Shortest(in_.ConsumeFloatingPoint<double>())};
        return Pick(edges);
    }

    std::string Gauge() {
        if (!Rarely())
            return Shortest(
                GaugeList[in_.ConsumeIntegralInRange<std::size_t>(0, GaugeList.size() - 1)].value);
        // Values missing from the list, among them the double right next to 0.22, which a
        // comparison with a tolerance would let through.
        const std::string edges[] = {"1.7", "0", "0.22000000000000003", "50.5"};
        return Pick(edges);
    }

    std::string Deviation() {
        // The bounds 0 to 2 index Deviations directly, so that array must keep at least three
        // entries.
        if (!Rarely())
            return std::to_string(Deviations[in_.ConsumeIntegralInRange<std::size_t>(0, 2)]);
        const std::string edges[] = {"0", "7", "20", "-5"};
        return Pick(edges);
    }

    std::string Material() {
        const std::string names[] = {"\"copper\"", "\"aluminium\"", "\"other\"", "\"steel\""};
        // The unknown "steel" at index 3 is within reach when Rarely holds. The names carry their
        // own quotes, because Field writes a value as it gets it.
        return names[in_.ConsumeIntegralInRange(0, Rarely() ? 3 : 2)];
    }

    // The value is already built when it arrives, so its draws are spent even when a wrong type
    // replaces it.
    std::string Maybe(std::string value) {
        if (!Rarely())
            return value;
        return WrongTypes[in_.ConsumeIntegralInRange<std::size_t>(0, std::size(WrongTypes) - 1)];
    }

    // "key": value, now and then left out.
    void Field(std::string& object, const char* key, const std::string& value) {
        // One value in 41 drops the field. With the input used up the draw gives 0, so the fields
        // that follow are left out.
        if (in_.ConsumeIntegralInRange(0, 40) == 0)
            return;
        // The object must begin as a lone brace: size 1 means that no field is in it yet and no
        // comma is needed.
        object += (object.size() > 1 ? ", \"" : "\"") + std::string(key) + "\": " + value;
    }

    // What version 3 adds, each now and then.
    void Standard(std::string& element) {
        if (in_.ConsumeBool())
            Field(element, "power_factor", Maybe(Real(PowerFactorRange)));
        if (in_.ConsumeBool()) {
            const std::string phases[] = {"\"A\"", "\"B\"", "\"C\"", "\"ABC\"", "\"D\""};
            Field(element, "phase", phases[in_.ConsumeIntegralInRange(0, Rarely() ? 4 : 3)]);
        }
        if (in_.ConsumeBool())
            Field(element, "neutral_cross_section_mm2", Maybe(Gauge()));
    }

    std::string Protection() {
        std::string group = "{";
        const std::string devices[] = {"\"B\"", "\"C\"", "\"D\"", "\"gG\"", "\"K\""};
        Field(group, "device", Maybe(devices[in_.ConsumeIntegralInRange(0, Rarely() ? 4 : 3)]));
        // The span covers the rated currents but also whole numbers between them, such as 13,
        // which a gG fuse is not made in.
        Field(group, "rated_current_A", Maybe(Integer({6, 125})));
        if (in_.ConsumeBool())
            Field(group, "source_loop_ohm", Maybe(Real(SourceLoopRange)));
        // A coin gives 0.4; otherwise the value is 5, or now and then 1, which the reader does not
        // accept.
        Field(group, "disconnection_s", Maybe(in_.ConsumeBool() ? "0.4" : Rarely() ? "1" : "5"));
        return group + "}";
    }

    std::string Element(bool three) {
        // A null in the array is an empty element, which the reader refuses as a gap in the run.
        if (in_.ConsumeIntegralInRange(0, 60) == 0)
            return "null";
        std::string element = "{";
        Field(element, "power_VA", Maybe(Integer(PowerRange)));
        Field(element, "rated_voltage_V", Maybe(Integer(SinkVoltageRange)));
        Field(element, "length_m", Maybe(Real(LengthRange)));
        Field(element, "cross_section_mm2", Maybe(Gauge()));
        // Kept in a variable because the resistivity below depends on it, even if Maybe then
        // writes something else in its place.
        const std::string material = Material();
        Field(element, "material", Maybe(material));
        // Resistivity belongs to "other". It is mostly given there and rarely elsewhere, so both
        // the missing field and the surplus one turn up.
        if (material == "\"other\"" ? !Rarely() : Rarely())
            Field(element, "resistivity_ohm_mm2_per_m", Maybe(Real(ResistivityRange)));
        if (three)
            Standard(element);
        if (in_.ConsumeIntegralInRange(0, 60) == 0)
            Field(element, "colour", "1");
        return element + "}";
    }

    std::string LineFile() {
        std::string file = "{";
        Field(file, "format", Rarely() ? "\"kvarnelis\"" : "\"kvarnelis-line\"");
        const std::string version =
            Rarely() ? Integer({0, 3}) : std::to_string(in_.ConsumeIntegralInRange(1, 3));
        // Compared as text, so an edge such as "3.5" does not count as version 3. The newer fields
        // are added for "3" alone, as an older version would be refused for having them.
        const bool three = version == "3";
        Field(file, "version", version);
        // The name and the object: texts short and long, with a control
        // character now and then, or no text at all.
        for (const char* key : {"title", "object"}) {
            if (in_.ConsumeBool()) {
                // Lengths of 199, 200 and 201 fall on both sides of the 200-character limit.
                const std::string texts[] = {
                    "\"Линия 3\"", "\"\"", "\"a\\tb\"", "12",
                    "\"" + std::string(in_.ConsumeIntegralInRange(199, 201), 'x') + "\""};
                Field(file, key, Pick(texts));
            }
        }
        Field(file, "supply_voltage_V", Maybe(Integer(SupplyRange)));
        Field(file, "receivers", Maybe(Integer(ReceiversRange)));
        Field(file, "double_length", Maybe(in_.ConsumeBool() ? "true" : "false"));
        Field(file, "deviation_percent", Maybe(Deviation()));
        if (three && in_.ConsumeBool()) {
            Field(file, "method", in_.ConsumeBool() ? "\"standard\"" : "\"simple\"");
            Field(file, "system", in_.ConsumeBool() ? "\"three_phase\"" : "\"single_phase\"");
            Field(file, "reactance_ohm_per_km", Maybe(Real(ReactanceRange)));
            Field(file, "demand_factor", Maybe(Real(DemandFactorRange)));
        }
        if (three && in_.ConsumeBool())
            Field(file, "protection", Maybe(Protection()));
        std::string elements = "[";
        // Rarely the count may reach MaxElements + 1, one more than a line holds. The loop also
        // stops when the input runs out, since from then on Element would return null.
        const int count = in_.ConsumeIntegralInRange(0, Rarely() ? MaxElements + 1 : 8);
        for (int i = 0; i < count && in_.remaining_bytes() > 0; ++i)
            elements += (i ? ", " : "") + Element(three);
        Field(file, "elements", elements + "]");
        return file + "}";
    }

private:
    template <std::size_t N> std::string Pick(const std::string (&options)[N]) {
        return options[in_.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
    }

    static std::string Fixed(double value, int decimals) {
        // The largest double has 309 digits before the point, so a sign and the few decimals of a
        // field still fit. to_chars adds no zero at the end, hence the length taken from ptr.
        char buffer[400];
        const auto written = std::to_chars(std::begin(buffer), std::end(buffer), value,
                                           std::chars_format::fixed, decimals);
        return std::string(buffer, written.ptr);
    }

    static std::string Shortest(double value) {
        // Without a precision, to_chars writes the shortest text that reads back to the same
        // double, at most 24 characters.
        char buffer[64];
        const auto written = std::to_chars(std::begin(buffer), std::end(buffer), value);
        return std::string(buffer, written.ptr);
    }

    FuzzedDataProvider& in_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Declared outside the branch because bytes may view it until the end of the function.
    std::string built;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (size > 0 && data[0] % 2 == 1) {
        FuzzedDataProvider in(data + 1, size - 1);
        built = Recipe(in).LineFile();
        bytes = built;
    }
    // Through the entry the window uses for the bytes of a file.
    const ReadResult read = ReadLineFile(bytes.data(), bytes.size());
    if (!read.line) {
        Require(!read.fault.empty(), "a refusal names its fault");
        return 0;
    }
    // Searches the full length, past the first zero. Recipe puts no zero byte in its text, so this
    // concerns raw input.
    Require(bytes.find('\0') == std::string_view::npos, "no line holds a zero byte");
    CheckRules(*read.line);
    // A refused second reading leaves again.line empty; the && then stops before the comparison,
    // and the same rule fails.
    const ReadResult again = ReadLineFile(WriteLineFile(*read.line));
    Require(again.line && *again.line == *read.line, "written again, the line reads back the same");
    return 0;
}
