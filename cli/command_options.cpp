// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/command_options.h"

#include "core/entry_ranges.h"
#include "core/number_text.h"
#include "core/value_rules.h"

namespace kvarnelis::cli {

// Builds the table of command-line options from which RunCommandLine fills its parser and by which
// Refusal judges what was typed. The rows go to the parser in this order and carry the Russian
// help, with the ranges and choices taken from the core rules, so the help follows when those
// change. Refusal then looks up the names typed here and compares the row's commands with the one
// chosen.
std::vector<OptionRow> OptionRows() {
    using enum Command;
    // Each arg fills the lowest-numbered marker left, so minimum, maximum and step must come in
    // this order. The lone percent signs have no digit after them and stay as text. The step goes
    // through ShortestText with a comma, as in the message RunSelect gives for a margin out of
    // range.
    const QString margin =
        QStringLiteral("Для --select: запас по напряжению над допустимым, от %1 до %2 % "
                       "напряжения сети с шагом %3.")
            .arg(MarginRange.minimum)
            .arg(MarginRange.maximum)
            .arg(QString::fromStdString(ShortestText(MarginRange.step, ",")));
    // Each row holds names, help, value name and commands, in that order. An empty value name
    // makes a flag; with a name there, the parser takes a value. "method" lists Check and Select,
    // so "--report --method simple" is refused. The Run functions ask for these names as plain
    // strings: after a rename here alone, isSet answers false, and KeepQtQuiet swallows Qt's
    // warning. A new command needs a row in CommandRows too.
    return {
        {{QStringLiteral("check")},
         QStringLiteral("Рассчитать и проверить линии из файлов ФАЙЛ… (вместо файла можно "
                        "назвать папку: все файлы *.kvl в ней): введённые данные, результат и "
                        "проверка, как в окне; для нескольких линий в конце строка итога. Код "
                        "выхода 0 — проблем нет, 1 — проблемы найдены, 2 — файл не прочитан."),
         {},
         {Check}},
        {{QStringLiteral("deviation")},
         QStringLiteral("Для --check: допустимое отклонение напряжения, %1 % вместо "
                        "записанного в файле.")
             .arg(QString::fromStdString(DeviationChoices())),
         QStringLiteral("ПРОЦЕНТ"),
         {Check}},
        {{QStringLiteral("method")},
         QStringLiteral("Для --check и --select: метод расчёта вместо записанного в файле: simple "
                        "— приёмники как постоянные сопротивления, standard — по МЭК 60364-5-52."),
         QStringLiteral("МЕТОД"),
         {Check, Select}},
        {{QStringLiteral("protection")},
         QStringLiteral("Для --check: защита в начале линии вместо записанной в файле: B, C или "
                        "D — автоматический выключатель, gG — предохранитель, и номинальный ток, "
                        "например C16; none — без защиты."),
         QStringLiteral("ЗАЩИТА"),
         {Check}},
        {{QStringLiteral("report")},
         QStringLiteral("Записать отчёт о рассчитанной линии ФАЙЛ в PDF-файл ОТЧЁТ."),
         {},
         {Report}},
        {{QStringLiteral("no-appendix")},
         QStringLiteral("Для --report: без приложения с листингами."),
         {},
         {Report}},
        {{QStringLiteral("select")},
         QStringLiteral("Подобрать сечения для линии ФАЙЛ и вывести их таблицей. Код выхода "
                        "1 — подобрать нельзя."),
         {},
         {Select}},
        {{QStringLiteral("uniform")},
         QStringLiteral("Для --select: одно сечение на всю линию."),
         {},
         {Select}},
        {{QStringLiteral("smallest")},
         QStringLiteral("Для --select: наименьшее сечение, мм.кв. (по умолчанию 1,5)."),
         QStringLiteral("СЕЧЕНИЕ"),
         {Select}},
        {{QStringLiteral("any-order")},
         QStringLiteral("Для --select: сечения в любом порядке; без этого они не растут к концу "
                        "линии."),
         {},
         {Select}},
        {{QStringLiteral("max-sizes")},
         QStringLiteral("Для --select: не больше стольких разных сечений на линии, от %1 до %2.")
             .arg(MaxSizesRange.minimum)
             .arg(MaxSizesRange.maximum),
         QStringLiteral("ЧИСЛО"),
         {Select}},
        {{QStringLiteral("margin")}, margin, QStringLiteral("ПРОЦЕНТ"), {Select}},
        {{QStringLiteral("rated-current")},
         QStringLiteral("Для --select: подобрать и номинальный ток аппарата защиты линии — "
                        "наименьший его вида, который выдерживает ток линии."),
         {},
         {Select}},
        {{QStringLiteral("o"), QStringLiteral("output")},
         QStringLiteral("Для --select: записать линию с подобранными сечениями в файл."),
         QStringLiteral("ФАЙЛ"),
         {Select}},
        {{QStringLiteral("overwrite")},
         QStringLiteral("Для --select -o: записать линию и на место уже существующего файла."),
         {},
         {Select}},
        {{QStringLiteral("csv")},
         QStringLiteral("Записать таблицу рассчитанной линии ФАЙЛ в файл CSV."),
         {},
         {Csv}},
    };
}

} // namespace kvarnelis::cli
