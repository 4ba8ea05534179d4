#pragma once

#include <QIcon>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

namespace kvarnelis::toolkit {

// The controls of the window as the program uses them. Qt's own signals
// serve as their change and click events: a change made by the program
// (setValue, setMaximum pulling the value down, setChecked) emits before the
// setting call returns, so the change handler runs nested inside the handler
// that made it. Values are held within minimum..maximum.

// Integer spin edit; emits on every keystroke that forms a valid number.
QSpinBox* CreateSpinEdit(int minimum, int maximum, int value, QWidget* parent);

// Real spin edit showing decimals places, stepping by step.
QDoubleSpinBox* CreateFloatSpinEdit(double minimum, double maximum, double step, int decimals,
                                    double value, QWidget* parent);

// Drop-down list without free text.
QComboBox* CreateDropDownList(const QStringList& items, int selected, QWidget* parent);

QCheckBox* CreateCheckBox(const QString& caption, bool checked, QWidget* parent);
QLabel* CreateLabel(const QString& caption, QWidget* parent);

// A raised panel; also serves as a horizontal rule when it is thin.
QFrame* CreatePanel(QWidget* parent);

// The picture in the file and its twin of double density beside it
// ("name@2x.png"), so that it stays sharp on any screen.
QIcon LoadPicture(const QString& fileName);

// A push button with a glyph that also takes Enter while it has the focus.
QPushButton* CreateButton(const QString& caption, const QIcon& glyph, QWidget* parent);

} // namespace kvarnelis::toolkit
