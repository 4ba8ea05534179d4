// SPDX-License-Identifier: GPL-3.0-or-later
// What the report of a calculated line says, worked out from the line.

#include "report/report.h"

#include "core/commands.h"
#include "core/line_check.h"
#include "core/listings.h"
#include "core/number_text.h"
#include "core/protection.h"
#include "linetable/table_columns.h"

#include <QDateTime>
#include <QDir>

namespace kvarnelis::report {

namespace {

QString Number(double value, std::string_view separator) {
    return QString::fromStdString(TwoDecimals(value, separator));
}

QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The device, its judgement and the assumptions of the fault loop.
QStringList ProtectionSummary(const LineState& state, std::string_view separator) {
    const Protection& protection = state.Calculation.protection;
    const int count = ElementsInUse(state);
    int least = 1;
    int failing = 0;
    for (int k = 1; k <= count; ++k) {
        if (state.FaultCurrentofSink[k] < state.FaultCurrentofSink[least])
            least = k;
        failing += FaultCurrentTooLow(state, k) ? 1 : 0;
    }
    const QString device =
        QStringLiteral("Защита линии: %1, In = %2 А, ток срабатывания Ia = %3 А "
                       "за %4; Zвн %5.")
            .arg(Text(DeviceOf(protection.device).item))
            .arg(protection.ratedCurrent)
            .arg(Number(TripCurrent(protection), separator),
                 protection.time == DisconnectionTime::Final
                     ? QStringLiteral("0,4 с (конечная цепь)")
                     : QStringLiteral("5 с (распределительная цепь)"),
                 protection.sourceLoop ? QStringLiteral("= %1 Ом").arg(QString::fromStdString(
                                             FixedText(*protection.sourceLoop, 3, separator)))
                                       : QStringLiteral("не известно"));
    const QString method =
        QStringLiteral(
            "Ток однофазного КЗ Iк = c·U₀/Zп, c = %1; Zп — %2петля фазного и нулевого провода "
            "каждого участка при ρ₁ = %3 Ом·мм²/м для меди, %4 для алюминия, 1,25·ρ для "
            "других; реактивное сопротивление не учитывается.")
            .arg(protection.sourceLoop
                     ? QStringLiteral("0,95")
                     : QStringLiteral("0,8 (Zвн не известно: у начала линии принято 80 % U₀)"),
                 protection.sourceLoop ? QStringLiteral("Zвн и ") : QString(),
                 QString::fromStdString(FixedText(0.0225, 4, separator)),
                 QString::fromStdString(FixedText(0.036, 3, separator)));
    const QString verdict =
        QStringLiteral("Наименьший ток однофазного КЗ %1 А, у приёмника №%2: %3.")
            .arg(Number(state.FaultCurrentofSink[least], separator))
            .arg(least)
            .arg(failing == 0 ? QStringLiteral("защита отключает КЗ у всех приёмников")
                              : QStringLiteral("защита не отключает КЗ вовремя у приёмников: %1")
                                    .arg(failing));
    return {device, method, verdict};
}

QStringList Summary(const LineState& state, std::string_view separator, int problems) {
    const int count = ElementsInUse(state);
    int lowest = 1;
    for (int k = 1; k <= count; ++k) {
        if (state.VoltageonSink[k] < state.VoltageonSink[lowest])
            lowest = k;
    }
    const double supply = state.VoltageofLine;
    const double largestDrop = 100 * (supply - state.VoltageonSink[lowest]) / supply;
    const CalculationSettings& calculation = state.Calculation;
    // The method in words a reviewer can hold against the standard.
    const QString method =
        calculation.method == Method::Simple
            ? QStringLiteral("Напряжение сети %1 В, приёмников %2, двойная длина провода %3.")
                  .arg(state.VoltageofLine)
                  .arg(state.NumberofSink)
                  .arg(state.DoubleLength == 2 ? QStringLiteral("учитывается")
                                               : QStringLiteral("не учитывается"))
            : QStringLiteral(
                  "Расчёт по МЭК 60364-5-52, приложение G (ГОСТ Р 50571.5.52): сеть %1, фазное "
                  "напряжение %2 В, приёмников %3. Токи приёмников — по их мощности при "
                  "напряжении сети, с коэффициентом спроса %4 и своим cos φ; провода — при "
                  "рабочей температуре (ρ₁ = %5 Ом·мм²/м для меди, %6 для алюминия, 1,25·ρ для "
                  "других), фазный и нулевой провод с реактивным сопротивлением %7 Ом/км.")
                  .arg(calculation.system == SupplySystem::ThreePhase
                           ? QStringLiteral("трёхфазная с нулевым проводом")
                           : QStringLiteral("однофазная"))
                  .arg(state.VoltageofLine)
                  .arg(state.NumberofSink)
                  .arg(Number(calculation.demandFactor, separator),
                       QString::fromStdString(FixedText(0.0225, 4, separator)),
                       QString::fromStdString(FixedText(0.036, 3, separator)),
                       Number(calculation.reactance, separator));
    QStringList summary{method};
    if (Protected(state))
        summary << ProtectionSummary(state, separator);
    return summary +
           QStringList{
               QStringLiteral("Допустимое отклонение %1 %, наименьшее допустимое напряжение %2 В.")
                   .arg(state.DeviationofVoltage)
                   .arg(Number(LowestPermittedVoltage(state), separator)),
               QStringLiteral("Наименьшее напряжение на приёмнике %1 В, у приёмника №%2.")
                   .arg(Number(state.VoltageonSink[lowest], separator))
                   .arg(lowest),
               QStringLiteral("Наибольшее падение напряжения %1 %.")
                   .arg(Number(largestDrop, separator)),
               problems == 0 ? QString::fromUtf8(NoProblemFound)
                             : QStringLiteral("Найдено проблем: %1.").arg(problems),
           };
}

ReportTable TableOf(const LineState& state, std::string_view separator) {
    ReportTable table;
    for (const TableColumn column : TableColumns(state)) {
        const std::string_view title = ColumnTitle(column);
        table.titles << QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
        table.words << ColumnHoldsWords(column);
    }
    for (int k = 1; k <= ElementsInUse(state); ++k) {
        QStringList row;
        for (const TableColumn column : TableColumns(state))
            row << QString::fromStdString(CellText(state, k, column, separator));
        table.rows << row;
        table.problems << RowHasProblem(state, k);
    }
    return table;
}

} // namespace

ReportContent ReportOf(const LineState& state, std::string_view decimalSeparator,
                       const QString& programName, const QString& sourceFile) {
    const std::vector<CheckFinding> findings = CheckFindings(state);
    const QString check = QString::fromStdString(CheckMessage(state, findings));
    return {.lineTitle = QString::fromStdString(state.LineTitle),
            .lineObject = QString::fromStdString(state.LineObject),
            .made =
                QStringLiteral("%1 %2, расчёт падения напряжения, %3")
                    .arg(programName, QStringLiteral(KVARNELIS_VERSION),
                         QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm"))),
            .sourceFile = QDir::toNativeSeparators(sourceFile),
            .summary = Summary(state, decimalSeparator, static_cast<int>(findings.size())),
            .table = TableOf(state, decimalSeparator),
            .profile = ProfileOf(state),
            .checkHeading =
                QStringLiteral("Проверка линии при отклонении %1 %").arg(state.DeviationofVoltage),
            .checkReport = check,
            .inputListing = QString::fromStdString(LineListing(state, decimalSeparator)),
            .resultListing = QString::fromStdString(AnswerListing(state))};
}

} // namespace kvarnelis::report
