// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/line_table_window.h"

#include "core/entry_ranges.h"
#include "core/line_text.h"
#include "core/wire_tables.h"
#include "linetable/table_columns.h"
#include "ui/line_table_delegate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>

namespace kvarnelis::ui {

LineTableWindow::LineTableWindow(Document& document, std::function<double()> otherResistivity,
                                 const QString& decimalSeparator, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , document_(document)
    , changes_(document, this, std::move(otherResistivity), decimalSeparator.toStdString())
    , decimalSeparator_(decimalSeparator.toStdString())
    , model_(new LineTableModel(document, changes_, decimalSeparator, this))
    , view_(new QTableView(this))
    , texts_{TextEdit("LineTitleEdit", LineText::Title),
             TextEdit("LineObjectEdit", LineText::Object),
             TextEdit("OrganisationEdit", LineText::Organisation),
             TextEdit("ProjectCodeEdit", LineText::ProjectCode),
             TextEdit("DesignedByEdit", LineText::DesignedBy),
             TextEdit("CheckedByEdit", LineText::CheckedBy)} {
    setObjectName(QStringLiteral("LineTableWindow"));
    setWindowTitle(QStringLiteral("Таблица линии"));
    setAttribute(Qt::WA_QuitOnClose, false);

    view_->setObjectName(QStringLiteral("LineTableView"));
    // Numbers and short words, set letter by letter: shaping every cell
    // anew at each paint took longer than all the rest of the window.
    QFont cells = view_->font();
    cells.setStyleStrategy(QFont::PreferNoShaping);
    view_->setFont(cells);
    // A cell is one line: its column is as wide as its widest text.
    view_->setWordWrap(false);
    view_->setModel(model_);
    view_->setItemDelegate(new LineTableDelegate(view_));
    view_->verticalHeader()->hide();
    // Sized to the titles and the cells once; sizing to the contents on
    // every change would measure every cell at every key typed.
    view_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(AddCommand("TableCopy", QStringLiteral("Копировать"), QKeySequence::Copy),
            &QAction::triggered, this, &LineTableWindow::Copy);
    connect(AddCommand("TablePaste", QStringLiteral("Вставить"), QKeySequence::Paste),
            &QAction::triggered, this, &LineTableWindow::Paste);
    auto* separator = new QAction(view_);
    separator->setSeparator(true);
    view_->addAction(separator);
    connect(AddCommand("TableInsertElement", QStringLiteral("Вставить элемент"),
                       QKeySequence(Qt::CTRL | Qt::Key_Plus)),
            &QAction::triggered, this, [this] { RowCommandOnCurrent(RowCommand::Insert); });
    connect(AddCommand("TableDeleteElement", QStringLiteral("Удалить элемент"),
                       QKeySequence(Qt::CTRL | Qt::Key_Minus)),
            &QAction::triggered, this, [this] { RowCommandOnCurrent(RowCommand::Delete); });
    connect(AddCommand("TableRepeatElement", QStringLiteral("Повторить элемент"),
                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)),
            &QAction::triggered, this, [this] { RowCommandOnCurrent(RowCommand::Repeat); });
    connect(AddCommand("TableFillDown", QStringLiteral("Заполнить вниз"),
                       QKeySequence(Qt::CTRL | Qt::Key_D)),
            &QAction::triggered, this, &LineTableWindow::FillDown);

    // The line's name and object, and beside them the project's particulars.
    auto* line = new QFormLayout;
    auto* project = new QFormLayout;
    for (std::size_t i = 0; i < texts_.size(); ++i)
        (i < 3 ? line : project)->addRow(LineTextLabel(texts_[i].field), texts_[i].edit);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(8, 8, 8, 4);
    head->addLayout(line, 1);
    head->addSpacing(16);
    head->addLayout(project, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(head);
    layout->addWidget(view_);
    SizeColumns();
    // Wide enough for every column, as far as the screen allows.
    int columns = 0;
    for (int c = 0; c < model_->columnCount(); ++c)
        columns += view_->horizontalHeader()->sectionSize(c);
    const int frame = 2 * view_->frameWidth() + view_->verticalScrollBar()->sizeHint().width();
    const QRect screen = this->screen()->availableGeometry();
    resize(std::min(columns + frame, screen.width()), std::min(420, screen.height()));

    Refresh();
    connect(&document_, &Document::changed, this, &LineTableWindow::Refresh);
    // Another method shows other columns.
    connect(model_, &QAbstractItemModel::modelReset, this, &LineTableWindow::SizeColumns);
}

void LineTableWindow::SizeColumns() {
    // Each column as wide as its title and its widest cell. Asking the
    // delegate for every cell, as resizeColumnsToContents() does, took
    // longer than all the rest of opening the window. A column holds numbers
    // of one format or words of one list; with every digit made the font's
    // widest one, a few texts stand for all of them, and none of the cells
    // can be wider than the widest of those.
    const QFontMetrics metrics(view_->font());
    QChar widestDigit = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) > metrics.horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(digit);
    }
    const auto pattern = [widestDigit](QString text) {
        for (QChar& c : text) {
            if (c.isDigit())
                c = widestDigit;
        }
        return text;
    };
    const LineState& line = document_.line();
    const int rows = model_->rowCount();
    for (int c = 0; c < model_->columnCount(); ++c) {
        const TableColumn column = model_->column(c);
        QStringList texts;
        for (int k = 1; k <= rows; ++k)
            texts << pattern(QString::fromStdString(CellText(line, k, column, decimalSeparator_)));
        // Sized once, the columns must hold what may come later: the number
        // beside the problem mark, and the longest material.
        if (column == TableColumn::Number)
            texts = {pattern(QString::number(MaxElements))};
        if (column == TableColumn::Material) {
            for (const MaterialEntry& entry : Materials)
                texts << QString::fromUtf8(entry.item.data(),
                                           static_cast<qsizetype>(entry.item.size()));
        }
        if (column == TableColumn::Phase) {
            for (const std::string_view name : PhaseNames)
                texts << QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
        }
        texts.removeDuplicates();
        QString widest;
        int advance = -1;
        for (const QString& text : texts) {
            if (const int width = metrics.horizontalAdvance(text); width > advance) {
                advance = width;
                widest = text;
            }
        }
        view_->setColumnWidth(c, std::max(view_->horizontalHeader()->sectionSizeHint(c),
                                          CellWidth(widest, column == TableColumn::Number)));
    }
}

int LineTableWindow::CellWidth(const QString& text, bool marked) const {
    QStyleOptionViewItem option;
    option.initFrom(view_);
    option.font = view_->font();
    option.fontMetrics = view_->fontMetrics();
    option.text = text;
    option.features = QStyleOptionViewItem::HasDisplay;
    const int icon = view_->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view_);
    option.decorationSize = QSize(icon, icon);
    if (marked) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.icon = view_->style()->standardIcon(QStyle::SP_MessageBoxWarning);
    }
    // The grid's line takes a pixel of the column.
    return view_->style()
               ->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view_)
               .width() +
           (view_->showGrid() ? 1 : 0);
}

QAction* LineTableWindow::AddCommand(const char* name, const QString& caption,
                                     const QKeySequence& key) {
    auto* command = new QAction(caption, view_);
    command->setObjectName(QString::fromLatin1(name));
    command->setShortcut(key);
    command->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    command->setShortcutVisibleInContextMenu(true);
    view_->addAction(command);
    return command;
}

LineTableWindow::TextField LineTableWindow::TextEdit(const char* name, LineText field) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(MaxLineTextLength);
    edit->setClearButtonEnabled(true);
    // One step for each text finished, not one a key.
    connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
        // A text refused shows the line's own again.
        if (!changes_.SetLineText(field, edit->text()))
            Refresh();
    });
    return {edit, field};
}

void LineTableWindow::Detach() {
    changes_.Detach();
    for (const TextField& text : texts_)
        disconnect(text.edit, nullptr, this, nullptr);
}

void LineTableWindow::Refresh() {
    model_->Refresh();
    // The texts as the line holds them, after an undo too; a field being
    // typed in keeps what it shows until it is left.
    const LineState& line = document_.line();
    for (const TextField& text : texts_) {
        const QString held = QString::fromStdString(LineTextOf(line, text.field));
        if (text.edit->text() != held && !text.edit->hasFocus())
            text.edit->setText(held);
    }
}

int LineTableWindow::CurrentElement() const {
    const QModelIndex current = view_->currentIndex();
    return current.isValid() ? current.row() + 1 : 1;
}

QString LineTableWindow::SelectedText() const {
    const QModelIndexList selected = view_->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    int top = selected.first().row(), bottom = top;
    int left = selected.first().column(), right = left;
    std::set<std::pair<int, int>> cells;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
        cells.insert({index.row(), index.column()});
    }
    QStringList rows;
    for (int row = top; row <= bottom; ++row) {
        QStringList texts;
        for (int column = left; column <= right; ++column) {
            texts << (cells.count({row, column})
                          ? QString::fromStdString(
                                CellText(document_.line(), row + 1, model_->column(column), ","))
                          : QString());
        }
        rows << texts.join(QLatin1Char('\t'));
    }
    return rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void LineTableWindow::Copy() {
    QApplication::clipboard()->setText(SelectedText());
}

void LineTableWindow::Paste() {
    const QModelIndex current = view_->currentIndex();
    changes_.Paste(QApplication::clipboard()->text(), current.isValid() ? current.row() + 1 : 1,
                   current.isValid() ? current.column() : FirstInputColumn);
}

void LineTableWindow::RowCommandOnCurrent(RowCommand command) {
    changes_.RowCommand(command, CurrentElement());
}

void LineTableWindow::FillDown() {
    // Each selected column from its top selected cell to its bottom one.
    std::map<int, std::pair<int, int>> spans; // column: first and last element
    for (const QModelIndex& index : view_->selectionModel()->selectedIndexes()) {
        auto [span, added] = spans.try_emplace(index.column(), index.row() + 1, index.row() + 1);
        span->second.first = std::min(span->second.first, index.row() + 1);
        span->second.second = std::max(span->second.second, index.row() + 1);
    }
    if (spans.empty())
        return;
    QList<int> columns;
    int first = MaxElements, last = 0;
    for (const auto& [column, span] : spans) {
        columns << column;
        first = std::min(first, span.first);
        last = std::max(last, span.second);
    }
    changes_.FillDown(columns, first, last);
}

} // namespace kvarnelis::ui
