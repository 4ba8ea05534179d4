// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>
#include <QDialog>
#include <QString>

#include <optional>

namespace kvarnelis::ui {

// Every wire of the catalogue in use, built in and the designer's own,
// with all its figures and its source; a row an item.
class WireCatalogueModel : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // The catalogue changed: every row shown anew.
    void Refresh();
};

// "Каталог проводов": the catalogue's table and the import of the
// designer's own items from a spreadsheet.
class WireCatalogueWindow : public QDialog {
    Q_OBJECT

public:
    explicit WireCatalogueWindow(QWidget* parent = nullptr);

    // The designer's own items of the file at path taken in and kept; false,
    // with a message, when the file cannot be read or kept.
    bool Import(const QString& path);

private:
    WireCatalogueModel* model_;
};

// Where the designer's own items are kept: in the user's data folder.
QString OwnWiresPath();
// The designer's own items taken into the catalogue in use as the program
// starts; a message when the file is there but cannot be read.
std::optional<QString> LoadOwnWires();

} // namespace kvarnelis::ui
