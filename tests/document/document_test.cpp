// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/document.h"

#include "core/commands.h"
#include "linefile/line_record.h"

#include <QUndoStack>

#include <gtest/gtest.h>

namespace kvarnelis {
namespace {

// A document with a started line and an editor whose fields a test sets,
// counting what its listeners hear.
struct Listened {
    // The count is set to zero last, so whatever the setup raised is not counted. StartLine goes
    // through Update and leaves no undo step, which is why tests can expect a history of exactly
    // one entry.
    Listened() {
        document.Update([](LineState& line) { StartLine(line); });
        document.SetEditorSource([this] { return editor; });
        QObject::connect(&document, &Document::changed, [this] { ++changes; });
        QObject::connect(&document, &Document::putBack,
                         [this](const EditorFields& fields, LineStep) { putBack = fields; });
        changes = 0;
    }

    Document document;
    EditorFields editor;
    int changes = 0;
    // Empty until undo or redo hands editor fields back, so a test can tell "nothing given" from
    // fields at their defaults.
    std::optional<EditorFields> putBack;
};

// The inner Change joins the outer one: one history entry under the outer step's name, and one
// notice once the outer function has returned. A single undo therefore takes back both the voltage
// and the receiver count.
TEST(Document, AChangeAndTheChangesItRaisesAreOneStepHeardOnce) {
    Listened doc;
    const int supply = doc.document.line().VoltageofLine;
    doc.editor.power = 100;
    doc.document.Change(LineStep::Supply, [&](LineState& line) {
        line.VoltageofLine = 231;
        // Separates the two moments a step keeps: 100, from before the function ran, comes back on
        // undo, and 200, from after it, on redo.
        doc.editor.power = 200; // the editor moved on the way
        // A control's handler raised by the change, making a change of its own.
        doc.document.Change(LineStep::Receivers, [](LineState& inner) { inner.NumberofSink = 3; });
        EXPECT_EQ(doc.changes, 0) << "heard before the step was done";
    });
    EXPECT_EQ(doc.changes, 1);
    ASSERT_EQ(doc.document.history()->count(), 1);
    EXPECT_EQ(doc.document.history()->text(0), QStringLiteral("напряжение сети"));

    doc.document.history()->undo();
    EXPECT_EQ(doc.document.line().VoltageofLine, supply);
    EXPECT_NE(doc.document.line().NumberofSink, 3);
    ASSERT_TRUE(doc.putBack);
    EXPECT_EQ(doc.putBack->power, 100) << "the editor as the step found it";
    EXPECT_EQ(doc.changes, 2);

    doc.document.history()->redo();
    EXPECT_EQ(doc.document.line().NumberofSink, 3);
    EXPECT_EQ(doc.putBack->power, 200);
}

// The listener writes to the editor while it hears the notice. The step has to read the editor
// after that, or redo would give back the power from before the paste instead of 750.
TEST(Document, ANoticeTellsTheStepItsElementsAndItsMakerAndWhatTheListenerShowsIsKept) {
    Listened doc;
    QObject view;
    std::optional<LineChange> heard;
    // The editor follows the notice, as the main window's does after a
    // change it did not make.
    QObject::connect(&doc.document, &Document::changed, [&](const LineChange& change) {
        heard = change;
        doc.editor.power = doc.document.line().PowerofSink(2);
    });
    doc.document.Change(
        LineStep::TablePaste,
        [](LineState& line) {
            line.Elements[2] = {750, 230, 10, 2.5, 0.1};
            line.EnteredElement[1] = line.EnteredElement[2] = true;
        },
        {.first = 2, .last = 3, .by = &view});
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->step, LineStep::TablePaste);
    EXPECT_EQ(heard->first, 2);
    EXPECT_EQ(heard->last, 3);
    EXPECT_EQ(heard->by, &view);

    // A value that must not come back: if undo or redo read the editor afresh for the later state,
    // putBack would hold 1 rather than 750.
    doc.editor.power = 1;
    doc.document.history()->undo();
    doc.document.history()->redo();
    ASSERT_TRUE(doc.putBack);
    EXPECT_EQ(doc.putBack->power, 750) << "the editor as the notice left it, kept by the step";
    EXPECT_EQ(heard->by, &doc.document) << "undo's notice is the document's own";
}

// Equal states before and after add nothing to the history, but listeners still get their notice.
TEST(Document, AChangeOfNothingIsNoStepYetIsHeard) {
    Listened doc;
    doc.document.Change(LineStep::Supply,
                        [](LineState& line) { line.VoltageofLine = line.VoltageofLine; });
    EXPECT_EQ(doc.document.history()->count(), 0);
    EXPECT_EQ(doc.changes, 1);
}

// The step that opened the file follows a later rename. Undo returns to the empty path from before
// the opening, and redo gives b.kvl, the latest name, although the step itself stored a.kvl.
TEST(Document, ALineSavedUnderANewNameKeepsToItWhenItsOpeningIsRedone) {
    Listened doc;
    LineState opened = doc.document.line();
    opened.VoltageofLine = 380;
    const LineRecord record = RecordOf(opened);
    doc.document.Change(LineStep::Open, [&](LineState& line) {
        // Stored is called inside the change, so the new line and its file belong to one step and
        // are heard once; the later call outside a change raises a notice of its own.
        line = LineFrom(record);
        doc.document.Stored("/lines/a.kvl", record);
    });
    EXPECT_EQ(doc.changes, 1);
    doc.document.Stored("/lines/b.kvl", record); // "Сохранить как…"
    EXPECT_EQ(doc.changes, 2);

    doc.document.history()->undo();
    EXPECT_EQ(doc.document.file().path(), "");
    doc.document.history()->redo();
    EXPECT_EQ(doc.document.file().path(), "/lines/b.kvl");
    EXPECT_FALSE(doc.document.NeedsSaving());
}

} // namespace
} // namespace kvarnelis
