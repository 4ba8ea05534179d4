// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <utility>

namespace kvarnelis::toolkit {

// A function of the program's that a test may put something else in the
// place of: a dialog, a message box, a printer. Replace() returns what it
// replaces; an empty replacement brings the program's own back.
template <typename Signature> class Replaceable {
public:
    using Function = std::function<Signature>;

    explicit Replaceable(Function own)
        : own_(own)
        , current_(std::move(own)) {}

    template <typename... Arguments> decltype(auto) operator()(Arguments&&... arguments) const {
        return current_(std::forward<Arguments>(arguments)...);
    }

    Function Replace(Function replacement) {
        Function previous = std::move(current_);
        current_ = replacement ? std::move(replacement) : own_;
        return previous;
    }

private:
    Function own_;
    Function current_;
};

} // namespace kvarnelis::toolkit
