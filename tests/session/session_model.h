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

namespace kvarnelis::session {

inline constexpr int Elements = 50;

struct ModelElement {
    int power = 0;
    int voltage = 0;
    double length = 0;
    double gauge = 0;
    double resistivity = 0;
    bool entered = false;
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
    bool calculated = false;
    std::array<ModelElement, Elements + 1> elements{};
    std::array<ModelResults, Elements + 1> results{};
    std::array<bool, 3> deviationMarks{true, false, false};

    QString elementPane = "Здесь будут отображены введенные данные";
    QString answerPane = "Здесь будет выведен результат вычислений";
    QStringList messages; // shown since the last take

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

    QStringList takeMessages();

private:
    void SetElementNumber(int value);
    void SetElementMaximum(int value);
    void ShowElement();
    QStringList Header() const;
    void WriteInputListing();

    QString separator_;
};

QString ModelGeneralText(double value, const QString& separator);
QString ModelFixed2(double value);

} // namespace kvarnelis::session
