// SPDX-License-Identifier: GPL-3.0-or-later
// check_bench KVARNELIS STARTUP_PROBE: "kvarnelis --check" against the work
// it does.
//
// - 1,000 line files of 50 elements checked by one run of the program, per
//   file, against reading, calculating and listing the same files in this
//   process: the cost of the program's own start-up and output spread over
//   the files.
// - One file checked, in processor instructions under callgrind, against
//   the window's start-up to its first idle turn (STARTUP_PROBE): the
//   command line starts no window, so it should take at most half.

#include "bench/full_line.h"
#include "cli/line_commands.h"
#include "linefile/line_file.h"
#include "linefile/line_record.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

using kvarnelis::bench::FullLineState;

long long Instructions(const QString& program, const QStringList& arguments) {
    const QString profile = QDir::temp().filePath(
        QStringLiteral("kvarnelis-check-%1.callgrind").arg(QCoreApplication::applicationPid()));
    QProcess valgrind;
    valgrind.setStandardOutputFile(QProcess::nullDevice());
    valgrind.setStandardErrorFile(QProcess::nullDevice());
    valgrind.start(QStringLiteral("valgrind"),
                   QStringList{QStringLiteral("--tool=callgrind"),
                               QStringLiteral("--callgrind-out-file=") + profile, program} +
                       arguments);
    valgrind.waitForFinished(-1);
    std::ifstream in(profile.toStdString());
    long long count = -1;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("summary: ", 0) == 0)
            count = std::stoll(line.substr(9));
    }
    QFile::remove(profile);
    return count;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: check_bench KVARNELIS STARTUP_PROBE\n");
        return 2;
    }
    const QString program = QString::fromLocal8Bit(argv[1]);
    const QString probe = QString::fromLocal8Bit(argv[2]);
    qputenv("LANG", "ru_RU.UTF-8");

    QTemporaryDir folder;
    QStringList files;
    for (int i = 0; i < 1000; ++i) {
        kvarnelis::LineState line = FullLineState();
        line.PowerofSink(1 + i % 50) = 100 + i; // every file its own line
        const QString path = folder.filePath(QStringLiteral("line%1.kvl").arg(i));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(kvarnelis::WriteLineFile(kvarnelis::RecordOf(line))));
        files << path;
    }

    QElapsedTimer clock;
    clock.start();
    QProcess check;
    check.setStandardOutputFile(QProcess::nullDevice());
    check.start(program, QStringList{QStringLiteral("--check")} + files);
    check.waitForFinished(-1);
    const double byProgram = static_cast<double>(clock.nsecsElapsed()) / 1e3 / files.size();

    clock.restart();
    kvarnelis::cli::KeptOutput inProcess;
    kvarnelis::cli::CheckLines(files, {}, ",", inProcess);
    const double byWork = static_cast<double>(clock.nsecsElapsed()) / 1e3 / files.size();
    std::printf("--check of 1000 files of 50 elements: %.1f us a file; reading, calculating and "
                "listing them here: %.1f us a file (%zu bytes); ratio %.2f\n",
                byProgram, byWork, inProcess.out.size(), byProgram / byWork);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    const long long one = Instructions(program, {QStringLiteral("--check"), files[0]});
    const long long window = Instructions(probe, {});
    std::printf("instructions: --check of one file %.1f M, the window's start-up %.1f M, "
                "ratio %.3f\n",
                one / 1e6, window / 1e6, static_cast<double>(one) / static_cast<double>(window));
    return 0;
}
