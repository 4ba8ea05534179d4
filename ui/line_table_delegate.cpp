// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/line_table_delegate.h"

#include "core/line_text.h"

#include "core/entry_ranges.h"
#include "core/wire_tables.h"
#include "linetable/column_rows.h"
#include "linetable/table_columns.h"
#include "toolkit/float_spin_edit.h"
#include "ui/line_table_model.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace kvarnelis::ui {

namespace {

QSpinBox* IntegerField(QWidget* parent, IntegerRange range) {
    auto* field = new QSpinBox(parent);
    // The spin box itself holds the value within the range, so setModelData can hand over whatever
    // it reads from it.
    field->setRange(range.minimum, range.maximum);
    return field;
}

QWidget* RealField(QWidget* parent, RealRange range) {
    return new toolkit::FloatSpinEdit(range.minimum, range.maximum, range.step, range.decimals,
                                      range.minimum, parent);
}

} // namespace

QWidget* LineTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                         const QModelIndex& index) const {
    // The kind of column and the phases are asked of LineTableModel itself, so an index from any
    // other model, a proxy included, opens no editor.
    const auto* model = qobject_cast<const LineTableModel*>(index.model());
    if (!model)
        return nullptr;
    QWidget* editor = nullptr;
    const ColumnRow& row = RowOf(model->column(index.column()));
    // Only the kind of field and its items are settled here; the cell's value comes later, through
    // setEditorData.
    switch (row.kind) {
    case CellKind::Text: {
        auto* text = new QLineEdit(parent);
        text->setMaxLength(row.length);
        editor = text;
        break;
    }
    case CellKind::Whole:
        editor = IntegerField(parent, row.whole);
        break;
    case CellKind::Real:
        editor = RealField(parent, row.real);
        break;
    case CellKind::Phase: {
        // A single-phase line has phase A alone.
        auto* list = new QComboBox(parent);
        const bool three = model->threePhase();
        // The model casts the chosen index straight to Phase, so PhaseNames must keep the order of
        // that enum's values.
        for (std::size_t p = 0; p < (three ? PhaseNames.size() : 1); ++p)
            list->addItem(QString::fromUtf8(PhaseNames[p].data(),
                                            static_cast<qsizetype>(PhaseNames[p].size())));
        editor = list;
        break;
    }
    case CellKind::NeutralGauge:
    case CellKind::Gauge: {
        auto* list = new QComboBox(parent);
        // The extra first item shifts the gauges by one: GaugeList[0] is item 0 in the phase's
        // list and item 1 in the neutral's. The model's NeutralAsPhaseItem must agree with this.
        if (row.kind == CellKind::NeutralGauge)
            list->addItem(QStringLiteral("как у фазы"));
        for (const Gauge& gauge : GaugeList)
            list->addItem(QString::fromUtf8(gauge.text));
        editor = list;
        break;
    }
    case CellKind::Material: {
        auto* list = new QComboBox(parent);
        // As with the phases, the index is cast to Material, so the order of Materials must match
        // the enum.
        for (const MaterialEntry& material : Materials)
            list->addItem(QString::fromUtf8(material.item.data(),
                                            static_cast<qsizetype>(material.item.size())));
        editor = list;
        break;
    }
    case CellKind::Wire: {
        auto* list = new QComboBox(parent);
        // This item takes index 0, so the catalogue's item i stands at i + 1, as WireItemOf and
        // setData count it.
        list->addItem(QStringLiteral("—"));
        for (const WireItem& item : CatalogueInUse().items())
            list->addItem(QString::fromStdString(item.mark));
        editor = list;
        break;
    }
    case CellKind::Number:
    // Row numbers and results are not for editing, so they get no field.
    case CellKind::Result:
        return nullptr;
    }
    editor->setObjectName(QStringLiteral("LineTableCellEditor"));
    return editor;
}

void LineTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // What the value means depends on the field: for a drop-down the model gives an item's index,
    // not its text, and for the others the number or text itself.
    const QVariant value = index.data(Qt::EditRole);
    if (auto* list = qobject_cast<QComboBox*>(editor))
        list->setCurrentIndex(value.toInt());
    else if (auto* integer = qobject_cast<QSpinBox*>(editor))
        integer->setValue(value.toInt());
    else if (auto* real = qobject_cast<QDoubleSpinBox*>(editor))
        real->setValue(value.toDouble());
    else if (auto* text = qobject_cast<QLineEdit*>(editor))
        text->setText(value.toString());
}

void LineTableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    QVariant value;
    if (auto* list = qobject_cast<QComboBox*>(editor))
        value = list->currentIndex();
    else if (auto* integer = qobject_cast<QSpinBox*>(editor)) {
        // Takes up text typed but not yet interpreted, so that leaving the cell straight after
        // typing does not hand over the former value.
        integer->interpretText();
        value = integer->value();
    } else if (auto* real = qobject_cast<QDoubleSpinBox*>(editor)) {
        real->interpretText();
        value = real->value();
    } else if (auto* text = qobject_cast<QLineEdit*>(editor)) {
        // Spaces at the ends are dropped, so a text of spaces alone is handed over as empty.
        value = text->text().trimmed();
    }
    model->setData(index, value, Qt::EditRole);
}

} // namespace kvarnelis::ui
