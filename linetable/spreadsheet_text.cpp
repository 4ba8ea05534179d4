// SPDX-License-Identifier: GPL-3.0-or-later
#include "linetable/spreadsheet_text.h"

#include <charconv>
#include <cmath>

namespace kvarnelis {

// Turns text copied from a spreadsheet into cells and numbers. SplitRows cuts rows and cells but
// leaves the spaces around them, TrimmedCell takes those off one cell, and ReadDecimal reads one
// cell as a number. They share no state. TrimmedCell returns a view into the caller's text, which
// must outlive it.
std::string_view TrimmedCell(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

CellBlock SplitRows(std::string_view text, char separator) {
    CellBlock rows;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::vector<std::string> cells;
        // Runs at least once, so an empty line still gives a row of one empty cell, and "a;;b"
        // split at ";" gives three cells with the middle one empty.
        while (true) {
            const auto at = line.find(separator);
            cells.emplace_back(line.substr(0, at));
            if (at == std::string_view::npos)
                break;
            line.remove_prefix(at + 1);
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::optional<double> ReadDecimal(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ')
            continue;
        // U+00A0 and U+202F, which spreadsheets put between digit groups.
        if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
            ++i;
            continue;
        }
        if (c == '\xE2' && i + 2 < text.size() && text[i + 1] == '\x80' && text[i + 2] == '\xAF') {
            i += 2;
            continue;
        }
        // "1 234,5" becomes "1234.5", the form from_chars reads.
        plain += c == ',' ? '.' : c;
    }
    if (plain.empty() || plain.front() == '+')
        return std::nullopt;
    for (const char c : plain) {
        if (!(c == '.' || c == '-' || (c >= '0' && c <= '9')))
            return std::nullopt; // no exponents, no infinities, no hexadecimal
    }
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // from_chars stops at the first character it can't use, so the end must be checked too:
    // "1.234,5" becomes "1.234.5", reads as 1.234 and is refused for the ".5" left over.
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace kvarnelis
