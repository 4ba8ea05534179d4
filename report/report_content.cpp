// SPDX-License-Identifier: GPL-3.0-or-later
// What the report of a calculated line says, worked out from the line.

#include "report/report.h"

#include "core/commands.h"
#include "core/line_check.h"
#include "core/listings.h"
#include "core/number_text.h"
#include "linetable/table_columns.h"

#include <QDateTime>
#include <QDir>

namespace kvarnelis::report {

namespace {

QString Number(double value, std::string_view separator) {
    return QString::fromStdString(TwoDecimals(value, separator));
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
    return {
        method,
        QStringLiteral("Допустимое отклонение %1 %, наименьшее допустимое напряжение %2 В.")
            .arg(state.DeviationofVoltage)
            .arg(Number(LowestPermittedVoltage(state), separator)),
        QStringLiteral("Наименьшее напряжение на приёмнике %1 В, у приёмника №%2.")
            .arg(Number(state.VoltageonSink[lowest], separator))
            .arg(lowest),
        QStringLiteral("Наибольшее падение напряжения %1 %.").arg(Number(largestDrop, separator)),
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
