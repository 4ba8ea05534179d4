// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;

namespace kvarnelis::toolkit {

// A captioned group of exclusive radio buttons in one column, addressed by
// item index. For the keyboard the group is one stop: Tab reaches only its
// checked button (the first when none is), and the arrow keys move between
// its buttons, choosing as they go.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    // The selected item, -1 when none is.
    int itemIndex() const;
    // Selects the item; an index outside the items clears the selection.
    void setItemIndex(int index);

    // The buttons in item order, for a tab chain to take the group's place.
    QList<QAbstractButton*> itemButtons() const;
    // The one button Tab stops at.
    QAbstractButton* tabStop() const;

private:
    void MakeTabStop();

    QButtonGroup* buttons_;
};

} // namespace kvarnelis::toolkit
