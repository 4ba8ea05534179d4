// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/line_text.h"

namespace kvarnelis {

// Judges UTF-8 text character by character and shortens text for messages without splitting a
// character. LineTextFault decodes strictly and stops at the first fault, while ShortenedText only
// tells continuation bytes from the rest and so accepts any bytes.
std::optional<std::string> LineTextFault(std::string_view text, int maxLength) {
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        // Checked before the loop below, which would otherwise read past the end of a cut-off
        // character.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size())
            return "это не текст в UTF-8";
        // The mask keeps the lead byte's own bits: 0xC3 0xA9 gives 3, then 3 << 6 | 0x29 = 0xE9. A
        // one-byte character skips it, as 0x7F >> 1 would lose a bit.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80)
                return "это не текст в UTF-8";
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and codes past Unicode are no text.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return "это не текст в UTF-8";
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
            return "в тексте есть управляющий символ (перевод строки, табуляция или другой)";
        i += static_cast<std::size_t>(length);
    }
    // Counts characters, not bytes, and comes last, so a bad byte is reported before excess
    // length.
    if (characters > maxLength) {
        return "в тексте " + std::to_string(characters) + " знаков, а можно не больше " +
               std::to_string(maxLength);
    }
    return std::nullopt;
}

std::string ShortenedText(std::string_view text) {
    std::size_t characters = 0;
    // The 61st start byte finds the count at 60 and the text is cut before it; exactly 60
    // characters return whole.
    for (std::size_t end = 0; end < text.size(); ++end) {
        // A character starts at every byte that does not continue one.
        if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && characters++ == QuotedLength)
            return std::string(text.substr(0, end)) + "…";
    }
    return std::string(text);
}

} // namespace kvarnelis
