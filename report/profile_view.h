// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/voltage_profile.h"

#include <QWidget>

#include <optional>

namespace kvarnelis::report {

// The voltage profile on screen, or, without current results, a sentence
// that says so in its place.
class ProfileView : public QWidget {
    Q_OBJECT

public:
    explicit ProfileView(QWidget* parent = nullptr);

    void setProfile(std::optional<VoltageProfile> profile);
    const std::optional<VoltageProfile>& profile() const { return profile_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<VoltageProfile> profile_;
};

} // namespace kvarnelis::report
