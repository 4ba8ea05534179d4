// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/line_table_model.h"

#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QStyle>

#include <type_traits>
#include <variant>

namespace kvarnelis::ui {

// The document and the changes are kept by reference and must outlive the model. The rows, layout
// and problem marks are copies, correct only until the line next changes; Refresh must then be
// called.
LineTableModel::LineTableModel(const Document& document, TableChanges& changes,
                               QString decimalSeparator, QObject* parent)
    : QAbstractTableModel(parent)
    , document_(document)
    , changes_(changes)
    , decimalSeparator_(decimalSeparator.toStdString())
    , rows_(ElementsInUse(document.line()))
    , layout_(LayoutOf(document.line()))
    , problems_(ProblemRows(document.line())) {}

int LineTableModel::rowCount(const QModelIndex& parent) const {
    // Gives the count last announced to the views, not the line's present one, since Qt requires
    // rows to change only between the begin and end calls in Refresh. A cell has no children,
    // hence 0 under a valid parent.
    return parent.isValid() ? 0 : rows_;
}

int LineTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(TableColumns(layout_).size());
}

int LineTableModel::WireItemOf(const std::string& mark) {
    const auto& items = CatalogueInUse().items();
    // Items count from 1 because 0 is "—": the catalogue's third mark gives 3.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].mark == mark)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

QVariant LineTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_)
        return {};
    // Rows count from 0 and elements from 1, so row 0 is element 1. The problem marks are indexed
    // by element too, and an element past their end has none.
    const int k = index.row() + 1;
    const TableColumn column = this->column(index.column());
    const bool problem = k < static_cast<int>(problems_.size()) && problems_[k];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(CellText(line(), k, column, decimalSeparator_));
    case Qt::EditRole:
        // What the editor starts from: a number, or the index of an item.
        return std::visit(
            [column](auto value) {
                using Value = decltype(value);
                // The reverse of setData: both must number the items alike. A gauge of index 2 is
                // item 2 in the phase's column but item 3 in the neutral's, where item 0 is "as
                // the phase's". The choice is made at compile time because the branches use
                // members that the other types lack.
                if constexpr (std::is_same_v<Value, GaugeItem>)
                    return QVariant(RowOf(column).kind == CellKind::NeutralGauge
                                        ? NeutralAsPhaseItem + 1 + value.index
                                        : value.index);
                else if constexpr (std::is_same_v<Value, SameAsPhase>)
                    return QVariant(NeutralAsPhaseItem);
                else if constexpr (std::is_same_v<Value, Material> || std::is_same_v<Value, Phase>)
                    return QVariant(static_cast<int>(value));
                else if constexpr (std::is_same_v<Value, std::string>)
                    return QVariant(QString::fromStdString(value));
                else if constexpr (std::is_same_v<Value, WireChoice>)
                    return QVariant(WireItemOf(value.mark));
                else
                    return QVariant(value);
            },
            CellValue(line(), k, column));
    case Qt::TextAlignmentRole:
        // Words are aligned left and figures right, so that digits of the same place stand under
        // each other.
        return ColumnHoldsWords(column) ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                        : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::DecorationRole:
        // Marked by a shape as well as a colour, for a reader who cannot
        // tell the colour.
        if (problem && column == TableColumn::Number)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
        return {};
    case Qt::BackgroundRole:
        if (problem)
            return QColor(ProblemRowFill.red, ProblemRowFill.green, ProblemRowFill.blue);
        return {};
    case Qt::ForegroundRole:
        // The fill of a problem row is a fixed colour, not the palette's, so its text is fixed
        // too, to stay readable under a dark theme. Being tested first, this wins over the grey of
        // a catalogue wire's fields.
        if (problem)
            return QColor(Qt::black);
        // A catalogue wire decides these: they are shown, not set.
        if (line().Elements[k].wire &&
            (column == TableColumn::Gauge || column == TableColumn::Material ||
             column == TableColumn::Resistivity || column == TableColumn::NeutralGauge))
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::ToolTipRole:
        if (problem)
            return QStringLiteral("Проверка найдёт здесь проблему");
        return {};
    default:
        return {};
    }
}

QVariant LineTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The range is tested before column() is called, as that indexes the columns unchecked.
    // Everything else, the row headers included, goes to the base class, which numbers rows from
    // 1.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const std::string_view title = ColumnTitle(column(section));
    // A string_view need not end in a null, so its length is passed along.
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

Qt::ItemFlags LineTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // A cell is editable only if both its column takes input and its row allows it. setData asks
    // these same flags, so a write that comes without an editor is held to the same rule.
    if (index.isValid() && IsInputColumn(column(index.column())) &&
        RowEditable(line(), index.row() + 1))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool LineTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The editor's value in the column's own type.
    const TableColumn column = this->column(index.column());
    CellEntry entry;
    switch (RowOf(column).kind) {
    case CellKind::Text:
        entry = value.toString().toStdString();
        break;
    case CellKind::Whole:
        entry = value.toInt();
        break;
    case CellKind::Gauge:
        entry = GaugeItem{value.toInt()};
        break;
    case CellKind::Material:
        entry = static_cast<Material>(value.toInt());
        break;
    case CellKind::Phase:
        entry = static_cast<Phase>(value.toInt());
        break;
    case CellKind::Wire: {
        const auto& items = CatalogueInUse().items();
        // Item 0 becomes -1, and like an index past the catalogue's end it gives an empty mark
        // instead of reading outside the list.
        const int item = value.toInt() - 1;
        entry = WireChoice{item >= 0 && item < static_cast<int>(items.size())
                               ? items[static_cast<std::size_t>(item)].mark
                               : std::string()};
        break;
    }
    case CellKind::NeutralGauge:
        // Undoes the shift made in data: item 0 is "as the phase's", and item 3 gives gauge 3 - 0
        // - 1 = 2.
        if (value.toInt() == NeutralAsPhaseItem)
            entry = SameAsPhase{};
        else
            entry = GaugeItem{value.toInt() - NeutralAsPhaseItem - 1};
        break;
    default:
        entry = value.toDouble();
        break;
    }
    // The model does not write to the line, which it holds as const, but passes the edit on with
    // the element's number. True means that it was passed on; the views hear of new values from
    // Refresh.
    changes_.EditCell(index.row() + 1, column, entry);
    return true;
}

void LineTableModel::Refresh() {
    // The check's marks once a change, not once a cell.
    problems_ = ProblemRows(line());
    const int rows = ElementsInUse(line());
    // Other columns make every index the views hold meaningless, so the model is reset as a whole.
    // The views then read everything again, and the row steps below are not needed.
    if (LayoutOf(line()) != layout_) {
        beginResetModel();
        layout_ = LayoutOf(line());
        rows_ = rows;
        endResetModel();
        return;
    }
    // Rows are added and removed at the end only. Going from 3 rows to 5 inserts rows 3 to 4,
    // counted from 0, and going back removes the same two; rows_ changes between begin and end, as
    // Qt requires.
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    // The whole table is announced, since one edit can change the results in other rows. With no
    // rows there is no last cell to name.
    if (rows_ > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

QString LineTextLabel(LineText field) {
    // There is no default, so a compiler can warn of a field added to LineText without a label
    // here.
    switch (field) {
    case LineText::Title:
        return QStringLiteral("Линия");
    case LineText::Object:
        return QStringLiteral("Объект");
    case LineText::Organisation:
        return QStringLiteral("Организация");
    case LineText::ProjectCode:
        return QStringLiteral("Шифр проекта");
    case LineText::DesignedBy:
        return QStringLiteral("Разработал");
    case LineText::CheckedBy:
        return QStringLiteral("Проверил");
    }
    return {};
}

QString LineTextSubject(LineText field) {
    switch (field) {
    case LineText::Title:
        return QStringLiteral("Название линии");
    // These two labels are verbs and cannot be the subject of a sentence, so they are quoted as a
    // field's name. The labels left to the default are nouns and serve as they are.
    case LineText::DesignedBy:
    case LineText::CheckedBy:
        return QStringLiteral("Поле «%1»").arg(LineTextLabel(field));
    default:
        return LineTextLabel(field);
    }
}

} // namespace kvarnelis::ui
