// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_steps.h"

#include <QString>
#include <QUndoCommand>

#include <functional>
#include <optional>
#include <string>

namespace kvarnelis {

// The element editor's fields as their controls hold them. The line
// settings' controls show the line's input and are not repeated here.
struct EditorFields {
    int elementNumber = 1;
    int power = 0;       // VA
    int sinkVoltage = 0; // V
    double length = 0;   // m
    int gaugeItem = 0;
    int materialItem = 0;        // -1: none chosen
    double otherResistivity = 0; // Ohm·mm²/m

    bool operator==(const EditorFields&) const = default;
};

// What undo puts back: the line's input, the editor, and for an opening or a
// reset the file the line belongs to (UTF-8, empty for none).
struct LineSnapshot {
    LineInput inputs;
    EditorFields editor;
    std::optional<std::string> file;

    bool operator==(const LineSnapshot&) const = default;
};

// One step of the line on the undo stack: the line before and after it.
// The document made the change already, so the first redo, which pushing the
// step calls, does nothing.
class LineStepCommand : public QUndoCommand {
public:
    using Show = std::function<void(const LineSnapshot&, LineStep)>;

    // typingRun: which run of typing the step belongs to; only steps of one
    // run merge.
    LineStepCommand(LineStep step, LineSnapshot before, LineSnapshot after, int typingRun,
                    const QString& text, Show show);

    // Whether the step changes the file the line belongs to, and that file
    // for the line before or after the step, as "Сохранить как…" names a
    // new one for every line since the file was last changed.
    bool changesFile() const { return after_.file.has_value(); }
    const LineSnapshot& before() const { return before_; }
    const LineSnapshot& after() const { return after_; }
    void setFile(bool after, const std::string& path) { (after ? after_ : before_).file = path; }

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    LineStep step_;
    LineSnapshot before_;
    LineSnapshot after_;
    int typingRun_;
    Show show_;
    bool done_ = true;
};

// The step's name in the undo and redo commands: "элемент №3".
QString StepName(LineStep step, int element, const QString& fileName);

} // namespace kvarnelis
