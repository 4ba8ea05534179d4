// SPDX-License-Identifier: GPL-3.0-or-later
// What the command line refuses, through the real program: an output that
// would replace a line, an option of another command, a pipe named as a line
// file; and what it says when a file cannot be written.

#include "core/wire_tables.h"
#include "linefile/line_file.h"
#include "linefile/line_record.h"
#include "tests/cli/run_program.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kvarnelis::tests {
namespace {

// Each test fills a temporary folder, runs the program on it and compares the exit status, both
// output streams and, where files are at stake, their bytes. Status 0 means the work was done, 1
// that a checked line has problems, and 2 that something was refused, unreadable or unwritable.
// The message is mostly compared whole, so a test fails on the wrong reason as well as on a
// missing refusal. Tests of permissions and of a full disk run the program behind a prefix
// command, and are skipped where that prefix cannot work.
class Folder : public InFolder {
protected:
    // Every file of the folder and its bytes.
    std::map<QString, QByteArray> Contents() const {
        std::map<QString, QByteArray> contents;
        // QDir::System brings in pipes and dangling links, which QDir::Files alone leaves out.
        // Reading a pipe could block, so isFile() is asked first and anything else gets a fixed
        // marker. Links are followed, so a link to a line counts with that line's bytes.
        // Subfolders are not listed.
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::System))
            contents[name] = QFileInfo(folder.filePath(name)).isFile()
                                 ? Bytes(folder.filePath(name))
                                 : QByteArray("<not a file>");
        return contents;
    }
};

// An output that is not the command's kind of file, or that is a line, is
// refused before anything is written, and every file stays as it was.
struct OutputCase {
    const char* name;
    const char* command;
    const char* output;  // in the folder; line.kvl and other.kvl are lines
    const char* prepare; // "symlink", "hardlink", "line named pdf" or ""
    // %F may also stand in the text, for the folder's path. It is replaced after arg() has filled
    // %1, and a text without %1, as for the missing folder, keeps its wording.
    const char* says;    // after "Кварнелис: ", with %1 for the output's path
};

class Output : public Folder, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(Output, NeverReplacesALine) {
    const OutputCase& row = GetParam();
    // A report on a failing line still ends with 0, as a later test shows, so the 2 expected here
    // can only come from the refusal.
    const QString line = PutLine("line.kvl", Failing());
    PutLine("other.kvl", Passing());
    const QString output = folder.filePath(QString::fromUtf8(row.output));
    const QString prepare = QString::fromUtf8(row.prepare);
    if (prepare == "symlink") {
        // The link's name ends in .pdf, so the check of the ending lets it by and only following
        // the link shows that it leads to the input.
        ASSERT_TRUE(QFile::link(line, output));
    } else if (prepare == "hardlink") {
        // A hard link has no target to resolve: both names are equal entries for one file, so
        // comparing paths, even resolved ones, would not find the match.
        ASSERT_EQ(link(QFile::encodeName(line).constData(), QFile::encodeName(output).constData()),
                  0);
    } else if (prepare == "line named pdf") {
        // This file is neither the input nor wrongly named; only its contents tell that it is a
        // line, hence a message of its own.
        PutLine(QString::fromUtf8(row.output), Passing());
    }
    // Taken after the links and extra lines are in place, so that any later difference is the
    // program's doing.
    const auto before = Contents();

    const Finished run = Kvarnelis({QString::fromUtf8(row.command), line, output});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Кварнелис: " +
                           QString::fromUtf8(row.says)
                               .arg(QDir::toNativeSeparators(output))
                               .replace("%F", QDir::toNativeSeparators(folder.path())) +
                           "\n");
    EXPECT_EQ(run.out, "");
    // The names are compared along with the bytes, so a new, half-written or temporary file left
    // in the folder fails this too.
    EXPECT_EQ(Contents(), before) << "nothing written, nothing replaced";
}

using tests::PrintTo;

// The first three rows are refused by the ending, the next two as the input itself, then one by
// its contents and one for its folder. The first two rows also fix the order of the checks:
// line.kvl is the input, yet the message is about the ending.
INSTANTIATE_TEST_SUITE_P(
    Rows, Output,
    ::testing::Values(
        OutputCase{
            .name = "ReportOverItsOwnLine",
            .command = "--report",
            .output = "line.kvl",
            .prepare = "",
            .says = "--report записывает отчёт в файл с расширением .pdf, а «%1» — не такой"},
        OutputCase{.name = "CsvOverItsOwnLine",
                   .command = "--csv",
                   .output = "line.kvl",
                   .prepare = "",
                   .says = "--csv записывает таблицу в файл с расширением .csv, а «%1» — не такой"},
        OutputCase{
            .name = "ReportOverTheNextLineOfAGlob",
            .command = "--report",
            .output = "other.kvl",
            .prepare = "",
            .says = "--report записывает отчёт в файл с расширением .pdf, а «%1» — не такой"},
        OutputCase{.name = "ReportThroughALinkToItsLine",
                   .command = "--report",
                   .output = "link.pdf",
                   .prepare = "symlink",
                   .says = "«%1» — это сам файл линии: отчёт не записывается на его место"},
        OutputCase{.name = "CsvThroughAHardLinkOfItsLine",
                   .command = "--csv",
                   .output = "same.CSV",
                   .prepare = "hardlink",
                   .says = "«%1» — это сам файл линии: таблица не записывается на его место"},
        OutputCase{.name = "ReportOverALineNamedPdf",
                   .command = "--report",
                   .output = "line.pdf",
                   .prepare = "line named pdf",
                   .says = "«%1» — файл линии: отчёт не записывается на его место"},
        OutputCase{.name = "ReportIntoAMissingFolder",
                   .command = "--report",
                   .output = "нет такой/отчёт.pdf",
                   .prepare = "",
                   .says = "нет папки «%F/нет такой»"}),
    ::testing::PrintToStringParamName());

TEST_F(Folder, TheEndingIsTakenInAnyCaseAndAnOldReportIsReplaced) {
    const QString line = PutLine("line.kvl", Failing());
    const QString report = Put("Отчёт.PDF", "an older report");
    const Finished run = Kvarnelis({"--report", line, report});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(Bytes(report).startsWith("%PDF"));
}

TEST_F(Folder, CheckTakesEveryLineFileOfAFolderInNameOrderThenSumsUp) {
    QDir(folder.path()).mkdir("проект");
    QTemporaryDir unused;
    const QString project = folder.filePath("проект");
    // The file is closed, and so flushed, when the lambda returns, before the program reads it.
    const auto put = [&](const char* name, const QByteArray& bytes) {
        QFile file(project + "/" + QString::fromUtf8(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    // Created before «а», so that the order of creation differs from the order of names expected
    // below.
    const QString b = put("б.kvl", QByteArray::fromStdString(WriteLineFile(RecordOf(Failing()))));
    const QString a = put("а.KVL", QByteArray::fromStdString(WriteLineFile(RecordOf(Passing()))));
    const QString broken = put("в.kvl", "{ not a line");
    put("заметки.txt", "not a line file, not checked");
    QDir(project).mkdir("старое.kvl"); // a folder inside is not descended into

    const Finished run = Kvarnelis({"--check", project});
    // The unreadable file outweighs the problems found in «б», which alone would give 1.
    EXPECT_EQ(run.status, 2) << "one could not be read";
    // A line checked alone prints no path above its result, so the folder's output is each path,
    // then that result, with blank lines between. The sum counts «а» and «б» as checked, «б» as
    // having problems and «в» as not read.
    const Finished alone = Kvarnelis({"--check", a});
    const Finished other = Kvarnelis({"--check", b});
    EXPECT_EQ(run.out, a + "\n" + alone.out + "\n" + b + "\n" + other.out +
                           "\nИтого: проверено линий — 2, с проблемами — 1, не прочитано — 1\n");
    EXPECT_TRUE(run.err.startsWith("Кварнелис: не удалось открыть «" + broken + "»"))
        << run.err.toStdString();

    QDir(folder.path()).mkdir("пустая");
    const Finished empty = Kvarnelis({"--check", folder.filePath("пустая")});
    EXPECT_EQ(empty.status, 2);
    EXPECT_EQ(empty.err,
              "Кварнелис: в папке «" + folder.filePath("пустая") + "» нет файлов линий *.kvl\n");
}

TEST_F(Folder, APipeNamedAsALineIsRefusedAtOnce) {
    const QString pipe = folder.filePath("pipe.kvl");
    // Nobody writes to this pipe, so an ordinary open for reading would wait for a writer; the
    // kind of file has to be found out first.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const Finished run = Kvarnelis({"--check", pipe});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Кварнелис: не удалось открыть «" + pipe +
                           "»: это не обычный файл, а канал или устройство\n");
}

TEST_F(Folder, AReportWithoutARuntimeFolderPrintsNothingOfQtsOwn) {
    const QString line = PutLine("line.kvl", Failing());
    const Finished run =
        Kvarnelis({"--report", line, folder.filePath("отчёт.pdf")}, {}, {"XDG_RUNTIME_DIR"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
}

// A write that cannot be done says why, as the user can mend it. Root may
// write anywhere, so the program then runs as the unprivileged "nobody".
class WriteFault : public Folder {
protected:
    void SetUp() override {
        if (geteuid() == 0)
            through = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        // QTemporaryDir makes a folder only its owner can enter. It is opened to everyone so that
        // a refusal comes from what the test itself closes.
        ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
        line = PutLine("line.kvl", Failing());
        // Status 1 is the proper answer for a failing line, so it proves that the program started
        // and could read the file. Anything else skips the test body.
        if (Kvarnelis({"--check", line}, through).status != 1)
            GTEST_SKIP() << "the program cannot be run as another user here";
    }
    QStringList through;
    QString line;
};

TEST_F(WriteFault, NamesAFolderClosedToWriting) {
    QDir(folder.path()).mkdir("закрыта");
    const QString closed = folder.filePath("закрыта");
    // Reading and entering stay allowed, writing does not, even for the owner; so this also works
    // when the tests are not run by root.
    ASSERT_EQ(chmod(QFile::encodeName(closed).constData(), 0555), 0);
    const Finished run = Kvarnelis({"--csv", line, closed + "/т.csv"}, through);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Кварнелис: не удалось сохранить «" + closed +
                           "/т.csv»: нет прав на запись в папку «" + closed + "»\n");
}

TEST_F(WriteFault, NamesAReadOnlyFile) {
    const QString table = Put("т.csv", "an older table");
    // The folder stays writable, so a new file could still be renamed over this one. The refusal
    // has to come from the file's own mode.
    ASSERT_EQ(chmod(QFile::encodeName(table).constData(), 0444), 0);
    const Finished run = Kvarnelis({"--csv", line, table}, through);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Кварнелис: не удалось сохранить «" + table +
                           "»: файл только для чтения, нет прав на запись в него\n");
    EXPECT_EQ(Bytes(table), "an older table");
}

TEST_F(Folder, NamesAFullDisk) {
    // A disk of 16 KiB, mounted where only this program sees it; a report
    // takes more.
    const QString line = PutLine("line.kvl", Failing());
    const QString disk = folder.filePath("диск");
    QDir(folder.path()).mkdir("диск");
    // The word after the script becomes $0, the disk's path $1, and after the shift "$@" is the
    // command to run. With && a failed mount ends the script with an error before that command
    // starts.
    const QString script = QStringLiteral("mount -t tmpfs -o size=16k tmpfs \"$1\" && shift && "
                                          "exec \"$@\"");
    // Whether a namespace with the disk can be made at all, told apart from
    // anything the program answers: the probe runs "true" in it.
    QProcess probe;
    probe.start("unshare", {"-m", "sh", "-c", script, "sh", disk, "true"});
    // The exit code means something only after a normal exit, so a failed start, a timeout and a
    // crash are ruled out before it.
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        GTEST_SKIP() << "no disk of its own can be mounted here";
    // The prefix ends with the disk's path, so the program and its arguments follow as "$@". The
    // mount is gone once the program ends, which leaves only its status and message to compare.
    const Finished run = Kvarnelis({"--report", line, disk + "/отчёт.pdf"},
                                   {"unshare", "-m", "sh", "-c", script, "sh", disk});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Кварнелис: не удалось сохранить «" + disk +
                           "/отчёт.pdf»: на диске не хватает места\n");
}

} // namespace
} // namespace kvarnelis::tests
