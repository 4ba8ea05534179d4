// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/gauge_proposal_model.h"

#include "core/wire_tables.h"

#include <QLocale>

namespace kvarnelis::ui {

namespace {

QString DecidedText(ThinnerFails reason) {
    switch (reason) {
    case ThinnerFails::Heat:
        return QStringLiteral("нагрев");
    case ThinnerFails::Voltage:
        return QStringLiteral("напряжение");
    case ThinnerFails::Smallest:
        return QStringLiteral("наименьшее сечение");
    }
    return {};
}

QString GaugeText(double gauge) {
    if (const auto index = GaugeIndexOf(gauge))
        return QString::fromUtf8(GaugeList[*index].text);
    return QLocale().toString(gauge);
}

} // namespace

GaugeProposalModel::GaugeProposalModel(const LineState& line, QObject* parent)
    : QAbstractTableModel(parent)
    , line_(line) {}

void GaugeProposalModel::setProposal(GaugeProposal proposal) {
    beginResetModel();
    proposal_ = std::move(proposal);
    endResetModel();
}

int GaugeProposalModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(proposal_.sections.size());
}

int GaugeProposalModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GaugeProposalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    static const char* const titles[ColumnCount] = {"Участок",
                                                    "Материал",
                                                    "Длина, м",
                                                    "Сечение сейчас, мм.кв.",
                                                    "Предлагается, мм.кв.",
                                                    "Ток, А",
                                                    "Допустимый ток, А",
                                                    "Что определило"};
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(titles[section]) : QVariant();
}

QVariant GaugeProposalModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::TextAlignmentRole) {
        const bool words =
            index.column() == MaterialColumn || index.column() == Decided ||
            (index.column() == Permissible && !proposal_.sections[index.row()].permissible);
        return QVariant::fromValue(Qt::AlignVCenter | (words ? Qt::AlignLeft : Qt::AlignRight));
    }
    if (role != Qt::DisplayRole)
        return {};
    return Text(index.row(), index.column());
}

QString GaugeProposalModel::Text(int row, int column) const {
    const int i = row + 1;
    const SectionChoice& choice = proposal_.sections[row];
    const QLocale locale;
    switch (column) {
    case Section:
        return QString::number(i);
    case MaterialColumn:
        return QString::fromUtf8(MaterialOf(RecogniseMaterial(line_.ResistivityofLine[i])).item);
    case Length:
        return locale.toString(line_.LengthofLine[i], 'f', 1);
    case GaugeNow:
        return GaugeText(line_.GaugeofLine[i]);
    case GaugeProposed:
        return QString::fromUtf8(GaugeList[choice.gaugeIndex].text);
    case Current:
        return locale.toString(choice.current, 'f', 2);
    case Permissible:
        return choice.permissible ? QString::number(*choice.permissible)
                                  : QStringLiteral("не проверяется");
    case Decided:
        return proposal_.found ? DecidedText(choice.decided) : QString();
    }
    return {};
}

} // namespace kvarnelis::ui
