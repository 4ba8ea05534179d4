// SPDX-License-Identifier: GPL-3.0-or-later
// The command line against what a careless script or a hostile file gives
// it: brackets nested past any line's, an output that cannot be written,
// names that are no UTF-8, options given twice, a selection's output over
// a line, and messages that name their real cause.

#include "cli/line_commands.h"
#include "linefile/line_file.h"
#include "linefile/line_record.h"
#include "tests/cli/run_program.h"
#include "tests/fixtures/named_cases.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kvarnelis::tests {
namespace {

using tests::PrintTo;

class HardInput : public InFolder {
protected:
    // The program given one argument as raw bytes, written as printf's
    // octal escapes, after the others.
    Finished WithRawName(const QStringList& arguments, const QString& printfName) {
        return Kvarnelis(
            QStringList{printfName} + arguments,
            {"sh", "-c", "name=$(printf \"$1\"); shift; exec \"$0\" \"$@\" \"$name\""});
    }
};

// Brackets nested 80,000 deep crashed every command that read them.
TEST_F(HardInput, BracketsNestedDeepAreRefusedByEveryCommandWithoutACrash) {
    const QString deep = Put("deep.kvl", QByteArray(80000, '[') + QByteArray(80000, ']'));
    const QString line = PutLine("line.kvl", Passing());
    const QString said = "Кварнелис: не удалось открыть «" + deep +
                         "»: это не файл линии: скобки в нём вложены глубже 64 уровней, а в файле "
                         "линии их три\n";
    for (const QStringList& command :
         {QStringList{"--check", deep}, QStringList{"--csv", deep, folder.filePath("t.csv")},
          QStringList{"--select", deep}}) {
        const Finished run = Kvarnelis(command);
        EXPECT_EQ(run.status, 2) << command.join(' ').toStdString();
        EXPECT_EQ(run.err, said) << command.join(' ').toStdString();
    }
    // As an existing output it is no line, and a table may take its place.
    const QString table = Put("deep.csv", QByteArray(80000, '{'));
    EXPECT_EQ(Kvarnelis({"--csv", line, table}).status, 0);
}

TEST_F(HardInput, AFailedWriteToStandardOutputIsSaidWithStatusTwo) {
    const QString line = PutLine("line.kvl", Passing());
    QProcess program;
    program.setStandardOutputFile("/dev/full");
    program.start(KVARNELIS_EXECUTABLE, {"--check", line});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()),
              "Кварнелис: не удалось записать стандартный вывод: на диске не хватает места\n");
}

// Each line's part goes out before the next file is read: what was checked
// is on standard output whatever becomes of the rest.
TEST_F(HardInput, CheckPrintsEachLineBeforeReadingTheNext) {
    const QString first = PutLine("a.kvl", Passing());
    const QString second = PutLine("b.kvl", Passing());
    struct Spoiling : cli::KeptOutput {
        QString spoil;
        bool Out(const std::string& text) override {
            QFile file(spoil);
            if (file.open(QIODevice::WriteOnly))
                file.write("{ spoilt once the first was out");
            spoil.clear();
            return KeptOutput::Out(text);
        }
    } output;
    output.spoil = second;
    EXPECT_EQ(cli::CheckLines({first, second}, {}, ",", output), 2);
    EXPECT_TRUE(output.out.starts_with(first.toStdString() + "\n"));
    EXPECT_TRUE(output.err.starts_with("Кварнелис: не удалось открыть «" + second.toStdString()))
        << output.err;
}

TEST_F(HardInput, ANameThatIsNoUtf8IsNotReadAndNamedByItsBytes) {
    QDir(folder.path()).mkdir("папка");
    const QByteArray raw = QFile::encodeName(folder.filePath("папка")) + "/\xC4om 5.kvl";
    {
        const std::string text = WriteLineFile(RecordOf(Failing()));
        FILE* out = std::fopen(raw.constData(), "wb");
        ASSERT_NE(out, nullptr);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fclose(out);
    }
    const QString shown = folder.filePath("папка") + "/\\xC4om 5.kvl";
    const QString said = "Кварнелис: не удалось открыть «" + shown +
                         "»: имя файла не в кодировке UTF-8, и по нему файл не открыть; "
                         "переименуйте файл\n";
    const Finished inFolder = Kvarnelis({"--check", folder.filePath("папка")});
    EXPECT_EQ(inFolder.status, 2);
    EXPECT_EQ(inFolder.err, said);
    EXPECT_TRUE(inFolder.out.endsWith("не прочитано — 1\n")) << inFolder.out.toStdString();

    const QString octal = folder.filePath("папка") + "/\\304om 5.kvl";
    const Finished named = WithRawName({"--check"}, octal);
    EXPECT_EQ(named.status, 2);
    EXPECT_EQ(named.err, said);

    // An output of such a name would be written under another.
    const QString line = PutLine("line.kvl", Passing());
    const Finished csv = WithRawName({"--csv", line}, folder.filePath("out\\377.csv"));
    EXPECT_EQ(csv.status, 2);
    EXPECT_EQ(csv.err, "Кварнелис: имя «" + folder.filePath("out\\xFF.csv") +
                           "» не в кодировке UTF-8, и файл по нему не открыть и не записать; "
                           "переименуйте файл\n");
    EXPECT_EQ(QDir(folder.path()).entryList({"out*"}), QStringList{});
}

// What --select -o may write: a line file of a new name, or over another
// one only when told, never over its own input.
struct SelectOutputCase {
    const char* name;
    const char* output;  // in the folder; line.kvl is the input, other.kvl another line
    const char* prepare; // "symlink" to the input, or ""
    bool overwrite;
    const char* says; // after "Кварнелис: ", %1 for the output; "" when written
};

class SelectOutput : public HardInput, public ::testing::WithParamInterface<SelectOutputCase> {};

TEST_P(SelectOutput, NeverReplacesItsInputAndAnotherLineOnlyWhenTold) {
    const SelectOutputCase& row = GetParam();
    const QString line =
        Put("line.kvl", Bytes(KVARNELIS_SOURCE_DIR "/docs/examples/ten-houses.kvl"));
    const QString other = PutLine("other.kvl", Passing());
    const QString output = folder.filePath(row.output);
    if (QString(row.prepare) == "symlink") {
        ASSERT_TRUE(QFile::link(line, output));
    }
    const QByteArray input = Bytes(line);
    const QByteArray otherBefore = Bytes(other);
    QStringList arguments{"--select", line, "-o", output};
    if (row.overwrite)
        arguments << "--overwrite";
    const Finished run = Kvarnelis(arguments);
    EXPECT_EQ(Bytes(line), input) << "the input stays as it was";
    if (QString(row.says).isEmpty()) {
        EXPECT_EQ(run.status, 0) << run.err.toStdString();
        const ReadResult read = ReadLineFile(Bytes(output).toStdString());
        EXPECT_TRUE(read.line) << read.fault;
        return;
    }
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "Кварнелис: " + QString::fromUtf8(row.says).arg(output) + "\n");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(Bytes(other), otherBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SelectOutput,
    ::testing::Values(
        SelectOutputCase{"ANewLineFile", "new.kvl", "", false, ""},
        SelectOutputCase{"OverAnotherLineWhenTold", "other.kvl", "", true, ""},
        SelectOutputCase{"OverAnotherLine", "other.kvl", "", false,
                         "«%1» уже есть: чтобы записать линию на его место, добавьте --overwrite"},
        SelectOutputCase{"OverItsOwnInput", "line.kvl", "", true,
                         "«%1» — это сам файл линии: линия не записывается на его место"},
        SelectOutputCase{"ThroughALinkToItsInput", "link.kvl", "symlink", true,
                         "«%1» — это сам файл линии: линия не записывается на его место"},
        SelectOutputCase{"NotALineFileName", "line.txt", "", false,
                         "--select -o записывает линию в файл с расширением .kvl, а «%1» — не "
                         "такой"}),
    ::testing::PrintToStringParamName());

// Options and keys that contradict themselves, and options that have
// nothing to act on, are refused, each with its own message.
struct RefusedCase {
    const char* name;
    std::vector<const char*> arguments; // %L: a passing line, %F: the folder
    const char* says;                   // after "Кварнелис: ", %L and %F as above
};

class RefusedOption : public HardInput, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedOption, WithItsOwnMessage) {
    const QString line = PutLine("line.kvl", Passing());
    QStringList arguments;
    for (const char* argument : GetParam().arguments)
        arguments << QString::fromUtf8(argument).replace("%L", line).replace("%F", folder.path());
    const Finished run = Kvarnelis(arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(
        run.err,
        "Кварнелис: " +
            QString::fromUtf8(GetParam().says).replace("%L", line).replace("%F", folder.path()) +
            "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusedOption,
    ::testing::Values(
        RefusedCase{"ADeviationGivenTwice",
                    {"--check", "%L", "--deviation", "5", "--deviation", "15"},
                    "параметр --deviation задан больше одного раза"},
        RefusedCase{"AnOutputGivenTwice",
                    {"--select", "%L", "-o", "%F/a.kvl", "--output", "%F/b.kvl"},
                    "параметр --output задан больше одного раза"},
        RefusedCase{"AFlagGivenTwice",
                    {"--select", "%L", "--uniform", "--uniform"},
                    "параметр --uniform задан больше одного раза"},
        RefusedCase{"RatedCurrentWithoutProtection",
                    {"--select", "%L", "--rated-current"},
                    "у линии «%L» нет защиты, и подбирать номинальный ток (--rated-current) "
                    "нечему"},
        RefusedCase{"OverwriteWithoutAnOutput",
                    {"--select", "%L", "--overwrite"},
                    "--overwrite относится к -o: без него записывать нечего"},
        RefusedCase{
            "AnEmptyOutputName", {"--select", "%L", "-o", ""}, "--select -o: имя файла не задано"}),
    ::testing::PrintToStringParamName());

// No cross-section mends a head current above In: the selection says so
// and fails, and writes nothing.
TEST_F(HardInput, SelectFailsALineWhoseHeadCurrentNoCrossSectionMends) {
    QByteArray garden = Bytes(KVARNELIS_SOURCE_DIR "/docs/examples/garden-c16.kvl");
    garden.replace("\"power_VA\": 1500", "\"power_VA\": 5000");
    const QString line = Put("garden.kvl", garden);
    const QString output = folder.filePath("selected.kvl");
    const Finished run = Kvarnelis({"--select", line, "-o", output});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.out.contains("доказано")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QRegularExpression(
        "Подобрать сечения нельзя: и с предложенными сечениями ток линии [0-9,.]+ А больше "
        "номинального тока защиты 16 А\\. Сечением этого не исправить")))
        << run.out.toStdString();
    EXPECT_FALSE(QFile::exists(output));
}

// Where nothing passes, the summary names the check that stays failed and
// where, rather than "the line does not pass" or a device's rating.
TEST_F(HardInput, SelectNamesTheCheckThatNothingMends) {
    // Copper of 1,5 mm² at 230 V behind a C16, by the simple method.
    const auto line = [&](const char* name, int count, int power, int length) {
        QByteArray elements;
        for (int k = 0; k < count; ++k)
            elements += QByteArray(k ? ", " : "") + R"({"power_VA": )" + QByteArray::number(power) +
                        R"(, "rated_voltage_V": 230, "length_m": )" + QByteArray::number(length) +
                        R"(, "cross_section_mm2": 1.5, "material": "copper"})";
        return Put(name, R"({"format": "kvarnelis-line", "version": 3, "supply_voltage_V": 230,
            "receivers": )" + QByteArray::number(count) +
                             R"(, "double_length": true, "deviation_percent": 15,
            "protection": {"device": "C", "rated_current_A": 16, "disconnection_s": 0.4},
            "elements": [)" + elements +
                             "]}");
    };
    const Finished far = Kvarnelis({"--select", line("far.kvl", 2, 100, 1000)});
    EXPECT_EQ(far.status, 1);
    EXPECT_TRUE(far.out.contains(QRegularExpression(
        "Подобрать сечения нельзя: даже при 50[,.]0 мм.кв. на всех участках ток короткого "
        "замыкания у приёмника №2 меньше тока срабатывания защиты\\.")))
        << far.out.toStdString();

    const Finished rated =
        Kvarnelis({"--select", line("big.kvl", 3, 12000, 10), "--rated-current"});
    EXPECT_EQ(rated.status, 1);
    EXPECT_TRUE(rated.out.contains(QRegularExpression(
        "Подобрать нельзя: даже с аппаратом этого вида на 125 А и 50[,.]0 мм.кв. на всех "
        "участках ток линии [0-9,.]+ А больше номинального тока защиты 125 А\\.")))
        << rated.out.toStdString();
}

TEST_F(HardInput, MessagesNameTheirRealCause) {
    // A name with a line break stays on one line of the header.
    const QString broken = PutLine("два\nслова.kvl", Passing());
    const QString plain = PutLine("plain.kvl", Passing());
    const Finished two = Kvarnelis({"--check", broken, plain});
    EXPECT_TRUE(two.out.startsWith(folder.filePath("два\\nслова.kvl") + "\n"))
        << two.out.toStdString();

    // A pipe, a link to nothing and a link to a folder in a checked folder
    // are each named, and counted as not read.
    QDir(folder.path()).mkdir("проект");
    const QString project = folder.filePath("проект");
    PutLine("проект/хорошая.kvl", Passing());
    ASSERT_EQ(mkfifo(QFile::encodeName(project + "/канал.kvl").constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(project + "/нет такого", project + "/висит.kvl"));
    ASSERT_TRUE(QFile::link(folder.path(), project + "/папка.kvl"));
    const Finished run = Kvarnelis({"--check", project});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(
        run.out.endsWith("Итого: проверено линий — 1, с проблемами — 0, не прочитано — 3\n"))
        << run.out.toStdString();
    EXPECT_EQ(run.err, "Кварнелис: не удалось открыть «" + project +
                           "/висит.kvl»: это ссылка на «" + project +
                           "/нет такого», а такого файла нет\n"
                           "Кварнелис: не удалось открыть «" +
                           project +
                           "/канал.kvl»: это не обычный файл, а канал или устройство\n"
                           "Кварнелис: не удалось открыть «" +
                           project + "/папка.kvl»: это папка, а не файл\n");

    // An output that links into a missing folder.
    const QString dangling = folder.filePath("отчёт.pdf");
    ASSERT_TRUE(QFile::link(folder.filePath("нет папки/отчёт.pdf"), dangling));
    const Finished report = Kvarnelis({"--report", plain, dangling});
    EXPECT_EQ(report.status, 2);
    EXPECT_EQ(report.err, "Кварнелис: не удалось сохранить «" + dangling + "»: это ссылка на «" +
                              folder.filePath("нет папки/отчёт.pdf") + "», а папки «" +
                              folder.filePath("нет папки") + "» нет\n");
}

// Root reads everything, so the program runs as the unprivileged "nobody".
TEST_F(HardInput, AFileOrAFolderClosedToReadingIsSaidSo) {
    QStringList through;
    if (geteuid() == 0)
        through = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    ASSERT_EQ(chmod(QFile::encodeName(folder.path()).constData(), 0777), 0);
    const QString line = PutLine("line.kvl", Passing());
    ASSERT_EQ(chmod(QFile::encodeName(line).constData(), 0644), 0);
    if (Kvarnelis({"--check", line}, through).status != 0)
        GTEST_SKIP() << "the program cannot be run as another user here";
    ASSERT_EQ(chmod(QFile::encodeName(line).constData(), 0200), 0);
    const Finished file = Kvarnelis({"--check", line}, through);
    EXPECT_EQ(file.status, 2);
    EXPECT_EQ(file.err, "Кварнелис: не удалось открыть «" + line + "»: нет прав на чтение файла\n");

    QDir(folder.path()).mkdir("закрыта");
    const QString closed = folder.filePath("закрыта");
    PutLine("закрыта/line.kvl", Passing());
    ASSERT_EQ(chmod(QFile::encodeName(closed).constData(), 0311), 0);
    const Finished dir = Kvarnelis({"--check", closed}, through);
    EXPECT_EQ(dir.status, 2);
    EXPECT_EQ(dir.err, "Кварнелис: папку «" + closed + "» не прочитать: нет прав на чтение\n");
}

// The manual names every option the help names, and no other.
TEST_F(HardInput, TheManualAndTheHelpNameTheSameOptions) {
    const QString help = Kvarnelis({"--help"}).out;
    const QString manual = QString::fromUtf8(Bytes(KVARNELIS_SOURCE_DIR "/packaging/kvarnelis.1"));
    const auto options = [](const QString& text, const QString& pattern) {
        QStringList found;
        for (const QRegularExpressionMatch& match : QRegularExpression(pattern).globalMatch(text))
            found << match.captured(1);
        found.removeDuplicates();
        found.sort();
        return found;
    };
    const QStringList inHelp = options(help, R"((?:^|\s)--([a-z][a-z-]+))");
    const QStringList inManual =
        options(QString(manual).replace("\\-", "-"), R"(--([a-z][a-z-]+))");
    EXPECT_EQ(inManual, inHelp);
}

} // namespace
} // namespace kvarnelis::tests
