// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the table's readers: any text pasted at any cell,
// or read as a CSV file, must either be refused in words with the line left
// as it was, or leave a line that keeps every rule of the editor.
//
// The first byte chooses the reader and the cell; the rest is the text.

#include "core/element.h"
#include "core/entry_ranges.h"
#include "core/line_steps.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"
#include "linetable/table_block.h"
#include "linetable/table_columns.h"
#include "linetable/table_csv.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

using namespace kvarnelis;

void Require(bool holds, const char* rule) {
    if (!holds) {
        std::fprintf(stderr, "the table broke a rule: %s\n", rule);
        std::abort();
    }
}

// Three elements of ten receivers, as a user may have left them; with the
// standard method, on three phases.
LineState StartLine(bool standard) {
    LineState line;
    if (standard)
        line.Calculation = {.method = Method::Standard, .system = SupplySystem::ThreePhase};
    line.VoltageofLine = 220;
    line.NumberofSink = 10;
    line.DoubleLength = 2;
    line.DeviationofVoltage = 5;
    const Element elements[] = {{100, 220, 10, 1.5, CopperResistivity},
                                {200, 230, 20.5, 2.5, AluminiumResistivity},
                                {300, 240, 1000, 50, 0.05}};
    for (int k = 1; k <= 3; ++k) {
        line.Elements[k] = elements[k - 1];
        line.EnteredElement[k] = true;
    }
    line.DataEntered = true;
    return line;
}

void RequireSound(const LineState& line) {
    Require(line.NumberofSink >= 1 && line.NumberofSink <= MaxElements, "N within 1..50");
    const int run = FirstUnentered(line) - 1;
    for (int k = run + 1; k <= MaxElements; ++k)
        Require(!line.EnteredElement[k], "the entered elements run from the first");
    for (int k = 1; k <= run; ++k) {
        const Element e = line.Elements[k];
        Require(e.power >= PowerRange.minimum && e.power <= PowerRange.maximum, "power");
        Require(e.sinkVoltage >= SinkVoltageRange.minimum &&
                    e.sinkVoltage <= SinkVoltageRange.maximum,
                "rated voltage");
        Require(e.length >= LengthRange.minimum && e.length <= LengthRange.maximum &&
                    HoldsDecimals(e.length, LengthRange.decimals),
                "length");
        bool listed = false;
        for (const Gauge& gauge : GaugeList)
            listed = listed || gauge.value == e.gauge;
        Require(listed, "a listed cross-section");
        Require(e.resistivity >= ResistivityRange.minimum &&
                    e.resistivity <= ResistivityRange.maximum &&
                    HoldsDecimals(e.resistivity, ResistivityRange.decimals),
                "resistivity");
        Require(e.powerFactor >= PowerFactorRange.minimum &&
                    e.powerFactor <= PowerFactorRange.maximum &&
                    HoldsDecimals(e.powerFactor, PowerFactorRange.decimals),
                "cos φ");
        Require(e.neutralGauge == 0 || GaugeItemOf(e.neutralGauge), "a listed neutral");
    }
    // Every cell can be shown.
    for (int k = 1; k <= line.NumberofSink; ++k) {
        for (const TableColumn column : TableColumns(line))
            (void)CellText(line, k, column, ",");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::uint8_t choice = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const LineState start = StartLine(choice & 0x80);
    LineState line = start;
    std::optional<std::string> fault;
    if (choice & 1) {
        fault = ImportTableCsv(line, text, 0.3, ",");
    } else {
        // Any row of the table and any column, the number and results too.
        const int k = 1 + (choice >> 1) % 10;
        const int column = (choice >> 4) % ColumnCount(start);
        fault = PasteBlock(line, SplitRows(text, '\t'), k, column, 0.3, ",");
    }
    if (fault) {
        Require(!fault->empty(), "a fault is said in words");
        Require(InputOf(line) == InputOf(start), "a refused text changes nothing");
        return 0;
    }
    RequireSound(line);
    // What was taken in shows and reads back as the same line.
    LineState back = start;
    Require(!ImportTableCsv(back, TableCsv(line), 0.3, ","), "the table reads back");
    const LineInput read = InputOf(back);
    const LineInput taken = InputOf(line);
    bool same = true;
    for (int k = 1; k <= MaxElements; ++k) {
        const Element& a = read.Elements[k];
        const Element& b = taken.Elements[k];
        same = same && a.power == b.power && a.resistivity == b.resistivity &&
               a.length == b.length && a.powerFactor == b.powerFactor &&
               a.neutralGauge == b.neutralGauge;
    }
    Require(same, "the table reads back to itself");
    return 0;
}
