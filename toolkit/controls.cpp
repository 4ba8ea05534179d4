#include "controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

namespace kvarnelis::toolkit {

namespace {

class FloatSpinEdit : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    // Qt takes only the locale's own decimal separator and drops the other
    // keystroke, so "0.5" typed under a comma locale became 5. Both "." and
    // "," stand for the separator here, as in the cross-section list.
    QValidator::State validate(QString& input, int& position) const override {
        const QString point = locale().decimalPoint();
        input.replace(QLatin1Char('.'), point);
        input.replace(QLatin1Char(','), point);
        return QDoubleSpinBox::validate(input, position);
    }

    double valueFromText(const QString& text) const override {
        QString normal = text;
        int position = 0;
        validate(normal, position);
        return QDoubleSpinBox::valueFromText(normal);
    }

    // Qt adds the step to the value unrounded, so three steps of 0.1 from 0.1
    // would hold 0.30000000000000004 behind the shown "0.3". Setting the sum
    // rounds it to the shown decimals: the value read is the value seen.
    void stepBy(int steps) override {
        setValue(value() + steps * singleStep());
        if (style()->styleHint(QStyle::SH_SpinBox_SelectOnStep, nullptr, this))
            selectAll();
    }
};

} // namespace

QSpinBox* CreateSpinEdit(int minimum, int maximum, int value, QWidget* parent) {
    auto* edit = new QSpinBox(parent);
    edit->setRange(minimum, maximum);
    edit->setValue(value);
    return edit;
}

QDoubleSpinBox* CreateFloatSpinEdit(double minimum, double maximum, double step, int decimals,
                                    double value, QWidget* parent) {
    auto* edit = new FloatSpinEdit(parent);
    // Decimals first: the range and the value are rounded to them.
    edit->setDecimals(decimals);
    edit->setRange(minimum, maximum);
    edit->setSingleStep(step);
    edit->setValue(value);
    return edit;
}

QComboBox* CreateDropDownList(const QStringList& items, int selected, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    list->addItems(items);
    list->setCurrentIndex(selected);
    return list;
}

QCheckBox* CreateCheckBox(const QString& caption, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(checked);
    return box;
}

QLabel* CreateLabel(const QString& caption, QWidget* parent) {
    return new QLabel(caption, parent);
}

QFrame* CreatePanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    return panel;
}

QIcon LoadPicture(const QString& fileName) {
    QIcon picture(fileName);
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        picture.addFile(fileName.left(dot) + QStringLiteral("@2x") + fileName.mid(dot));
    return picture;
}

QPushButton* CreateButton(const QString& caption, const QIcon& glyph, QWidget* parent) {
    auto* button = new QPushButton(glyph, caption, parent);
    // Outside a dialog a push button ignores Enter unless told otherwise.
    button->setAutoDefault(true);
    return button;
}

} // namespace kvarnelis::toolkit
