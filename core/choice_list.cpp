// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/choice_list.h"

namespace kvarnelis {

// Joins the choices with commas, with " или " before the last: two give "a или b", one stands
// alone, none gives an empty string.
std::string ChoiceList(const std::vector<std::string>& choices) {
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0)
            text += i + 1 == choices.size() ? " или " : ", ";
        text += choices[i];
    }
    return text;
}

} // namespace kvarnelis
