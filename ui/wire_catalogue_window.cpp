// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/wire_catalogue_window.h"

#include "catalogue/catalogue_file.h"
#include "disk/disk_files.h"
#include "toolkit/file_dialog.h"
#include "toolkit/files.h"
#include "toolkit/message_box.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace kvarnelis::ui {

namespace {

// The own wires have no list of their own in this file: they are picked out of the catalogue in
// use, in its order, as copies. Import needs them because it rewrites the kept file whole.
std::vector<WireItem> OwnItems() {
    std::vector<WireItem> own;
    for (const WireItem& item : CatalogueInUse().items()) {
        if (!WireCatalogue::BuiltIn(item))
            own.push_back(item);
    }
    return own;
}

// Each column as wide as its widest cell, a long text (the source) cut at
// a width that leaves the figures in sight.
void FitColumns(QTableView& view) {
    constexpr int Widest = 360; // px
    view.resizeColumnsToContents();
    for (int c = 0; c < view.model()->columnCount(); ++c)
        view.setColumnWidth(c, std::min(view.columnWidth(c), Widest));
}

// Faults of the catalogue's reader come as std::string, those of the disk as QString; this
// overload brings the former to the same toolkit call.
QString Sentence(const std::string& text) {
    return toolkit::Sentence(QString::fromStdString(text));
}

} // namespace

// A valid parent is a cell, and a cell of a table has no children, hence 0. The count is asked of
// the catalogue in use each time, as the model keeps no copy.
int WireCatalogueModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(CatalogueInUse().items().size());
}

int WireCatalogueModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(CatalogueTitles.size());
}

QVariant WireCatalogueModel::data(const QModelIndex& index, int role) const {
    const auto& items = CatalogueInUse().items();
    // An index may be older than the catalogue now in use, so its row is checked against the
    // present size.
    if (!index.isValid() || index.row() >= static_cast<int>(items.size()))
        return {};
    const WireItem& item = items[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: {
        // The whole row is formatted to show one cell. CatalogueRow must give a cell for each of
        // CatalogueTitles, since the column picks from the cells unchecked.
        const std::vector<std::string> cells =
            CatalogueRow(item, QLocale().decimalPoint().toStdString());
        return QString::fromStdString(cells[static_cast<std::size_t>(index.column())]);
    }
    case Qt::ToolTipRole:
        // The source in full, where its column is cut short.
        if (index.column() == static_cast<int>(CatalogueTitles.size()) - 1)
            return QString::fromStdString(item.source);
        return WireCatalogue::BuiltIn(item) ? QStringLiteral("Встроенный провод: не меняется")
                                            : QStringLiteral("Провод из своего каталога");
    case Qt::TextAlignmentRole:
        // Columns count from zero, so 3 to 8 are the fourth to the ninth. These bounds are fixed
        // numbers and must move with CatalogueTitles when a column is put in or taken out.
        return index.column() >= 3 && index.column() <= 8
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant WireCatalogueModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const std::string_view title = CatalogueTitles[static_cast<std::size_t>(section)];
    // A string_view need not end in a null character, so its length goes along with the pointer.
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

// The model stores nothing, so an empty reset is enough: the views drop their old indexes and ask
// for counts and cells again. Call it after the catalogue has been replaced.
void WireCatalogueModel::Refresh() {
    beginResetModel();
    endResetModel();
}

WireCatalogueWindow::WireCatalogueWindow(QWidget* parent)
    : QDialog(parent)
    , model_(new WireCatalogueModel(this)) {
    setObjectName(QStringLiteral("WireCatalogueWindow"));
    setWindowTitle(QStringLiteral("Каталог проводов"));
    auto* view = new QTableView(this);
    view->setObjectName(QStringLiteral("WireCatalogueView"));
    // The model has to be set before FitColumns runs, which takes the column count from it.
    view->setModel(model_);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FitColumns(*view);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName(QStringLiteral("WireCatalogueButtons"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("WireCatalogueClose"));
    auto* import =
        buttons->addButton(QStringLiteral("Импорт каталога…"), QDialogButtonBox::ActionRole);
    import->setObjectName(QStringLiteral("WireCatalogueImport"));
    // Close has the reject role, so it arrives here as rejected. The import button has the action
    // role, which leaves the dialog open.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(import, &QPushButton::clicked, this, [this, view] {
        const QString path =
            toolkit::ChooseFile({.choice = toolkit::FileChoice::Open,
                                 .caption = QStringLiteral("Импорт каталога"),
                                 .filter = QStringLiteral("Таблицы CSV (*.csv);;Все файлы (*)"),
                                 .defaultSuffix = QStringLiteral("csv"),
                                 .start = QDir::homePath()});
        // An empty path imports nothing. After a successful import the new cells may be wider, so
        // the columns are fitted again; the window keeps its size.
        if (!path.isEmpty() && Import(path))
            FitColumns(*view);
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view);
    layout->addWidget(buttons);
    // As wide as every column wants, within the screen it opens on.
    const int wanted = view->horizontalHeader()->length() +
                       view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth() +
                       layout->contentsMargins().left() + layout->contentsMargins().right();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // Nine tenths of the screen's free width: on 1920 pixels the room is 1728, so a table wanting
    // 2000 opens at 1728 and scrolls. Without a screen the wanted width stands.
    const int room = screen ? screen->availableGeometry().width() * 9 / 10 : wanted;
    resize(std::min(wanted, room), 520);
}

// Read, parse, merge, write, and only then use: a failure at any step returns before UseCatalogue,
// so the catalogue in use stays as it was.
bool WireCatalogueWindow::Import(const QString& path) {
    const auto refuse = [&path](const QString& why) {
        // Both texts go in through one arg call, so a "%1" or "%2" inside the path is not taken
        // for a place to fill.
        toolkit::ShowMessage(QStringLiteral("Не удалось импортировать каталог «%1»: %2")
                                 .arg(QDir::toNativeSeparators(path), why));
        return false;
    };
    const auto text = ReadTableTextFromDisk(path);
    if (const auto* unread = std::get_if<QString>(&text))
        return refuse(toolkit::Sentence(*unread));
    const auto read = ReadCatalogueCsv(std::get<std::string>(text));
    if (const auto* fault = std::get_if<std::string>(&read))
        return refuse(Sentence(*fault));
    const auto& added = std::get<std::vector<WireItem>>(read);
    // The earlier own wires are merged with the new ones because the write below replaces the kept
    // file.
    const std::vector<WireItem> own = WithAdded(OwnItems(), added);
    const QString kept = OwnWiresPath();
    // The data folder may not exist before the first import. If it cannot be made, the write below
    // fails and reports it.
    QDir().mkpath(QFileInfo(kept).absolutePath());
    if (const auto fault =
            toolkit::WriteFileWhole(kept, QByteArray::fromStdString(CatalogueCsv(own))))
        return refuse(QStringLiteral("не удалось сохранить каталог в «%1»: %2")
                          .arg(QDir::toNativeSeparators(kept), *fault));
    // The model reads the catalogue live, so Refresh must follow at once, before the view paints
    // or asks for rows by its old count.
    UseCatalogue(WireCatalogue(own));
    model_->Refresh();
    toolkit::ShowMessage(QStringLiteral("В каталоге своих проводов: %1, из них из этого файла: %2")
                             .arg(own.size())
                             .arg(added.size()));
    return true;
}

// Import writes this file and LoadOwnWires reads it, so both must take the path from here. The
// folder depends on the application's name, which has to be set before the first call.
QString OwnWiresPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/wires.csv");
}

// No value means either that there is no file yet or that it was read. On a fault the catalogue in
// use is left untouched.
std::optional<QString> LoadOwnWires() {
    const QString path = OwnWiresPath();
    if (!QFileInfo::exists(path))
        return std::nullopt;
    const auto text = ReadTableTextFromDisk(path);
    // A failure to read and a failure to parse both end up as the string here, so one check below
    // reports either. The empty string only fills the variant until a branch assigns it.
    std::variant<std::vector<WireItem>, std::string> read = std::string();
    if (const auto* unread = std::get_if<QString>(&text))
        read = unread->toStdString();
    else
        read = ReadCatalogueCsv(std::get<std::string>(text));
    if (const auto* fault = std::get_if<std::string>(&read))
        return QStringLiteral("Свой каталог проводов «%1» не прочитан: %2 Программа работает со "
                              "встроенным.")
            .arg(QDir::toNativeSeparators(path), Sentence(*fault));
    UseCatalogue(WireCatalogue(std::get<std::vector<WireItem>>(read)));
    return std::nullopt;
}

} // namespace kvarnelis::ui
