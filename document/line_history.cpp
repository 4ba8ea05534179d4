// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/line_history.h"

#include <utility>

namespace kvarnelis {

// Holds one change of the line as a before and an after snapshot, and gives either back through
// the callback passed in here, so the command itself never touches the line. The stack's undo()
// and redo() choose which snapshot is shown. While typing goes on in one field, id() and
// mergeWith() fold later steps into this one. StepName() supplies the words a step can be listed
// under.
LineStepCommand::LineStepCommand(LineStep step, LineSnapshot before, LineSnapshot after,
                                 int typingRun, const QString& text, Show show)
    : step_(step)
    , before_(std::move(before))
    , after_(std::move(after))
    , typingRun_(typingRun)
    , show_(std::move(show)) {
    setText(text);
}

void LineStepCommand::undo() {
    show_(before_, step_);
}

void LineStepCommand::redo() {
    // The call that finds the flag set also clears it, so from the second redo on the after
    // snapshot is shown.
    if (std::exchange(done_, false))
        return;
    show_(after_, step_);
}

int LineStepCommand::id() const {
    // Qt offers a command for merging only to one with the same id, and -1 rules it out, so only
    // steps of one kind meet in mergeWith(), and its cast relies on that.
    return TypedInOneField(step_) ? static_cast<int>(step_) : -1;
}

bool LineStepCommand::mergeWith(const QUndoCommand* other) {
    // The same field typed on with nothing else changed in between: a value
    // typed in another field, or any command, starts a new step.
    const auto* next = static_cast<const LineStepCommand*>(other);
    // Two steps join only end to end: typing 1 and then 12 over 5 gives 5→1 and 1→12, which become
    // 5→12.
    if (next->typingRun_ != typingRun_ || next->before_ != after_)
        return false;
    // before_ is left alone, so one undo goes back past the whole run.
    after_ = next->after_;
    // Typed back to where it started: no step at all.
    setObsolete(after_ == before_);
    return true;
}

QString StepName(LineStep step, int element, const QString& fileName) {
    switch (step) {
    case LineStep::Element:
        return QStringLiteral("элемент №%1").arg(element);
    case LineStep::Supply:
        return QStringLiteral("напряжение сети");
    case LineStep::Receivers:
        return QStringLiteral("количество приёмников");
    case LineStep::DoubleLength:
        return QStringLiteral("двойная длина");
    case LineStep::Deviation:
        return QStringLiteral("отклонение напряжения");
    case LineStep::Reset:
        return QStringLiteral("очистка");
    case LineStep::Open:
        return QStringLiteral("открытие «%1»").arg(fileName);
    case LineStep::Selection:
        return QStringLiteral("подбор сечений");
    case LineStep::TablePaste:
        return QStringLiteral("вставка из буфера");
    case LineStep::TableInsert:
        return QStringLiteral("вставка элемента №%1").arg(element);
    case LineStep::TableDelete:
        return QStringLiteral("удаление элемента №%1").arg(element);
    case LineStep::TableRepeat:
        return QStringLiteral("повтор элемента №%1").arg(element);
    case LineStep::TableFill:
        return QStringLiteral("заполнение вниз");
    case LineStep::TableImport:
        return QStringLiteral("импорт «%1»").arg(fileName);
    case LineStep::Calculation:
        return QStringLiteral("параметры расчёта");
    case LineStep::LineTitle:
        return QStringLiteral("название линии");
    case LineStep::LineObject:
        return QStringLiteral("объект");
    case LineStep::ElementName:
        return QStringLiteral("название элемента №%1").arg(element);
    case LineStep::Organisation:
        return QStringLiteral("организация");
    case LineStep::ProjectCode:
        return QStringLiteral("шифр проекта");
    case LineStep::DesignedBy:
        return QStringLiteral("разработал");
    case LineStep::CheckedBy:
        return QStringLiteral("проверил");
    }
    // Reached only by a value with no case above; its name is empty.
    return {};
}

} // namespace kvarnelis
