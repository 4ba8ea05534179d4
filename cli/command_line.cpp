// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_line.h"

#include "cli/line_commands.h"
#include "disk/output_guard.h"
#include "core/value_rules.h"
#include "core/wire_tables.h"
#include "linetable/table_block.h"
#include "toolkit/translation.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <memory>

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
    const QCommandLineOption check(
        QStringLiteral("check"),
        QStringLiteral("Рассчитать и проверить линии из файлов ФАЙЛ… (вместо файла можно "
                       "назвать папку: все файлы *.kvl в ней): введённые данные, результат и "
                       "проверка, как в окне; для нескольких линий в конце строка итога. Код "
                       "выхода 0 — проблем нет, 1 — проблемы найдены, 2 — файл не прочитан."));
    const QCommandLineOption deviation(
        QStringLiteral("deviation"),
        QStringLiteral("Для --check: допустимое отклонение напряжения, %1 % вместо "
                       "записанного в файле.")
            .arg(QString::fromStdString(DeviationChoices())),
        QStringLiteral("ПРОЦЕНТ"));
    const QCommandLineOption method(
        QStringLiteral("method"),
        QStringLiteral("Для --check и --select: метод расчёта вместо записанного в файле: simple — "
                       "приёмники как постоянные сопротивления, standard — по МЭК 60364-5-52."),
        QStringLiteral("МЕТОД"));
    const QCommandLineOption protection(
        QStringLiteral("protection"),
        QStringLiteral("Для --check: защита в начале линии вместо записанной в файле: B, C или "
                       "D — автоматический выключатель, gG — предохранитель, и номинальный ток, "
                       "например C16; none — без защиты."),
        QStringLiteral("ЗАЩИТА"));
    const QCommandLineOption report(
        QStringLiteral("report"),
        QStringLiteral("Записать отчёт о рассчитанной линии ФАЙЛ в PDF-файл ОТЧЁТ."));
    const QCommandLineOption noAppendix(
        QStringLiteral("no-appendix"),
        QStringLiteral("Для --report: без приложения с листингами."));
    const QCommandLineOption select(
        QStringLiteral("select"),
        QStringLiteral("Подобрать сечения для линии ФАЙЛ и вывести их таблицей. Код выхода "
                       "1 — подобрать нельзя."));
    const QCommandLineOption uniform(QStringLiteral("uniform"),
                                     QStringLiteral("Для --select: одно сечение на всю линию."));
    const QCommandLineOption smallest(
        QStringLiteral("smallest"),
        QStringLiteral("Для --select: наименьшее сечение, мм.кв. (по умолчанию 1,5)."),
        QStringLiteral("СЕЧЕНИЕ"));
    const QCommandLineOption anyOrder(
        QStringLiteral("any-order"),
        QStringLiteral("Для --select: сечения в любом порядке; без этого они не растут к концу "
                       "линии."));
    const QCommandLineOption maxSizes(
        QStringLiteral("max-sizes"),
        QStringLiteral("Для --select: не больше стольких разных сечений на линии, от 2 до 4."),
        QStringLiteral("ЧИСЛО"));
    const QCommandLineOption margin(
        QStringLiteral("margin"),
        QStringLiteral("Для --select: запас по напряжению над допустимым, от 0 до 5 % напряжения "
                       "сети с шагом 0,1."),
        QStringLiteral("ПРОЦЕНТ"));
    const QCommandLineOption rateCurrent(
        QStringLiteral("rated-current"),
        QStringLiteral("Для --select: подобрать и номинальный ток аппарата защиты линии — "
                       "наименьший его вида, который выдерживает ток линии."));
    const QCommandLineOption output(
        QStringList{QStringLiteral("o"), QStringLiteral("output")},
        QStringLiteral("Для --select: записать линию с подобранными сечениями в файл."),
        QStringLiteral("ФАЙЛ"));
    const QCommandLineOption overwrite(
        QStringLiteral("overwrite"),
        QStringLiteral("Для --select -o: записать линию и на место уже существующего файла."));
    const QCommandLineOption csv(
        QStringLiteral("csv"),
        QStringLiteral("Записать таблицу рассчитанной линии ФАЙЛ в файл CSV."));
    parser.addOptions({check, deviation, method, protection, report, noAppendix, select, uniform,
                       smallest, anyOrder, maxSizes, margin, rateCurrent, output, overwrite, csv});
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

    const QStringList files = parser.positionalArguments();
    const int commands = int(parser.isSet(check)) + int(parser.isSet(report)) +
                         int(parser.isSet(select)) + int(parser.isSet(csv));
    if (commands != 1)
        return Fail(QStringLiteral("укажите одну команду: --check, --report, --select или --csv; "
                                   "подробнее — kvarnelis --help"));
    const std::string separator = QLocale().decimalPoint().toStdString();

    // Each command and the options that belong to it; any other is refused,
    // not passed over.
    const QCommandLineOption& command = parser.isSet(check)    ? check
                                        : parser.isSet(select) ? select
                                        : parser.isSet(report) ? report
                                                               : csv;
    QStringList belonging = command.names();
    if (&command == &check)
        belonging << deviation.names() << method.names() << protection.names();
    if (&command == &report)
        belonging << noAppendix.names();
    if (&command == &select)
        belonging << uniform.names() << smallest.names() << anyOrder.names() << maxSizes.names()
                  << margin.names() << rateCurrent.names() << method.names() << output.names()
                  << overwrite.names();
    for (const QString& name : parser.optionNames()) {
        if (!belonging.contains(name))
            return Fail(QStringLiteral("параметр %1 не относится к %2")
                            .arg(Dashed(name), Dashed(command.names().constFirst())));
    }
    // An option given twice, as "--deviation 5 --deviation 15", is refused:
    // which of the two was meant, the program cannot tell.
    const QStringList givenNames = parser.optionNames();
    for (const QCommandLineOption* option :
         {&check, &deviation, &method, &protection, &report, &noAppendix, &select, &uniform,
          &smallest, &anyOrder, &maxSizes, &margin, &rateCurrent, &output, &overwrite, &csv}) {
        const auto given = std::count_if(
            givenNames.begin(), givenNames.end(),
            [&](const QString& name) { return option->names().contains(name); });
        if (given > 1)
            return Fail(QStringLiteral("параметр %1 задан больше одного раза")
                            .arg(Dashed(option->names().constLast())));
    }
    if (parser.isSet(overwrite) && !parser.isSet(output))
        return Fail(QStringLiteral("--overwrite относится к -o: без него записывать нечего"));
    // A name that cannot be used: for --check one line not read among the
    // others, for any other command the command refused.
    QStringList usedNames = files;
    if (parser.isSet(output))
        usedNames << parser.value(output);
    if (!parser.isSet(check)) {
        for (const QString& name : usedNames) {
            if (unusable.contains(name))
                return Fail(QStringLiteral("имя «%1» не в кодировке UTF-8, и файл по нему не "
                                           "открыть и не записать; переименуйте файл")
                                .arg(unusable.value(name)));
        }
    }

    // The method given in place of the file's own, for --check and --select.
    std::optional<Method> givenMethod;
    if (parser.isSet(method)) {
        const QString name = parser.value(method);
        if (name != QStringLiteral("simple") && name != QStringLiteral("standard"))
            return Fail(QStringLiteral("метод «%1» неизвестен: simple или standard").arg(name));
        givenMethod = name == QStringLiteral("simple") ? Method::Simple : Method::Standard;
    }

    CommandResult result;
    if (parser.isSet(check)) {
        if (files.isEmpty())
            return Fail(QStringLiteral("для --check нужен хотя бы один файл линии"));
        LineOverride given;
        if (parser.isSet(deviation)) {
            bool number = false;
            const int value = parser.value(deviation).toInt(&number);
            if (!number || ValueFault(ValueField::Deviation, value, "."))
                return Fail(
                    QStringLiteral("отклонение «%1» не из списка: %2")
                        .arg(parser.value(deviation), QString::fromStdString(DeviationChoices())));
            given.deviation = value;
        }
        given.method = givenMethod;
        if (parser.isSet(protection)) {
            const QString code = parser.value(protection);
            given.protection = DeviceNamed(code.toStdString());
            if (!given.protection)
                return Fail(QStringLiteral("защита «%1» неизвестна: B, C, D или gG с номинальным "
                                           "током из их ряда, например C16, или none")
                                .arg(code));
        }
        StandardOutput out;
        const int status = CheckLines(files, given, separator, out, unusable);
        return out.failed() ? Refused : status;
    } else if (parser.isSet(select)) {
        if (files.size() != 1)
            return Fail(QStringLiteral("для --select нужен один файл линии"));
        int least = DefaultGaugeIndex;
        if (parser.isSet(smallest)) {
            const auto size = ReadDecimal(parser.value(smallest).toStdString());
            const auto item = size ? GaugeItemOf(*size) : std::nullopt;
            if (!item)
                return Fail(
                    QStringLiteral("сечения «%1» нет в списке").arg(parser.value(smallest)));
            least = *item;
        }
        SelectionOptions options{.way = parser.isSet(uniform) ? SelectionWay::Uniform
                                                              : SelectionWay::PerSection,
                                 .smallest = least,
                                 .tapered = !parser.isSet(uniform) && !parser.isSet(anyOrder),
                                 .rateCurrent = parser.isSet(rateCurrent),
                                 // As the dialog: the best found within a second, with its
                                 // distance from the least where the proof was not done.
                                 .seconds = 1};
        if (parser.isSet(maxSizes)) {
            bool number = false;
            options.maxSizes = parser.value(maxSizes).toInt(&number);
            if (!number || options.maxSizes < 2 || options.maxSizes > 4)
                return Fail(QStringLiteral("число сечений «%1» не подходит: от 2 до 4")
                                .arg(parser.value(maxSizes)));
        }
        if (parser.isSet(margin)) {
            const auto percent = ReadDecimal(parser.value(margin).toStdString());
            if (!percent || *percent < 0 || *percent > 5 || !HoldsDecimals(*percent, 1))
                return Fail(QStringLiteral("запас «%1» не подходит: от 0 до 5 % с шагом 0,1")
                                .arg(parser.value(margin)));
            options.margin = *percent;
        }
        result =
            SelectGauges(files[0], options, givenMethod,
                         parser.isSet(output) ? std::optional(parser.value(output)) : std::nullopt,
                         parser.isSet(overwrite));
    } else if (files.size() != 2) {
        return Fail(parser.isSet(report)
                        ? QStringLiteral("для --report нужны файл линии и файл отчёта")
                        : QStringLiteral("для --csv нужны файл линии и файл CSV"));
    } else {
        const OutputKind kind = parser.isSet(report)
                                    ? OutputKind{"--report", ".pdf", "отчёт", "отчёт"}
                                    : OutputKind{"--csv", ".csv", "таблица", "таблицу"};
        if (const auto refusal = OutputRefusal(kind, {files[0]}, files[1]))
            return Fail(*refusal);
        result = parser.isSet(report)
                     ? WriteReport(files[0], files[1], !parser.isSet(noAppendix), separator)
                     : ExportCsv(files[0], files[1]);
    }
    StandardOutput out;
    const bool written = out.Out(result.out);
    out.Err(result.err);
    return written ? result.status : Refused;
}

} // namespace kvarnelis::cli
