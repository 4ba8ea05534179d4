// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives the real window through what a user does, and the model beside it.

#include "tests/session/session_actions.h"
#include "tests/session/session_model.h"
#include "tests/support/message_capture.h"

#include <QString>

#include <memory>
#include <vector>

class QAbstractSpinBox;

namespace kvarnelis::ui {
class TBase;
}

namespace kvarnelis::session {

class SpinTwin;

// One fresh window and one fresh model, taken through the same actions.
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void Do(const Action& action);

    // The first ways the window and the model differ, or an empty text
    // (session_compare.cpp).
    QString Compare();
    // The line's input and every control that shows it, as text: what
    // undoing and redoing every step puts back. The editor's fields are
    // not in it: typed after the last step, they belong to no step; Compare
    // holds them against the model.
    QString LineAndControls() const;
    // Undoes, or redoes, every step there is.
    void UndoAll();
    void RedoAll();

private:
    QAbstractSpinBox* Spin(SpinControl control) const;
    int IntValue(SpinControl control) const;
    double RealValue(SpinControl control) const;

    template <typename Apply>
    void OnSpin(SpinControl control, Apply apply, bool applyToReal = true);
    void ModelValue(SpinControl control, double value);
    void ClickInModel(int button);
    void MenuInModel(int command);
    void DoInTable(const Action& action);

    tests::MessageCapture messages_;
    toolkit::SaveQuestionHandler previousQuestion_;
    int saveQuestions_ = 0;
    std::unique_ptr<ui::TBase> window_;
    SessionModel model_;
    std::vector<QAbstractSpinBox*> spins_;
    std::vector<std::unique_ptr<SpinTwin>> twins_;
};

} // namespace kvarnelis::session
