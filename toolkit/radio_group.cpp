// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/radio_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kvarnelis::toolkit {

// Builds one radio button per item and lets the button group hold the selection, so no separate
// index is stored. Each toggle, by the user or by setItemIndex, runs MakeTabStop, which keeps Tab
// on the button tabStop names.
RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent)
    , buttons_(new QButtonGroup(this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 2, 2, 2);
    column->setSpacing(0);
    for (int index = 0; index < items.size(); ++index) {
        auto* button = new QRadioButton(items[index], this);
        // The item index is the button's id, which lets itemIndex and setItemIndex pass ids
        // straight through; left out, Qt would assign negative ids.
        buttons_->addButton(button, index);
        column->addWidget(button);
    }
    connect(buttons_, &QButtonGroup::idToggled, this, &RadioGroup::MakeTabStop);
    // Nothing has been toggled yet, so the first button is made the stop here.
    MakeTabStop();
}

QList<QAbstractButton*> RadioGroup::itemButtons() const {
    return buttons_->buttons();
}

QAbstractButton* RadioGroup::tabStop() const {
    QAbstractButton* stop = buttons_->checkedButton();
    if (!stop && !buttons_->buttons().isEmpty())
        stop = buttons_->buttons().constFirst();
    return stop;
}

void RadioGroup::MakeTabStop() {
    // The others keep click focus; the arrow keys reach them all the same.
    QAbstractButton* stop = tabStop();
    for (QAbstractButton* button : buttons_->buttons())
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

int RadioGroup::itemIndex() const {
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    // With three items, 3 or -1 finds no button and falls through to the clearing below.
    if (QAbstractButton* button = buttons_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go.
    buttons_->setExclusive(false);
    // Unchecking emits idToggled, so the Tab stop returns to the first button.
    if (QAbstractButton* checked = buttons_->checkedButton())
        checked->setChecked(false);
    buttons_->setExclusive(true);
}

} // namespace kvarnelis::toolkit
