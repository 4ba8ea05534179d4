// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/entry_values.h"

#include <iterator>

namespace kvarnelis {

// Reads the Deviations array itself, so the sentence follows the menu; the last value gets " или "
// before it, earlier ones a comma.
std::string DeviationChoices() {
    std::string text;
    const auto count = std::size(Deviations);
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += i + 1 == count ? " или " : ", ";
        text += std::to_string(Deviations[i]);
    }
    return text;
}

} // namespace kvarnelis
