// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/element.h"
#include "core/line_state.h"

#include <string>

namespace kvarnelis {

// The changes of the line that undo takes back, one step each.
enum class LineStep {
    Element,      // an element accepted
    Supply,       // the supply voltage typed or stepped
    Receivers,    // N typed or stepped
    DoubleLength, // the double-length box
    Deviation,    // the permitted deviation chosen
    Reset,        // "Очистка введённых данных"
    Open,         // a line file opened
    Selection,    // the cross-sections of a selection applied
    TablePaste,   // a block pasted into the line's table
    TableInsert,  // an element inserted in the table
    TableDelete,  // an element deleted in the table
    TableRepeat,  // an element repeated below itself
    TableFill,    // cells filled down a column
    TableImport,  // the elements read from a CSV file
    Calculation,  // the calculation's settings changed
    LineTitle,    // the line's name edited
    LineObject,   // the object it supplies edited
    ElementName,  // an element's name edited in the table
    Organisation, // the project's particulars, each edited
    ProjectCode,
    DesignedBy,
    CheckedBy,
};

// Whether the step changes only what takes no part in the calculation: the
// results stay current.
constexpr bool LeavesResults(LineStep step) {
    switch (step) {
    case LineStep::Deviation:
    case LineStep::LineTitle:
    case LineStep::LineObject:
    case LineStep::ElementName:
    case LineStep::Organisation:
    case LineStep::ProjectCode:
    case LineStep::DesignedBy:
    case LineStep::CheckedBy:
        return true;
    default:
        return false;
    }
}

// The line's texts, each edited by a step of its own: its name, its object
// and the project's particulars.
enum class LineText { Title, Object, Organisation, ProjectCode, DesignedBy, CheckedBy };
inline constexpr LineText LineTexts[] = {LineText::Title,        LineText::Object,
                                         LineText::Organisation, LineText::ProjectCode,
                                         LineText::DesignedBy,   LineText::CheckedBy};
// The step that edits the text.
LineStep StepOf(LineText text);
std::string& LineTextOf(LineState& state, LineText text);
const std::string& LineTextOf(const LineState& state, LineText text);

// Undo and redo of a step: the input put back as it stood. The results are
// no longer current, as after any change typed by hand, but for a change of
// the deviation, which takes no part in the calculation and left them as
// they were.
void PutBack(LineState& state, const LineInput& input, LineStep step);

// Whether one run of changes in the step's field is one step, so that typing
// 230 is one step and not three.
bool TypedInOneField(LineStep step);

} // namespace kvarnelis
