// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/session/session_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kvarnelis::session {

namespace {

// Accept and the table edits store these exact values, while IsCopper and IsAluminium recognise
// them by a narrow band, so a changed constant needs its band moved too.
constexpr double Copper = 0.0175;
constexpr double Aluminium = 0.0271;
// The index is the gauge item of the combo box: item 7 is 1.5. Accept and TableEdit index it
// without a range check, and ShowElement searches all 16 entries.
constexpr double GaugeValues[16] = {0.1, 0.22, 0.35, 0.4, 0.5, 0.75, 1.0, 1.5,
                                    2.5, 4.0,  6.0,  10., 16., 25.,  35., 50.};

bool IsCopper(double r) {
    return 0.01749 < r && r < 0.01751;
}
bool IsAluminium(double r) {
    return 0.02709 < r && r < 0.02711;
}

// Permissible current, A, or 0 where the wire is not judged.
int Permissible(double gauge, double resistivity) {
    struct Row {
        double gauge;
        int copper, aluminium;
    };
    static constexpr Row rows[] = {{1.5, 19, 12}, {2.5, 25, 19}, {4, 35, 27},
                                   {6, 42, 32},   {10, 55, 42},  {16, 75, 60},
                                   {25, 95, 75},  {35, 120, 90}, {50, 145, 110}};
    for (const Row& row : rows) {
        // Exact comparison works because stored gauges come from the same literals. A gauge
        // without a row, such as 0.75, falls through to 0.
        if (row.gauge == gauge)
            return IsCopper(resistivity)      ? row.copper
                   : IsAluminium(resistivity) ? row.aluminium
                                              : 0;
    }
    return 0;
}

} // namespace

QString ModelGeneralText(double value, const QString& separator) {
    // %G switches to exponent form below 1E-4, and every value a field can
    // hold (0.0001 and up) is written in fixed form, as the program does.
    char text[64];
    // Fifteen significant digits hide binary noise and trailing zeros: 0.1 gives "0.1" and 10.0
    // gives "10".
    std::snprintf(text, sizeof text, "%.15G", value);
    QString result = QString::fromLatin1(text);
    result.replace('.', separator);
    return result;
}

QString ModelFixed2(double value) {
    // A double times 100 is exact in the 64-bit mantissa of long double, so
    // rounding it half away from zero judges the value as stored.
    const long long hundredths = std::llround(static_cast<long double>(value) * 100);
    // The sign is printed apart from the digits, because -5 hundredths divided by 100 is plain 0
    // and would lose it: -0.05 becomes 5, then "-0.05".
    const long long whole = std::llabs(hundredths);
    char text[64];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", hundredths < 0 ? "-" : "", whole / 100,
                  whole % 100);
    return QString::fromLatin1(text);
}

SessionModel::SessionModel(QString decimalSeparator)
    : separator_(std::move(decimalSeparator)) {}

// Only the outermost change gets true. A change begun inside another gets false, and its End then
// records nothing, so one user action makes one step.
bool SessionModel::Begin() {
    return !std::exchange(inStep_, true);
}

// The caller takes its before snapshot ahead of any change and passes on what Begin returned.
void SessionModel::End(bool began, ModelStep step, const ModelSnapshot& before) {
    if (!began)
        return;
    inStep_ = false;
    const ModelSnapshot after = Snap();
    if (after == before)
        return;              // changed nothing: no step
    // An action that changed nothing has returned by now, so it leaves the redoable steps alone.
    history_.resize(index_); // a new step drops what could be redone
    const bool typing = step == ModelStep::Supply || step == ModelStep::Receivers;
    if (typing && index_ > 0) {
        Step& top = history_[index_ - 1];
        // Typing 380 over 220 announces 3, 38 and 380, yet leaves one step from 220 to 380. The
        // last condition stops the merge when something outside any step, such as an editor field,
        // changed between two keys.
        if (top.step == step && top.typingRun == typingRun_ && top.after == before) {
            top.after = after;
            if (top.after == top.before) {
                history_.pop_back(); // typed back to where it began
                --index_;
            }
            return;
        }
    }
    history_.push_back({step, before, after, typingRun_});
    // index_ counts the steps in effect: history_[index_ - 1] is the next to undo and
    // history_[index_] the next to redo.
    ++index_;
}

// The values stand in the order of ModelSnapshot's fields. The results, the pane texts, the
// messages and the calculated flag are left out, so a change in those alone makes no step.
ModelSnapshot SessionModel::Snap() const {
    return {supply,    receivers,     deviation,         lengthFactor,   dataEntered,
            elements,  elementNumber, powerControl,      voltageControl, lengthControl,
            gaugeItem, materialItem,  resistivityControl};
}

void SessionModel::Restore(const ModelSnapshot& snapshot, ModelStep step) {
    // Nothing walks back and no message shows; the results stay, no longer
    // current but after a change of the deviation.
    EndTypingRun();
    supplyControl = supply = snapshot.supply;
    // The maximum is set directly, since SetElementMaximum could move the element number and raise
    // a message halfway through restoring.
    receiversControl = receivers = elementMaximum = snapshot.receivers;
    ChooseDeviationMarks(snapshot.deviation);
    lengthFactor = snapshot.lengthFactor;
    doubleLengthBox = lengthFactor == 2;
    dataEntered = snapshot.dataEntered;
    elements = snapshot.elements;
    elementNumber = snapshot.elementNumber;
    powerControl = snapshot.power;
    voltageControl = snapshot.voltage;
    lengthControl = snapshot.length;
    gaugeItem = snapshot.gaugeItem;
    materialItem = snapshot.materialItem;
    resistivityControl = snapshot.resistivity;
    // The results do not depend on the deviation, which Check reads afresh, so undoing a change of
    // it leaves them usable.
    if (step != ModelStep::Deviation)
        calculated = false;
}

void SessionModel::Undo() {
    if (!CanUndo())
        return;
    // Undo steps back first and restores that step's before; Redo restores the after of the step
    // at index_ and only then moves on.
    --index_;
    Restore(history_[index_].before, history_[index_].step);
}

void SessionModel::Redo() {
    if (!CanRedo())
        return;
    Restore(history_[index_].after, history_[index_].step);
    ++index_;
}

void SessionModel::SupplyChanged(int value) {
    const ModelSnapshot before = Snap();
    const bool began = Begin();
    supplyControl = value;
    // calculated is left alone here, because ResultsCurrent compares the supply itself.
    supply = value;
    End(began, ModelStep::Supply, before);
}

void SessionModel::ReceiversChanged(int value) {
    const ModelSnapshot before = Snap();
    const bool began = Begin();
    receiversControl = value;
    receivers = value;
    // This runs before End, so an element number pushed down by a smaller line belongs to the same
    // step.
    SetElementMaximum(value);
    calculated = false;
    End(began, ModelStep::Receivers, before);
}

void SessionModel::ElementNumberChanged(int value) {
    elementNumber = value;
    // Walks back one element at a time through SetElementNumber, with a message for each stop.
    // With elements 1 and 2 entered, asking for 5 warns at 5 and at 4 and rests on 3.
    if (value >= 2 && !elements[value - 1].entered) {
        messages.append("Необходимо заполнить предыдущий элемент");
        SetElementNumber(value - 1);
    }
}

void SessionModel::SetElementNumber(int value) {
    value = std::clamp(value, 1, elementMaximum);
    // As with a real spin edit, setting the value already held announces nothing, so no check runs
    // and no message comes.
    if (value != elementNumber)
        ElementNumberChanged(value);
}

void SessionModel::SetElementMaximum(int value) {
    elementMaximum = value;
    // Setting the current number again clamps it: with number 7, a new maximum of 3 moves it to 3.
    SetElementNumber(elementNumber);
}

void SessionModel::DoubleLengthToggled(bool checked) {
    const ModelSnapshot before = Snap();
    const bool began = Begin();
    doubleLengthBox = checked;
    lengthFactor = checked ? 2 : 1;
    End(began, ModelStep::DoubleLength, before);
}

void SessionModel::Accept() {
    EndTypingRun();
    const ModelSnapshot before = Snap();
    const bool began = Begin();
    dataEntered = true;
    calculated = false;
    supply = supplyControl;
    receivers = receiversControl;
    lengthFactor = doubleLengthBox ? 2 : 1;
    // Kept aside because SetElementNumber below changes elementNumber.
    const int k = elementNumber;
    ModelElement& element = elements[k];
    element.power = powerControl;
    element.voltage = voltageControl;
    element.length = lengthControl;
    element.gauge = GaugeValues[gaugeItem];
    if (materialItem == 0)
        element.resistivity = Copper;
    else if (materialItem == 1)
        element.resistivity = Aluminium;
    else if (materialItem == 2)
        element.resistivity = resistivityControl;
    // This must come before the move to k + 1, or ElementNumberChanged would find element k empty,
    // complain and walk back.
    element.entered = true;
    SetElementNumber(k + 1);
    // On the last element the clamp keeps the number at k, so the element just stored is shown
    // again. If the next one is empty, the fields keep their values as a start for it.
    if (elements[elementNumber].entered)
        ShowElement();
    End(began, ModelStep::Element, before);
}

void SessionModel::ShowElement() {
    const ModelElement& element = elements[elementNumber];
    powerControl = element.power;
    voltageControl = element.voltage;
    lengthControl = element.length;
    for (int item = 0; item < 16; ++item) {
        // If no gauge matches within the tolerance, the chosen item stays as it was.
        if (GaugeValues[item] - 0.00001 < element.gauge &&
            element.gauge < GaugeValues[item] + 0.00001)
            gaugeItem = item;
    }
    if (IsCopper(element.resistivity)) {
        materialItem = 0;
    } else if (IsAluminium(element.resistivity)) {
        materialItem = 1;
    } else {
        materialItem = 2;
        // The resistivity field is written only for other materials; for copper and aluminium it
        // keeps its last value.
        resistivityControl = element.resistivity;
    }
}

// Fills the editor's fields without recording a step; the next step's before snapshot takes them
// in.
void SessionModel::Show() {
    if (elements[elementNumber].entered)
        ShowElement();
    else
        messages.append("Для данного элемента параметры не введены");
}

QStringList SessionModel::Header() const {
    return {"Напряжение питающей сети " + QString::number(supply) + "В",
            "Количество приёмников энергии - " + QString::number(receivers),
            lengthFactor == 1 ? "Двойная длина провода не учитывается"
                              : "Двойная длина провода учитывается"};
}

void SessionModel::WriteInputListing() {
    QStringList lines = Header();
    for (int i = 1; i <= receivers; ++i) {
        const ModelElement& e = elements[i];
        // An element without data gets no lines, so the listing also works for a half-filled line.
        if (!e.entered)
            continue;
        const QString n = QString::number(i) + " = ";
        lines << "Мощность приёмника энергии №" + n + QString::number(e.power) + "ВА"
              << "Напряжение приёмника энергии №" + n + QString::number(e.voltage) + "В"
              << "Длина провода до приёмника энергии №" + n +
                     ModelGeneralText(e.length, separator_) + "м"
              << "Сечение провода до приёмника энергии №" + n +
                     ModelGeneralText(e.gauge, separator_) + "мм.кв";
        if (IsCopper(e.resistivity))
            lines << "Материал провода Медь";
        else if (IsAluminium(e.resistivity))
            lines << "Материал провода Алюминий";
        else
            lines << "Материал с удельным сопротивлением " +
                         ModelGeneralText(e.resistivity, separator_) + "ом*мм.кв/м";
        lines << "**********";
    }
    elementPane = lines.join('\n');
}

void SessionModel::Calculate() {
    // Cleared first, so a calculation refused below leaves no results counted as current.
    calculated = false;
    if (!elements[1].entered) {
        messages.append(
            "Для выполнения расчётов необходимо ввести данные хотя бы для одного элемента");
        return;
    }
    const int n = receivers;
    // Looking at the last element is enough: the other methods keep the entered elements an
    // unbroken run from 1.
    if (!elements[n].entered) {
        messages.append("Необходимо задать параметры всех приёмников энергии");
        return;
    }
    WriteInputListing();

    std::array<double, Elements + 1> sink{}, line{}, rest{}, node{};
    for (int i = 1; i <= n; ++i) {
        const ModelElement& e = elements[i];
        // Resistances in ohms: 220 V and 100 VA give 48400 / 100 = 484. The wire's is factor *
        // resistivity * length / gauge.
        sink[i] = static_cast<double>(e.voltage * e.voltage) / e.power;
        line[i] = lengthFactor * e.resistivity * e.length / e.gauge;
    }
    node[n] = sink[n];
    // Folds the line from its far end. rest[i] is all that lies beyond receiver i - 1, wire
    // included, and it stands parallel to that receiver: 484 beside 484 makes 242.
    for (int i = n; i >= 2; --i) {
        rest[i] = node[i] + line[i];
        node[i - 1] = (rest[i] * sink[i - 1]) / (rest[i] + sink[i - 1]);
    }
    rest[1] = node[1] + line[1];
    results[1].current = supply / rest[1];
    results[1].voltage = supply - results[1].current * line[1];
    // Goes outward again: the voltage left at receiver i - 1 drives the current through section i,
    // and that section's drop gives the voltage at i.
    for (int i = 2; i <= n; ++i) {
        results[i].current = results[i - 1].voltage / rest[i];
        results[i].voltage = results[i - 1].voltage - results[i].current * line[i];
    }

    QStringList lines = Header();
    lines << "Общий ток приблизительно - " + ModelFixed2(results[1].current) + "А";
    for (int i = 1; i <= n; ++i)
        lines << "Напряжение на приёмнике энергии №" + QString::number(i) + " = " +
                     ModelFixed2(results[i].voltage) + "В";
    answerPane = lines.join('\n');
    calculated = true;
    calculatedAt = {supply, lengthFactor};
    messages.append("Расчет выполнен");
}

void SessionModel::ShowList() {
    if (dataEntered)
        WriteInputListing();
    else
        messages.append("Данные не введены");
}

bool SessionModel::ResultsCurrent() const {
    // A supply or length factor changed and then set back makes the results current again, unless
    // something cleared calculated in between.
    return calculated && calculatedAt == std::pair{supply, lengthFactor};
}

void SessionModel::Check() {
    if (!ResultsCurrent())
        return;
    QString report;
    // At 220 V and 5% the limit is 220 - 11 = 209 V; a voltage of exactly 209 is not reported.
    const double lowest = supply - static_cast<double>(supply * deviation) / 100;
    for (int i = 1; i <= receivers; ++i) {
        if (lowest > results[i].voltage)
            report += "Падение напряжения на приёмнике энергии №" + QString::number(i) +
                      " превышает норму в " + QString::number(deviation) + "%\n";
        const double gauge = elements[i].gauge;
        const int permissible = Permissible(gauge, elements[i].resistivity);
        // A permissible current of 0 means not judged. A positive one exists only for copper and
        // aluminium, so whatever is not copper here is aluminium.
        if (permissible > 0 && results[i].current > permissible)
            report += QString(IsCopper(elements[i].resistivity) ? "Перегрев медного провода"
                                                                : "Перегрев алюминиевого провода") +
                      " на участке №" + QString::number(i) + ", ток " +
                      ModelFixed2(results[i].current) + "А сечение " + ModelFixed2(gauge) +
                      "мм.кв\n";
    }
    messages.append(report.isEmpty() ? "Проблем на участках линии не обнаружено" : report);
}

void SessionModel::Reset() {
    // Asked nothing: undo gives the line back.
    const ModelSnapshot before = Snap();
    const bool began = Begin();
    dataEntered = false;
    calculated = false;
    ChooseDeviationMarks(5);
    elementPane = "Здесь будут отображены введенные данные";
    supplyControl = supply = 220;
    receiversControl = receivers = 1;
    // Brings the element number to 1, which has no previous element to check, so no message
    // appears.
    SetElementMaximum(1);
    powerControl = 100;
    voltageControl = 220;
    lengthControl = 0.1;
    resistivityControl = 0.0001;
    gaugeItem = 7;
    doubleLengthBox = true;
    lengthFactor = 2;
    materialItem = 0;
    answerPane = "Здесь будет выведен результат вычислений";
    // Only the entered flags are cleared; the old values stay in the elements. The loop may stop
    // at the first empty one because no entered element follows it.
    for (int i = 1; i <= Elements && elements[i].entered; ++i)
        elements[i].entered = false;
    End(began, ModelStep::Reset, before);
}

void SessionModel::ChooseDeviation(int percent) {
    const ModelSnapshot before = Snap();
    const bool began = Begin();
    // Reset and Restore call ChooseDeviationMarks directly, as they handle the step themselves.
    ChooseDeviationMarks(percent);
    End(began, ModelStep::Deviation, before);
}

void SessionModel::ChooseDeviationMarks(int percent) {
    deviation = percent;
    deviationMarks = {percent == 5, percent == 10, percent == 15};
}

void SessionModel::Instruction() {
    messages.append("instruction");
}
void SessionModel::About() {
    messages.append("about");
}

QStringList SessionModel::takeMessages() {
    return std::exchange(messages, {});
}

} // namespace kvarnelis::session

namespace kvarnelis::session {

int SessionModel::FirstUnentered() const {
    int k = 1;
    while (k <= Elements && elements[k].entered)
        ++k;
    // Gives Elements + 1 when every element is entered.
    return k;
}

void SessionModel::AfterTable(int first, int last) {
    receiversControl = receivers;
    elementMaximum = receivers;
    // Clamped directly rather than through SetElementNumber, so the number moves without a
    // message.
    elementNumber = std::clamp(elementNumber, 1, std::min(receivers, FirstUnentered()));
    // Only an element among the rows touched is shown again; otherwise what the user has typed in
    // the fields stays.
    if (elementNumber >= first && elementNumber <= last && elements[elementNumber].entered)
        ShowElement();
}

void SessionModel::TableEdit(int k, int column, double value) {
    if (k > receivers || k > FirstUnentered())
        return; // the cell takes no edit
    ModelElement edited = elements[k];
    if (!edited.entered)
        edited = {100, 220, 0.1, 1.5, Copper, false};
    // Columns 1 to 3 take the value itself, but the last takes a gauge item: 7 stores 1.5.
    if (column == 1)
        edited.power = static_cast<int>(value);
    else if (column == 2)
        edited.voltage = static_cast<int>(value);
    else if (column == 3)
        edited.length = value;
    else
        edited.gauge = GaugeValues[static_cast<int>(value)];
    edited.entered = true;
    // An empty row never ends here, since its entered flag has just changed.
    if (edited == elements[k])
        return; // a value typed over itself changes nothing
    EndTypingRun();
    const ModelSnapshot before = Snap();
    const bool began = Begin();
    elements[k] = edited;
    dataEntered = true;
    calculated = false;
    AfterTable(k, k);
    End(began, ModelStep::Table, before);
    EndTypingRun();
}

void SessionModel::TablePaste(int k, const std::vector<int>& powers) {
    // Four powers pasted at row 3 reach row 6. All checks come before the first write, so a
    // refused block changes nothing.
    const int last = k + static_cast<int>(powers.size()) - 1;
    if (last > Elements) {
        messages.append(QStringLiteral("В линии не может быть больше 50 приёмников, а вставляемый "
                                       "блок доходит до строки №%1")
                            .arg(last));
        return;
    }
    if (k > FirstUnentered()) {
        messages.append(QStringLiteral("Вставлять можно в строки введённых элементов и в первую "
                                       "строку без данных, №%1")
                            .arg(FirstUnentered()));
        return;
    }
    for (std::size_t r = 0; r < powers.size(); ++r) {
        if (powers[r] < 1 || powers[r] > 20000) {
            messages.append(QStringLiteral("В строке №%1, в столбце «Мощность, ВА» стоит «%2», а "
                                           "мощность приёмника бывает целым от 1 до 20000 ВА")
                                .arg(k + static_cast<int>(r))
                                .arg(powers[r]));
            return;
        }
    }
    EndTypingRun();
    const ModelSnapshot before = Snap();
    const bool began = Begin();
    for (std::size_t r = 0; r < powers.size(); ++r) {
        const int e = k + static_cast<int>(r);
        // The line grows to hold the pasted rows but never shrinks. Elements already entered keep
        // all but their power.
        receivers = std::max(receivers, e);
        if (!elements[e].entered)
            elements[e] = {100, 220, 0.1, 1.5, Copper, false};
        elements[e].power = powers[r];
        elements[e].entered = true;
    }
    dataEntered = true;
    calculated = false;
    AfterTable(k, Elements);
    End(began, ModelStep::Table, before);
    EndTypingRun();
}

void SessionModel::TableRow(int command, int k) {
    const bool grows = command != 1;
    // The last element is checked even when receivers is smaller, because the shift below would
    // push its data out of the array.
    if (grows && (receivers >= Elements || elements[Elements].entered)) {
        messages.append("В линии не может быть больше 50 приёмников");
        return;
    }
    if (command == 1 && receivers <= 1) {
        messages.append("В линии должен остаться хотя бы один приёмник");
        return;
    }
    // The first empty row is allowed, which appends the new element after the entered ones.
    if (command == 0 && k > FirstUnentered()) {
        messages.append("Вставить элемент можно только среди введённых");
        return;
    }
    if (command == 2 && !elements[k].entered) {
        messages.append("Повторить можно только введённый элемент");
        return;
    }
    EndTypingRun();
    const ModelSnapshot before = Snap();
    const bool began = Begin();
    if (command == 1) {
        // Runs upward so each element is read before it is overwritten; the freed last place is
        // then emptied.
        for (int i = k; i < Elements; ++i)
            elements[i] = elements[i + 1];
        elements[Elements] = {};
        --receivers;
    } else {
        const int at = command == 0 ? k : k + 1;
        // Copied before the shift, which may overwrite the source's neighbours.
        const ModelElement copy =
            command == 0 ? ModelElement{100, 220, 0.1, 1.5, Copper, true} : elements[k];
        // Runs downward for the same reason: with at = 3, element 4 moves to 5 before 3 moves to
        // 4.
        for (int i = Elements; i > at; --i)
            elements[i] = elements[i - 1];
        elements[at] = copy;
        ++receivers;
    }
    dataEntered = true;
    calculated = false;
    // Every row from k on may have shifted, so the fields are refilled if the current element is
    // among them.
    AfterTable(k, Elements);
    End(began, ModelStep::Table, before);
    EndTypingRun();
}

} // namespace kvarnelis::session
