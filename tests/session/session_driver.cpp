// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/session/session_driver.h"

#include "linetable/table_columns.h"

#include "toolkit/radio_group.h"
#include "ui/tbase.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace kvarnelis::session {

// Qt decides what a keystroke does to a spin edit's text; the model only
// needs the values the spin edit announces. A twin of plain Qt, of the same
// range and text, takes the keystroke first and tells them. Where the
// program's real spin edit adds rules of its own, the twin is given them in
// the model's words: "." and "," both type the locale's separator, and a
// step lands on the value rounded to the shown decimals.
class SpinTwin {
public:
    explicit SpinTwin(QAbstractSpinBox* real)
        : real_(real) {
        if (qobject_cast<QSpinBox*>(real)) {
            auto* twin = new QSpinBox;
            QObject::connect(twin, &QSpinBox::valueChanged,
                             [this](int value) { announced_.push_back(value); });
            twin_.reset(twin);
        } else {
            auto* real = qobject_cast<QDoubleSpinBox*>(real_);
            auto* twin = new QDoubleSpinBox;
            twin->setDecimals(real->decimals());
            twin->setSingleStep(real->singleStep());
            QObject::connect(twin, &QDoubleSpinBox::valueChanged,
                             [this](double value) { announced_.push_back(value); });
            twin_.reset(twin);
        }
    }

    bool IsReal() const { return qobject_cast<QDoubleSpinBox*>(twin_.get()) != nullptr; }

    // The values the real spin edit will announce for what apply does to it.
    template <typename Apply> std::vector<double> Announced(Apply apply) {
        Sync();
        announced_.clear();
        apply(twin_.get());
        return announced_;
    }

    // The model's step: the stepped sum, which plain Qt rounds to the
    // decimals it shows.
    static void StepRounded(QAbstractSpinBox* spin, int steps) {
        auto* real = static_cast<QDoubleSpinBox*>(spin);
        real->setValue(real->value() + steps * real->singleStep());
    }

private:
    void Sync() {
        const QSignalBlocker blocker(twin_.get());
        if (auto* integer = qobject_cast<QSpinBox*>(real_)) {
            auto* twin = static_cast<QSpinBox*>(twin_.get());
            twin->setRange(integer->minimum(), integer->maximum());
            twin->setValue(integer->value());
        } else {
            auto* real = static_cast<QDoubleSpinBox*>(real_);
            auto* twin = static_cast<QDoubleSpinBox*>(twin_.get());
            twin->setRange(real->minimum(), real->maximum());
            twin->setValue(real->value());
        }
        QLineEdit* realEdit = real_->findChild<QLineEdit*>();
        QLineEdit* twinEdit = twin_->findChild<QLineEdit*>();
        twinEdit->setText(realEdit->text());
        if (realEdit->hasSelectedText())
            twinEdit->setSelection(realEdit->selectionStart(), realEdit->selectionLength());
        else
            twinEdit->setCursorPosition(realEdit->cursorPosition());
    }

    QAbstractSpinBox* real_;
    std::unique_ptr<QAbstractSpinBox> twin_;
    std::vector<double> announced_;
};

namespace {

void PressKey(QWidget* widget, QChar key) {
    if (key == '\b') {
        QTest::keyClick(widget, Qt::Key_Backspace);
    } else if (key.unicode() < 128) {
        QTest::keyClicks(widget, QString(key));
    } else {
        // QTest spells out ASCII keys only; other characters arrive as text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(key));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// The key a real spin edit's twin is given for a typed key: either
// separator stands for the locale's.
QChar TwinKey(QChar key) {
    if (key == '.' || key == ',')
        return QLocale().decimalPoint().at(0);
    return key;
}

} // namespace

Session::Session()
    // Every question about saving is answered as a user who throws the line
    // away; the model says when one comes.
    : previousQuestion_(toolkit::SetSaveQuestionHandler([this](const QString&) {
        ++saveQuestions_;
        return toolkit::SaveAnswer::Discard;
    }))
    , window_(std::make_unique<ui::TBase>())
    , model_(QLocale().decimalPoint()) {
    for (const char* name : SpinNames)
        spins_.push_back(window_->findChild<QAbstractSpinBox*>(name));
    for (QAbstractSpinBox* spin : spins_)
        twins_.push_back(std::make_unique<SpinTwin>(spin));
}

Session::~Session() {
    toolkit::SetSaveQuestionHandler(std::move(previousQuestion_));
}

void Session::Do(const Action& action) {
    switch (action.kind) {
    case ActionKind::Type:
    case ActionKind::TypeMore: {
        QAbstractSpinBox* spin = Spin(action.spin);
        if (action.kind == ActionKind::Type)
            spin->selectAll();
        else
            spin->findChild<QLineEdit*>()->end(false);
        if (twins_[static_cast<int>(action.spin)]->IsReal()) {
            // No handler changes a real spin edit while it is typed into, so
            // its twin types the whole text on its own: a key the real one
            // handled otherwise shows in the values that follow.
            OnSpin(action.spin, [&](QAbstractSpinBox* w) {
                for (const QChar key : action.text)
                    PressKey(w, w == spin ? key : TwinKey(key));
            });
            break;
        }
        // An integer handler may move the number under the user's keys (the
        // element number walks back), so the twin starts again from what the
        // real one shows before each key.
        for (const QChar key : action.text)
            OnSpin(action.spin, [key](QWidget* w) { PressKey(w, key); });
        break;
    }
    case ActionKind::Arrow: {
        const int steps = action.index != 0 ? 1 : -1;
        if (twins_[static_cast<int>(action.spin)]->IsReal()) {
            const std::vector<double> announced = twins_[static_cast<int>(action.spin)]->Announced(
                [&](QAbstractSpinBox* twin) { SpinTwin::StepRounded(twin, steps); });
            QTest::keyClick(Spin(action.spin), steps > 0 ? Qt::Key_Up : Qt::Key_Down);
            for (const double value : announced)
                ModelValue(action.spin, value);
        } else {
            OnSpin(action.spin, [steps](QWidget* w) {
                QTest::keyClick(w, steps > 0 ? Qt::Key_Up : Qt::Key_Down);
            });
        }
        break;
    }
    case ActionKind::Commit:
        OnSpin(action.spin, [](QAbstractSpinBox* w) { w->interpretText(); });
        break;
    case ActionKind::EnterInSpin:
        OnSpin(
            action.spin, [](QAbstractSpinBox* w) { w->interpretText(); }, false);
        // Keys go where the focus is.
        Spin(action.spin)->setFocus();
        QTest::keyClick(Spin(action.spin), Qt::Key_Return);
        // Only the element's own fields store the element.
        if (action.spin != SpinControl::Supply && action.spin != SpinControl::Receivers)
            model_.Accept();
        break;
    case ActionKind::ChooseGauge:
        window_->findChild<QComboBox*>("ComboBoxGauge")->setCurrentIndex(action.index);
        model_.gaugeItem = action.index;
        break;
    case ActionKind::ChooseMaterial:
        window_->findChild<toolkit::RadioGroup*>("RadioGroupofMaterial")
            ->findChildren<QRadioButton*>()
            .at(action.index)
            ->click();
        model_.materialItem = action.index;
        break;
    case ActionKind::ToggleDoubleLength:
        window_->findChild<QCheckBox*>("CheckBoxLinewithN")->click();
        model_.DoubleLengthToggled(!model_.doubleLengthBox);
        break;
    case ActionKind::EnterInGauge:
        window_->findChild<QComboBox*>("ComboBoxGauge")->setFocus();
        QTest::keyClick(window_->findChild<QComboBox*>("ComboBoxGauge"), Qt::Key_Return);
        model_.Accept();
        break;
    case ActionKind::Click:
        window_->findChild<QAbstractButton*>(ButtonNames[action.index])->click();
        ClickInModel(action.index);
        break;
    case ActionKind::Menu:
        window_->findChild<QAction*>(MenuNames[action.index])->trigger();
        MenuInModel(action.index);
        break;
    case ActionKind::Undo:
        window_->findChild<QAction*>("MenuUndo")->trigger();
        model_.Undo();
        break;
    case ActionKind::Redo:
        window_->findChild<QAction*>("MenuRedo")->trigger();
        model_.Redo();
        break;
    case ActionKind::TableEdit:
    case ActionKind::TablePaste:
    case ActionKind::TableRow:
        DoInTable(action);
        break;
    }
}

void Session::DoInTable(const Action& action) {
    window_->findChild<QAction*>("MenuLineTable")->trigger();
    model_.EndTypingRun();
    auto* table = window_->findChild<QWidget*>("LineTableWindow");
    auto* view = table->findChild<QTableView*>("LineTableView");
    const int rows = view->model()->rowCount();
    const int k = 1 + action.index % rows;
    switch (action.kind) {
    case ActionKind::TableEdit: {
        // The model's columns 1..4 are the power, the voltage, the length and
        // the cross-section.
        const QModelIndex index =
            view->model()->index(k - 1, ColumnIndex({}, TableColumn::Power) + action.column - 1);
        if (!(view->model()->flags(index) & Qt::ItemIsEditable))
            break; // nothing to edit; the model knows
        view->setCurrentIndex(index);
        view->edit(index);
        QWidget* editor = view->indexWidget(index);
        if (auto* list = qobject_cast<QComboBox*>(editor))
            list->setCurrentIndex(static_cast<int>(action.value));
        else if (auto* integer = qobject_cast<QSpinBox*>(editor))
            integer->setValue(static_cast<int>(action.value));
        else if (auto* real = qobject_cast<QDoubleSpinBox*>(editor))
            real->setValue(action.value);
        QMetaObject::invokeMethod(view, "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(
            view, "closeEditor", Q_ARG(QWidget*, editor),
            Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        break;
    }
    case ActionKind::TablePaste: {
        view->setCurrentIndex(view->model()->index(k - 1, ColumnIndex({}, TableColumn::Power)));
        QApplication::clipboard()->setText(action.text);
        table->findChild<QAction*>("TablePaste")->trigger();
        std::vector<int> powers;
        for (const QString& line : action.text.split('\n', Qt::SkipEmptyParts))
            powers.push_back(line.toInt());
        model_.TablePaste(k, powers);
        return;
    }
    case ActionKind::TableRow: {
        static const char* const commands[] = {"TableInsertElement", "TableDeleteElement",
                                               "TableRepeatElement"};
        view->setCurrentIndex(view->model()->index(k - 1, 1));
        table->findChild<QAction*>(commands[action.column])->trigger();
        model_.TableRow(action.column, k);
        return;
    }
    default:
        return;
    }
    model_.TableEdit(k, action.column, action.value);
}

void Session::UndoAll() {
    for (auto* undo = window_->findChild<QAction*>("MenuUndo"); undo->isEnabled();)
        Do({ActionKind::Undo});
}

void Session::RedoAll() {
    for (auto* redo = window_->findChild<QAction*>("MenuRedo"); redo->isEnabled();)
        Do({ActionKind::Redo});
}

QAbstractSpinBox* Session::Spin(SpinControl control) const {
    return spins_[static_cast<int>(control)];
}

int Session::IntValue(SpinControl control) const {
    return static_cast<QSpinBox*>(Spin(control))->value();
}

double Session::RealValue(SpinControl control) const {
    return static_cast<QDoubleSpinBox*>(Spin(control))->value();
}

// Lets the twin say what apply announces, does it to the real spin edit when
// asked, and tells the model each announced value in turn.
template <typename Apply> void Session::OnSpin(SpinControl control, Apply apply, bool applyToReal) {
    const std::vector<double> announced =
        twins_[static_cast<int>(control)]->Announced([&](QAbstractSpinBox* twin) { apply(twin); });
    if (applyToReal)
        apply(Spin(control));
    for (const double value : announced)
        ModelValue(control, value);
}

void Session::ModelValue(SpinControl control, double value) {
    const int whole = static_cast<int>(value);
    switch (control) {
    case SpinControl::Supply:
        model_.SupplyChanged(whole);
        break;
    case SpinControl::Receivers:
        model_.ReceiversChanged(whole);
        break;
    case SpinControl::Power:
        model_.powerControl = whole;
        break;
    case SpinControl::Voltage:
        model_.voltageControl = whole;
        break;
    case SpinControl::Length:
        model_.lengthControl = value;
        break;
    case SpinControl::Resistivity:
        model_.resistivityControl = value;
        break;
    case SpinControl::ElementNumber:
        model_.ElementNumberChanged(whole);
        break;
    }
}

void Session::ClickInModel(int button) {
    model_.EndTypingRun();
    switch (button) {
    case 0:
        model_.Accept();
        break;
    case 1:
        model_.Show();
        break;
    case 2:
        model_.Calculate();
        break;
    case 3:
        model_.ShowList();
        break;
    case 4:
        model_.Check();
        break;
    case 5:
        model_.Reset();
        break;
    }
}

void Session::MenuInModel(int command) {
    model_.EndTypingRun();
    switch (command) {
    case 0:
        model_.ChooseDeviation(5);
        break;
    case 1:
        model_.ChooseDeviation(10);
        break;
    case 2:
        model_.ChooseDeviation(15);
        break;
    case 3:
        model_.Instruction();
        break;
    case 4:
        model_.About();
        break;
    }
}

} // namespace kvarnelis::session
