// SPDX-License-Identifier: GPL-3.0-or-later
#include "proposal/proposal_text.h"

#include "core/number_text.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"

#include <QLocale>

namespace kvarnelis {

namespace {

// The user's decimal separator; numbers are never grouped, as in the
// table and the report.
std::string Separator() {
    return QLocale().decimalPoint().toStdString();
}

QString Fixed(double value, int decimals) {
    return QString::fromStdString(FixedText(value, decimals, Separator()));
}

QString Two(double value) {
    return QString::fromStdString(TwoDecimals(value, Separator()));
}

QString Volts(double value) {
    return Two(value) + QStringLiteral(" В");
}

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
    if (parts.size() < 2)
        return parts.join(QString());
    const QString last = parts.takeLast();
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" и ") + last;
}

QString Sections(const std::vector<int>& sections) {
    QStringList parts;
    for (const int i : sections)
        parts << QStringLiteral("№%1").arg(i);
    return parts.join(QStringLiteral(", "));
}

QString GaugeText(double gauge) {
    if (const auto item = GaugeItemOf(gauge))
        return QString::fromUtf8(GaugeList[static_cast<std::size_t>(*item)].text);
    return QString::fromStdString(ShortestText(gauge, Separator()));
}

} // namespace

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
    const int i = row + 1;
    const SectionChoice& choice = proposal.sections[row];
    switch (column) {
    case ProposalColumn::Section:
        return QString::number(i);
    case ProposalColumn::Material:
        return QString::fromUtf8(MaterialOf(RecogniseMaterial(line.ResistivityofLine[i])).item);
    case ProposalColumn::Length:
        return Fixed(line.LengthofLine[i], 1);
    case ProposalColumn::GaugeNow:
        return GaugeText(line.GaugeofLine[i]);
    case ProposalColumn::GaugeProposed:
        return QString::fromUtf8(GaugeList[choice.gaugeIndex].text);
    case ProposalColumn::Current:
        return Two(choice.current);
    case ProposalColumn::Permissible:
        return choice.permissible ? QString::number(*choice.permissible)
                                  : QString::fromUtf8(NotJudged);
    case ProposalColumn::Decided:
        return proposal.found ? ReasonText(choice.decided) : QString();
    }
    return {};
}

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

QString SelectionSummary(const LineState& line, const GaugeProposal& proposal) {
    const QString thickest = QString::fromUtf8(GaugeList.back().text);
    if (!proposal.found && proposal.ratedCurrent) {
        return QStringLiteral("Подобрать нельзя: даже аппарат на %1 А этого вида не выдерживает "
                              "ток линии с подходящими сечениями.")
            .arg(*proposal.ratedCurrent);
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
        if (faults.isEmpty())
            faults << QStringLiteral("линия всё равно не проходит проверку");
        return QStringLiteral("Подобрать сечения нельзя: даже при %1 мм.кв. на всех участках %2.")
            .arg(thickest, faults.join(QStringLiteral(", а ")));
    }
    std::vector<int> gauges;
    for (const SectionChoice& section : proposal.sections)
        gauges.push_back(section.gaugeIndex);
    const double spare = proposal.lowest.voltage - proposal.limit;
    const double percent = 100 * spare / line.VoltageofLine;
    QString summary =
        QStringLiteral("Наименьшее напряжение — %1 на приёмнике №%2, допустимо не ниже %3: "
                       "запас %4 (%5 % напряжения сети).\nПровод сейчас: %6; по предложению: %7.")
            .arg(Volts(proposal.lowest.voltage))
            .arg(proposal.lowest.receiver)
            .arg(Volts(proposal.limit), Volts(spare), Two(percent), Amount(ConductorOf(line)),
                 Amount(ConductorOf(line, gauges)));
    if (proposal.margin > 0)
        summary += QStringLiteral("\nДопустимое напряжение поднято на запас %1 % напряжения сети.")
                       .arg(QLocale().toString(proposal.margin, 'f', 1));
    if (proposal.ratedCurrent)
        summary += QStringLiteral("\nНоминальный ток аппарата — %1 А: наименьший, который "
                                  "выдерживает ток линии %2.")
                       .arg(*proposal.ratedCurrent)
                       .arg(Two(proposal.sections.front().current) + QStringLiteral(" А"));
    if (proposal.gap)
        summary += QStringLiteral("\nДоказать за отведённое время, что меньше нельзя, не удалось: "
                                  "предложение не более чем на %1 % больше наименьшего.")
                       .arg(QLocale().toString(*proposal.gap, 'f', 1));
    if (proposal.provenLeast)
        summary += QStringLiteral("\nМеньше проводника при этих условиях не бывает: это доказано.");
    return summary;
}

} // namespace kvarnelis
