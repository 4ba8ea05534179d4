// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/line_state.h"
#include "linefile/line_file.h"
#include "linefile/line_record.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kvarnelis::tests {

// A folder of its own for each test, and files put in it.
class InFolder : public ::testing::Test {
protected:
    QString Put(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QString PutLine(const QString& name, const LineState& line) {
        return Put(name, QByteArray::fromStdString(WriteLineFile(RecordOf(line))));
    }
    QTemporaryDir folder;
};

} // namespace kvarnelis::tests
