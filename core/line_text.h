// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kvarnelis {

// The line's name and object, and the project's particulars: at most this
// many characters each.
inline constexpr int MaxLineTextLength = 200;
// An element's name: a house, a pole or a machine.
inline constexpr int MaxElementNameLength = 60;

// Why a text cannot be the line's name or object, or nothing: not UTF-8,
// longer than maxLength characters, or holding a control character (a line
// end or a tab too: each is one line of the report).
std::optional<std::string> LineTextFault(std::string_view text, int maxLength = MaxLineTextLength);

// A value as a message quotes it: at most QuotedLength characters of UTF-8
// text, then "…", so that a huge value in a file makes no huge message.
inline constexpr std::size_t QuotedLength = 60;
std::string ShortenedText(std::string_view text);

} // namespace kvarnelis
