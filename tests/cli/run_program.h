// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/wire_tables.h"
#include "linefile/line_file.h"
#include "linefile/line_record.h"
#include "tests/fixtures/sample_lines.h"
#include "tests/support/folder_test.h"

#include <QFile>
#include <QTemporaryDir>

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

// Two aluminium receivers of 600 VA on 10 mm²: the check finds nothing.
inline LineState Passing() {
    LineState line = EmptyLine(220, 2, true);
    Enter(line, 1, {600, 220, 20, 10, AluminiumResistivity});
    Enter(line, 2, {600, 220, 20, 10, AluminiumResistivity});
    line.DeviationofVoltage = 5;
    return line;
}

// Eight of them on 2,5 mm²: too hot near the supply, too low at the end.
inline LineState Failing() {
    LineState line = EmptyLine(220, 8, true);
    for (int k = 1; k <= 8; ++k)
        Enter(line, k, {600, 220, 20, 2.5, AluminiumResistivity});
    line.DeviationofVoltage = 5;
    return line;
}

inline QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

} // namespace kvarnelis::tests
