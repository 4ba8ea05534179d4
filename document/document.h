// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"
#include "core/line_steps.h"
#include "document/line_history.h"
#include "linefile/line_document.h"
#include "linefile/line_record.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QUndoStack;

namespace kvarnelis {

// What a notice of the document tells: the step that changed the line, the
// elements it may have changed, and the view that made it, which shows the
// change already and is not to show it back to itself.
struct LineChange {
    std::optional<LineStep> step; // none: a change that is no step
    int first = 1;                // the elements, first..last
    int last = MaxElements;
    const QObject* by = nullptr;
};

// How a step is named in the undo and redo commands: after element
// `element` (else the one on show) and the file `fileName` (else the
// line's own); and where it comes from, as its notice tells it.
struct StepNaming {
    std::optional<int> element = std::nullopt;
    QString fileName = {};
    int first = 1; // the elements it may change
    int last = MaxElements;
    const QObject* by = nullptr; // the view that makes it
};

// The line on show: its input and results, the file it belongs to, and its
// history. Every change of the line is one call here, which makes one step;
// the windows never write the line themselves, and each one listens to
// changed() and shows what it needs, so that no window refreshes another.
class Document : public QObject {
    Q_OBJECT

public:
    explicit Document(QObject* parent = nullptr);

    const LineState& line() const { return line_; }
    // The file the line was opened from or saved to, and what it holds.
    const LineDocument& file() const { return file_; }
    // Whether throwing the line away would lose something.
    bool NeedsSaving() const;
    QUndoStack* history() const { return history_; }

    // A line that only the history still holds, which would be lost with
    // the program: one set aside by a reset or an opening, or left by undo
    // on the redo side, that differs from what its file holds, or that has
    // no file and has something entered. The line on show is not one.
    struct UnsavedLine {
        LineRecord line;
        std::string path; // UTF-8, empty for a line of no file
        bool dataEntered = false;
        bool operator==(const UnsavedLine&) const = default;
    };
    std::vector<UnsavedLine> UnsavedInHistory() const;
    // `line` was written to its file, or the user chose to let it go: it is
    // no longer asked about.
    void SavedAside(const UnsavedLine& line);
    void LetGo(const UnsavedLine& line);
    // The line on show, as UnsavedInHistory names a line.
    UnsavedLine LineOnShow() const;

    // What the editor shows, which every step keeps beside the line and undo
    // gives back through putBack(). Without it a step keeps the editor at
    // its defaults.
    void SetEditorSource(std::function<EditorFields()> read) { editor_ = std::move(read); }

    using StepNaming = kvarnelis::StepNaming;
    // `change` edits the line as one step of the history. Every change it
    // raises on the way, as a control's handler does, is part of that step.
    // Listeners hear of it once, when the outermost change is done but
    // while the step is still open, so that what the editor shows in answer
    // is kept by the step too. A change that leaves the line and the editor
    // as they were is no step.
    void Change(LineStep step, const std::function<void(LineState&)>& change,
                StepNaming naming = {});
    // A change that is no step: the calculation, which undo never brings
    // back, and the line as the program starts.
    void Update(const std::function<void(LineState&)>& change);

    // The line now belongs to the file at path (absolute, UTF-8), which holds
    // `line`: read from it inside an opening's step, or written to it. A new
    // name is named in every step of the history that belongs to the file.
    void Stored(const std::string& path, const LineRecord& line);
    // The line belongs to no file, as after a reset; inside its step.
    void Forget();

    // A command given, the focus moved or a step undone: what is typed next
    // starts a step of its own.
    void EndTypingRun() { ++typingRun_; }

signals:
    // The line, its results or its file changed.
    void changed(const kvarnelis::LineChange& change);
    // Undo or redo put the line back as `step` left it; the editor's fields
    // as they stood then. changed() follows, made by the document itself.
    void putBack(const EditorFields& editor, LineStep step);

private:
    LineSnapshot Snapshot(LineStep step) const;
    void Restore(const LineSnapshot& snapshot, LineStep step);
    void NameFileInHistory(const std::string& path);
    // changed() now, or once the step under way is done.
    void Notify(const LineChange& change = {});

    LineState line_;
    LineDocument file_;
    QUndoStack* history_;
    std::function<EditorFields()> editor_;
    bool inStep_ = false;
    int typingRun_ = 0;
    std::vector<UnsavedLine> letGo_;
};

} // namespace kvarnelis
