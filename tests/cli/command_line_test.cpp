// SPDX-License-Identifier: GPL-3.0-or-later
// The command line through the real program, with no display: what
// "--check", "--select", "--csv" and "--report" print and write, held
// against what the window shows for the same file, and the exit statuses.

#include "core/element.h"
#include "core/wire_tables.h"
#include "linefile/line_file.h"
#include "linefile/line_record.h"
#include "tests/cli/run_program.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"
#include "tests/support/message_capture.h"
#include "toolkit/text_pane.h"
#include "ui/tbase.h"

#include <QAction>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace kvarnelis::tests {
namespace {

// Writes line files into a temporary folder, runs the program on them through Kvarnelis, and
// compares the exit status, standard output and standard error with fixed text or with a TBase
// window driven over the same file. Each test gets its own fixture, hence its own folder and
// message capture. The expected statuses follow one scheme: 0 for success, 1 for a line with a
// problem or with no passing selection, 2 for a wrong request or a file that could not be read.
// The table of usage cases at the end needs no files, as it tests only how the arguments are
// answered.
class CommandLine : public ::testing::Test {
protected:
    // The file is closed when the QFile goes out of scope, so its contents are flushed before the
    // path reaches the program. EXPECT is used because ASSERT cannot return from a function with a
    // value. Writing a name again replaces the earlier file.
    QString Write(const char* name, const LineState& line) {
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(WriteLineFile(RecordOf(line))));
        return path;
    }
    // The file exists and can be opened, so its refusal comes from its contents and not from a
    // missing path.
    QString Garbage() {
        const QString path = folder.filePath("чужой.kvl");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{ not a line");
        return path;
    }
    // What the window shows for the file: the two panes after the
    // calculation, then the check's box, each with one line end.
    QString Window(const QString& path) {
        // The order matters: the calculation fills the panes, then the check shows its box, and
        // only then are the messages taken. The object names must match those set in the window,
        // since findChild looks children up by them.
        ui::TBase window;
        EXPECT_TRUE(window.OpenLineFile(path));
        window.findChild<QToolButton*>("ToolButtonStart")->click();
        window.findChild<QToolButton*>("ToolButtonCheckedScheme")->click();
        const QStringList shown = messages.take();
        const auto pane = [&](const char* name) {
            return window.findChild<toolkit::TextPane*>(name)->toPlainText();
        };
        // The check's box is the second message of the two clicks. QStringList::value gives an
        // empty string when there is none, so a missing box shows as a text mismatch rather than a
        // crash.
        QString check = shown.value(1);
        // All trailing line ends are cut, then exactly one is put back below, however many the box
        // ended with.
        while (check.endsWith('\n'))
            check.chop(1);
        return pane("MemoListofElement") + "\n\n" + pane("MemoListofAnswer") + "\n\n" + check +
               "\n";
    }

    // Deleted with everything in it when the fixture is destroyed, so paths from Write stay valid
    // until the test ends.
    QTemporaryDir folder;
    // Lives as long as the fixture, so it is already in place whenever Window clicks a button and
    // reads the messages back.
    MessageCapture messages;
};

TEST_F(CommandLine, CheckPrintsWhatTheWindowShows) {
    const QString failing = Write("линия.kvl", Failing());
    // With a single file the output is the window's text alone, with no path above it and no
    // totals below.
    const Finished one = Kvarnelis({"--check", failing});
    EXPECT_EQ(one.status, 1) << "a problem found";
    EXPECT_EQ(one.out, Window(failing));
    EXPECT_EQ(one.err, "");

    const QString passing = Write("хорошая.kvl", Passing());
    const Finished two = Kvarnelis({"--check", passing, failing});
    // With several files each text is headed by its path, a blank line parts the blocks, and a
    // totals line closes: 2 checked, 1 with problems, 0 not read.
    EXPECT_EQ(two.out, passing + "\n" + Window(passing) + "\n" + failing + "\n" + Window(failing) +
                           "\nИтого: проверено линий — 2, с проблемами — 1, не прочитано — 0\n");
    EXPECT_EQ(Kvarnelis({"--check", passing}).status, 0);
}

TEST_F(CommandLine, ABadFileAmongGoodOnesIsSaidAndTheOthersAreDone) {
    const QString passing = Write("хорошая.kvl", Passing());
    const QString garbage = Garbage();
    // The unreadable file comes first, so the run must go on past it to reach the good one.
    const Finished run = Kvarnelis({"--check", garbage, passing});
    EXPECT_EQ(run.status, 2);
    // Only the start is compared, because the reason after the colon is left open.
    EXPECT_TRUE(run.err.startsWith("Кварнелис: не удалось открыть «" + garbage + "»: "))
        << run.err.toStdString();
    // The path heading and the totals appear although one file was read: two were given. The
    // unread file counts under its own heading, not as checked, so the totals are 1, 0 and 1.
    EXPECT_EQ(run.out, passing + "\n" + Window(passing) +
                           "\nИтого: проверено линий — 1, с проблемами — 0, не прочитано — 1\n")
        << "the good file still done";
}

TEST_F(CommandLine, TheDeviationGivenReplacesTheFilesOwn) {
    const QString passing = Write("хорошая.kvl", Passing());
    EXPECT_EQ(Kvarnelis({"--check", "--deviation", "15", passing}).status, 0);
    const Finished wrong = Kvarnelis({"--check", "--deviation", "7", passing});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "Кварнелис: отклонение «7» не из списка: 5, 10 или 15\n");
    // Nothing on standard output shows that the wrong value is refused before any file's result is
    // printed.
    EXPECT_EQ(wrong.out, "");
}

TEST_F(CommandLine, TheMethodGivenReplacesTheFilesOwn) {
    const QString passing = Write("хорошая.kvl", Passing());
    const Finished standard = Kvarnelis({"--check", "--method", "standard", passing});
    EXPECT_TRUE(standard.out.contains("Расчёт по МЭК 60364-5-52, однофазная сеть\n"))
        << standard.out.toStdString();
    // The passing line's own method is the simple one, so naming it must change nothing against
    // the window.
    EXPECT_EQ(Kvarnelis({"--check", "--method", "simple", passing}).out, Window(passing));
    const Finished wrong = Kvarnelis({"--check", "--method", "exact", passing});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "Кварнелис: метод «exact» неизвестен: simple или standard\n");
}

TEST_F(CommandLine, SelectIsTaperedUnlessToldAndTakesTheSelectionsOptions) {
    const QString failing = Write("линия.kvl", Failing());
    // Picks the proposed sizes out of the printed table. Collapsing runs of spaces makes the
    // padded columns split cleanly; the material in the second cell filters out the heading and
    // the sentences; the fifth cell is the size. The cell count is tested first, so the indexes
    // are in range.
    const auto sizes = [](const QString& out) {
        QList<double> proposed;
        for (const QString& line : out.split('\n')) {
            const QStringList cells = line.simplified().split(' ');
            if (cells.size() > 5 && cells[1] == "Алюминий")
                proposed << cells[4].toDouble();
        }
        return proposed;
    };
    const QList<double> tapered = sizes(Kvarnelis({"--select", failing}).out);
    ASSERT_EQ(tapered.size(), 8);
    // Sorted when read backwards means never growing from the first section to the last: 35, 25,
    // 25, 16 passes and 25, 35 does not.
    EXPECT_TRUE(std::is_sorted(tapered.rbegin(), tapered.rend()));
    // Only the number of sections is held here, as in any order the sizes need not shrink along
    // the line.
    EXPECT_EQ(sizes(Kvarnelis({"--select", "--any-order", failing}).out).size(), 8);
    QList<double> two = sizes(Kvarnelis({"--select", "--max-sizes", "2", failing}).out);
    // std::unique drops only neighbouring repeats, so the list is sorted first; the distance to
    // its end is then the count of distinct sizes, 2 for 16, 16, 25.
    std::sort(two.begin(), two.end());
    EXPECT_LE(std::unique(two.begin(), two.end()) - two.begin(), 2);
    const Finished kept = Kvarnelis({"--select", "--margin", "1.5", failing});
    // The margin raises the least voltage allowed: with 220 V and a 5 % deviation it is 220·(1 −
    // 0.05 + 0.015) = 212.30 V instead of 209 V.
    EXPECT_TRUE(kept.out.contains("допустимо не ниже 212.30 В")) << kept.out.toStdString();

    // 5 lies just above the accepted range of 2 to 4, and the 0.25 below is finer than the step of
    // 0.1 %.
    const Finished many = Kvarnelis({"--select", "--max-sizes", "5", failing});
    EXPECT_EQ(many.status, 2);
    EXPECT_EQ(many.err, "Кварнелис: число сечений «5» не подходит: число разных сечений бывает целым от 2 до 4\n");
    const Finished wide = Kvarnelis({"--select", "--margin", "0.25", failing});
    EXPECT_EQ(wide.err, "Кварнелис: запас «0.25» не подходит: запас подбора задаётся с точностью до 0,1 %\n");
}

TEST_F(CommandLine, SelectTakesTheMethodGivenAndWritesTheLineWithItsOwn) {
    LineState standard = Failing();
    standard.Calculation.method = Method::Standard;
    const QString file = Write("мэк.kvl", standard);
    // By the line's own method, the line written passes its own check.
    const QString byStandard = folder.filePath("по мэк.kvl");
    EXPECT_EQ(Kvarnelis({"--select", file, "-o", byStandard}).status, 0);
    EXPECT_EQ(Kvarnelis({"--check", byStandard}).status, 0);
    const QString chosen = folder.filePath("подобрано.kvl");
    // The method given steers this selection only: the line is chosen by the simple method, yet
    // the file written must still name the standard one.
    const Finished simple = Kvarnelis({"--select", "--method", "simple", file, "-o", chosen});
    EXPECT_EQ(simple.status, 0) << simple.err.toStdString();
    QFile written(chosen);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A plain substring search, so it also depends on the writer's spacing after the colon.
    EXPECT_TRUE(written.readAll().contains("\"method\": \"standard\"")) << "its own method kept";
}

TEST_F(CommandLine, TheProtectionGivenReplacesTheFilesOwn) {
    // 40 m of aluminium 10 mm² from 220 V: 0,8·220/0,288 Ом = 611,11 А at the
    // end, Zвн not known.
    const QString passing = Write("хорошая.kvl", Passing());
    // The C breakers are held to ten times their rated current: C40 needs 400 A, below the 611.11
    // A available, and passes; C63 needs 630 A and fails.
    EXPECT_EQ(Kvarnelis({"--check", "--protection", "C40", passing}).status, 0);
    const Finished c63 = Kvarnelis({"--check", "--protection", "C63", passing});
    EXPECT_EQ(c63.status, 1);
    EXPECT_TRUE(c63.out.endsWith("Ток однофазного КЗ у приёмника энергии №2 = 611.11А меньше тока "
                                 "срабатывания защиты 630.00А\n"))
        << c63.out.toStdString();

    // The same line with the C63 stored in its file, so the device is found without the option.
    LineState guarded = Passing();
    guarded.Calculation.protection = {.device = ProtectionDevice::BreakerC, .ratedCurrent = 63};
    const QString file = Write("защищённая.kvl", guarded);
    EXPECT_EQ(Kvarnelis({"--check", file}).status, 1) << "the file's own device";
    // Giving none lifts the file's device, so the output must equal the window's for the line that
    // never had one.
    EXPECT_EQ(Kvarnelis({"--check", "--protection", "none", file}).out, Window(passing));
    const Finished wrong = Kvarnelis({"--check", "--protection", "C15", passing});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "Кварнелис: защита «C15» неизвестна: B, C, D или gG с номинальным током "
                         "из их ряда, например C16, или none\n");
}

TEST_F(CommandLine, SelectPrintsTheProposalAndWritesALineThatPasses) {
    const QString failing = Write("линия.kvl", Failing());
    const QString chosen = folder.filePath("подобрано.kvl");
    // The options stand after the input file here, so their place among the arguments is tested
    // too.
    const Finished run = Kvarnelis({"--select", failing, "--uniform", "-o", chosen});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n');
    EXPECT_TRUE(lines[0].startsWith("Участок  Материал  Длина, м")) << lines[0].toStdString();
    // The filter matches the word anywhere in a line, so the count holds only while the material
    // appears in the eight section rows and nowhere else.
    EXPECT_EQ(lines.filter("Алюминий").size(), 8);
    EXPECT_TRUE(run.out.contains("Наименьшее напряжение — 209.77 В на приёмнике №8"))
        << run.out.toStdString();
    // Reads the written file back through the check, so the proposal is judged by the calculation
    // and not by the selection's own word.
    EXPECT_EQ(Kvarnelis({"--check", chosen}).status, 0) << "the line written passes";

    LineState hopeless = EmptyLine(220, 1, true);
    Enter(hopeless, 1, {20000, 220, 1000, 1.5, CopperResistivity});
    // A sound request that no size can satisfy ends with 1, the status of a problem found, and not
    // with 2.
    EXPECT_EQ(Kvarnelis({"--select", Write("безнадёжная.kvl", hopeless)}).status, 1);
    EXPECT_EQ(Kvarnelis({"--select", failing, "--smallest", "3"}).err,
              "Кварнелис: сечения «3» нет в списке\n");
}

TEST_F(CommandLine, CsvWritesWhatTheExportWrites) {
    const QString failing = Write("линия.kvl", Failing());
    const QString byCommand = folder.filePath("команда.csv");
    // The two paths are told apart by order: the line file first, the table to write second.
    EXPECT_EQ(Kvarnelis({"--csv", failing, byCommand}).status, 0);
    ui::TBase window;
    window.OpenLineFile(failing);
    // The line is calculated before the export, so the window's table holds results to compare
    // with the command's.
    window.findChild<QToolButton*>("ToolButtonStart")->click();
    const QString byWindow = folder.filePath("окно.csv");
    ASSERT_TRUE(window.ExportTableCsv(byWindow));
    QFile a(byCommand), b(byWindow);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Whole contents are compared as bytes, so encoding, separators and line ends must agree as
    // well as the values.
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST_F(CommandLine, ReportIsWrittenWithNoDisplay) {
    const QString failing = Write("линия.kvl", Failing());
    const QString pdf = folder.filePath("отчёт.pdf");
    const Finished run = Kvarnelis({"--report", failing, pdf});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QProcess text;
    // The pdftotext tool must be on the path; the final dash sends its text to standard output,
    // and -layout keeps words of one printed line together so that whole sentences can be searched
    // for.
    text.start("pdftotext", {"-layout", pdf, "-"});
    // Gives up after 60000 ms, one minute; a tool that could not start makes this false too.
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(read.contains("Напряжение на приёмнике энергии №8 = 183.39В"))
        << read.toStdString();

    // Without the appendix: the report ends with its signature block.
    const Finished bare = Kvarnelis({"--report", "--no-appendix", failing, pdf});
    EXPECT_EQ(bare.status, 0) << bare.err.toStdString();
    // The same process object and the same PDF path are used again. That works because the first
    // run was waited for, and because the second report replaces the first at that path.
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString short_ = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(short_.contains("Подписи")) << short_.toStdString();
    EXPECT_FALSE(short_.contains("Приложение"));
    // The voltage line found in the full report is the probe for the appendix: without it the line
    // must be gone.
    EXPECT_FALSE(short_.contains("Напряжение на приёмнике энергии №8 ="));
    EXPECT_EQ(Kvarnelis({"--check", "--no-appendix", failing}).status, 2) << "the report's alone";
}

// The text is held only against the beginning of the answer, so a case may stop before a list of
// options or a wording it does not want to fix. One ending in a line end fixes its first line
// whole.
struct UsageCase {
    const char* name;
    QStringList arguments;
    int status;
    const char* shows; // at the start of standard output, or of standard error
};

class Usage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(Usage, AnswersInRussian) {
    const Finished run = Kvarnelis(GetParam().arguments);
    EXPECT_EQ(run.status, GetParam().status);
    // Help goes to one stream and refusals to the other. Joining them lets one comparison serve
    // both, but text on standard output would come first and make a refusal's case fail.
    EXPECT_TRUE((run.out + run.err).startsWith(QString::fromUtf8(GetParam().shows)))
        << (run.out + run.err).toStdString();
}

using tests::PrintTo;

// The test names come from how each case prints, so the printer brought in above must yield a
// unique name of letters and digits. The files named in the rows are never created: the refusals
// expected concern the arguments, not files that cannot be opened.
INSTANTIATE_TEST_SUITE_P(
    Rows, Usage,
    ::testing::Values(
        UsageCase{.name = "Help", .arguments = {"--help"}, .status = 0, .shows = "Использование: "},
        UsageCase{
            .name = "Version", .arguments = {"--version"}, .status = 0, .shows = "kvarnelis 1.0.0"},
        UsageCase{.name = "UnknownOption",
                  .arguments = {"--checks"},
                  .status = 2,
                  .shows = "Кварнелис: Неизвестный параметр"},
        UsageCase{.name = "NoCommand",
                  .arguments = {"--uniform"},
                  .status = 2,
                  .shows = "Кварнелис: укажите одну команду"},
        UsageCase{.name = "TwoCommands",
                  .arguments = {"--check", "--csv", "a"},
                  .status = 2,
                  .shows = "Кварнелис: укажите одну команду"},
        UsageCase{.name = "CheckWithoutFiles",
                  .arguments = {"--check"},
                  .status = 2,
                  .shows = "Кварнелис: для --check нужен"},
        UsageCase{.name = "CsvWithoutItsOutput",
                  .arguments = {"--csv", "a.kvl"},
                  .status = 2,
                  .shows = "Кварнелис: для --csv нужны"},
        UsageCase{.name = "SelectWithAProtection",
                  .arguments = {"--select", "a.kvl", "--protection", "C16"},
                  .status = 2,
                  .shows = "Кварнелис: параметр --protection не относится к --select\n"},
        UsageCase{.name = "CheckWithAnOutput",
                  .arguments = {"--check", "a.kvl", "-o", "x.kvl"},
                  .status = 2,
                  .shows = "Кварнелис: параметр -o не относится к --check\n"},
        UsageCase{.name = "CheckWithTheSmallestSize",
                  .arguments = {"--check", "--smallest", "99", "a.kvl"},
                  .status = 2,
                  .shows = "Кварнелис: параметр --smallest не относится к --check\n"},
        UsageCase{.name = "CsvWithOneSize",
                  .arguments = {"--csv", "a.kvl", "a.csv", "--uniform"},
                  .status = 2,
                  .shows = "Кварнелис: параметр --uniform не относится к --csv\n"},
        UsageCase{.name = "CsvWithAMethod",
                  .arguments = {"--csv", "a.kvl", "a.csv", "--method", "standard"},
                  .status = 2,
                  .shows = "Кварнелис: параметр --method не относится к --csv\n"},
        UsageCase{.name = "SelectWithADeviation",
                  .arguments = {"--select", "a.kvl", "--deviation", "10"},
                  .status = 2,
                  .shows = "Кварнелис: параметр --deviation не относится к --select\n"}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace kvarnelis::tests
