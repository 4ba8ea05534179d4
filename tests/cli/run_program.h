// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace kvarnelis::tests {

struct Finished {
    QString out;
    QString err;
    int status = -1;
};

// The program as a script runs it: no display, no platform chosen; with
// `through`, started by that program, as a cron job or another user would.
inline Finished Kvarnelis(const QStringList& arguments, const QStringList& through = {},
                          const QStringList& unset = {}) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    for (const QString& name : unset)
        environment.remove(name);
    program.setProcessEnvironment(environment);
    if (through.isEmpty())
        program.start(QStringLiteral(KVARNELIS_EXECUTABLE), arguments);
    else
        program.start(through[0], through.mid(1) + QStringList{KVARNELIS_EXECUTABLE} + arguments);
    EXPECT_TRUE(program.waitForFinished(120000)) << "it never waits on anything";
    return {QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError()), program.exitCode()};
}

} // namespace kvarnelis::tests
