// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the program should do, worked out from its rules alone: the line, the
// editor's controls, the two panes and the messages each user action shows.
// The model takes no code from the program. What a keystroke does to a spin
// edit's text is Qt's own business; the driver learns it from a twin of
// plain Qt and hands the model the values announced (session_driver.cpp).

#include <QString>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace kvarnelis::session {

inline constexpr int Elements = 50;

struct ModelElement {
    int power = 0;
    int voltage = 0;
    double length = 0;
    double gauge = 0;
    double resistivity = 0;
    bool entered = false;

    bool operator==(const ModelElement&) const = default;
};

// The steps undo takes back, and what a step leaves: the line's input and
// the editor's fields; every other control follows from these.
enum class ModelStep { Element, Supply, Receivers, DoubleLength, Deviation, Reset, Table };

struct ModelSnapshot {
    int supply = 0, receivers = 0, deviation = 0, lengthFactor = 0;
    bool dataEntered = false;
    std::array<ModelElement, Elements + 1> elements{};
    int elementNumber = 0, power = 0, voltage = 0;
    double length = 0;
    int gaugeItem = 0, materialItem = 0;
    double resistivity = 0;

    bool operator==(const ModelSnapshot&) const = default;
};

struct ModelResults {
    double current = 0; // A in the section
    double voltage = 0; // V at the receiver
};

class SessionModel {
public:
    explicit SessionModel(QString decimalSeparator);

    // The editor's controls as the user sees them.
    int supplyControl = 220;
    int receiversControl = 1;
    int powerControl = 100;
    int voltageControl = 220;
    double lengthControl = 0.1;
    int gaugeItem = 7;
    int materialItem = 0;
    double resistivityControl = 0.0001;
    bool doubleLengthBox = true;
    int elementNumber = 1;
    int elementMaximum = 1;

    // The line.
    int supply = 220;
    int receivers = 1;
    int deviation = 5;
    int lengthFactor = 2;
    bool dataEntered = false;
    // Whether the calculation command completed since the last accept, change
    // of N, reset or undo, and the supply and length factor it read: the
    // results are current while those two are as they were.
    bool calculated = false;
    std::pair<int, int> calculatedAt{};
    bool ResultsCurrent() const;
    std::array<ModelElement, Elements + 1> elements{};
    std::array<ModelResults, Elements + 1> results{};
    std::array<bool, 3> deviationMarks{true, false, false};

    QString elementPane = "Здесь будут отображены введенные данные";
    QString answerPane = "Здесь будет выведен результат вычислений";
    QStringList messages;  // shown since the last take
    int saveQuestions = 0; // "save the line first?", each answered "Не сохранять"

    // A value the user gave a control, through typing or its arrows.
    void SupplyChanged(int value);
    void ReceiversChanged(int value);
    void ElementNumberChanged(int value);
    void DoubleLengthToggled(bool checked);

    void Accept();
    void Show();
    void Calculate();
    void ShowList();
    void Check();
    void Reset();
    void ChooseDeviation(int percent);
    void Instruction();
    void About();
    void Undo();
    void Redo();
    // The line's table: a cell of row k edited in its own field (column 1
    // the power, 2 the voltage, 3 the length, 4 the cross-section's item);
    // powers pasted into rows k..; an element inserted (0), deleted (1) or
    // repeated (2) at row k.
    void TableEdit(int k, int column, double value);
    void TablePaste(int k, const std::vector<int>& powers);
    void TableRow(int command, int k);
    // A command given: typing in a field starts a new step.
    void EndTypingRun() { ++typingRun_; }
    bool CanUndo() const { return index_ > 0; }
    bool CanRedo() const { return index_ < history_.size(); }

    QStringList takeMessages();

private:
    struct Step {
        ModelStep step;
        ModelSnapshot before, after;
        int typingRun;
    };
    // As the window records steps: the handlers a step raises are part of it.
    bool Begin();
    void End(bool began, ModelStep step, const ModelSnapshot& before);
    ModelSnapshot Snap() const;
    void Restore(const ModelSnapshot& snapshot, ModelStep step);

    void ChooseDeviationMarks(int percent);
    int FirstUnentered() const;
    // After a change in the table: N in its control, the element number held
    // within it with no walk-back, and the editor showing rows first..last
    // anew where it shows one of them.
    void AfterTable(int first, int last);
    void SetElementNumber(int value);
    void SetElementMaximum(int value);
    void ShowElement();
    QStringList Header() const;
    void WriteInputListing();

    QString separator_;
    std::vector<Step> history_;
    std::size_t index_ = 0; // steps done; those above it are for redo
    int typingRun_ = 0;
    bool inStep_ = false;
};

QString ModelGeneralText(double value, const QString& separator);
QString ModelFixed2(double value);

} // namespace kvarnelis::session
