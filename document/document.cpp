// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/document.h"

#include "linefile/line_record.h"

#include <QFileInfo>
#include <QUndoStack>

#include <algorithm>

namespace kvarnelis {

namespace {

// The file the line belongs to is part of the steps that change it.
bool ChangesFile(LineStep step) {
    return step == LineStep::Open || step == LineStep::Reset;
}

} // namespace

Document::Document(QObject* parent)
    : QObject(parent)
    , history_(new QUndoStack(this)) {}

bool Document::NeedsSaving() const {
    return file_.NeedsSaving(RecordOf(line_), line_.DataEntered);
}

LineSnapshot Document::Snapshot(LineStep step) const {
    LineSnapshot snapshot{.inputs = InputOf(line_),
                          .editor = editor_ ? editor_() : EditorFields{},
                          .file = std::nullopt};
    if (ChangesFile(step))
        snapshot.file = file_.path();
    return snapshot;
}

void Document::Change(LineStep step, const std::function<void(LineState&)>& change,
                      StepNaming naming) {
    if (inStep_) {
        change(line_);
        return;
    }
    inStep_ = true;
    LineSnapshot before = Snapshot(step);
    change(line_);
    emit changed({.step = step, .first = naming.first, .last = naming.last, .by = naming.by});
    inStep_ = false;
    LineSnapshot after = Snapshot(step);
    // A change that changed nothing, as the same value again, is no step.
    if (after != before) {
        const QString fileName = naming.fileName.isEmpty()
                                     ? QFileInfo(QString::fromStdString(file_.path())).fileName()
                                     : naming.fileName;
        const QString text =
            StepName(step, naming.element.value_or(before.editor.elementNumber), fileName);
        history_->push(new LineStepCommand(
            step, std::move(before), std::move(after), typingRun_, text,
            [this](const LineSnapshot& snapshot, LineStep undone) { Restore(snapshot, undone); }));
    }
}

void Document::Update(const std::function<void(LineState&)>& change) {
    change(line_);
    Notify();
}

void Document::Stored(const std::string& path, const LineRecord& line) {
    if (path != file_.path() && !inStep_)
        NameFileInHistory(path);
    file_.Stored(path, line);
    Notify();
}

void Document::Forget() {
    file_.Forget();
    Notify();
}

void Document::Notify(const LineChange& change) {
    // A step tells its listeners once it is done.
    if (!inStep_)
        emit changed(change);
}

void Document::Restore(const LineSnapshot& snapshot, LineStep step) {
    EndTypingRun();
    PutBack(line_, snapshot.inputs, step);
    if (snapshot.file)
        file_.Belong(*snapshot.file);
    emit putBack(snapshot.editor, step);
    emit changed({.step = step, .by = this});
}

Document::UnsavedLine Document::LineOnShow() const {
    return {RecordOf(line_), file_.path(), line_.DataEntered};
}

std::vector<Document::UnsavedLine> Document::UnsavedInHistory() const {
    const auto step = [this](int i) {
        return static_cast<const LineStepCommand*>(history_->command(i));
    };
    const auto lineOf = [](const LineSnapshot& snapshot, const std::string& path) {
        LineState state;
        PutBack(state, snapshot.inputs, LineStep::Element);
        return UnsavedLine{RecordOf(state), path, snapshot.inputs.DataEntered};
    };
    // The lines that nothing later in the history replaces: the one each
    // reset or opening threw away, and the one the last step left.
    std::vector<UnsavedLine> lines;
    const int count = history_->count();
    for (int i = 0; i < count; ++i) {
        if (step(i)->changesFile())
            lines.push_back(lineOf(step(i)->before(), step(i)->before().file.value_or("")));
    }
    if (count > 0) {
        // The last step's file is that of the last change of file before
        // it, or, with none, the one the line belongs to now.
        std::string path = file_.path();
        for (int i = count - 1; i >= 0; --i) {
            if (step(i)->changesFile()) {
                path = step(i)->after().file.value_or("");
                break;
            }
        }
        lines.push_back(lineOf(step(count - 1)->after(), path));
    }
    std::vector<UnsavedLine> unsaved;
    const UnsavedLine shown = LineOnShow();
    for (const UnsavedLine& line : lines) {
        const bool lost = line.path.empty() ? LineDocument::HoldsEntry(line.line, line.dataEntered)
                                            : file_.Differs(line.path, line.line);
        const auto known = [&](const std::vector<UnsavedLine>& list) {
            return std::find(list.begin(), list.end(), line) != list.end();
        };
        if (lost && line != shown && !known(unsaved) && !known(letGo_))
            unsaved.push_back(line);
    }
    return unsaved;
}

void Document::SavedAside(const UnsavedLine& line) {
    file_.Held(line.path, line.line);
}

void Document::LetGo(const UnsavedLine& line) {
    letGo_.push_back(line);
}

void Document::NameFileInHistory(const std::string& path) {
    // The steps between the last change of file before this point and the
    // first one after it are all of the line of this file: undone and redone,
    // they keep to the file it was last saved to. Only undoing or redoing an
    // opening or a reset changes it.
    const auto step = [this](int i) {
        // The stack hands its commands out const; they are all the document's.
        return const_cast<LineStepCommand*>(
            static_cast<const LineStepCommand*>(history_->command(i)));
    };
    for (int i = history_->index() - 1; i >= 0; --i) {
        if (step(i)->changesFile()) {
            step(i)->setFile(true, path);
            break;
        }
    }
    for (int i = history_->index(); i < history_->count(); ++i) {
        if (step(i)->changesFile()) {
            step(i)->setFile(false, path);
            break;
        }
    }
}

} // namespace kvarnelis
