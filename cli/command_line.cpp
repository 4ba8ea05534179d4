// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include "cli/command_options.h"
#include "cli/line_commands.h"
#include "core/entry_ranges.h"
#include "core/number_text.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"
#include "disk/output_guard.h"
#include "linetable/table_block.h"
#include "toolkit/translation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace kvarnelis::cli {

namespace {

// Whether the whole text reached the stream; errno tells why not.
bool Print(const std::string& text, std::FILE* stream) {
    errno = 0;
    const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size();
    return std::fflush(stream) == 0 && written;
}

int Fail(const QString& text) {
    Print("Кварнелис: " + text.toStdString() + "\n", stderr);
    return Refused;
}

// Standard output and error as a command writes them, each part at once.
// A failed write to standard output is said once, on standard error.
class StandardOutput : public Output {
public:
    bool Out(const std::string& text) override {
        if (failed_)
            return false;
        if (Print(text, stdout))
            return true;
        failed_ = true;
        const QString why = errno == ENOSPC ? QStringLiteral("на диске не хватает места")
                                            : QString::fromLocal8Bit(std::strerror(errno));
        Fail(QStringLiteral("не удалось записать стандартный вывод: %1").arg(why));
        return false;
    }
    void Err(const std::string& text) override { Print(text, stderr); }
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};

// An option as it is typed: -o, --output.
QString Dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The command line speaks for itself on standard error; Qt's own notes, as
// the one about a missing XDG_RUNTIME_DIR under cron, are not for its user.
void KeepQtQuiet(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

bool WantsCommandLine(int argc, char** argv) {
    // Qt's own options for the window, as -geometry or -platform, have one
    // dash and stay the window's.
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (std::strncmp(word, "--", 2) == 0 || std::strcmp(word, "-h") == 0 ||
            std::strcmp(word, "-v") == 0 || std::strcmp(word, "-?") == 0)
            return true;
    }
    return false;
}

namespace {

// The command line as parsed: what every command's function reads.
struct Given {
    const QCommandLineParser& parser;
    QStringList files;
    UnusableNames unusable;
    std::string separator; // the locale's decimal separator

    bool Has(const char* name) const { return parser.isSet(QString::fromLatin1(name)); }
    QString Value(const char* name) const { return parser.value(QString::fromLatin1(name)); }
};

// The method given in place of the file's own, for --check and --select;
// false when it is none of the two, as said.
bool ReadMethod(const Given& given, std::optional<Method>& method) {
    if (!given.Has("method"))
        return true;
    const QString name = given.Value("method");
    if (name != QStringLiteral("simple") && name != QStringLiteral("standard")) {
        Fail(QStringLiteral("метод «%1» неизвестен: simple или standard").arg(name));
        return false;
    }
    method = name == QStringLiteral("simple") ? Method::Simple : Method::Standard;
    return true;
}

// What a command leaves that it did not print as it went: printed now.
int Printed(const CommandResult& result) {
    StandardOutput out;
    const bool written = out.Out(result.out);
    out.Err(result.err);
    return written ? result.status : Refused;
}

int RunCheck(const Given& given) {
    LineOverride instead;
    if (!ReadMethod(given, instead.method))
        return Refused;
    if (given.files.isEmpty())
        return Fail(QStringLiteral("для --check нужен хотя бы один файл линии"));
    if (given.Has("deviation")) {
        bool number = false;
        const int value = given.Value("deviation").toInt(&number);
        if (!number || ValueFault(ValueField::Deviation, value, "."))
            return Fail(
                QStringLiteral("отклонение «%1» не из списка: %2")
                    .arg(given.Value("deviation"), QString::fromStdString(DeviationChoices())));
        instead.deviation = value;
    }
    if (given.Has("protection")) {
        const QString code = given.Value("protection");
        instead.protection = DeviceNamed(code.toStdString());
        if (!instead.protection)
            return Fail(QStringLiteral("защита «%1» неизвестна: B, C, D или gG с номинальным "
                                       "током из их ряда, например C16, или none")
                            .arg(code));
    }
    StandardOutput out;
    const int status = CheckLines(given.files, instead, given.separator, out, given.unusable);
    return out.failed() ? Refused : status;
}

int RunSelect(const Given& given) {
    std::optional<Method> method;
    if (!ReadMethod(given, method))
        return Refused;
    if (given.files.size() != 1)
        return Fail(QStringLiteral("для --select нужен один файл линии"));
    int least = DefaultGaugeIndex;
    if (given.Has("smallest")) {
        const auto size = ReadDecimal(given.Value("smallest").toStdString());
        const auto item = size ? GaugeItemOf(*size) : std::nullopt;
        if (!item)
            return Fail(QStringLiteral("сечения «%1» нет в списке").arg(given.Value("smallest")));
        least = *item;
    }
    const bool uniform = given.Has("uniform");
    SelectionOptions options{.way = uniform ? SelectionWay::Uniform : SelectionWay::PerSection,
                             .smallest = least,
                             .tapered = !uniform && !given.Has("any-order"),
                             .rateCurrent = given.Has("rated-current"),
                             // As the dialog: the best found within a second, with its
                             // distance from the least where the proof was not done.
                             .seconds = 1};
    // The two options are held to their fields' rules, as the dialog's are.
    const auto read = [&](const char* option, const char* named,
                          ValueField field) -> std::variant<double, int> {
        const QString text = given.Value(option);
        const auto value = ReadDecimal(text.toStdString());
        const auto fault = value ? ValueFault(field, *value, ",")
                                 : std::string(FieldName(field)) + " задаётся числом";
        if (!fault)
            return *value;
        return Fail(QStringLiteral("%1 «%2» не подходит: %3")
                        .arg(QString::fromUtf8(named), text, QString::fromStdString(*fault)));
    };
    if (given.Has("max-sizes")) {
        const auto sizes = read("max-sizes", "число сечений", ValueField::MaxSizes);
        if (const int* status = std::get_if<int>(&sizes))
            return *status;
        options.maxSizes = static_cast<int>(std::get<double>(sizes));
    }
    if (given.Has("margin")) {
        const auto margin = read("margin", "запас", ValueField::Margin);
        if (const int* status = std::get_if<int>(&margin))
            return *status;
        options.margin = std::get<double>(margin);
    }
    return Printed(
        SelectGauges(given.files[0], options, method,
                     given.Has("output") ? std::optional(given.Value("output")) : std::nullopt,
                     given.Has("overwrite")));
}

int RunFileOut(const Given& given, Command command) {
    const bool report = command == Command::Report;
    if (given.files.size() != 2)
        return Fail(report ? QStringLiteral("для --report нужны файл линии и файл отчёта")
                           : QStringLiteral("для --csv нужны файл линии и файл CSV"));
    const OutputKind kind = report ? OutputKind{"--report", ".pdf", "отчёт", "отчёт"}
                                   : OutputKind{"--csv", ".csv", "таблица", "таблицу"};
    if (const auto refusal = OutputRefusal(kind, {given.files[0]}, given.files[1]))
        return Fail(*refusal);
    return Printed(report ? WriteReport(given.files[0], given.files[1], !given.Has("no-appendix"),
                                        given.separator)
                          : ExportCsv(given.files[0], given.files[1]));
}

// Each command by its option, and the function that runs it.
struct CommandRow {
    Command command;
    const char* option;
    int (*run)(const Given&);
};
constexpr CommandRow CommandRows[] = {
    {Command::Check, "check", RunCheck},
    {Command::Report, "report",
     [](const Given& given) { return RunFileOut(given, Command::Report); }},
    {Command::Select, "select", RunSelect},
    {Command::Csv, "csv", [](const Given& given) { return RunFileOut(given, Command::Csv); }},
};

// Why the options given do not make one command: none or several, an
// option of another command or one given twice, "--overwrite" with no
// output, or a name that cannot be used; nothing when they do.
std::optional<QString> Refusal(const QCommandLineParser& parser, const std::vector<OptionRow>& rows,
                               const CommandRow*& chosen, const UnusableNames& unusable) {
    int commands = 0;
    for (const CommandRow& row : CommandRows) {
        if (parser.isSet(QString::fromLatin1(row.option))) {
            ++commands;
            chosen = &row;
        }
    }
    if (commands != 1)
        return QStringLiteral("укажите одну команду: --check, --report, --select или --csv; "
                              "подробнее — kvarnelis --help");
    const QStringList givenNames = parser.optionNames();
    for (const QString& name : givenNames) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const OptionRow& option) {
            return option.names.contains(name);
        });
        if (row == rows.end() || std::find(row->commands.begin(), row->commands.end(),
                                           chosen->command) == row->commands.end())
            return QStringLiteral("параметр %1 не относится к %2")
                .arg(Dashed(name), Dashed(QString::fromLatin1(chosen->option)));
    }
    // An option given twice, as "--deviation 5 --deviation 15", is refused:
    // which of the two was meant, the program cannot tell.
    for (const OptionRow& row : rows) {
        const auto times =
            std::count_if(givenNames.begin(), givenNames.end(),
                          [&](const QString& name) { return row.names.contains(name); });
        if (times > 1)
            return QStringLiteral("параметр %1 задан больше одного раза")
                .arg(Dashed(row.names.constLast()));
    }
    if (parser.isSet(QStringLiteral("overwrite")) && !parser.isSet(QStringLiteral("output")))
        return QStringLiteral("--overwrite относится к -o: без него записывать нечего");
    // A name that cannot be used: for --check one line not read among the
    // others, for any other command the command refused.
    if (chosen->command != Command::Check) {
        QStringList names = parser.positionalArguments();
        if (parser.isSet(QStringLiteral("output")))
            names << parser.value(QStringLiteral("output"));
        for (const QString& name : names) {
            if (unusable.contains(name))
                return QStringLiteral("имя «%1» не в кодировке UTF-8, и файл по нему не открыть "
                                      "и не записать; переименуйте файл")
                    .arg(unusable.value(name));
        }
    }
    return std::nullopt;
}

} // namespace

int RunCommandLine(int argc, char** argv) {
    // The report draws its profile and lays out its text, which takes fonts
    // and so a GUI application; offscreen, since there may be no display.
    bool drawing = false;
    for (int i = 1; i < argc; ++i)
        drawing = drawing || std::strcmp(argv[i], "--report") == 0;
    if (drawing && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepQtQuiet);
    std::unique_ptr<QCoreApplication> application =
        drawing ? std::make_unique<QGuiApplication>(argc, argv)
                : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kvarnelis"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KVARNELIS_VERSION));
    toolkit::InstallRussianTranslation();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Кварнелис: падение напряжения вдоль линии с приёмниками.\n"
                       "Без параметров или с одним файлом линии открывает окно программы."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const std::vector<OptionRow> rows = OptionRows();
    for (const OptionRow& row : rows)
        parser.addOption(QCommandLineOption(row.names, row.help, row.valueName));
    parser.addPositionalArgument(QStringLiteral("ФАЙЛ"), QStringLiteral("Файл линии (*.kvl)."),
                                 QStringLiteral("[ФАЙЛ…]"));

    // The names as given, byte for byte: one that Qt cannot give back as
    // those bytes is no name to open or write, and is said so by its bytes.
    QStringList arguments;
    UnusableNames unusable;
    for (int i = 0; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        arguments << QFile::decodeName(bytes);
        if (QFile::encodeName(arguments.back()) != bytes)
            unusable.insert(arguments.back(), ShownBytes(bytes));
    }
    // A mistyped option is refused as a file is, with status 2; status 1
    // means a problem in a line.
    if (!parser.parse(arguments))
        return Fail(parser.errorText());
    if (parser.isSet(help))
        parser.showHelp(Passed);
    if (parser.isSet(version))
        parser.showVersion();

    const CommandRow* command = nullptr;
    if (const auto refusal = Refusal(parser, rows, command, unusable))
        return Fail(*refusal);
    return command->run({.parser = parser,
                         .files = parser.positionalArguments(),
                         .unusable = unusable,
                         .separator = QLocale().decimalPoint().toStdString()});
}

} // namespace kvarnelis::cli
