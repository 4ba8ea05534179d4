// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/wire_catalogue.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kvarnelis {

// The columns of the catalogue's table, in the window and in its file.
inline constexpr std::array<std::string_view, 11> CatalogueTitles{
    "Обозначение",     "Вид",          "Материал", "Сечение фазы, мм.кв.", "Сечение N, мм.кв.",
    "R20 фазы, Ом/км", "R20 N, Ом/км", "X, Ом/км", "Допустимый ток, А",    "Прокладка",
    "Источник"};

// The cells of an item's row, numbers with the decimal separator given.
std::vector<std::string> CatalogueRow(const WireItem& item, std::string_view separator);

// Items as a table file: a header of CatalogueTitles, then a row each,
// semicolons and decimal commas, as a spreadsheet in a Russian locale
// reads it.
std::string CatalogueCsv(const std::vector<WireItem>& items);

// A table file of items in those columns, as a spreadsheet writes it:
// semicolons or commas, a header first. Every value is held to the
// catalogue's rules, and no item may take a built-in item's mark or
// another's of the same file. On any fault, its message naming the row.
std::variant<std::vector<WireItem>, std::string> ReadCatalogueCsv(std::string_view text);

// The designer's own items with `added` taken in: an item of a mark
// already there replaces it, a new one comes last.
std::vector<WireItem> WithAdded(std::vector<WireItem> own, const std::vector<WireItem>& added);

} // namespace kvarnelis
