// SPDX-License-Identifier: GPL-3.0-or-later
// What the report of a calculated line says, worked out from the line.

#include "report/report.h"

#include "core/commands.h"
#include "core/line_check.h"
#include "core/listings.h"
#include "core/number_text.h"
#include "core/protection.h"
#include "core/standard_method.h"
#include "core/wire_tables.h"
#include "linetable/column_rows.h"
#include "linetable/table_columns.h"
#include "selection/gauge_selection.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>
#include <array>

namespace kvarnelis::report {

namespace {

// Turns a line that has already been calculated into the Russian sentences, table rows and
// listings of a report, without painting or writing anything. The entry function at the end gets
// the check's findings once and passes the line, held const throughout, to helpers that each
// return one piece by value. The voltages, currents and fault currents are read from the state, so
// the calculation has to be done before the call. Receivers and sections are numbered from 1, and
// section 1 is the head of the line. Figures become text through the small helpers at the top,
// which take the decimal separator from the caller so that the whole report is written with the
// same one.
QString Number(double value, std::string_view separator) {
    return QString::fromStdString(TwoDecimals(value, separator));
}

// The caller picks the decimals where the usual two would mislead: 0.0225 needs four to keep its
// last digits, and a load in VA needs none.
QString Fixed(double value, int decimals, std::string_view separator) {
    return QString::fromStdString(FixedText(value, decimals, separator));
}

// A figure of a data sheet as it is given, to its last digit.
QString Exact(double value, std::string_view separator) {
    return QString::fromStdString(ShortestText(value, separator));
}

// The length comes from the view itself, because a string_view need not end in a zero byte. The
// bytes are read as UTF-8, which the Cyrillic marks and names need.
QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "1 приёмник", "2 приёмника", "5 приёмников".
QString Counted(int count, const std::array<const char*, 3>& forms) {
    // The forms go in the order for 1, for 2 and for 5. The count must not be negative: the cast
    // to an unsigned type would turn -1 into a huge number.
    return QString::fromStdString(
        CountedText(static_cast<std::size_t>(count), forms[0], forms[1], forms[2]));
}

// Receiver or section k as the findings name it, with its name where it
// has one.
QString Named(const LineState& state, const char* what, int k) {
    // The caller passes the noun in the case and capitals its sentence needs: "Приёмник" opens a
    // finding, "приёмника" stands inside a summary line. Receiver 3 named Насос gives "Приёмник №3
    // («Насос»)"; without a name the brackets and quotes are left out as well, giving "Приёмник
    // №3".
    const QString name = QString::fromStdString(state.NameofSink(k));
    return QStringLiteral("%1 №%2").arg(QString::fromUtf8(what)).arg(k) +
           (name.isEmpty() ? QString() : QStringLiteral(" («%1»)").arg(name));
}

// The method in words a reviewer can hold against the standard.
QStringList MethodOf(const LineState& state, std::string_view separator) {
    // The paragraphs come in a fixed order: the method, the permitted deviation, the catalogue
    // wires, the program's own table of currents, the protection. The last three appear only when
    // the line uses them, so the list has no fixed length and its entries can't be found by index.
    const CalculationSettings& calculation = state.Calculation;
    QStringList method;
    if (calculation.method == Method::Simple) {
        // The voltage and the number of receivers go in as they are, without the separator.
        // DoubleLength is compared with 2, and any other value is reported as the length counted
        // once.
        method << QStringLiteral("Упрощённый метод: напряжение сети %1 В, приёмников %2. Приёмники "
                                 "— постоянные сопротивления R = U²/P по их номинальной мощности "
                                 "и напряжению; удельное сопротивление провода — как введено "
                                 "(при 20 °C); реактивное сопротивление не учитывается; линия "
                                 "однофазная; длина провода %3.")
                      .arg(state.VoltageofLine)
                      .arg(state.NumberofSink)
                      .arg(state.DoubleLength == 2
                               ? QStringLiteral("учитывается дважды (фазный и нулевой провод)")
                               : QStringLiteral("учитывается один раз"));
    } else {
        // The arguments are chained, and each call fills the lowest marker still left, so their
        // order must follow the numbers in the text. The second paragraph starts again from %1
        // because it is a string of its own.
        method << QStringLiteral(
                      "Расчёт по МЭК 60364-5-52, приложение G (ГОСТ Р 50571.5.52): сеть %1, "
                      "фазное напряжение %2 В, приёмников %3. Токи приёмников — расчётные, по их "
                      "мощности при номинальном напряжении сети, с коэффициентом спроса %4 и "
                      "своим cos φ; падения напряжения суммируются вдоль линии.")
                      .arg(calculation.system == SupplySystem::ThreePhase
                               ? QStringLiteral("трёхфазная с нулевым проводом")
                               : QStringLiteral("однофазная"))
                      .arg(state.VoltageofLine)
                      .arg(state.NumberofSink)
                      .arg(Number(calculation.demandFactor, separator))
               << QStringLiteral(
                      "Провода — при рабочей температуре (ρ₁ = %1 Ом·мм²/м для меди, %2 для "
                      "алюминия, %3·ρ для других), фазный и нулевой провод с реактивным "
                      "сопротивлением %4 Ом/км; нулевой провод каждого участка — своего сечения, "
                      "где оно задано, иначе сечения фазы.")
                      .arg(Fixed(0.0225, 4, separator), Fixed(0.036, 3, separator),
                           Number(1.25, separator), Number(calculation.reactance, separator));
    }
    // The percent sign after %1 stays in the text because no digit follows it; Qt takes only a
    // percent sign with a number as a marker. The lowest permitted voltage comes from the same
    // state as the deviation printed beside it.
    method << QStringLiteral("Допустимое отклонение %1 %, наименьшее допустимое напряжение %2 В.")
                  .arg(state.DeviationofVoltage)
                  .arg(Number(LowestPermittedVoltage(state), separator));
    // The catalogue's wires the line uses, each once, with their figures
    // and where they come from; the program's own table where any section
    // is of a cross-section and a material.
    std::vector<WireItem> wires;
    // Set by a single section without a catalogue wire, so a line of mixed sections gets both the
    // catalogue paragraphs and the table of currents.
    bool ownTable = false;
    // Collects the wires in the order the line first uses them. With sections of wires X, Y, X the
    // list holds X and Y, and X is described once. Equality is that of the whole WireItem, not of
    // its mark alone.
    for (int k = 1; k <= ElementsInUse(state); ++k) {
        const auto& wire = state.Elements[k].wire;
        if (!wire)
            ownTable = true;
        else if (std::find(wires.begin(), wires.end(), *wire) == wires.end())
            wires.push_back(*wire);
    }
    for (const WireItem& wire : wires) {
        // Ten markers are filled in three steps: seven strings take %1 to %7, the whole-number
        // current takes %8, and the laying and the source take %9 and %10. Moving a marker or an
        // argument shifts the ones after it. The data-sheet figures go through Exact so that
        // rounding to two decimals doesn't alter them.
        method << QStringLiteral("Провод %1 (%2): фазная жила %3 мм², нулевая %4 мм², R20 %5 и "
                                 "%6 Ом/км, при рабочей температуре 1,25·R20; реактивное "
                                 "сопротивление %7 Ом/км; допустимый ток %8 А %9. Источник: %10.")
                      .arg(Text(wire.mark), Text(wire.kind), Exact(wire.phaseMm2, separator),
                           Exact(wire.neutralMm2, separator),
                           Exact(wire.r20PhaseOhmPerKm, separator),
                           Exact(wire.r20NeutralOhmPerKm, separator),
                           Exact(wire.reactanceOhmPerKm, separator))
                      .arg(wire.permissibleCurrentA)
                      .arg(Text(wire.laying), Text(wire.source));
    }
    if (ownTable) {
        QStringList copper, aluminium;
        // Both lists are built from the same rows, so the copper and the aluminium currents cover
        // the same cross-sections. The currents are printed straight from the table, without the
        // separator.
        for (const OverheatRow& row : OverheatTable) {
            copper << QStringLiteral("%1 — %2").arg(Fixed(row.gauge, 1, separator)).arg(row.copper);
            aluminium
                << QStringLiteral("%1 — %2").arg(Fixed(row.gauge, 1, separator)).arg(row.aluminium);
        }
        // The bound for wires that are not checked is the cross-section of the table's first row.
        // The sentence holds only while the table is not empty and starts with its thinnest wire.
        method << QStringLiteral("Допустимые токи проводов, А, по сечению в мм²: медь %1; алюминий "
                                 "%2. Провода тоньше %3 мм² и из других материалов на нагрев не "
                                 "проверяются.")
                      .arg(copper.join(QStringLiteral(", ")), aluminium.join(QStringLiteral(", ")),
                           Fixed(OverheatTable.front().gauge, 1, separator));
    }
    // The protection's settings and its trip current are read only behind this test, here and in
    // the summary. A line without protection gets neither paragraph.
    if (Protected(state)) {
        const Protection& protection = state.Calculation.protection;
        // The source loop is optional and shapes both paragraphs. With 0.5 Ом and a comma as
        // separator the first says "= 0,500 Ом", and the second gives c as 0,95 and counts Zвн
        // into the loop. Without it the first says that it is not known, and the second gives 0,8
        // with the reason and leaves Zвн out of the loop. The resistivities are literals, as in
        // the method paragraph above, so a change to the calculation's own values has to be
        // repeated in both places.
        method << QStringLiteral("Защита линии: %1, In = %2 А, ток срабатывания Ia = %3 А за "
                                 "%4; Zвн %5.")
                      .arg(Text(DeviceOf(protection.device).item))
                      .arg(protection.ratedCurrent)
                      .arg(
                          Number(TripCurrent(protection), separator),
                          protection.time == DisconnectionTime::Final
                              ? QStringLiteral("%1 с (конечная цепь)").arg(Fixed(0.4, 1, separator))
                              : QStringLiteral("5 с (распределительная цепь)"),
                          protection.sourceLoop ? QStringLiteral("= %1 Ом").arg(
                                                      Fixed(*protection.sourceLoop, 3, separator))
                                                : QStringLiteral("не известно"))
               << QStringLiteral("Ток однофазного КЗ Iк = c·U₀/Zп, c = %1; Zп — %2петля фазного "
                                 "и нулевого провода каждого участка при ρ₁ = %3 Ом·мм²/м для "
                                 "меди, %4 для алюминия, %5·ρ для других; реактивное "
                                 "сопротивление не учитывается.")
                      .arg(protection.sourceLoop
                               ? Fixed(0.95, 2, separator)
                               : QStringLiteral("%1 (Zвн не известно: у начала линии принято "
                                                "80 % U₀)")
                                     .arg(Fixed(0.8, 1, separator)),
                           protection.sourceLoop ? QStringLiteral("Zвн и ") : QString(),
                           Fixed(0.0225, 4, separator), Fixed(0.036, 3, separator),
                           Number(1.25, separator));
        // The resistivities just given don't describe catalogue wires, whose loop is taken from
        // their R20, so this line is added as soon as one section uses such a wire.
        if (!wires.empty())
            method << QStringLiteral("У проводов из каталога в петлю входят их фазная и нулевая "
                                     "жилы при 1,25·R20.");
    }
    return method;
}

// The current at the head: per phase and in the neutral on a three-phase
// line.
QString HeadCurrent(const LineState& state, std::string_view separator) {
    // Both conditions are needed: the simplified method treats the line as single-phase whatever
    // supply system is set, so only the standard method has phase and neutral currents to show
    // here.
    if (state.Calculation.method == Method::Standard &&
        state.Calculation.system == SupplySystem::ThreePhase) {
        // Indexes 0, 1 and 2 are phases A, B and C of the first section, which carries the current
        // of the whole line.
        const auto& phases = state.PhaseCurrentofLine[1];
        return QStringLiteral("Токи на вводе: фаза A %1 А, фаза B %2 А, фаза C %3 А, нулевой "
                              "провод %4 А.")
            .arg(Number(phases[0], separator), Number(phases[1], separator),
                 Number(phases[2], separator), Number(state.NeutralCurrentofLine[1], separator));
    }
    return QStringLiteral("Ток на вводе %1 А.").arg(Number(state.CurrentofLine[1], separator));
}

QString ConductorMass(const LineState& state, std::string_view separator) {
    // Only amounts above zero are named, so a line all of copper gives one item. Copper, aluminium
    // and the carrier's alloy are in kilograms, while other materials are given by volume in dm³.
    const ConductorAmount amount = ConductorOf(state);
    QStringList parts;
    if (amount.copperKg > 0)
        parts << QStringLiteral("медь %1 кг").arg(Number(amount.copperKg, separator));
    if (amount.aluminiumKg > 0)
        parts << QStringLiteral("алюминий %1 кг").arg(Number(amount.aluminiumKg, separator));
    if (amount.otherDm3 > 0)
        parts << QStringLiteral("другой материал %1 дм³").arg(Number(amount.otherDm3, separator));
    if (amount.carrierAlloyKg > 0)
        parts << QStringLiteral("сплав несущей жилы %1 кг")
                     .arg(Number(amount.carrierAlloyKg, separator));
    return QStringLiteral("Провод: %1.").arg(parts.join(QStringLiteral(", ")));
}

// The results and the totals.
QStringList Summary(const LineState& state, std::string_view separator, int problems) {
    const int count = ElementsInUse(state);
    // The search starts from receiver 1, so the line must have at least one element. The
    // comparison is strict, so among equal voltages the receiver with the smallest number is
    // named: 212, 205, 205 gives receiver 2.
    int lowest = 1;
    double length = 0;  // m, of the sections
    // Adds up the powers before the demand factor, which is applied only to the second figure of
    // the load line and only under the standard method: 10000 ВА at 0.8 gives 8000 ВА.
    long long load = 0; // VA
    for (int k = 1; k <= count; ++k) {
        if (state.VoltageonSink[k] < state.VoltageonSink[lowest])
            lowest = k;
        length += state.LengthofLine(k);
        load += state.PowerofSink(k);
    }
    // Held as a double so that the drop is worked out in fractions. With a supply of 220 В and a
    // lowest voltage of 209 В it is 100 · 11 / 220 = 5 %. The supply voltage is the divisor and
    // must not be zero.
    const double supply = state.VoltageofLine;
    const double largestDrop = 100 * (supply - state.VoltageonSink[lowest]) / supply;
    const bool standard = state.Calculation.method == Method::Standard;
    const double demand = state.Calculation.demandFactor;
    QStringList summary{
        QStringLiteral("Наименьшее напряжение на приёмнике %1 В, у %2.")
            .arg(Number(state.VoltageonSink[lowest], separator), Named(state, "приёмника", lowest)),
        QStringLiteral("Наибольшее падение напряжения %1 %.").arg(Number(largestDrop, separator)),
        QStringLiteral("Длина линии %1 м (сумма участков).").arg(Fixed(length, 1, separator)),
        QStringLiteral("Суммарная нагрузка ΣS = %1 ВА").arg(load) +
            (standard ? QStringLiteral(", с коэффициентом спроса %1 — %2 ВА.")
                            .arg(Number(demand, separator), Fixed(load * demand, 0, separator))
                      : QStringLiteral(".")),
        HeadCurrent(state, separator),
        ConductorMass(state, separator),
    };
    if (Protected(state)) {
        // A second search of the same form, since the receiver with the smallest fault current
        // need not be the one with the lowest voltage. The loop also counts the receivers whose
        // fault current is too low, and that count alone decides which ending the sentence gets.
        int least = 1;
        int failing = 0;
        for (int k = 1; k <= count; ++k) {
            if (state.FaultCurrentofSink[k] < state.FaultCurrentofSink[least])
                least = k;
            failing += FaultCurrentTooLow(state, k) ? 1 : 0;
        }
        summary << QStringLiteral("Наименьший ток однофазного КЗ %1 А, у %2: %3.")
                       .arg(Number(state.FaultCurrentofSink[least], separator),
                            Named(state, "приёмника", least),
                            failing == 0
                                ? QStringLiteral("защита отключает КЗ у всех приёмников")
                                : QStringLiteral("защита не отключает КЗ вовремя у приёмников: %1")
                                      .arg(failing));
    }
    // The number is of findings, not of rows in the table: a row with two findings counts as two
    // here but is marked once there.
    summary << (problems == 0 ? QString::fromUtf8(NoProblemFound)
                              : QStringLiteral("Найдено проблем: %1.").arg(problems));
    return summary;
}

QString FindingText(const LineState& state, const CheckFinding& finding,
                    std::string_view separator) {
    // The element is a receiver or a section depending on the kind. The finding about the line's
    // current against the rated current concerns the head, so its sentence says "Ввод" and doesn't
    // use the number.
    const int k = finding.element;
    const QString value = Number(finding.value, separator);
    const QString limit = Number(finding.limit, separator);
    // There is no default, so a compiler that warns of unhandled enumerators points here when a
    // kind is added. Until it gets a case, such a finding would be numbered in the report with no
    // text after the number.
    switch (finding.kind) {
    case CheckFinding::ReceiverTooLow:
        return QStringLiteral("%1: напряжение %2 В ниже наименьшего допустимого %3 В.")
            .arg(Named(state, "Приёмник", k), value, limit);
    case CheckFinding::SectionOverheated:
        if (const auto& wire = state.Elements[k].wire)
            return QStringLiteral("%1: ток %2 А больше допустимого %3 А для провода %4.")
                .arg(Named(state, "Участок", k), value, limit, Text(wire->mark));
        // Without a catalogue wire there is no mark to print, so the wire is described by its
        // cross-section and by the material recognised from its resistivity. The material's list
        // name is put in lower case because it stands inside the sentence.
        return QStringLiteral("%1: ток %2 А больше допустимого %3 А для провода %4 мм² (%5).")
            .arg(Named(state, "Участок", k), value, limit,
                 Fixed(state.GaugeofLine(k), 1, separator),
                 Text(MaterialOf(RecogniseMaterial(state.ResistivityofLine(k))).item).toLower());
    case CheckFinding::NeutralOverheated:
        return QStringLiteral("%1: ток нулевого провода %2 А больше допустимого %3 А.")
            .arg(Named(state, "Участок", k), value, limit);
    // The rated current is shown in whole amperes, here and in the next case, by casting the
    // double the finding carries; the current it is compared with keeps its two decimals here. The
    // rated current is the limit in this case but the value in the next.
    case CheckFinding::LineAboveRated:
        return QStringLiteral("Ввод: ток линии %1 А больше номинального тока защиты %2 А.")
            .arg(value)
            .arg(static_cast<int>(finding.limit));
    case CheckFinding::RatedAboveSection:
        return QStringLiteral("%1: номинальный ток защиты %2 А больше допустимого тока участка "
                              "%3 А.")
            .arg(Named(state, "Участок", k))
            .arg(static_cast<int>(finding.value))
            .arg(static_cast<int>(finding.limit));
    case CheckFinding::FaultCurrentTooLow:
        return QStringLiteral("%1: ток однофазного КЗ %2 А меньше тока срабатывания защиты %3 А.")
            .arg(Named(state, "Приёмник", k), value, limit);
    }
    return {};
}

// One sentence: the checks the line passes, or what it fails, each kind
// counted.
QString Conclusion(const LineState& state, const std::vector<CheckFinding>& findings) {
    const bool protection = Protected(state);
    int low = 0, hot = 0, guarded = 0;
    for (const CheckFinding& finding : findings) {
        // Sorts the kinds into three groups: voltage, heating of either conductor, and protection.
        // The default takes whatever isn't named above it, so a new kind would be counted under
        // protection unless it gets a case of its own.
        switch (finding.kind) {
        case CheckFinding::ReceiverTooLow:
            ++low;
            break;
        case CheckFinding::SectionOverheated:
        case CheckFinding::NeutralOverheated:
            ++hot;
            break;
        default:
            ++guarded;
            break;
        }
    }
    // Protection is named among the checks passed only when the line has it, so the report doesn't
    // claim a check that was not made.
    if (findings.empty())
        return protection
                   ? QStringLiteral("Линия удовлетворяет проверкам падения напряжения, нагрева и "
                                    "защиты.")
                   : QStringLiteral("Линия удовлетворяет проверкам падения напряжения, нагрева.");
    // Only groups with findings are named, in a fixed order. Two low voltages and one overheated
    // section give "падения напряжения (2 приёмника), нагрева (1 участок)". The list can't be
    // empty here, as each finding has raised one of the three counts.
    QStringList failed;
    if (low > 0)
        failed << QStringLiteral("падения напряжения (%1)")
                      .arg(Counted(low, {"приёмник", "приёмника", "приёмников"}));
    if (hot > 0)
        failed
            << QStringLiteral("нагрева (%1)").arg(Counted(hot, {"участок", "участка", "участков"}));
    if (guarded > 0)
        failed << QStringLiteral("защиты (%1)")
                      .arg(Counted(guarded, {"замечание", "замечания", "замечаний"}));
    return QStringLiteral("Линия не удовлетворяет проверкам: %1.")
        .arg(failed.join(QStringLiteral(", ")));
}

ReportTable TableOf(const LineState& state, std::string_view separator) {
    ReportTable table;
    // The titles and the cells of each row below come from the same call on the same state, which
    // keeps the cells under their titles. A column filtered out in one loop would have to be
    // filtered out in the other.
    for (const TableColumn column : PrintedColumns(state)) {
        const std::string_view title = ColumnTitle(column);
        table.titles << QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
        table.words << ColumnHoldsWords(column);
    }
    // Indexed by element number, so entry 0 belongs to no row. The report's lists count from 0:
    // element 1 is row 0, and its mark is problems[1] here but the first entry of the table's own
    // list.
    const std::vector<bool> problems = ProblemRows(state);
    for (int k = 1; k <= ElementsInUse(state); ++k) {
        QStringList row;
        for (const TableColumn column : PrintedColumns(state)) {
            QString cell = QString::fromStdString(CellText(state, k, column, separator));
            // A cross-section is its list's item, written with a comma; the
            // report's numbers all take the locale's separator.
            if (const CellKind kind = RowOf(column).kind;
                kind == CellKind::Gauge || kind == CellKind::NeutralGauge)
                cell.replace(
                    QLatin1Char(','),
                    QString::fromUtf8(separator.data(), static_cast<qsizetype>(separator.size())));
            row << cell;
        }
        table.rows << row;
        table.problems << problems[static_cast<std::size_t>(k)];
    }
    return table;
}

} // namespace

ReportContent ReportOf(const LineState& state, std::string_view decimalSeparator,
                       const QString& programName, const QString& sourceFile) {
    // Worked out once and shared by the check's text, the numbered list, the count in the summary
    // and the conclusion, so these four agree with one another.
    const std::vector<CheckFinding> findings = CheckFindings(state);
    const QString check = QString::fromStdString(CheckMessage(state, findings));
    QStringList numbered;
    // The size is read before the new line is appended, so numbering starts at 1. The finding's
    // text goes in last, after the number, so a percent sign with a digit in a receiver's name is
    // not taken for the marker of a later argument.
    for (const CheckFinding& finding : findings)
        numbered << QStringLiteral("%1. %2")
                        .arg(numbered.size() + 1)
                        .arg(FindingText(state, finding, decimalSeparator));
    const ProjectParticulars& project = state.Project;
    // Designated initialisers must follow the order in which the fields are declared, so moving a
    // field in the structure means moving it here too. The time is the local time of this call.
    // The project code goes both to the header and to the signature block. The check's text and
    // the listings are filled in whatever the appendix flag, so a caller can clear the flag
    // afterwards without building the content again.
    return {.lineTitle = QString::fromStdString(state.LineTitle),
            .lineObject = QString::fromStdString(state.LineObject),
            .projectCode = QString::fromStdString(project.projectCode),
            .made =
                QStringLiteral("%1 %2, расчёт падения напряжения, %3")
                    .arg(programName, QStringLiteral(KVARNELIS_VERSION),
                         QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))),
            .sourceFile = QDir::toNativeSeparators(sourceFile),
            .method = MethodOf(state, decimalSeparator),
            .summary = Summary(state, decimalSeparator, static_cast<int>(findings.size())),
            .table = TableOf(state, decimalSeparator),
            .profile = ProfileOf(state),
            .findings = numbered,
            .conclusion = Conclusion(state, findings),
            .signature = {.designedBy = QString::fromStdString(project.designedBy),
                          .checkedBy = QString::fromStdString(project.checkedBy),
                          .organisation = QString::fromStdString(project.organisation),
                          .projectCode = QString::fromStdString(project.projectCode)},
            .appendix = true,
            .checkHeading =
                QStringLiteral("Проверка линии при отклонении %1 %").arg(state.DeviationofVoltage),
            .checkReport = check,
            .inputListing = QString::fromStdString(LineListing(state, decimalSeparator)),
            .resultListing = QString::fromStdString(AnswerListing(state))};
}

} // namespace kvarnelis::report
