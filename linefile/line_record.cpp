// SPDX-License-Identifier: GPL-3.0-or-later
#include "linefile/line_record.h"

namespace kvarnelis {

// Copies a line between the program's state and the record a file holds; both ways count elements
// from 1 up to MaxElements, and RecordOf stops at the first element not entered.
LineRecord RecordOf(const LineState& state) {
    LineRecord record{static_cast<const LineValues&>(state), {}};
    for (int i = 1; i <= MaxElements && state.EnteredElement[i]; ++i)
        record.elements.push_back(state.Elements[i]);
    return record;
}

LineState LineFrom(const LineRecord& record) {
    LineState state;
    static_cast<LineValues&>(state) = record;
    int i = 0;
    for (const Element& element : record.elements) {
        // Elements past MaxElements are dropped without a word.
        if (++i > MaxElements)
            break;
        state.Elements[i] = element;
        state.EnteredElement[i] = true;
    }
    state.DataEntered = i >= 1;
    return state;
}

} // namespace kvarnelis
