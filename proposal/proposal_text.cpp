// SPDX-License-Identifier: GPL-3.0-or-later
#include "proposal/proposal_text.h"

#include "core/commands.h"
#include "core/number_text.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"

#include <QLocale>

#include <algorithm>

namespace kvarnelis {

namespace {

// The user's decimal separator; numbers are never grouped, as in the
// table and the report.
std::string Separator() {
    // A default QLocale is built on each call, so the text follows the application's current
    // default locale, and nothing is cached that could go stale when it changes.
    return QLocale().decimalPoint().toStdString();
}

// The number goes through FixedText with only the separator taken from the locale. QLocale's own
// toString would by default also group the thousands of a large value.
QString Fixed(double value, int decimals) {
    return QString::fromStdString(FixedText(value, decimals, Separator()));
}

QString Two(double value) {
    return QString::fromStdString(TwoDecimals(value, Separator()));
}

QString Volts(double value) {
    return Two(value) + QStringLiteral(" В");
}

// Materials with no amount are left out, so the text holds one to three parts, or is empty when
// all are zero. With a decimal comma, 12.5 kg of copper and 0.2 dm³ of another material give "медь
// 12,50 кг, другой материал 0,200 дм³".
QString Amount(const ConductorAmount& amount) {
    QStringList parts;
    if (amount.copperKg > 0)
        parts << QStringLiteral("медь %1 кг").arg(Two(amount.copperKg));
    if (amount.aluminiumKg > 0)
        parts << QStringLiteral("алюминий %1 кг").arg(Two(amount.aluminiumKg));
    if (amount.otherDm3 > 0)
        parts << QStringLiteral("другой материал %1 дм³").arg(Fixed(amount.otherDm3, 3));
    return parts.join(QStringLiteral(", "));
}

// "№3 — 201,50 В и №4 — 200,10 В"
QString Receivers(const std::vector<ReceiverVoltage>& receivers) {
    QStringList parts;
    for (const ReceiverVoltage& r : receivers)
        parts << QStringLiteral("№%1 — %2").arg(r.receiver).arg(Volts(r.voltage));
    // An empty list gives an empty string and a single receiver stands alone. Returning here also
    // keeps takeLast below from being called on an empty list.
    if (parts.size() < 2)
        return parts.join(QString());
    // The last part is taken out before the join, so that commas separate just the others: three
    // receivers read "a, b и c", two read "a и b".
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
}

QString Sections(const std::vector<int>& sections) {
    QStringList parts;
    for (const int i : sections)
        parts << QStringLiteral("№%1").arg(i);
    return parts.join(QStringLiteral(", "));
}

// "участка №3" or "участков №3, №4", as the count goes.
QString Numbered(const std::vector<int>& numbers, const QString& one, const QString& many) {
    // Exactly one number takes the singular. An empty list would give the plural with no numbers
    // after it, so the callers test for that first.
    return (numbers.size() == 1 ? one : many) + QLatin1Char(' ') + Sections(numbers);
}

// The check's findings beyond the voltage and the heat of the phase
// conductors, which the proposal words itself: one clause for each kind.
QStringList OtherFindings(const LineState& line, const std::vector<CheckFinding>& findings) {
    // Findings that name an element are gathered by kind and worded after the loop, so that
    // several elements share one clause. Within a clause the numbers keep the order of the
    // findings.
    std::vector<int> neutrals, belowRated, faults;
    QStringList clauses;
    for (const CheckFinding& finding : findings) {
        switch (finding.kind) {
        case CheckFinding::NeutralOverheated:
            neutrals.push_back(finding.element);
            break;
        case CheckFinding::LineAboveRated:
            // This clause concerns the line as a whole and names no element, so it is written at
            // once and comes before the gathered ones. Each arg call fills the lowest marker left:
            // the current first, then the rating.
            clauses << QStringLiteral("ток линии %1 больше номинального тока защиты %2 А")
                           .arg(Two(finding.value) + QStringLiteral(" А"))
                           .arg(line.Calculation.protection.ratedCurrent);
            break;
        case CheckFinding::RatedAboveSection:
            belowRated.push_back(finding.element);
            break;
        case CheckFinding::FaultCurrentTooLow:
            faults.push_back(finding.element);
            break;
        // SelectionSummary words these two from the proposal's own lists. They are named here
        // rather than put under a default, so that a compiler that warns of unhandled enumerators
        // points to this switch when a kind is added.
        case CheckFinding::ReceiverTooLow:
        case CheckFinding::SectionOverheated:
            break;
        }
    }
    if (!neutrals.empty())
        clauses << QStringLiteral("перегревается нейтраль %1")
                       .arg(Numbered(neutrals, QStringLiteral("участка"),
                                     QStringLiteral("участков")));
    if (!belowRated.empty())
        clauses << QStringLiteral("номинальный ток защиты %1 А больше допустимого тока %2")
                       .arg(line.Calculation.protection.ratedCurrent)
                       .arg(Numbered(belowRated, QStringLiteral("участка"),
                                     QStringLiteral("участков")));
    // The element number of this finding is worded as a receiver's, where the two clauses above
    // speak of sections.
    if (!faults.empty())
        clauses << QStringLiteral("ток короткого замыкания у %1 меньше тока срабатывания защиты")
                       .arg(Numbered(faults, QStringLiteral("приёмника"),
                                     QStringLiteral("приёмников")));
    return clauses;
}

bool HasFinding(const std::vector<CheckFinding>& findings, CheckFinding::Kind kind) {
    return std::any_of(findings.begin(), findings.end(),
                       [kind](const CheckFinding& finding) { return finding.kind == kind; });
}

// The line as the proposal leaves it, calculated.
LineState ProposedLine(const LineState& line, const GaugeProposal& proposal) {
    // The work is done on a copy, so the caller's line keeps its gauges and results. The gauges
    // must be applied before the calculation, or the results would belong to the old ones.
    LineState proposed = line;
    ApplyGauges(proposed, proposal);
    RunCalculation(proposed, ".");
    return proposed;
}

QString GaugeText(double gauge) {
    // The test asks whether an item was found, not what its index is, so the first item, index 0,
    // counts as well. A gauge outside the list is shown as a plain number instead.
    if (const auto item = GaugeItemOf(gauge))
        return QString::fromUtf8(GaugeList[static_cast<std::size_t>(*item)].text);
    return QString::fromStdString(ShortestText(gauge, Separator()));
}

} // namespace

// A new column needs a case here and in ProposalCell, and ProposalColumnCount raised to match. A
// value outside the enumeration gives an empty title.
QString ProposalTitle(ProposalColumn column) {
    switch (column) {
    case ProposalColumn::Section:
        return QStringLiteral("Участок");
    case ProposalColumn::Material:
        return QStringLiteral("Материал");
    case ProposalColumn::Length:
        return QStringLiteral("Длина, м");
    case ProposalColumn::GaugeNow:
        return QStringLiteral("Сечение сейчас, мм.кв.");
    case ProposalColumn::GaugeProposed:
        return QStringLiteral("Предлагается, мм.кв.");
    case ProposalColumn::Current:
        return QStringLiteral("Ток, А");
    case ProposalColumn::Permissible:
        return QStringLiteral("Допустимый ток, А");
    case ProposalColumn::Decided:
        return QStringLiteral("Что определило");
    }
    return {};
}

QString ProposalCell(const LineState& line, const GaugeProposal& proposal, int row,
                     ProposalColumn column) {
    // The line counts its sections from 1, the proposal's vector from 0: row 0 is section 1 of the
    // line and sections[0] of the proposal. The row must lie within that vector.
    const int i = row + 1;
    const SectionChoice& choice = proposal.sections[row];
    switch (column) {
    case ProposalColumn::Section:
        return QString::number(i);
    case ProposalColumn::Material:
        // The material is worked out from the section's resistivity, and its name is taken from
        // the material table.
        return QString::fromUtf8(MaterialOf(RecogniseMaterial(line.ResistivityofLine(i))).item);
    case ProposalColumn::Length:
        return Fixed(line.LengthofLine(i), 1);
    case ProposalColumn::GaugeNow:
        // The present gauge may be one that is not in the list, so it goes through GaugeText; the
        // proposed one is an index into the list and is read directly.
        return GaugeText(line.GaugeofLine(i));
    case ProposalColumn::GaugeProposed:
        return QString::fromUtf8(GaugeList[choice.gaugeIndex].text);
    case ProposalColumn::Current:
        return Two(choice.current);
    case ProposalColumn::Permissible:
        return choice.permissible ? QString::number(*choice.permissible)
                                  : QString::fromUtf8(NotJudged);
    case ProposalColumn::Decided:
        // Without a found choice no reason decided the size, so the cell stays empty.
        return proposal.found ? ReasonText(choice.decided) : QString();
    }
    return {};
}

// This must agree with ProposalCell: a permissible current that is absent is shown there as the
// NotJudged text, and so is aligned as words.
bool ProposalCellIsWords(const GaugeProposal& proposal, int row, ProposalColumn column) {
    return column == ProposalColumn::Material || column == ProposalColumn::Decided ||
           (column == ProposalColumn::Permissible &&
            !proposal.sections[static_cast<std::size_t>(row)].permissible);
}

QString ReasonText(ThinnerFails reason) {
    switch (reason) {
    case ThinnerFails::Heat:
        return QStringLiteral("нагрев");
    case ThinnerFails::Voltage:
        return QStringLiteral("напряжение");
    case ThinnerFails::Smallest:
        return QStringLiteral("наименьшее сечение");
    case ThinnerFails::Taper:
        return QStringLiteral("не тоньше следующего");
    case ThinnerFails::Overload:
        return QStringLiteral("перегрузка");
    case ThinnerFails::FaultCurrent:
        return QStringLiteral("ток КЗ");
    case ThinnerFails::SizeCount:
        return QStringLiteral("число разных сечений");
    }
    return {};
}

// Each call copies and recalculates the whole line, so a caller that needs the findings more than
// once does better to keep them.
std::vector<CheckFinding> ProposedFindings(const LineState& line, const GaugeProposal& proposal) {
    return CheckFindings(ProposedLine(line, proposal));
}

// The order matters for cost: when nothing was found, the line is not recalculated.
bool ProposalPasses(const LineState& line, const GaugeProposal& proposal) {
    return proposal.found && ProposedFindings(line, proposal).empty();
}

// Four outcomes are told apart in turn, each but the last returning early: nothing found though a
// device rating was tried too, a choice found that still fails the check, nothing found on
// sections alone, and a choice that passes. The code from the gauges on may therefore rely on a
// found choice without findings.
QString SelectionSummary(const LineState& line, const GaugeProposal& proposal) {
    // The list is taken to run from thin to thick, so its last item is the thickest.
    const QString thickest = QString::fromUtf8(GaugeList.back().text);
    // The calculated line is kept, rather than just its findings, because OtherFindings also reads
    // the protection's rated current from it.
    const LineState proposed = ProposedLine(line, proposal);
    const std::vector<CheckFinding> findings = CheckFindings(proposed);
    if (!proposal.found && proposal.ratedCurrent) {
        const QStringList clauses = OtherFindings(proposed, findings);
        return QStringLiteral("Подобрать нельзя: даже с аппаратом этого вида на %1 А и %2 мм.кв. "
                              "на всех участках %3.")
            .arg(*proposal.ratedCurrent)
            .arg(thickest, clauses.isEmpty() ? QStringLiteral("линия не проходит проверку")
                                             : clauses.join(QStringLiteral(", а ")));
    }
    if (proposal.found && !findings.empty()) {
        // The sections pass what they can mend; what stays is no matter of
        // the cross-section, as a head current above In.
        QStringList clauses = OtherFindings(proposed, findings);
        // OtherFindings leaves out low voltage and overheated sections, so the clauses can be
        // empty although findings exist. The general wording then keeps the sentence whole.
        if (clauses.isEmpty())
            clauses << QStringLiteral("линия не проходит проверку");
        QString summary = QStringLiteral("Подобрать сечения нельзя: и с предложенными сечениями "
                                         "%1.")
                              .arg(clauses.join(QStringLiteral(", а ")));
        // The advice on a larger device is added just for a line current above the rating, since
        // other remaining findings call for something else.
        if (HasFinding(findings, CheckFinding::LineAboveRated))
            summary += QStringLiteral(" Сечением этого не исправить: возьмите аппарат защиты на "
                                      "больший номинальный ток (его можно подобрать вместе с "
                                      "сечениями) или уменьшите нагрузку.");
        return summary;
    }
    if (!proposal.found) {
        QStringList faults;
        if (!proposal.receiversBelow.empty())
            faults << QStringLiteral("напряжение на %1 %2, ниже допустимых %3")
                          .arg(proposal.receiversBelow.size() == 1 ? QStringLiteral("приёмнике")
                                                                   : QStringLiteral("приёмниках"),
                               Receivers(proposal.receiversBelow), Volts(proposal.limit));
        if (!proposal.sectionsOverheated.empty())
            faults << QStringLiteral("%1 %2 перегреваются")
                          .arg(proposal.sectionsOverheated.size() == 1 ? QStringLiteral("участок")
                                                                       : QStringLiteral("участки"),
                               Sections(proposal.sectionsOverheated));
        // Voltage and heat come from the proposal's lists above, the remaining kinds from the
        // check, so no fault is told twice.
        faults << OtherFindings(proposed, findings);
        if (faults.isEmpty())
            faults << QStringLiteral("линия всё равно не проходит проверку");
        return QStringLiteral("Подобрать сечения нельзя: даже при %1 мм.кв. на всех участках %2.")
            .arg(thickest, faults.join(QStringLiteral(", а ")));
    }
    // These are indices into the gauge list, not cross-sections in mm²; ConductorOf takes them in
    // place of the line's own gauges.
    std::vector<int> gauges;
    for (const SectionChoice& section : proposal.sections)
        gauges.push_back(section.gaugeIndex);
    // The spare is in volts, and its percentage is of the line's voltage, not of the limit: a
    // lowest voltage of 212.3 V against a limit of 209 V on a 220 V line leaves 3.3 V, or 1.5 %.
    const double spare = proposal.lowest.voltage - proposal.limit;
    const double percent = 100 * spare / line.VoltageofLine;
    // The single arg calls fill %1 and %2, and the last call fills %3 to %7 together. The percent
    // sign after %5 stands before a space, so it is no marker.
    QString summary =
        QStringLiteral("Наименьшее напряжение — %1 на приёмнике №%2, допустимо не ниже %3: "
                       "запас %4 (%5 % напряжения сети).\nПровод сейчас: %6; по предложению: %7.")
            .arg(Volts(proposal.lowest.voltage))
            .arg(proposal.lowest.receiver)
            .arg(Volts(proposal.limit), Volts(spare), Two(percent), Amount(ConductorOf(line)),
                 Amount(ConductorOf(line, gauges)));
    // From here on each optional sentence brings its own leading line break, so an absent one
    // leaves no blank line.
    if (proposal.margin > 0)
        summary += QStringLiteral("\nДопустимое напряжение поднято на запас %1 % напряжения сети.")
                       .arg(QLocale().toString(proposal.margin, 'f', 1));
    // The first section's current stands for the current of the whole line, so the proposal must
    // hold at least one section.
    if (proposal.ratedCurrent)
        summary += QStringLiteral("\nНоминальный ток аппарата — %1 А: наименьший, который "
                                  "выдерживает ток линии %2.")
                       .arg(*proposal.ratedCurrent)
                       .arg(Two(proposal.sections.front().current) + QStringLiteral(" А"));
    // The test is for presence, not size, so a gap of zero would still be told.
    if (proposal.gap)
        summary += QStringLiteral("\nДоказать за отведённое время, что меньше нельзя, не удалось: "
                                  "предложение не более чем на %1 % больше наименьшего.")
                       .arg(QLocale().toString(*proposal.gap, 'f', 1));
    if (proposal.provenLeast)
        summary += QStringLiteral("\nМеньше проводника при этих условиях не бывает: это доказано.");
    return summary;
}

} // namespace kvarnelis
