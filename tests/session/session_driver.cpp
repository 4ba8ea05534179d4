#include "session_driver.h"

#include "controls.h"
#include "message_capture.h"
#include "radio_group.h"
#include "session_model.h"
#include "tbase.h"
#include "text_pane.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <random>

namespace kvarnelis::session {

namespace {

const char* const SpinNames[] = {
    "SpinEditVoltageofLine",     "SpinEditNumberofSink",      "SpinEditPowerofSink",
    "SpinEditVoltageofSink",     "FloatSpinEditLengthofLine", "FloatSpinEditofRandomMaterial",
    "SpinEditPropertyofElement",
};
const char* const ButtonNames[] = {
    "BitBtnAcceptPropertyofElement", "BitBtnShowPropertyofElement", "ToolButtonStart",
    "ToolButtonShowListofElements",  "ToolButtonCheckedScheme",     "ToolButtonResetState",
};
const char* const MenuNames[] = {"Menu311", "Menu312", "Menu313", "Menu21", "Menu22"};

QString FormatDouble(double value) {
    return QString::number(value, 'g', 17);
}

// Qt decides what a keystroke does to a spin edit's text; the model only
// needs the values the spin edit announces. A twin of the same kind, range
// and text takes the keystroke first and tells them.
class SpinTwin {
public:
    explicit SpinTwin(QAbstractSpinBox* real)
        : real_(real) {
        if (auto* integer = qobject_cast<QSpinBox*>(real)) {
            auto* twin = new QSpinBox;
            twin->setRange(integer->minimum(), integer->maximum());
            twin->setValue(integer->value());
            QObject::connect(twin, &QSpinBox::valueChanged,
                             [this](int value) { announced_.push_back(value); });
            twin_.reset(twin);
        } else {
            auto* real = qobject_cast<QDoubleSpinBox*>(real_);
            QDoubleSpinBox* twin =
                toolkit::CreateFloatSpinEdit(real->minimum(), real->maximum(), real->singleStep(),
                                             real->decimals(), real->value(), nullptr);
            QObject::connect(twin, &QDoubleSpinBox::valueChanged,
                             [this](double value) { announced_.push_back(value); });
            twin_.reset(twin);
        }
    }

    // The values the real spin edit will announce for what apply does to it.
    template <typename Apply> std::vector<double> Announced(Apply apply) {
        Sync();
        announced_.clear();
        apply(twin_.get());
        return announced_;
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

class Session {
public:
    Session()
        : window_(std::make_unique<ui::TBase>())
        , model_(QLocale().decimalPoint()) {
        for (const char* name : SpinNames)
            spins_.push_back(window_->findChild<QAbstractSpinBox*>(name));
        for (QAbstractSpinBox* spin : spins_)
            twins_.push_back(std::make_unique<SpinTwin>(spin));
    }

    void Do(const Action& action) {
        switch (action.kind) {
        case ActionKind::Type:
        case ActionKind::TypeMore: {
            QAbstractSpinBox* spin = Spin(action.spin);
            if (action.kind == ActionKind::Type)
                spin->selectAll();
            else
                spin->findChild<QLineEdit*>()->end(false);
            for (const QChar key : action.text)
                OnSpin(action.spin, [key](QWidget* w) { PressKey(w, key); });
            break;
        }
        case ActionKind::Arrow:
            OnSpin(action.spin, [up = action.index != 0](QWidget* w) {
                QTest::keyClick(w, up ? Qt::Key_Up : Qt::Key_Down);
            });
            break;
        case ActionKind::Commit:
            OnSpin(action.spin, [](QAbstractSpinBox* w) { w->interpretText(); });
            break;
        case ActionKind::EnterInSpin:
            OnSpin(
                action.spin, [](QAbstractSpinBox* w) { w->interpretText(); }, false);
            QTest::keyClick(Spin(action.spin), Qt::Key_Return);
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
        }
    }

    // The first way the window and the model differ, or an empty text.
    QString Compare() {
        QStringList shown = messages_.take();
        for (QString& text : shown) {
            if (text.startsWith("  Программа предназначена"))
                text = "instruction";
            else if (text.startsWith("Программа Кварнелис\r"))
                text = "about";
        }
        const QStringList expected = model_.takeMessages();
        if (shown != expected)
            return "messages: window [" + shown.join(" | ") + "], model [" + expected.join(" | ") +
                   "]";

        const LineState& state = window_->lineState();
        QStringList differences;
        const auto same = [&](const char* what, auto window, auto model) {
            if (window != model)
                differences << QString("%1: window %2, model %3").arg(what).arg(window).arg(model);
        };
        same("VoltageofLine", state.VoltageofLine, model_.supply);
        same("NumberofSink", state.NumberofSink, model_.receivers);
        same("DeviationofVoltage", state.DeviationofVoltage, model_.deviation);
        same("DoubleLength", state.DoubleLength, model_.lengthFactor);
        same("DataEntered", state.DataEntered, model_.dataEntered);
        same("Calculated", state.Calculated, model_.calculated);
        bool runEnded = false;
        for (int i = 1; i <= Elements; ++i) {
            const ModelElement& e = model_.elements[i];
            const QString n = QString::number(i);
            same(qPrintable("EnteredElement " + n), state.EnteredElement[i], e.entered);
            if (state.EnteredElement[i] && runEnded)
                differences << "entered elements are not one run from element 1";
            runEnded = runEnded || !state.EnteredElement[i];
            same(qPrintable("PowerofSink " + n), state.PowerofSink[i], e.power);
            same(qPrintable("VoltageofSink " + n), state.VoltageofSink[i], e.voltage);
            same(qPrintable("LengthofLine " + n), FormatDouble(state.LengthofLine[i]),
                 FormatDouble(e.length));
            same(qPrintable("GaugeofLine " + n), FormatDouble(state.GaugeofLine[i]),
                 FormatDouble(e.gauge));
            same(qPrintable("ResistivityofLine " + n), FormatDouble(state.ResistivityofLine[i]),
                 FormatDouble(e.resistivity));
            same(qPrintable("CurrentofLine " + n), FormatDouble(state.CurrentofLine[i]),
                 FormatDouble(model_.results[i].current));
            same(qPrintable("VoltageonSink " + n), FormatDouble(state.VoltageonSink[i]),
                 FormatDouble(model_.results[i].voltage));
        }

        same("supply control", IntValue(SpinControl::Supply), model_.supplyControl);
        same("receivers control", IntValue(SpinControl::Receivers), model_.receiversControl);
        same("power control", IntValue(SpinControl::Power), model_.powerControl);
        same("voltage control", IntValue(SpinControl::Voltage), model_.voltageControl);
        same("length control", FormatDouble(RealValue(SpinControl::Length)),
             FormatDouble(model_.lengthControl));
        same("resistivity control", FormatDouble(RealValue(SpinControl::Resistivity)),
             FormatDouble(model_.resistivityControl));
        same("element number", IntValue(SpinControl::ElementNumber), model_.elementNumber);
        same("element maximum", static_cast<QSpinBox*>(Spin(SpinControl::ElementNumber))->maximum(),
             model_.elementMaximum);
        same("gauge item", window_->findChild<QComboBox*>("ComboBoxGauge")->currentIndex(),
             model_.gaugeItem);
        same("material item",
             window_->findChild<toolkit::RadioGroup*>("RadioGroupofMaterial")->itemIndex(),
             model_.materialItem);
        same("double length box", window_->findChild<QCheckBox*>("CheckBoxLinewithN")->isChecked(),
             model_.doubleLengthBox);
        for (int i = 0; i < 3; ++i)
            same(MenuNames[i], window_->findChild<QAction*>(MenuNames[i])->isChecked(),
                 model_.deviationMarks[i]);

        const QString elementPane =
            window_->findChild<toolkit::TextPane*>("MemoListofElement")->text();
        if (elementPane != model_.elementPane)
            differences << "input listing:\n" + elementPane + "\nmodel:\n" + model_.elementPane;
        const QString answerPane =
            window_->findChild<toolkit::TextPane*>("MemoListofAnswer")->text();
        if (answerPane != model_.answerPane)
            differences << "result listing:\n" + answerPane + "\nmodel:\n" + model_.answerPane;
        return differences.join('\n');
    }

private:
    QAbstractSpinBox* Spin(SpinControl control) const { return spins_[static_cast<int>(control)]; }
    int IntValue(SpinControl control) const {
        return static_cast<QSpinBox*>(Spin(control))->value();
    }
    double RealValue(SpinControl control) const {
        return static_cast<QDoubleSpinBox*>(Spin(control))->value();
    }

    // Lets the twin say what apply announces, does it to the real spin edit
    // when asked, and tells the model each announced value in turn.
    template <typename Apply>
    void OnSpin(SpinControl control, Apply apply, bool applyToReal = true) {
        const std::vector<double> announced = twins_[static_cast<int>(control)]->Announced(
            [&](QAbstractSpinBox* twin) { apply(twin); });
        if (applyToReal)
            apply(Spin(control));
        for (const double value : announced)
            ModelValue(control, value);
    }

    void ModelValue(SpinControl control, double value) {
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

    void ClickInModel(int button) {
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

    void MenuInModel(int command) {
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

    testing::MessageCapture messages_;
    std::unique_ptr<ui::TBase> window_;
    SessionModel model_;
    std::vector<QAbstractSpinBox*> spins_;
    std::vector<std::unique_ptr<SpinTwin>> twins_;
};

// A text a user might type into a spin edit: mostly numbers in and out of
// range, now and then letters, signs, separators or nothing.
QString RandomText(std::mt19937_64& random, SpinControl control) {
    const auto pick = [&](int below) {
        return static_cast<int>(random() % static_cast<unsigned>(below));
    };
    switch (pick(10)) {
    case 0:
        return "\b";
    case 1: {
        static const char* const odd[] = {"abc", "-5", "+7",  "1e3", " 12", "0",      "-",
                                          ".",   ",",  "12a", "٣",   "00",  "9999999"};
        return odd[pick(std::size(odd))];
    }
    case 2: {
        const int whole = pick(100);
        const char separator = pick(2) ? '.' : ',';
        return QString::number(whole) + separator + QString::number(pick(10000));
    }
    default:
        break;
    }
    switch (control) {
    case SpinControl::Receivers:
    case SpinControl::ElementNumber:
        return QString::number(pick(3) ? 1 + pick(12) : pick(70));
    case SpinControl::Supply:
    case SpinControl::Voltage:
        return QString::number(pick(4) ? 100 + pick(300) : pick(1500));
    case SpinControl::Power:
        return QString::number(pick(4) ? 50 + pick(5000) : pick(30000));
    case SpinControl::Length:
        return QString::number(pick(2000) / 10.0, 'f', pick(3));
    case SpinControl::Resistivity:
        return QString::number(pick(2000) / 1000.0, 'f', pick(5));
    }
    return {};
}

} // namespace

QString Describe(const Action& action) {
    const QString spin = SpinNames[static_cast<int>(action.spin)];
    QString text = action.text;
    text.replace('\b', "<Backspace>");
    switch (action.kind) {
    case ActionKind::Type:
        return "type \"" + text + "\" over " + spin;
    case ActionKind::TypeMore:
        return "type \"" + text + "\" at the end of " + spin;
    case ActionKind::Arrow:
        return QString(action.index ? "Up" : "Down") + " in " + spin;
    case ActionKind::Commit:
        return "leave " + spin;
    case ActionKind::EnterInSpin:
        return "Enter in " + spin;
    case ActionKind::ChooseGauge:
        return "choose gauge item " + QString::number(action.index);
    case ActionKind::ChooseMaterial:
        return "choose material item " + QString::number(action.index);
    case ActionKind::ToggleDoubleLength:
        return "toggle the double length box";
    case ActionKind::EnterInGauge:
        return "Enter on the gauge list";
    case ActionKind::Click:
        return QString("click ") + ButtonNames[action.index];
    case ActionKind::Menu:
        return QString("menu ") + MenuNames[action.index];
    }
    return {};
}

std::vector<Action> RandomActions(std::uint64_t seed, int count) {
    std::mt19937_64 random(seed);
    const auto pick = [&](int below) {
        return static_cast<int>(random() % static_cast<unsigned>(below));
    };
    std::vector<Action> actions;
    actions.reserve(static_cast<std::size_t>(count));
    while (static_cast<int>(actions.size()) < count) {
        Action action{ActionKind::Click};
        // The number of receivers and the element number come up most, since
        // they steer entry.
        const int spinPick = pick(10);
        action.spin = spinPick < 3   ? SpinControl::ElementNumber
                      : spinPick < 5 ? SpinControl::Receivers
                                     : static_cast<SpinControl>(pick(7));
        const int roll = pick(100);
        if (roll < 30) {
            action.kind = pick(5) ? ActionKind::Type : ActionKind::TypeMore;
            action.text = RandomText(random, action.spin);
        } else if (roll < 38) {
            action.kind = ActionKind::Arrow;
            action.index = pick(2);
        } else if (roll < 41) {
            action.kind = ActionKind::Commit;
        } else if (roll < 45) {
            action.kind = ActionKind::EnterInSpin;
        } else if (roll < 50) {
            action.kind = ActionKind::ChooseGauge;
            action.index = pick(16);
        } else if (roll < 54) {
            action.kind = ActionKind::ChooseMaterial;
            action.index = pick(3);
        } else if (roll < 57) {
            action.kind = ActionKind::ToggleDoubleLength;
        } else if (roll < 59) {
            action.kind = ActionKind::EnterInGauge;
        } else if (roll < 95) {
            action.kind = ActionKind::Click;
            // "Применить" most, the reset least.
            static const int buttons[] = {0, 0, 0, 0, 0, 0, 1, 2, 2, 2, 3, 4, 4, 5};
            action.index = buttons[pick(std::size(buttons))];
        } else {
            action.kind = ActionKind::Menu;
            action.index = pick(5);
        }
        actions.push_back(action);
    }
    return actions;
}

std::optional<Difference> Play(const std::vector<Action>& actions) {
    Session session;
    if (const QString difference = session.Compare(); !difference.isEmpty())
        return Difference{0, difference};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        session.Do(actions[i]);
        if (const QString difference = session.Compare(); !difference.isEmpty())
            return Difference{i + 1, difference};
    }
    return std::nullopt;
}

std::vector<Action> Shrink(std::vector<Action> actions) {
    if (const auto difference = Play(actions))
        actions.resize(difference->action);
    else
        return actions;
    // Drop ever smaller runs of actions while the difference stays.
    for (std::size_t chunk = std::max<std::size_t>(actions.size() / 2, 1); chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start + chunk <= actions.size();) {
            std::vector<Action> shorter = actions;
            shorter.erase(shorter.begin() + static_cast<std::ptrdiff_t>(start),
                          shorter.begin() + static_cast<std::ptrdiff_t>(start + chunk));
            if (const auto difference = Play(shorter)) {
                shorter.resize(difference->action);
                actions = std::move(shorter);
            } else {
                start += chunk;
            }
        }
        if (chunk == 1)
            break;
    }
    return actions;
}

} // namespace kvarnelis::session
