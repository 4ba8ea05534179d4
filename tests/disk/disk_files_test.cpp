// SPDX-License-Identifier: GPL-3.0-or-later
// Files read from disk and outputs guarded: the one way in for the window
// and the command line, and the rule that no output replaces a line.

#include "disk/disk_files.h"
#include "disk/output_guard.h"

#include "linefile/line_file.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"
#include "tests/support/folder_test.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kvarnelis::tests {
namespace {

using tests::PrintTo;

// These tests write real files into a folder, hand their paths to the disk readers and output
// guards, and compare the answer word for word with the expected value or Russian refusal. A
// reader returns a variant holding either the contents or a QString with the reason, while a guard
// returns an optional that is empty when writing may go ahead. Disk supplies the folder and a
// ready line file, and Guard runs a table of cases on top of it. Messages quote paths, so expected
// texts are built from the folder the files were put in.
class Disk : public InFolder {
protected:
    // Hides the base method of the same name, so a test gives a file name alone. The saved line
    // has 220 V, one receiver and double length; the reading test expects that 220.
    QString PutLine(const QString& name) {
        return InFolder::PutLine(name, EmptyLine(220, 1, true));
    }
};

TEST_F(Disk, ReadsALineOrSaysWhyNot) {
    const auto line = ReadLineFromDisk(PutLine("a.kvl"));
    ASSERT_TRUE(std::holds_alternative<LineRecord>(line));
    EXPECT_EQ(std::get<LineRecord>(line).VoltageofLine, 220);
    EXPECT_EQ(std::get<QString>(ReadLineFromDisk(folder.filePath("нет.kvl"))), "такого файла нет");
    EXPECT_EQ(std::get<QString>(ReadLineFromDisk(folder.path())), "это папка, а не файл");
    // One byte past the limit is enough. The content is spaces and no JSON either, so the size has
    // to be judged first for this message to come out.
    EXPECT_EQ(
        std::get<QString>(ReadLineFromDisk(Put("big.kvl", QByteArray(MaxLineFileBytes + 1, ' ')))),
        "файл больше 1 МиБ, а файл линии столько не занимает");
    // The link's target does not exist, so the message must name the target as well as say that
    // the file is missing.
    ASSERT_TRUE(QFile::link(folder.filePath("нет.kvl"), folder.filePath("висит.kvl")));
    EXPECT_EQ(std::get<QString>(ReadLineFromDisk(folder.filePath("висит.kvl"))),
              "это ссылка на «" + folder.filePath("нет.kvl") + "», а такого файла нет");
}

TEST_F(Disk, ReadsATableInUtf8OrWindows1251) {
    EXPECT_EQ(std::get<std::string>(ReadTableTextFromDisk(Put("u.csv", "Медь;1\r\n"))),
              "Медь;1\r\n");
    // CC E5 E4 FC is the same word at one byte a letter. CC cannot be followed by E5 in UTF-8,
    // which gives the encoding away, and the text returned is UTF-8 in both cases.
    EXPECT_EQ(std::get<std::string>(ReadTableTextFromDisk(Put("w.csv", "\xCC\xE5\xE4\xFC;1\r\n"))),
              "Медь;1\r\n");
}

// What an output may not be, before anything is written.
struct GuardCase {
    const char* name;
    const char* output; // in the folder; line.kvl is the input, other.kvl another line
    bool selection;     // a line written, as --select -o writes it
    bool overwrite;
    const char* says; // %1 for the output, %F for the folder; "" when it may be written
};

class Guard : public Disk, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(Guard, RefusesWhatWouldReplaceALine) {
    const GuardCase& row = GetParam();
    const QString input = PutLine("line.kvl");
    PutLine("other.kvl");
    Put("old.pdf", "an older report");
    // An empty name must stay empty: joined to the folder it would become a path, and the NoName
    // row would no longer test a missing name.
    const QString output = QString(row.output).isEmpty() ? QString() : folder.filePath(row.output);
    const OutputKind kind = row.selection
                                ? OutputKind{"--select -o", ".kvl", "линия", "линию", true}
                                : OutputKind{"--report", ".pdf", "отчёт", "отчёт"};
    const auto refusal = OutputRefusal(kind, {input}, output, row.overwrite);
    if (QString(row.says).isEmpty()) {
        EXPECT_EQ(refusal, std::nullopt);
        return;
    }
    ASSERT_TRUE(refusal);
    // arg fills %1 with the output in native separators, while %F takes the folder's path as it
    // stands. Rows without %1 come through arg unchanged.
    EXPECT_EQ(*refusal, QString::fromUtf8(row.says)
                            .arg(QDir::toNativeSeparators(output))
                            .replace("%F", folder.path()));
}

// Three rows set out the overwrite rule: the input itself is refused even with overwrite, another
// line is refused without it, and the same line passes with it. An old report may be replaced
// without the flag.
INSTANTIATE_TEST_SUITE_P(
    Rows, Guard,
    ::testing::Values(
        GuardCase{"ANewReport", "new.pdf", false, false, ""},
        GuardCase{"AnOldReport", "old.pdf", false, false, ""},
        GuardCase{"NoName", "", false, false, "--report: имя файла не задано"},
        GuardCase{"AnotherEnding", "line.txt", false, false,
                  "--report записывает отчёт в файл с расширением .pdf, а «%1» — не такой"},
        GuardCase{"AMissingFolder", "нет/отчёт.pdf", false, false, "нет папки «%F/нет»"},
        GuardCase{"ALineNamedPdf", "line.kvl", false, false,
                  "--report записывает отчёт в файл с расширением .pdf, а «%1» — не такой"},
        GuardCase{"ALineOverItself", "line.kvl", true, true,
                  "«%1» — это сам файл линии: линия не записывается на его место"},
        GuardCase{"ALineOverAnother", "other.kvl", true, false,
                  "«%1» уже есть: чтобы записать линию на его место, добавьте --overwrite"},
        GuardCase{"ALineOverAnotherWhenTold", "other.kvl", true, true, ""}),
    ::testing::PrintToStringParamName());

// This guard gets a noun, the inputs and a path, but no required ending. An input and another line
// are refused in different words, while an existing table may be replaced.
TEST_F(Disk, TheWindowsGuardTakesAnyEnding) {
    const QString input = PutLine("line.kvl");
    const QString other = PutLine("other.kvl");
    EXPECT_EQ(LineOverwriteRefusal("таблица", {input}, input),
              "«" + input + "» — это сам файл линии: таблица не записывается на его место");
    EXPECT_EQ(LineOverwriteRefusal("таблица", {input}, other),
              "«" + other + "» — файл линии: таблица не записывается на его место");
    EXPECT_EQ(LineOverwriteRefusal("таблица", {input}, Put("t.csv", "a;b\r\n")), std::nullopt);
}

} // namespace
} // namespace kvarnelis::tests
