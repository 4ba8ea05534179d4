// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "linefile/line_record.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kvarnelis {

// A line file is UTF-8 JSON that a person can read and a script can write:
//
//   {
//     "format": "kvarnelis-line",
//     "version": 2,
//     "title": "Фидер 3",
//     "supply_voltage_V": 220,
//     "receivers": 2,
//     "double_length": true,
//     "deviation_percent": 5,
//     "elements": [
//       {"power_VA": 100, "rated_voltage_V": 220, "length_m": 12.5,
//        "cross_section_mm2": 1.5, "material": "copper"},
//       {"power_VA": 750, "rated_voltage_V": 230, "length_m": 40.5,
//        "cross_section_mm2": 2.5, "material": "other",
//        "resistivity_ohm_mm2_per_m": 0.05}
//     ]
//   }
//
// "title" and "object", the line's name and what it supplies, are written
// only when given. "elements" is the entered run from element 1. "material" is "copper",
// "aluminium" or "other", and only "other" gives its resistivity. Numbers are
// written in the shortest form that reads back to the same double.
inline constexpr std::string_view LineFileFormat = "kvarnelis-line";
// Version 2 adds the line's name and object; version 1 files still open.
// Version 3 adds the standard method: "method" ("simple" or "standard"),
// "system" ("single_phase" or "three_phase"), "reactance_ohm_per_km" and
// "demand_factor", and per element "power_factor", "phase" ("A", "B", "C"
// or "ABC") and "neutral_cross_section_mm2". Absent keys take their
// defaults. A line that uses none of them is written as version 2, so that
// older copies of the program still open it.
inline constexpr int LineFileVersion = 3;
inline constexpr std::string_view LineFileExtension = "kvl";
inline constexpr std::size_t MaxLineFileBytes = 1024 * 1024; // a full line takes about 12 KiB

// The line a file holds, or the first fault found in it in words a user can
// act on ("у элемента №3 поле «power_VA» равно 0, а мощность приёмника
// бывает от 1 до 20000 ВА"). Every value is held to what the window itself
// accepts.
struct ReadResult {
    std::optional<LineRecord> line;
    std::string fault;
};
ReadResult ReadLineFile(std::string_view bytes);
// The same for size bytes from data, as a file was read: every one of them,
// zero bytes included. The window and the fuzzer both enter here.
ReadResult ReadLineFile(const char* data, std::size_t size);

// Whether the bytes are a line file's, whatever its version and whether or
// not every value in it is right: JSON whose "format" is LineFileFormat.
bool IsLineFile(std::string_view bytes);

// The file's text for the line, ending with a line break.
std::string WriteLineFile(const LineRecord& line);

} // namespace kvarnelis
