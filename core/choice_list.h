// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace kvarnelis {

// Choices as a sentence lists them: "a, b или c".
std::string ChoiceList(const std::vector<std::string>& choices);

} // namespace kvarnelis
