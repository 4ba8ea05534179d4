#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace kvarnelis::toolkit {

// A captioned group of exclusive radio buttons in one column, addressed by
// item index.
class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    // The selected item, -1 when none is.
    int itemIndex() const;
    // Selects the item; an index outside the items clears the selection.
    void setItemIndex(int index);

private:
    QButtonGroup* buttons_;
};

} // namespace kvarnelis::toolkit
