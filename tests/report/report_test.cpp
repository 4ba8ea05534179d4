// SPDX-License-Identifier: GPL-3.0-or-later
// The voltage profile's drawing and the report, without the window: the
// drawing is the same at any resolution, and the PDF holds the listings,
// the check report and the page numbers in order.

#include "report/profile_chart.h"
#include "report/profile_view.h"
#include "report/report.h"

#include "core/wire_catalogue.h"

#include "core/commands.h"
#include "core/ladder.h"
#include "core/listings.h"
#include "core/number_text.h"
#include "core/protection.h"
#include "core/wire_catalogue.h"
#include "core/wire_tables.h"
#include "tests/fixtures/sample_lines.h"
#include "tests/support/qt_printers.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kvarnelis::report {
namespace {

// Takes the state by value and runs the calculation on that copy, so a test can change its own
// line and calculate it again. The "," is the decimal separator, the same one ContentOf and the
// expected texts use.
LineState Calculated(LineState state) {
    RunCalculation(state, ",");
    return state;
}

// The longest line a test can build: MaxElements receivers numbered from 1, their power rising by
// 10 with each. Receiver 1 takes 410 and receiver 50 takes 900, so the rows differ and a swapped
// one can be told apart.
LineState FullLine() {
    LineState state = tests::EmptyLine(380, MaxElements, true);
    for (int i = 1; i <= MaxElements; ++i)
        tests::Enter(state, i, {400 + 10 * i, 380, 12.5, 2.5, CopperResistivity});
    return Calculated(state);
}

// Works on a copy and sets only the title and the object. It does not calculate, so callers pass a
// state that has been through Calculated, or the report has no results to show. The default path
// has Cyrillic letters and a space, which the header must print unchanged.
ReportContent ContentOf(LineState state, const QString& file = "/проект/линия 3.kvl") {
    state.LineTitle = "Линия 3";
    state.LineObject = "Цех №2, щит Б";
    return ReportOf(state, ",", "Кварнелис", file);
}

// The chart at a resolution: in points, so a denser device shows the same.
QImage Chart(const VoltageProfile& profile, int scale) {
    // Pixels and density grow by the same factor, so the chart keeps its physical size: 760 px at
    // 96 dpi and 1520 px at 192 dpi are both about 570 points wide.
    QImage image(760 * scale, 460 * scale, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780 * scale); // 96 dpi times scale
    image.setDotsPerMeterY(3780 * scale);
    // A new QImage has undefined contents, so it is filled before painting; otherwise the pixel
    // counts could vary from run to run.
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawVoltageProfile(painter, QRectF(image.rect()), profile);
    return image;
}

// Counts exact matches only. An edge pixel that antialiasing has blended with the background is
// left out, so the tests compare with thresholds well under the drawn area and not with exact
// counts.
int Pixels(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    }
    return count;
}

// Draws one profile twice, changing only the belowLimit flags between the two, so a difference in
// the counts comes from the receivers' marks alone.
TEST(ProfileChart, DrawsTheLineAndMarksReceiversBelowTheLimit) {
    VoltageProfile profile = ProfileOf(Calculated(tests::ThreeElementLine()));
    const QImage below = Chart(profile, 1);
    EXPECT_GT(Pixels(below, LineColour), 200) << "the voltage line";
    // The same line with its receivers within the limit: only the triangles go.
    for (ProfilePoint& point : profile.points)
        point.belowLimit = false;
    const QImage within = Chart(profile, 1);
    // The subtraction cancels whatever is drawn in this colour in both images. What is left must
    // come to at least 25 solid pixels for each of the three receivers.
    EXPECT_GT(Pixels(below, BelowColour) - Pixels(within, BelowColour), 3 * 25)
        << "a triangle of the vermilion at each of the three receivers";
    // Subtracted the other way round, because the circles appear in the second image only.
    EXPECT_GT(Pixels(within, LineColour) - Pixels(below, LineColour), 3 * 10)
        << "a blue circle at each instead";
}

TEST(ProfileChart, DrawsEachPhaseOfAThreePhaseLineInItsOwnColour) {
    LineState line = tests::ThreeElementLine();
    line.VoltageofLine = 230;
    // Assigning a whole settings object puts the fields not named here back to their defaults, so
    // nothing from the fixture's settings is carried over.
    line.Calculation = {.method = Method::Standard, .system = SupplySystem::ThreePhase};
    RunCalculation(line, ",");
    const VoltageProfile profile = ProfileOf(line);
    // An assertion and not an expectation: there must be one set of phase values for each point
    // before a chart drawn from them means anything.
    ASSERT_EQ(profile.phases.size(), profile.points.size());
    const QImage chart = Chart(profile, 1);
    for (const QColor& colour : PhaseColours)
        EXPECT_GT(Pixels(chart, colour), 100) << colour.name().toStdString();
    // 200 is the count that a single curve has to exceed in the first test. Staying below it still
    // leaves room for small details in the same colour.
    EXPECT_LT(Pixels(chart, LineColour), 200) << "no one curve through the receivers";

    // The same state is calculated a second time, so phase results from the three-phase run must
    // not show up in a single-phase profile.
    line.Calculation.system = SupplySystem::SinglePhase;
    RunCalculation(line, ",");
    EXPECT_TRUE(ProfileOf(line).phases.empty());
}

// Draws at 760 × 460 and at 1520 × 920, then shrinks the larger image to the smaller one's size. A
// pen or font sized in pixels and not in points would come out at half its size and raise the
// difference.
TEST(ProfileChart, LooksTheSameAtTwiceTheResolution) {
    const VoltageProfile profile = ProfileOf(FullLine());
    const QImage normal = Chart(profile, 1);
    const QImage dense =
        Chart(profile, 2).scaled(normal.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Text and slanted edges are smoothed differently at each resolution, so the images cannot
    // match pixel for pixel. The mean over 349,600 pixels tolerates that, while a shifted or
    // rescaled drawing would add up.
    double difference = 0;
    for (int y = 0; y < normal.height(); ++y) {
        for (int x = 0; x < normal.width(); ++x)
            difference += std::abs(qGray(normal.pixel(x, y)) - qGray(dense.pixel(x, y)));
    }
    EXPECT_LT(difference / (normal.width() * normal.height()), 6.0)
        << "the mean grey difference per pixel, of 255";
}

// The view is a widget, so the test program needs a running QApplication. grab() renders it
// without a window being shown on the screen.
TEST(ProfileView, SaysSoWithoutResults) {
    ProfileView view;
    view.resize(600, 400);
    const QImage empty = view.grab().toImage();
    EXPECT_EQ(Pixels(empty, LineColour), 0);
    // The word that there is nothing to show is written in its middle: dark
    // pixels there, and none near the edges, where a chart would have its axes.
    int middle = 0;
    int edges = 0;
    for (int y = 0; y < empty.height(); ++y) {
        for (int x = 0; x < empty.width(); ++x) {
            // Counts a pixel as dark when its grey is 128 or less, so the faint fringes of
            // smoothed letters are ignored.
            if (qGray(empty.pixel(x, y)) > 128)
                continue;
            // Only the height decides. In an image 400 pixels high the middle is rows 101 to 299,
            // across the full width; the rows above and below count as edges.
            const bool central = std::abs(y - empty.height() / 2) < empty.height() / 4;
            (central ? middle : edges) += 1;
        }
    }
    EXPECT_GT(middle, 100) << "the text";
    EXPECT_EQ(edges, 0);
    // The pixels show that something is written, not what it says, so the text itself is checked
    // here for being empty.
    ASSERT_FALSE(NoProfileText().isEmpty());

    // The same view is given a profile after it has painted its empty state, so this also covers
    // the change from the message to the chart.
    view.setProfile(ProfileOf(Calculated(tests::ThreeElementLine())));
    EXPECT_GT(Pixels(view.grab().toImage(), LineColour), 100);
}

// The text of a PDF as pdftotext reads it, page breaks as form feeds.
QString PdfText(const QString& path) {
    // findExecutable returns an empty string when the tool is not on the PATH. The expectation
    // does not stop the function, but it names the missing tool ahead of the failures that follow
    // from it.
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    EXPECT_FALSE(tool.isEmpty()) << "pdftotext (Debian poppler-utils) is needed to read reports";
    QProcess process;
    // "-layout" keeps the columns of a table side by side, which RowPattern relies on, and the
    // final "-" sends the text to standard output.
    process.start(tool, {"-layout", path, "-"});
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Whether every line of text appears in the report, in order.
void ExpectInOrder(const QString& report, const QString& text) {
    // The position moves past each match, so a line listed twice must occur twice, and one that
    // occurs only earlier in the report counts as missing.
    qsizetype from = 0;
    for (const QString& line : text.split('\n', Qt::SkipEmptyParts)) {
        // A plain substring search: a line of the expected text may be just the beginning or the
        // middle of a longer line in the report.
        const qsizetype at = report.indexOf(line, from);
        // An assertion in a helper returns from the helper only. The calling test goes on, but it
        // is marked as failed.
        ASSERT_GE(at, 0) << "missing or out of order: " << line.toStdString();
        from = at + line.size();
    }
}

// Whether every phrase is in the text, with its lines joined as pdftotext
// joins a wrapped paragraph's.
void ExpectPhrases(const QString& text, std::initializer_list<const char*> phrases) {
    // simplified() turns each run of whitespace, line breaks included, into one space, so phrases
    // must be written with single spaces. Their order is not checked, unlike in ExpectInOrder.
    const QString joined = text.simplified();
    for (const char* phrase : phrases)
        EXPECT_TRUE(joined.contains(QString::fromUtf8(phrase))) << phrase << "\n"
                                                                << joined.toStdString();
}

TEST(Report, OpensWithTheHeaderTheMethodAndTheSummary) {
    // The folder and the PDF in it are deleted when the test ends, so tests can use the same file
    // name without meeting each other's output.
    QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    LineState line = Calculated(tests::ThreeElementLine());
    line.Project.projectCode = "ЭС-7/2";
    const ReportContent content = ContentOf(line);
    // WriteReportPdf returns nothing on success and a message on failure. The assertion stops
    // here, as there would be no file to read.
    ASSERT_EQ(WriteReportPdf(path, content), std::nullopt);
    const QString text = PdfText(path);
    // 110 V, 3 receivers at 55, 27,5 and 25 V; 5 %: at least 104,50 V.
    ExpectInOrder(text, "Линия: Линия 3\n"
                        "Объект: Цех №2, щит Б\n"
                        "Шифр проекта: ЭС-7/2\n"
                        "Кварнелис 1.0.0, расчёт падения напряжения, \n"
                        "Файл линии: /проект/линия 3.kvl\n"
                        "Метод расчёта и допущения\n"
                        "Упрощённый метод: напряжение сети 110 В, приёмников 3.\n"
                        "Итоги\n"
                        "Наименьшее напряжение на приёмнике 25,00 В, у приёмника №3.\n"
                        "Наибольшее падение напряжения 77,27 %.\n"
                        "Длина линии 40,0 м (сумма участков).\n"
                        "Суммарная нагрузка ΣS = 1705 ВА.\n"
                        "Ток на вводе 5,00 А.\n"
                        "Провод: другой материал 0,04 дм³.\n"
                        "Найдено проблем: 3.\n"
                        "Таблица линии");
    ExpectPhrases(text, {"Приёмники — постоянные сопротивления R = U²/P по их номинальной "
                         "мощности и напряжению",
                         "удельное сопротивление провода — как введено (при 20 °C)",
                         "реактивное сопротивление не учитывается; линия однофазная; длина "
                         "провода учитывается один раз.",
                         "Допустимое отклонение 5 %, наименьшее допустимое напряжение 104,50 В.",
                         "медь 1,5 — 19, 2,5 — 25", "алюминий 1,5 — 12",
                         "Провода тоньше 1,5 мм² и из других материалов на нагрев не "
                         "проверяются."});
    // Only the beginning is checked, so the test does not depend on how many pages the report
    // takes.
    EXPECT_TRUE(text.contains("Страница 1 из ")) << text.toStdString();
}

TEST(Report, CountsTheTotalsOfTheLine) {
    // Ten houses on aluminium 16 mm², both conductors: 350 m and 10 800 VA.
    LineState line = tests::EmptyLine(230, 4, true);
    // The four lengths add up to 40 + 35 + 30,5 + 35 = 140,5 m and the powers to 1200 + 1000 +
    // 1400 + 800 = 4400 ВА.
    tests::Enter(line, 1, {1200, 230, 40, 16, AluminiumResistivity});
    tests::Enter(line, 2, {1000, 230, 35, 16, AluminiumResistivity});
    tests::Enter(line, 3, {1400, 230, 30.5, 10, CopperResistivity});
    // A resistivity of 0.05 is neither the copper nor the aluminium constant, so this wire is
    // reported by volume as another material and not by mass.
    tests::Enter(line, 4, {800, 230, 35, 4, 0.05});
    const ReportContent content = ContentOf(Calculated(line));
    // With the volumes below, aluminium comes to 2,4 · 2,70 = 6,48 kg and copper to 0,61 · 8,89 =
    // 5,42 kg.
    const QString summary = content.summary.join('\n');
    // Aluminium: 2·(40 + 35) m · 16 mm² = 2,4 dm³ at 2,70 kg/dm³; copper
    // 2·30,5 m · 10 mm² = 0,61 dm³ at 8,89; the other 2·35·4 = 0,28 dm³.
    for (const char* words :
         {"Длина линии 140,5 м (сумма участков).", "Суммарная нагрузка ΣS = 4400 ВА.",
          "Провод: медь 5,42 кг, алюминий 6,48 кг, другой материал 0,28 дм³."})
        EXPECT_TRUE(summary.contains(QString::fromUtf8(words))) << words << "\n"
                                                                << summary.toStdString();
    // The expected current is read from the calculation, at index 1, the section at the supply.
    // This checks that the report shows the right value in the right format, not that the value
    // itself is right.
    EXPECT_TRUE(summary.contains(
        QStringLiteral("Ток на вводе %1 А.")
            .arg(QString::fromStdString(TwoDecimals(Calculated(line).CurrentofLine[1], ",")))));
}

TEST(Report, NamesTheStandardMethodAndItsSettings) {
    QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    LineState line = tests::ThreeElementLine();
    // The demand factor gives the second load figure: 1705 · 0,65 = 1108,25, printed as 1108 ВА.
    // The sum ΣS stays without the factor.
    line.Calculation = {.method = Method::Standard,
                        .system = SupplySystem::ThreePhase,
                        .reactance = 0.3,
                        .demandFactor = 0.65};
    const LineState calculated = Calculated(line);
    ASSERT_EQ(WriteReportPdf(path, ContentOf(calculated)), std::nullopt);
    const auto amps = [](double value) { return TwoDecimals(value, ","); };
    const auto& head = calculated.PhaseCurrentofLine[1];
    // Built from the calculated currents, so the test fixes the wording and which phase each
    // number belongs to. The string must outlive the ExpectPhrases call, which receives a bare
    // pointer into it.
    const std::string currents =
        "Токи на вводе: фаза A " + amps(head[0]) + " А, фаза B " + amps(head[1]) + " А, фаза C " +
        amps(head[2]) + " А, нулевой провод " + amps(calculated.NeutralCurrentofLine[1]) + " А.";
    ExpectPhrases(PdfText(path),
                  {"Расчёт по МЭК 60364-5-52, приложение G (ГОСТ Р 50571.5.52): сеть трёхфазная "
                   "с нулевым проводом, фазное напряжение 110 В, приёмников 3.",
                   "Токи приёмников — расчётные, по их мощности при номинальном напряжении сети, "
                   "с коэффициентом спроса 0,65 и своим cos φ",
                   "ρ₁ = 0,0225 Ом·мм²/м для меди, 0,036 для алюминия, 1,25·ρ для других",
                   "реактивным сопротивлением 0,30 Ом/км",
                   "нулевой провод каждого участка — своего сечения, где оно задано, иначе "
                   "сечения фазы",
                   "Суммарная нагрузка ΣS = 1705 ВА, с коэффициентом спроса 0,65 — 1108 ВА.",
                   // Three phases and the neutral of 1 mm² over 40 m.
                   "Провод: другой материал 0,16 дм³.", currents.c_str()});
}

// Both sections use the same catalogue wire, so the report must take the cores, the permissible
// current and the source from the catalogue entry.
TEST(Report, NamesEachCatalogueWireWithItsFiguresAndSource) {
    QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    LineState line = tests::EmptyLine(230, 2, true);
    line.Calculation = {.method = Method::Standard,
                        .system = SupplySystem::ThreePhase,
                        .protection = {.device = ProtectionDevice::FuseGG, .ratedCurrent = 63}};
    Element wired{.power = 5000,
                  .sinkVoltage = 230,
                  .length = 40,
                  .gauge = 70,
                  .resistivity = AluminiumResistivity};
    // The result of Find is dereferenced at once, so the name must be in the catalogue exactly as
    // written, with the × signs and the decimal comma.
    wired.wire = *WireCatalogue().Find("СИП-2 3×70+1×54,6");
    tests::Enter(line, 1, wired);
    tests::Enter(line, 2, wired);
    ASSERT_EQ(WriteReportPdf(path, ContentOf(Calculated(line))), std::nullopt);
    const QString text = PdfText(path);
    ExpectPhrases(text, {"Провод СИП-2 3×70+1×54,6 (СИП-2): фазная жила 70 мм², нулевая 54,6 мм²",
                         "допустимый ток 240 А в воздухе при 25 °C. Источник: ГОСТ 31946-2012",
                         "У проводов из каталога в петлю входят их фазная и нулевая жилы при "
                         "1,25·R20."});
    // This absence depends on both receivers having a catalogue wire; a section given by its gauge
    // alone would bring the table back.
    EXPECT_FALSE(text.contains("Допустимые токи проводов"))
        << "no section uses the program's own table";
}

TEST(Report, GivesTheProtectionItsJudgementAndItsAssumptions) {
    // 100 m of copper 2,5 mm² behind a C16 and Zвн 0,3 Ом: 104,05 А at the
    // end, below the 160 А that trips it.
    LineState line = tests::EmptyLine(230, 1, true);
    // The loop is the phase and the neutral, 2 · 100 m at 0,0225 Ом·мм²/м over 2,5 mm² = 1,8 Ом.
    // With the 0,3 Ом of the source it makes 2,1 Ом, and 0,95 · 230 / 2,1 = 104,05 А.
    tests::Enter(line, 1, {100, 230, 100, 2.5, CopperResistivity});
    line.Calculation.protection = {
        .device = ProtectionDevice::BreakerC, .ratedCurrent = 16, .sourceLoop = 0.3};
    const ReportContent content = ContentOf(Calculated(line));
    // The settings and assumptions are searched together with the results, so a sentence may stand
    // in either part of the report.
    const QString summary = (content.method + content.summary).join('\n');
    for (const char* words :
         {"Защита линии: автоматический выключатель C, In = 16 А, ток срабатывания Ia = 160,00 А "
          "за 0,4 с (конечная цепь); Zвн = 0,300 Ом.",
          "Iк = c·U₀/Zп, c = 0,95; Zп — Zвн и петля фазного и нулевого провода",
          "Наименьший ток однофазного КЗ 104,05 А, у приёмника №1: защита не отключает КЗ вовремя "
          "у приёмников: 1."})
        EXPECT_TRUE(summary.contains(QString::fromUtf8(words))) << words << "\n"
                                                                << summary.toStdString();
    // mid(15) takes everything from the sixteenth column on, so this also proves that the two
    // protection columns come last and that nothing follows them.
    EXPECT_EQ(content.table.titles.mid(15), (QStringList{"Zп, Ом", "Iк(1), А"}));
    EXPECT_EQ(content.table.rows[0].mid(15), (QStringList{"2,100", "104,05"}));
    EXPECT_TRUE(content.table.problems[0]);

    // Only the device is removed. The rating and the source impedance stay set, and they alone
    // must not bring the protection into the summary.
    line.Calculation.protection.device = ProtectionDevice::None;
    EXPECT_FALSE(ContentOf(Calculated(line)).summary.join('\n').contains("Защита"));
}

// A table row as pdftotext lays it out: its cells in order, apart.
QString RowPattern(const QStringList& cells) {
    // Empty cells are skipped because they leave no text in the PDF. The others are escaped, since
    // a dot or a bracket in a cell would otherwise act as part of the pattern. The joining \s+
    // accepts any gap, even a line break.
    QStringList parts;
    for (const QString& cell : cells) {
        if (!cell.isEmpty())
            parts << QRegularExpression::escape(cell);
    }
    return parts.join("\\s+");
}

TEST(Report, ATableOfEveryColumnFitsThePage) {
    // The standard method and a protection: 21 columns, set smaller to fit.
    QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    LineState line = tests::ThreeElementLine();
    line.Calculation = {.method = Method::Standard,
                        .protection = {.device = ProtectionDevice::BreakerC, .ratedCurrent = 16}};
    const ReportContent content = ContentOf(Calculated(line));
    // Fixes the number of columns first, so the test cannot pass merely because the table has
    // become narrower.
    ASSERT_EQ(content.table.titles.size(), 21);
    ASSERT_EQ(WriteReportPdf(path, content), std::nullopt);
    const QString text = PdfText(path);
    // Looks for all the cells of a row next to one another and in order; a cell lost at the edge
    // of the page breaks the match.
    for (const QStringList& row : content.table.rows)
        EXPECT_TRUE(text.contains(QRegularExpression(RowPattern(row))))
            << "a cell beyond the page: " << row.join(' ').toStdString() << "\n"
            << text.toStdString();
}

TEST(Report, ListsTheFindingsByNameAndConcludes) {
    QTemporaryDir folder;
    const QString path = folder.filePath("findings.pdf");
    LineState failing = tests::ThreeElementLine();
    // Only the second receiver has a name, so the expected findings cover both forms: the number
    // alone, and the number with the name in quotation marks.
    failing.NameofSink(2) = "Дом 2";
    ASSERT_EQ(WriteReportPdf(path, ContentOf(Calculated(failing))), std::nullopt);
    ExpectInOrder(PdfText(path),
                  "Замечания и заключение\n"
                  "1. Приёмник №1: напряжение 55,00 В ниже наименьшего допустимого 104,50 В.\n"
                  "2. Приёмник №2 («Дом 2»): напряжение 27,50 В ниже наименьшего допустимого "
                  "104,50 В.\n"
                  "3. Приёмник №3: напряжение 25,00 В ниже наименьшего допустимого 104,50 В.\n"
                  "Линия не удовлетворяет проверкам: падения напряжения (3 приёмника).\n"
                  "Подписи");

    // Too hot and behind a breaker that does not trip: each kind counted.
    LineState hot = tests::CopperOverloadLine();
    // The wider limit lets the voltages pass, so the conclusion names heating and protection only.
    // Each kind is followed by its own count.
    hot.DeviationofVoltage = 15;
    hot.Calculation.protection = {.device = ProtectionDevice::BreakerC, .ratedCurrent = 25};
    const ReportContent both = ContentOf(Calculated(hot));
    EXPECT_EQ(both.conclusion, "Линия не удовлетворяет проверкам: нагрева (1 участок), защиты (2 "
                               "замечания).")
        << both.findings.join(QChar(10)).toStdString();
    // value(0) gives an empty string when there are no findings, so the test fails with its
    // message and does not read outside the list. startsWith leaves any text after the first
    // sentence unchecked.
    EXPECT_TRUE(both.findings.value(0).startsWith(
        "1. Участок №1: ток 20,28 А больше допустимого 19,00 А для провода 1,5 мм² (медь)."))
        << both.findings.join(QChar(10)).toStdString();

    // A line that passes, with a protection and without.
    LineState passing = tests::EmptyLine(230, 1, true);
    // Chosen to pass with a wide margin: 1000 ВА at 230 В is about 4,35 А, against the 25 А that
    // copper of 2,5 mm² may carry.
    tests::Enter(passing, 1, {1000, 230, 10, 2.5, CopperResistivity});
    EXPECT_EQ(ContentOf(Calculated(passing)).conclusion,
              "Линия удовлетворяет проверкам падения напряжения, нагрева.");
    passing.Calculation.protection = {.device = ProtectionDevice::BreakerB, .ratedCurrent = 16};
    const ReportContent guarded = ContentOf(Calculated(passing));
    // The conclusion names only the checks that were made, so choosing a device adds the
    // protection to the sentence even though nothing has failed.
    EXPECT_EQ(guarded.conclusion,
              "Линия удовлетворяет проверкам падения напряжения, нагрева и защиты.");
    EXPECT_TRUE(guarded.findings.isEmpty());
}

// The words of a PDF's page with their boxes, in points, as pdftotext
// -bbox gives them.
struct Word {
    QString text;
    // Measured from the top left corner of the page, so a larger top is further down. The bottom
    // edge is not kept, as no test needs it.
    double left = 0, top = 0, right = 0;
};

std::vector<Word> PageWords(const QString& path, int page) {
    QProcess process;
    const QString number = QString::number(page);
    // The same number as first and last page limits the output to one page. The boxes carry no
    // page number, so words from several pages could not be told apart.
    process.start(QStandardPaths::findExecutable("pdftotext"),
                  {"-bbox", "-f", number, "-l", number, path, "-"});
    EXPECT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // The groups are left, top, right and the text, in that order; the bottom is matched but not
    // captured. That is why the text, the first field of Word, comes from group 4.
    const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    std::vector<Word> words;
    for (const QRegularExpressionMatch& found : word.globalMatch(text))
        words.push_back({found.captured(4), found.captured(1).toDouble(),
                         found.captured(2).toDouble(), found.captured(3).toDouble()});
    return words;
}

std::vector<Word> FirstPageWords(const QString& path) {
    return PageWords(path, 1);
}

// 841,89 pt of width less a margin of 34,02 pt is 807,87 pt; the extra point allows for rounding
// in the boxes.
constexpr double RightMargin = 297 / 25.4 * 72 - 12 / 25.4 * 72 + 1; // pt, A4 landscape

TEST(Report, TheTableNamesEveryReceiverAndWrapsALongName) {
    QTemporaryDir folder;
    const QString path = folder.filePath("names.pdf");
    // The line is already calculated here. The names are set afterwards, and ContentOf picks them
    // up without another calculation.
    LineState line = FullLine();
    for (int k = 1; k <= MaxElements; ++k)
        line.NameofSink(k) = "Дом " + std::to_string(k);
    line.NameofSink(7) = "Мастерская " + std::string(49, 'W'); // 60 characters, one long word
    line.NameofSink(8) = "Насосная станция второго подъёма у северной окраины посёлка";
    const ReportContent content = ContentOf(line);
    ASSERT_EQ(WriteReportPdf(path, content), std::nullopt);
    const QString text = PdfText(path);
    for (int k = 1; k <= MaxElements; ++k) {
        // The two long names are spread over several lines of their cells, so the one-line pattern
        // below cannot match them; they are checked separately.
        if (k == 7 || k == 8)
            continue;
        // arg(k) fills both places of %1, so the row number and the name must agree. The
        // whitespace on either side keeps row 1 from matching inside row 11 or 21.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\s%1\\s+Дом %1\\s").arg(k))))
            << "row " << k;
    }
    // Wrapped in their cells: each line of a long name beside the others'.
    QString joined = text;
    // Removing all whitespace joins the pieces of a broken word again, provided no other cell's
    // text was read between them.
    joined.remove(QRegularExpression("\\s"));
    EXPECT_TRUE(joined.contains(QString(49, 'W'))) << "a word too long for its cell, broken in it";
    for (const char* word : {"Мастерская", "Насосная", "подъёма", "северной", "посёлка"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
    // pdftotext ends each page with a form feed, so their number is the number of pages.
    const int pages = static_cast<int>(text.count('\f'));
    for (int page = 1; page <= pages; ++page) {
        for (const Word& word : PageWords(path, page))
            EXPECT_LE(word.right, RightMargin)
                << "page " << page << ": " << word.text.toStdString();
    }
}

TEST(Report, EndsWithTheSignatureBlockOrTheAppendixAfterIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath("signed.pdf");
    LineState line = FullLine();
    line.Project = {.organisation = "ООО «Луговая электросеть»",
                    .projectCode = "ЛЭ-2026-014-ЭС",
                    .designedBy = "Соколова А. В.",
                    .checkedBy = "Марков П. Д."};
    ReportContent content = ContentOf(line);
    // The content is built once and written twice with only this flag changed, so the two reports
    // differ by nothing but the appendix.
    content.appendix = false;
    ASSERT_EQ(WriteReportPdf(path, content), std::nullopt);
    const QStringList pages = PdfText(path).split('\f', Qt::SkipEmptyParts);
    ASSERT_FALSE(pages.isEmpty());
    // Searched in the last page alone: without the appendix, the whole signature block must be
    // there and not be split over two pages.
    ExpectInOrder(pages.last(), "Подписи\n"
                                "Фамилия, инициалы\n"
                                "Разработал\n"
                                "Соколова А. В.\n"
                                "Проверил\n"
                                "Марков П. Д.\n"
                                "Организация: ООО «Луговая электросеть»\n"
                                "Шифр проекта: ЛЭ-2026-014-ЭС");
    for (const QString& page : pages)
        EXPECT_FALSE(page.contains("Приложение") || page.contains("Введённые данные"));

    content.appendix = true;
    ASSERT_EQ(WriteReportPdf(path, content), std::nullopt);
    const QString appended = PdfText(path);
    // With the appendix the signatures are no longer last, but they still come before its first
    // heading.
    ExpectInOrder(appended, "Подписи\nПриложение. Проверка линии при отклонении 5 %\n"
                            "Приложение. Введённые данные\nПриложение. Результат расчёта");
}

TEST(Report, HoldsTheTableTheCheckAndTheListingsInOrder) {
    QTemporaryDir folder;
    const QString path = folder.filePath("full.pdf");
    const ReportContent content = ContentOf(FullLine());
    ASSERT_EQ(WriteReportPdf(path, content), std::nullopt);
    const QString text = PdfText(path);
    // The form feed after the last page would leave an empty part, which is skipped so that the
    // number of parts equals the number of pages.
    const QStringList pages = text.split('\f', Qt::SkipEmptyParts);
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QString("Страница %1 из %2").arg(i + 1).arg(pages.size())))
            << i + 1;
        EXPECT_TRUE(pages[i].contains("Линия 3")) << "the line's name in the foot of " << i + 1;
    }
    // Every row, in order.
    qsizetype from = text.indexOf("Таблица линии");
    ASSERT_GE(from, 0);
    for (const QStringList& row : content.table.rows) {
        const QRegularExpressionMatch found = QRegularExpression(RowPattern(row)).match(text, from);
        ASSERT_TRUE(found.hasMatch()) << "row " << row[0].toStdString();
        // Continues after the row just found, which makes the loop check the order of the rows as
        // well as their presence.
        from = found.capturedEnd();
    }
    const qsizetype chart = text.indexOf("График напряжения");
    const qsizetype lastRow =
        text.indexOf(QRegularExpression(RowPattern(content.table.rows.last())));
    // The loop above has already found the last row, so lastRow is a real position. If the chart's
    // heading were missing, chart would be -1 and this would fail.
    EXPECT_LT(lastRow, chart);
    int pagesBeforeChart = 0;
    // Counts the form feeds before the chart. The loop ends at the first one after it or when none
    // is left; two of them put the chart on the third page.
    for (qsizetype at = 0; (at = text.indexOf('\f', at)) >= 0 && at < chart; ++at)
        ++pagesBeforeChart;
    EXPECT_LE(pagesBeforeChart, 2) << "the header, the summary and 50 rows on two pages";

    // Starts from the chart because the listings repeat numbers that also stand in the table.
    // Whole listings are compared line by line, so a line lost at a page break is noticed.
    ExpectInOrder(text.mid(chart), content.checkReport + "\nПриложение. Введённые данные\n" +
                                       content.inputListing + "\nПриложение. Результат расчёта\n" +
                                       content.resultListing);
}

TEST(Report, TheRowNumbersStandClearOfTheProblemMark) {
    QTemporaryDir folder;
    const QString path = folder.filePath("marks.pdf");
    // 50 receivers: the table takes the whole width, and the sections near
    // the supply carry more than 2,5 mm² may.
    const ReportContent content = ContentOf(FullLine());
    // Indices start at 0, so these are rows 1 and 10. Both must carry the mark, so that a number
    // of one digit and a number of two are tested beside it.
    ASSERT_TRUE(content.table.problems.value(0) && content.table.problems.value(9));
    ASSERT_EQ(WriteReportPdf(path, content), std::nullopt);
    // The table's first column starts at the page's margin of 12 mm; the
    // mark takes a square as high as a row at its left.
    const double margin = 12 / 25.4 * 72;
    std::vector<Word> words = FirstPageWords(path);
    // The order in which the words are listed need not be from top to bottom. Sorting by top
    // alone, and stably, keeps the listed order of words that share a line.
    std::stable_sort(words.begin(), words.end(),
                     [](const Word& a, const Word& b) { return a.top < b.top; });
    // Only a word that is exactly "№" matches. "№2," in the object's name is a different word, so
    // the first match after sorting is the column's title.
    const auto title =
        std::find_if(words.begin(), words.end(), [](const Word& word) { return word.text == "№"; });
    const auto foot = std::find_if(words.begin(), words.end(),
                                   [](const Word& word) { return word.text == "Страница"; });
    ASSERT_NE(title, words.end());
    ASSERT_NE(foot, words.end());
    std::vector<Word> numbers;
    for (const Word& word : words) {
        bool number = false;
        const int k = word.text.toInt(&number);
        // A whole number counts as a row number only if it lies between the title and the foot,
        // within 40 pt of the margin, and is the next one expected. This keeps out whole numbers
        // from other columns and from the foot.
        if (number && word.top > title->top && word.top < foot->top && word.left < margin + 40 &&
            k == static_cast<int>(numbers.size()) + 1)
            numbers.push_back(word);
    }
    ASSERT_GE(numbers.size(), 10u) << "rows 1 to 10 at least, each with its number";
    // The distance between the first two rows stands for the row height, which is also the width
    // of the square mark.
    const double row = numbers[1].top - numbers[0].top;
    ASSERT_GT(row, 5);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (content.table.problems.value(static_cast<int>(i))) {
            // The number must start to the right of the mark's square, which reaches from the
            // margin to one row height beyond it. Rows without the mark are not held to this.
            EXPECT_GE(numbers[i].left, margin + row) << "row " << i + 1;
        }
    }
}

TEST(Report, ALongNameWrapsInTheHeaderAndEndsShortOfThePageNumber) {
    QTemporaryDir folder;
    const QString path = folder.filePath("long.pdf");
    ReportContent content = ContentOf(Calculated(tests::ThreeElementLine()));
    content.lineTitle = QString("Фидер улицы Садовой ").repeated(10).trimmed(); // 199 characters
    // With no space in it, this word can only fit if it is broken between letters, whereas the
    // title above can wrap at its spaces.
    content.lineObject = QString(200, QChar(0x0416));                           // one long word
    ASSERT_EQ(WriteReportPdf(path, content), std::nullopt);
    const double right = RightMargin;
    const std::vector<Word> words = FirstPageWords(path);
    const auto page = std::find_if(words.begin(), words.end(),
                                   [](const Word& word) { return word.text == "Страница"; });
    ASSERT_NE(page, words.end());
    for (const Word& word : words) {
        EXPECT_LE(word.right, right) << word.text.toStdString();
        // Words whose tops are within 2 pt are taken as standing on the same line, so this picks
        // the part of the foot to the left of the page number.
        if (std::abs(word.top - page->top) < 2 && word.left < page->left) {
            EXPECT_LT(word.right, page->left) << "the foot's name overprints the page number";
        }
    }
    QString text = PdfText(path);
    // Wrapping puts line breaks in the text, so whitespace is removed from the report and from the
    // expected title before they are compared. The title is copied first, because remove() changes
    // the string it is called on.
    text.remove(QRegularExpression("\\s"));
    EXPECT_TRUE(text.contains("Линия:" + QString(content.lineTitle).remove(' ')))
        << "the whole name in the header";
    EXPECT_TRUE(text.contains("Объект:" + content.lineObject));
}

TEST(Report, ItsTextCopiesAsTheTextWithNoLigatures) {
    QTemporaryDir folder;
    const QString path = folder.filePath("ligatures.pdf");
    // The path and the object contain "fi", "ffi" and "fl", the letter groups that fonts commonly
    // draw as one glyph. Text copied or searched in the PDF must still give the separate letters.
    ReportContent content = ContentOf(Calculated(tests::OneElementLine()), "/lines/feeder-fi.kvl");
    content.lineObject = "office fl";
    ASSERT_EQ(WriteReportPdf(path, content), std::nullopt);
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains("Файл линии: /lines/feeder-fi.kvl")) << text.toStdString();
    EXPECT_TRUE(text.contains("Объект: office fl"));
    // U+FB01 and U+FB02 are the single characters for the fi and fl ligatures.
    EXPECT_FALSE(text.contains(QChar(0xFB01)) || text.contains(QChar(0xFB02)));
}

TEST(Report, SaysWhyItCannotBeWritten) {
    QTemporaryDir folder;
    const ReportContent content = ContentOf(Calculated(tests::OneElementLine()));
    // The subfolder "none" is never created. The writer is expected to return a message naming the
    // missing folder, and not to create it.
    EXPECT_EQ(WriteReportPdf(folder.filePath("none/report.pdf"), content),
              "нет папки «" + folder.filePath("none") + "»");
}

} // namespace
} // namespace kvarnelis::report
