// SPDX-License-Identifier: GPL-3.0-or-later
#include "linefile/line_file.h"

#include "core/commands.h"
#include "core/line_check.h"
#include "core/listings.h"
#include "tests/fixtures/named_cases.h"
#include "tests/fixtures/sample_lines.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace kvarnelis {
namespace {

using tests::PrintTo;

using tests::Enter;

// What a user reads of a line: both listings after a calculation, and the
// check report at every deviation.
std::string Everything(LineState state) {
    // The state is taken by value, so the calculation here and the deviations set below do not
    // reach the caller's line.
    const Outcome outcome = RunCalculation(state, ",");
    // A missing listing or message becomes an empty text, so a line that gives no result can still
    // be compared.
    std::string seen = LineListing(state, ",") + "\n" + outcome.resultListing.value_or("") + "\n" +
                       outcome.message.value_or("") + "\n";
    // The report is made at each deviation offered, not just the saved one, so a difference that
    // shows at one setting alone is still found. The copy ends up holding the last of them.
    for (const int deviation : Deviations) {
        state.DeviationofVoltage = deviation;
        seen += CheckReport(state);
    }
    return seen;
}

struct RoundTripCase {
    const char* name;
    // A function and not a ready state: the line is built when its test runs, and the table holds
    // nothing but names and pointers.
    LineState (*line)();
};

// The numbers are power, rated voltage, length, cross-section and resistivity. Elements 2 and 3
// sit on the limits: 20000 VA, 0.1 m and 50 mm² on one side, 1 VA, 1000 m and 0.1 mm² on the
// other.
LineState CopperDoubleLength() {
    LineState state = tests::EmptyLine(230, 3, true);
    Enter(state, 1, {1500, 230, 12.5, 1.5, CopperResistivity});
    Enter(state, 2, {20000, 230, 0.1, 50, CopperResistivity});
    Enter(state, 3, {1, 1, 1000, 0.1, CopperResistivity});
    return state;
}

// The test of the file's text quotes this line's voltage, deviation and first element, so a change
// to those numbers has to be made there too.
LineState AluminiumSingleLength() {
    LineState state = tests::EmptyLine(380, 2, false);
    Enter(state, 1, {3000, 380, 40.7, 16, AluminiumResistivity});
    Enter(state, 2, {999, 220, 3.3, 2.5, AluminiumResistivity});
    state.DeviationofVoltage = 15;
    return state;
}

// The resistivities include both limits of the field, 0.0001 in element 3 and 100 in element 4.
// The 0.05 of element 1 is searched for in the written text by a later test.
LineState OtherMaterials() {
    LineState state = tests::EmptyLine(220, 5, true);
    Enter(state, 1, {100, 220, 1.1, 0.22, 0.05});
    Enter(state, 2, {100, 220, 2.2, 0.35, 1.1});
    Enter(state, 3, {100, 220, 3.3, 0.75, 0.0001});
    Enter(state, 4, {100, 220, 4.4, 35, 100});
    Enter(state, 5, {100, 220, 5.5, 4, 0.0271}); // typed as another, read as aluminium
    return state;
}

LineState EnteredBeyondN() {
    // The base line has two receivers, and elements 3 and 4 are entered past that count. The file
    // must keep all four elements beside a receiver count of 2, or raising the count after opening
    // would find them gone.
    LineState state = tests::TwoElementLine();
    Enter(state, 3, {900, 220, 5, 4.0, CopperResistivity});
    Enter(state, 4, {800, 220, 6, 6.0, 0.13});
    state.DeviationofVoltage = 10;
    return state;
}

LineState FullLine() {
    LineState state = tests::EmptyLine(1000, MaxElements, true);
    for (int i = 1; i <= MaxElements; ++i) {
        // The remainder goes round the materials: element 1 is aluminium, 2 has the resistivity
        // 0.1234, 3 is copper, 4 is aluminium again. Cross-sections go round GaugeList in the same
        // way, and powers end at 5000 VA, within their range.
        const double resistivity =
            i % 3 == 0 ? CopperResistivity : (i % 3 == 1 ? AluminiumResistivity : 0.1234);
        // i / 10.0 is the double that "0,3" typed gives, as the field holds it.
        Enter(state, i,
              {100 * i, 1000 - i, i / 10.0, GaugeList[i % GaugeList.size()].value, resistivity});
    }
    return state;
}

// The smallest line there is: its element array is empty, and the line opened from it must not
// claim that data was entered.
LineState NothingEntered() {
    return tests::EmptyLine(220, 1, true);
}

LineState Named() {
    LineState state = CopperDoubleLength();
    // Quotes inside the title have to be escaped in the JSON and come back as they were, and the
    // Cyrillic letters take more than one byte each.
    state.LineTitle = "Линия 3, \"щит Б\"";
    state.LineObject = std::string(200, 'o'); // as long as it may be
    return state;
}

// A simple line for a project file: its receivers named and the project's
// particulars given.
LineState ForTheProjectFile() {
    LineState state = Named();
    // Two of the three receivers get a name, so the file also has an element without one.
    state.NameofSink(1) = "Дом 1";
    state.NameofSink(2) = std::string(60, 'n'); // as long as it may be
    state.Project = {.organisation = "ООО «Свет»",
                     .projectCode = "ЭС-12/3",
                     .designedBy = "Иванов И. И.",
                     .checkedBy = std::string(200, 'c')};
    return state;
}

// A three-phase street of the standard method: every new value given.
LineState ThreePhaseStreet() {
    LineState state = CopperDoubleLength();
    state.Calculation = {.method = Method::Standard,
                         .system = SupplySystem::ThreePhase,
                         .reactance = 0.3,
                         .demandFactor = 0.65};
    // The new values are spread out so that each element leaves something at its default: the
    // first its neutral, the second its cos φ, the third both. The writer's omission of defaults
    // is thus tried within one file.
    state.PowerFactorofSink(1) = 0.93;
    state.PhaseofSink(2) = Phase::ABC;
    state.PhaseofSink(3) = Phase::A;
    state.NeutralGaugeofLine(2) = 25;
    return state;
}

// The standard method chosen, its settings at their defaults, and one
// element's cos φ alone.
LineState StandardAtDefaults() {
    LineState state = CopperDoubleLength();
    state.Calculation.method = Method::Standard;
    // The other two elements keep the default cos φ, so opening the file has to supply it for them
    // and still give an equal line.
    state.PowerFactorofSink(3) = 0.8;
    return state;
}

// Protected by a fuse with the loop before the line measured, and by a
// breaker with it not known, each with either method.
LineState FuseMeasured() {
    LineState state = ThreePhaseStreet();
    // The fuse sits on top of the three-phase street, so the protection group is written together
    // with the standard method's settings. Distribution appears in the file as 5.0 seconds.
    state.Calculation.protection = {.device = ProtectionDevice::FuseGG,
                                    .ratedCurrent = 25,
                                    .sourceLoop = 0.35,
                                    .time = DisconnectionTime::Distribution};
    return state;
}
LineState BreakerLoopUnknown() {
    LineState state = CopperDoubleLength();
    // The loop is not given and its optional stays empty. That is different from a loop of zero:
    // the file then has no source_loop_ohm field at all.
    state.Calculation.protection = {.device = ProtectionDevice::BreakerC, .ratedCurrent = 16};
    return state;
}

class LineFileRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

// Follows a line from state to record to text and back again, comparing at each stop. Equal
// records show that the reader kept the fields, equal listings that a calculation on them gives
// the same digits, and equal text that saving an opened file without a change leaves its bytes
// alone.
TEST_P(LineFileRoundTrip, GivesBackWhatTheUserReadsByteForByte) {
    const LineState typed = GetParam().line();
    const std::string text = WriteLineFile(RecordOf(typed));
    const ReadResult read = ReadLineFile(text);
    // Has to stop the test on a refusal, since the lines below read through the optional. The
    // fault and the text are printed because the line was built in code and there is no file to
    // look at.
    ASSERT_TRUE(read.line) << read.fault << "\n" << text;
    EXPECT_EQ(*read.line, RecordOf(typed));
    const LineState opened = LineFrom(*read.line);
    EXPECT_EQ(Everything(opened), Everything(typed));
    EXPECT_EQ(RecordOf(opened), RecordOf(typed)) << "the line opened holds what was saved";
    // Has to match as well: together with the comparison to the file, this flag decides whether
    // the user is asked to save.
    EXPECT_EQ(opened.DataEntered, typed.DataEntered);
    EXPECT_EQ(WriteLineFile(*read.line), text) << "written again, the file is the same";
}

INSTANTIATE_TEST_SUITE_P(Lines, LineFileRoundTrip,
                         ::testing::Values(RoundTripCase{"CopperDoubleLength", CopperDoubleLength},
                                           RoundTripCase{"AluminiumSingleLength",
                                                         AluminiumSingleLength},
                                           RoundTripCase{"OtherMaterials", OtherMaterials},
                                           RoundTripCase{"EnteredBeyondN", EnteredBeyondN},
                                           RoundTripCase{"FullLine", FullLine},
                                           RoundTripCase{"NothingEntered", NothingEntered},
                                           RoundTripCase{"OneElement", tests::OneElementLine},
                                           RoundTripCase{"Named", Named},
                                           RoundTripCase{"ForTheProjectFile", ForTheProjectFile},
                                           RoundTripCase{"ThreePhaseStreet", ThreePhaseStreet},
                                           RoundTripCase{"StandardAtDefaults", StandardAtDefaults},
                                           RoundTripCase{"FuseMeasured", FuseMeasured},
                                           RoundTripCase{"BreakerLoopUnknown", BreakerLoopUnknown}),
                         ::testing::PrintToStringParamName());

// Pins the order of fields, the indentation and the version at the head of the file. This line
// uses nothing newer than version 2 and is written as 2, although it has no title and version 1 is
// still readable.
TEST(LineFile, IsPlainJsonWithItsFormatVersionAndUnitsInItsNames) {
    EXPECT_TRUE(WriteLineFile(RecordOf(AluminiumSingleLength()))
                    .starts_with("{\n"
                                 "  \"format\": \"kvarnelis-line\",\n"
                                 "  \"version\": 2,\n"
                                 "  \"supply_voltage_V\": 380,\n"
                                 "  \"receivers\": 2,\n"
                                 "  \"double_length\": false,\n"
                                 "  \"deviation_percent\": 15,\n"
                                 "  \"elements\": [\n"
                                 "    {\n"
                                 "      \"power_VA\": 3000,\n"
                                 "      \"rated_voltage_V\": 380,\n"
                                 "      \"length_m\": 40.7,\n"));
    const std::string other = WriteLineFile(RecordOf(OtherMaterials()));
    // For "other" the resistivity must follow the material, since the name alone does not give the
    // number. For copper and aluminium the reader refuses the field as a surplus one.
    EXPECT_NE(other.find("\"material\": \"other\",\n      \"resistivity_ohm_mm2_per_m\": 0.05\n"),
              std::string::npos)
        << other;
    // Element 3 of the full line is 3 / 10.0 m long and element 2 has the resistivity 0.1234;
    // these are the two numbers looked for below.
    const std::string full = WriteLineFile(RecordOf(FullLine()));
    EXPECT_NE(full.find("\"length_m\": 0.3,"), std::string::npos)
        << "the shortest text that reads back to the same double, not 0.29999999999999999";
    EXPECT_NE(full.find("\"resistivity_ohm_mm2_per_m\": 0.1234\n"), std::string::npos);
}

// The writer picks the version by what the line holds. A title and an object stay at 2; the
// standard method, a receiver's name, a project particular or a protection device each raise it to
// 3, the version that has fields for them.
TEST(LineFile, IsVersionThreeOnlyForALineThatUsesTheStandardMethod) {
    EXPECT_NE(WriteLineFile(RecordOf(Named())).find("\"version\": 2,"), std::string::npos);
    const std::string street = WriteLineFile(RecordOf(ThreePhaseStreet()));
    EXPECT_NE(street.find("\"version\": 3,"), std::string::npos);
    // The four settings are searched for as one text, so their order and the line ends between
    // them are checked along with the values.
    EXPECT_NE(street.find("\"method\": \"standard\",\n"
                          "  \"system\": \"three_phase\",\n"
                          "  \"reactance_ohm_per_km\": 0.3,\n"
                          "  \"demand_factor\": 0.65,\n"),
              std::string::npos)
        << street;
    // A double keeps its decimal point even when it is whole, hence 25.0 here and 5.0 for the
    // disconnection time further down. Integers such as the rated current have none.
    EXPECT_NE(street.find("\"phase\": \"ABC\",\n      \"neutral_cross_section_mm2\": 25.0\n"),
              std::string::npos)
        << street;
    // What is left at its default is not written.
    EXPECT_EQ(street.find("\"power_factor\": 1"), std::string::npos) << street;

    // Names and the project's particulars are new as well.
    const std::string project = WriteLineFile(RecordOf(ForTheProjectFile()));
    EXPECT_NE(project.find("\"version\": 3,"), std::string::npos) << project;
    EXPECT_NE(project.find("  \"organisation\": \"ООО «Свет»\",\n"
                           "  \"project_code\": \"ЭС-12/3\",\n"
                           "  \"designed_by\": \"Иванов И. И.\",\n"),
              std::string::npos)
        << project;
    // The material is copper, so no resistivity stands between it and the name.
    EXPECT_NE(project.find("\"material\": \"copper\",\n      \"name\": \"Дом 1\"\n"),
              std::string::npos)
        << project;
    // One particular on a line of the simple method is enough for version 3; no receiver has a
    // name here.
    LineState one = CopperDoubleLength();
    one.Project.checkedBy = "Петров";
    EXPECT_NE(WriteLineFile(RecordOf(one)).find("\"version\": 3,"), std::string::npos);

    const std::string fuse = WriteLineFile(RecordOf(FuseMeasured()));
    // The group is one object with its own indentation. The loop is there because it was measured,
    // and the fields come in the order device, current, loop, time.
    EXPECT_NE(fuse.find("  \"protection\": {\n"
                        "    \"device\": \"gG\",\n"
                        "    \"rated_current_A\": 25,\n"
                        "    \"source_loop_ohm\": 0.35,\n"
                        "    \"disconnection_s\": 5.0\n"
                        "  },\n"),
              std::string::npos)
        << fuse;
    const std::string breaker = WriteLineFile(RecordOf(BreakerLoopUnknown()));
    // This line uses the simple method and has no names, so the protection device by itself raises
    // the version.
    EXPECT_NE(breaker.find("\"version\": 3,"), std::string::npos) << "protection is new";
    EXPECT_EQ(breaker.find("source_loop_ohm"), std::string::npos) << "not known, not written";
    // A device set and then taken off leaves nothing the file need hold.
    LineState off = BreakerLoopUnknown();
    off.Calculation.protection.device = ProtectionDevice::None;
    // A leftover current that must not reach the file. With the device at None the whole group is
    // dropped and the version falls back, so the text equals that of a line that was never
    // protected.
    off.Calculation.protection.ratedCurrent = 40;
    EXPECT_EQ(WriteLineFile(RecordOf(off)), WriteLineFile(RecordOf(CopperDoubleLength())));
}

// The record takes elements up to the first one not entered. Here 1 to 4 are entered and 5 is not,
// so element 6 is left out although it is marked, and the record holds four elements for two
// receivers.
TEST(LineRecord, HoldsTheEnteredRunFromElementOne) {
    LineState state = EnteredBeyondN();
    state.EnteredElement[6] = true; // past a gap: never part of the run
    const LineRecord record = RecordOf(state);
    EXPECT_EQ(record.NumberofSink, 2);
    EXPECT_EQ(record.elements.size(), 4u);

    const LineState opened = LineFrom(record);
    EXPECT_TRUE(opened.DataEntered);
    // A record carries what was entered and no results, so an opened line must not pass for a
    // calculated one until the calculation has run.
    EXPECT_FALSE(ResultsCurrent(opened));
    EXPECT_TRUE(opened.EnteredElement[4]);
    EXPECT_FALSE(opened.EnteredElement[5]);
    EXPECT_EQ(opened.CurrentofLine[1], 0) << "no results before a calculation";
    EXPECT_FALSE(LineFrom(RecordOf(NothingEntered())).DataEntered);
}

// A valid file with one element, to be spoiled one fault at a time.
std::string ValidFile(const std::string& element = R"({"power_VA": 100, "rated_voltage_V": 220,
    "length_m": 12.5, "cross_section_mm2": 1.5, "material": "copper"})",
                      const std::string& settings = R"("supply_voltage_V": 220, "receivers": 1,
    "double_length": true, "deviation_percent": 5)") {
    return R"({"format": "kvarnelis-line", "version": 1, )" + settings + R"(, "elements": [)" +
           element + "]}";
}

// The valid file as version 2, with these fields at its head.
std::string VersionTwo(const std::string& fields, const std::string& elementEnd = "") {
    std::string text = ValidFile();
    // 14 is the length of the text searched for, with its comma and trailing space. If the spacing
    // in ValidFile changed, find would fail and replace would throw. The new fields land before
    // the settings, so a text that is not empty must end with a comma and a space.
    text.replace(text.find(R"("version": 1, )"), 14, R"("version": 2, )" + fields);
    // The inner rfind finds the bracket that closes the elements, and the outer one goes back from
    // it to the brace of the last element. The addition lands just inside that brace, after the
    // material, so it has to begin with a comma.
    text.insert(text.rfind('}', text.rfind(']')), elementEnd);
    return text;
}

// The valid file as version 3, with these fields at its head and these at
// its element's end.
std::string VersionThree(const std::string& fields, const std::string& elementEnd = "") {
    std::string text = ValidFile();
    // The same splice as in VersionTwo with another number. Two rows may thus differ in version
    // alone, which is how a field is shown to be known in 3 and a surplus in 2.
    text.replace(text.find(R"("version": 1, )"), 14, R"("version": 3, )" + fields);
    text.insert(text.rfind('}', text.rfind(']')), elementEnd);
    return text;
}

// Inside this namespace the name hides the element type, so a test that needs the type writes it
// as kvarnelis::Element.
std::string Element(const std::string& fields) {
    return "{" + fields + "}";
}

// Version 1 has no title or object, so the title comes back empty, and saving such a line must not
// bring in an empty title field. Version 2 gives both texts back, the object checked after
// LineFrom as well.
TEST(LineFile, OpensVersionOneAndReadsTheNameOfVersionTwo) {
    const ReadResult old = ReadLineFile(ValidFile());
    ASSERT_TRUE(old.line) << old.fault;
    EXPECT_EQ(old.line->LineTitle, "");
    const ReadResult named =
        ReadLineFile(VersionTwo(R"("title": "Линия 1", "object": "Цех №2", )"));
    ASSERT_TRUE(named.line) << named.fault;
    EXPECT_EQ(named.line->LineTitle, "Линия 1");
    EXPECT_EQ(LineFrom(*named.line).LineObject, "Цех №2");
    EXPECT_EQ(WriteLineFile(RecordOf(LineFrom(*old.line))).find("title"), std::string::npos)
        << "no name, no field";
}

TEST(LineFile, OfOneMebibyteExactlyIsStillRead) {
    std::string text = ValidFile();
    // Spaces before the closing brace are plain JSON whitespace, so the size changes and the
    // content does not. The limit itself is allowed: the text is exactly MaxLineFileBytes long,
    // while the tests of larger files expect a refusal.
    text.insert(text.size() - 1, MaxLineFileBytes - text.size(), ' ');
    ASSERT_EQ(text.size(), MaxLineFileBytes);
    EXPECT_TRUE(ReadLineFile(text).line) << ReadLineFile(text).fault;
}

// When the text ends too early, the fault belongs to the last line that holds something: an open
// brace, then "format": and a line end give 2 and not 3. In the third case the stray bracket
// really stands on the third line, so the answer is 3.
TEST(LineFile, NamesTheLineOfTextWhereItStopsReadingAsAnEditorCountsIt) {
    // The fault on the first line, on a later one, at a line's start after
    // its line end, and at the end after the last line end: the last line.
    const std::pair<std::string, std::string> cases[] = {{"{]", "1"},
                                                         {"{\n\n  \"format\" ]", "3"},
                                                         {"\n\n]", "3"},
                                                         {"{\n  \"format\":\n", "2"},
                                                         {"\n", "1"}};
    for (const auto& [text, line] : cases)
        EXPECT_EQ(ReadLineFile(text).fault,
                  "это не файл линии: текст не читается как JSON (ошибка в строке " + line + ")")
            << text;
}

// The question is answered from the format field alone. Version 9 and a demand factor of 7 would
// both be refused on reading, yet the files are still line files. The format has to be a text in
// an object: a number there, an array holding the right word, or plain text does not count.
TEST(LineFile, TellsALineFileOfAnyVersionOrFaultFromAnotherFile) {
    EXPECT_TRUE(IsLineFile(ValidFile()));
    EXPECT_TRUE(IsLineFile(R"({"format": "kvarnelis-line", "version": 9})")) << "a newer one";
    EXPECT_TRUE(IsLineFile(VersionThree(R"("demand_factor": 7, )"))) << "with a fault in a value";
    for (const std::string& other :
         {std::string(R"({"format": "other-line"})"), std::string(R"({"format": 1})"),
          std::string(R"({"version": 3})"), std::string("[\"kvarnelis-line\"]"),
          std::string("format: kvarnelis-line"), std::string()})
        EXPECT_FALSE(IsLineFile(other)) << other;
}

TEST(LineFile, CountsNoBracketInsideATextAsNesting) {
    // 150 brackets go past the nesting limit of 64, so a count that ignored quotes would refuse
    // the file. The escaped quote before the brace checks that \" is not taken for the end of the
    // text. In all the title has 152 characters, below its own limit of 200.
    const std::string title = std::string(150, '[') + R"(\"{)";
    const ReadResult read = ReadLineFile(VersionThree(R"("title": ")" + title + R"(", )"));
    ASSERT_TRUE(read.line) << read.fault;
    EXPECT_EQ(read.line->LineTitle, std::string(150, '[') + "\"{");
}

struct BadFileCase {
    const char* name;
    // A std::string and not a pointer, because some rows hold zero bytes and most are put together
    // by the helpers above.
    std::string text;
    const char* fault;
};

class BadLineFile : public ::testing::TestWithParam<BadFileCase> {};

// The text must match in full, so a changed wording in the reader has to be changed here too.
// Fields are judged in a fixed order and the first fault is reported. A row may therefore stop
// after the field it spoils: the one with power_VA as a text has no length or material, and those
// gaps are not what it is refused for.
TEST_P(BadLineFile, IsRefusedWithItsFirstFault) {
    const ReadResult read = ReadLineFile(GetParam().text);
    EXPECT_FALSE(read.line);
    EXPECT_EQ(read.fault, GetParam().fault);
}

// Everything an element needs before its material, all of it valid, so that a row can vary the
// material and what follows it.
const std::string CopperFields = R"("power_VA": 100, "rated_voltage_V": 220, "length_m": 12.5,
    "cross_section_mm2": 1.5)";

INSTANTIATE_TEST_SUITE_P(
    Faults, BadLineFile,
    ::testing::Values(
        BadFileCase{.name = "Empty", .text = "", .fault = "файл пуст"},
        BadFileCase{.name = "Truncated",
                    .text = ValidFile().substr(0, 60),
                    .fault = "это не файл линии: текст не читается как JSON (ошибка в строке 1)"},
        BadFileCase{.name = "Binary",
                    .text = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                    .fault = "это не файл линии: в нём есть нулевой байт, а файл линии — текст"},
        BadFileCase{.name = "ZeroByteAfterAGoodLine",
                    .text = ValidFile() + std::string("\0garbage", 8),
                    .fault = "это не файл линии: в нём есть нулевой байт, а файл линии — текст"},
        BadFileCase{.name = "OverOneMebibyte",
                    .text = ValidFile() + std::string(MaxLineFileBytes, ' '),
                    .fault = "файл больше 1 МиБ, а файл линии столько не занимает"},
        BadFileCase{.name = "AnotherJson",
                    .text = R"({"name": "схема", "items": [1, 2]})",
                    .fault = "это не файл линии Кварнелиса: в нём нет поля «format» со значением "
                             "«kvarnelis-line»"},
        BadFileCase{.name = "JsonOfAnotherKind",
                    .text = "[1, 2, 3]",
                    .fault = "это не файл линии Кварнелиса: в нём нет поля «format» со значением "
                             "«kvarnelis-line»"},
        BadFileCase{
            .name = "NewerVersion",
            .text = R"({"format": "kvarnelis-line", "version": 4, "future": []})",
            .fault = "файл записан более новой версией программы: его формат версии 4, а эта "
                     "программа читает версии от 1 до 3"},
        BadFileCase{
            .name = "VersionZero",
            .text = R"({"format": "kvarnelis-line", "version": 0})",
            .fault = "неизвестная версия файла: его формат версии 0, а эта программа читает "
                     "версии от 1 до 3"},
        BadFileCase{.name = "MethodInVersionTwo",
                    .text = VersionTwo(R"("method": "standard", )"),
                    .fault = "в файле лишнее поле «method»"},
        BadFileCase{.name = "UnknownMethod",
                    .text = VersionThree(R"("method": "exact", )"),
                    .fault = "поле «method» должно быть «simple» или «standard», а в файле "
                             "\"exact\""},
        BadFileCase{.name = "UnknownSystem",
                    .text = VersionThree(R"("system": 3, )"),
                    .fault = "поле «system» должно быть «single_phase» или «three_phase», а в "
                             "файле 3"},
        BadFileCase{.name = "ReactanceBeyondItsRange",
                    .text = VersionThree(R"("reactance_ohm_per_km": 1.5, )"),
                    .fault = "поле «reactance_ohm_per_km» равно 1.5, а реактивное сопротивление "
                             "провода бывает от 0 до 1 Ом/км"},
        BadFileCase{.name = "DemandFactorOfThreeDecimals",
                    .text = VersionThree(R"("demand_factor": 0.655, )"),
                    .fault = "поле «demand_factor» равно 0.655, а коэффициент спроса задаётся с "
                             "точностью до 0.01"},
        BadFileCase{.name = "PowerFactorBelowItsRange",
                    .text = VersionThree("", R"(, "power_factor": 0.05)"),
                    .fault = "у элемента №1 поле «power_factor» равно 0.05, а коэффициент "
                             "мощности бывает от 0.1 до 1"},
        BadFileCase{.name = "UnknownPhase",
                    .text = VersionThree("", R"(, "phase": "D")"),
                    .fault = "у элемента №1 поле «phase» должно быть «A», «B», «C» или «ABC», а "
                             "в файле \"D\""},
        BadFileCase{.name = "NeutralNotInTheList",
                    .text = VersionThree("", R"(, "neutral_cross_section_mm2": 3)"),
                    .fault = "у элемента №1 поле «neutral_cross_section_mm2» равно 3, а сечение "
                             "нулевого провода выбирается из списка: 0.1, 0.22, 0.35, 0.4, 0.5, "
                             "0.75, 1, 1.5, 2.5, 4, 6, 10, 16, 25, 35, 50 мм.кв."},
        BadFileCase{.name = "NameInVersionTwo",
                    .text = VersionTwo("", R"(, "name": "Дом 1")"),
                    .fault = "у элемента №1 лишнее поле «name»"},
        BadFileCase{.name = "NameTooLong",
                    .text = VersionThree("", R"(, "name": ")" + std::string(61, 'x') + "\""),
                    .fault = "у элемента №1 поле «name» (название) не подходит: в тексте 61 "
                             "знаков, а можно не больше 60"},
        BadFileCase{.name = "NameNotAText",
                    .text = VersionThree("", R"(, "name": 12)"),
                    .fault = "у элемента №1 поле «name» должно быть текстом в кавычках, а в "
                             "файле 12"},
        BadFileCase{.name = "ProjectCodeInVersionTwo",
                    .text = VersionTwo(R"("project_code": "1", )"),
                    .fault = "в файле лишнее поле «project_code»"},
        BadFileCase{.name = "CheckedByWithALineEnd",
                    .text = VersionThree(R"("checked_by": "Петров\nИванов", )"),
                    .fault = "поле «checked_by» (проверил) не подходит: в тексте есть управляющий "
                             "символ (перевод строки, табуляция или другой)"},
        BadFileCase{.name = "ProtectionInVersionTwo",
                    .text = VersionTwo(R"("protection": {}, )"),
                    .fault = "в файле лишнее поле «protection»"},
        BadFileCase{.name = "ProtectionNotAGroup",
                    .text = VersionThree(R"("protection": "C16", )"),
                    .fault = "поле «protection» должно быть набором полей в фигурных скобках, а "
                             "в файле \"C16\""},
        BadFileCase{.name = "ProtectionWithoutItsDevice",
                    .text = VersionThree(R"("protection": {"rated_current_A": 16}, )"),
                    .fault = "в поле «protection» нет поля «device»"},
        BadFileCase{
            .name = "UnknownDevice",
            .text = VersionThree(
                R"("protection": {"device": "K", "rated_current_A": 16, "disconnection_s": 0.4}, )"),
            .fault = "поле «protection.device» должно быть «B», «C», «D» или «gG», а в "
                     "файле \"K\""},
        BadFileCase{
            .name = "RatedCurrentTheFuseIsNotMadeIn",
            .text = VersionThree(
                R"("protection": {"device": "gG", "rated_current_A": 13, "disconnection_s": 0.4}, )"),
            .fault = "поле «protection.rated_current_A» равно 13, а предохранитель gG "
                     "бывает на 6, 10, 16, 20, 25, 32, 40, 50, 63, 80 или 100 А"},
        BadFileCase{
            .name = "SourceLoopOfFourDecimals",
            .text = VersionThree(
                R"("protection": {"device": "C", "rated_current_A": 16, "source_loop_ohm": 0.3125, "disconnection_s": 0.4}, )"),
            .fault = "поле «protection.source_loop_ohm» равно 0.3125, а сопротивление "
                     "петли до начала линии задаётся с точностью до 0.001 Ом"},
        BadFileCase{
            .name = "DisconnectionOfOneSecond",
            .text = VersionThree(
                R"("protection": {"device": "C", "rated_current_A": 16, "disconnection_s": 1}, )"),
            .fault = "поле «protection.disconnection_s» должно быть 0.4 или 5, а в файле 1"},
        BadFileCase{
            .name = "AnotherFieldInProtection",
            .text = VersionThree(
                R"("protection": {"device": "C", "rated_current_A": 16, "disconnection_s": 0.4, "curve": "C"}, )"),
            .fault = "в поле «protection» лишнее поле «curve»"},
        BadFileCase{.name = "TitleInVersionOne",
                    .text = ValidFile().insert(1, R"("title": "Линия 1", )"),
                    .fault = "в файле лишнее поле «title»"},
        BadFileCase{.name = "TitleNotText",
                    .text = VersionTwo(R"("title": 12, )"),
                    .fault = "поле «title» должно быть текстом в кавычках, а в файле 12"},
        BadFileCase{
            .name = "TitleTooLong",
            .text = VersionTwo(R"("title": ")" + std::string(201, 'x') + R"(", )"),
            .fault = "поле «title» (название линии) не подходит: в тексте 201 знаков, а можно "
                     "не больше 200"},
        BadFileCase{.name = "ObjectWithALineEnd",
                    .text = VersionTwo(R"("object": "Цех\nN2", )"),
                    .fault = "поле «object» (объект) не подходит: в тексте есть управляющий символ "
                             "(перевод строки, табуляция или другой)"},
        BadFileCase{.name = "MissingField",
                    .text = R"({"format": "kvarnelis-line", "version": 1, "supply_voltage_V": 220,
                        "receivers": 1, "double_length": true, "elements": []})",
                    .fault = "в файле нет поля «deviation_percent»"},
        BadFileCase{
            .name = "ExtraField",
            .text = ValidFile(Element(CopperFields + R"(, "material": "copper", "colour": 1)")),
            .fault = "у элемента №1 лишнее поле «colour»"},
        BadFileCase{.name = "ResistivityGivenForCopper",
                    .text = ValidFile(Element(CopperFields + R"(, "material": "copper",
                        "resistivity_ohm_mm2_per_m": 0.05)")),
                    .fault = "у элемента №1 лишнее поле «resistivity_ohm_mm2_per_m»"},
        BadFileCase{
            .name = "WrongType",
            .text = ValidFile(Element(R"("power_VA": "100", "rated_voltage_V": 220)")),
            .fault = "у элемента №1 поле «power_VA» должно быть целым числом, а в файле \"100\""},
        BadFileCase{
            .name = "FractionWhereTheStateHoldsAnInteger",
            .text = ValidFile(Element(R"("power_VA": 100.5, "rated_voltage_V": 220)")),
            .fault = "у элемента №1 поле «power_VA» должно быть целым числом, а в файле 100.5"},
        BadFileCase{.name = "NotANumber",
                    .text = ValidFile(Element(R"("power_VA": NaN)")),
                    .fault = "это не файл линии: текст не читается как JSON (ошибка в строке 2)"},
        BadFileCase{.name = "Infinity",
                    .text = ValidFile(Element(R"("power_VA": 100, "rated_voltage_V": 220,
                        "length_m": 1e999)")),
                    .fault = "это не файл линии: в нём число, которое не умещается в double"},
        BadFileCase{
            .name = "Negative",
            .text = ValidFile(Element(R"("power_VA": -5, "rated_voltage_V": 220)")),
            .fault =
                "у элемента №1 поле «power_VA» равно -5, а мощность приёмника бывает целым от 1 "
                "до 20000 ВА"},
        BadFileCase{.name = "SupplyOutOfRange",
                    .text = ValidFile(Element(CopperFields + R"(, "material": "copper")"),
                                      R"("supply_voltage_V": 1001, "receivers": 1,
                                 "double_length": true, "deviation_percent": 5)"),
                    .fault = "поле «supply_voltage_V» равно 1001, а напряжение сети бывает целым "
                             "от 1 до 1000 В"},
        BadFileCase{.name = "LengthOutOfRange",
                    .text = ValidFile(Element(R"("power_VA": 100, "rated_voltage_V": 220,
                        "length_m": 0.05)")),
                    .fault = "у элемента №1 поле «length_m» равно 0.05, а длина провода бывает от "
                             "0.1 до "
                             "1000 м"},
        BadFileCase{.name = "LengthFinerThanTheFieldShows",
                    .text = ValidFile(Element(R"("power_VA": 100, "rated_voltage_V": 220,
                        "length_m": 12.34)")),
                    .fault =
                        "у элемента №1 поле «length_m» равно 12.34, а длина провода задаётся с "
                        "точностью до 0.1 м"},
        BadFileCase{.name = "CrossSectionNotInTheList",
                    .text = ValidFile(Element(R"("power_VA": 100, "rated_voltage_V": 220,
                        "length_m": 12.5, "cross_section_mm2": 1.7)")),
                    .fault =
                        "у элемента №1 поле «cross_section_mm2» равно 1.7, а сечение провода "
                        "выбирается из списка: 0.1, 0.22, 0.35, 0.4, 0.5, 0.75, 1, 1.5, 2.5, 4, 6, "
                        "10, 16, 25, 35, 50 мм.кв."},
        BadFileCase{.name = "UnknownMaterial",
                    .text = ValidFile(Element(CopperFields + R"(, "material": "steel")")),
                    .fault = "у элемента №1 поле «material» должно быть «copper», «aluminium» или "
                             "«other», а в файле \"steel\""},
        BadFileCase{.name = "ResistivityOutOfRange",
                    .text = ValidFile(Element(CopperFields + R"(, "material": "other",
                        "resistivity_ohm_mm2_per_m": 0)")),
                    .fault = "у элемента №1 поле «resistivity_ohm_mm2_per_m» равно 0, а удельное "
                             "сопротивление бывает от 0.0001 до 100 Ом·мм.кв/м"},
        BadFileCase{.name = "DeviationNotOffered",
                    .text = ValidFile(Element(CopperFields + R"(, "material": "copper")"),
                                      R"("supply_voltage_V": 220, "receivers": 1,
                                 "double_length": true, "deviation_percent": 7)"),
                    .fault = "поле «deviation_percent» равно 7, а отклонение напряжения бывает 5, "
                             "10 или "
                             "15 %"},
        BadFileCase{.name = "ReceiversOutOfRange",
                    .text = ValidFile(Element(CopperFields + R"(, "material": "copper")"),
                                      R"("supply_voltage_V": 220, "receivers": 51,
                                 "double_length": true, "deviation_percent": 5)"),
                    .fault = "поле «receivers» равно 51, а количество приёмников бывает целым от 1 "
                             "до 50"},
        BadFileCase{.name = "GapInTheEnteredRun",
                    .text = ValidFile(Element(CopperFields + R"(, "material": "copper")") +
                                      ", null, " +
                                      Element(CopperFields + R"(, "material": "copper")")),
                    .fault = "элемент №2 пуст, а введённые элементы идут подряд от первого"},
        BadFileCase{.name = "MoreThanFiftyElements",
                    .text =
                        [] {
                            // A lambda called on the spot, since this row needs a loop inside an
                            // initialiser. The first element goes in without a comma before it.
                            std::string elements =
                                Element(CopperFields + R"(, "material": "copper")");
                            // Counting from 2 to 51 adds 50 elements to the first, which makes 51,
                            // one more than a line may hold. All are valid, so the count is the
                            // only fault.
                            for (int i = 2; i <= 51; ++i)
                                elements +=
                                    ", " + Element(CopperFields + R"(, "material": "copper")");
                            return ValidFile(elements);
                        }(),
                    .fault = "элементов в файле 51, а в линии их не больше 50"},
        // Brackets nested far deeper than any line's, which the JSON library
        // would recurse into once per level and overflow the stack.
        BadFileCase{.name = "BracketsNestedEightyThousandDeep",
                    .text = VersionThree(R"("title": )" + std::string(80000, '[') +
                                         std::string(80000, ']') + ", "),
                    .fault = "это не файл линии: скобки в нём вложены глубже 64 уровней, а в "
                             "файле линии их три"},
        BadFileCase{.name = "AKeyGivenTwice",
                    .text = ValidFile(Element(CopperFields + R"(, "material": "copper")"),
                                      R"("supply_voltage_V": 220, "receivers": 1,
                                 "double_length": true, "deviation_percent": 5, "receivers": 2)"),
                    .fault = "поле «receivers» записано в одном месте дважды, и какое из "
                             "значений верное, не понять"},
        BadFileCase{.name = "AKeyOfAnElementGivenTwice",
                    .text = ValidFile(Element(CopperFields + R"(, "material": "copper", )" +
                                              R"("power_VA": 7)")),
                    .fault = "поле «power_VA» записано в одном месте дважды, и какое из "
                             "значений верное, не понять"},
        BadFileCase{
            .name = "AHugeValueIsQuotedShort",
            .text = VersionThree("", R"(, "phase": ")" + std::string(100000, 'A') + "\""),
            .fault = "у элемента №1 поле «phase» должно быть «A», «B», «C» или «ABC», а в "
                     "файле \"AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA…"}),
    ::testing::PrintToStringParamName());

// An element of СИП-2 3×70+1×54,6 as the file holds it, with its item's
// fields given or replaced.
std::string WiredElement(const std::string& element = R"("cross_section_mm2": 70,
    "material": "aluminium")",
                         const std::string& wire = R"("mark": "СИП-2 3×70+1×54,6", "kind": "СИП-2",
    "material": "aluminium", "phase_mm2": 70, "neutral_mm2": 54.6, "r20_phase_ohm_per_km": 0.443,
    "r20_neutral_ohm_per_km": 0.63, "reactance_ohm_per_km": 0.08, "permissible_current_A": 240,
    "laying": "в воздухе при 25 °C", "source": "ГОСТ 31946-2012")") {
    // Each argument replaces its whole group and not one field, so a row repeats the values it
    // leaves valid. Power, rated voltage and length are fixed and correct, which leaves the
    // cross-section, the material and the wire as places for a fault.
    return R"({"format": "kvarnelis-line", "version": 3, "supply_voltage_V": 230, "receivers": 1,
    "double_length": true, "deviation_percent": 5, "elements": [{"power_VA": 10000,
    "rated_voltage_V": 230, "length_m": 40, )" +
           element + R"(, "wire": {)" + wire + "}}]}";
}

// The list ends at 50 mm², and 70 is accepted because the element carries a wire whose phase
// conductor is 70. The wire's own data is kept in the file in full, down to its source text, so
// the line can be opened without looking the wire up. The second reading shows that the writer
// drops none of it.
TEST(LineFile, KeepsACatalogueWireWholeWithItsCrossSectionAboveTheList) {
    const ReadResult read = ReadLineFile(WiredElement());
    ASSERT_TRUE(read.line) << read.fault;
    const kvarnelis::Element& element = read.line->elements.at(0);
    // Stops the test if the wire was lost, since the checks below read through the optional.
    ASSERT_TRUE(element.wire);
    EXPECT_EQ(element.gauge, 70);
    EXPECT_EQ(element.wire->r20NeutralOhmPerKm, 0.63);
    EXPECT_EQ(element.wire->permissibleCurrentA, 240);
    EXPECT_EQ(element.wire->source, "ГОСТ 31946-2012");
    const ReadResult again = ReadLineFile(WriteLineFile(*read.line));
    ASSERT_TRUE(again.line) << again.fault;
    EXPECT_EQ(*again.line, *read.line);
}

// A second set of rows for the same test, which needs a prefix of its own. Beside a wire, the
// element's cross-section and material must repeat those of its phase conductor: 50 against 70 and
// copper against aluminium give the same message. Without a wire, 70 is held to the list again. A
// separate neutral is a surplus field, as the wire already states its neutral. A missing wire
// field is named by its path, where elements count from 1, and a current of 0 falls below the
// least allowed, 1 A.
INSTANTIATE_TEST_SUITE_P(
    WireFaults, BadLineFile,
    ::testing::Values(
        BadFileCase{.name = "CrossSectionOtherThanItsWires",
                    .text = WiredElement(R"("cross_section_mm2": 50, "material": "aluminium")"),
                    .fault = "у элемента №1 сечение и материал должны быть те же, что у фазной "
                             "жилы провода «СИП-2 3×70+1×54,6»: 70 мм.кв., «aluminium»"},
        BadFileCase{.name = "MaterialOtherThanItsWires",
                    .text = WiredElement(R"("cross_section_mm2": 70, "material": "copper")"),
                    .fault = "у элемента №1 сечение и материал должны быть те же, что у фазной "
                             "жилы провода «СИП-2 3×70+1×54,6»: 70 мм.кв., «aluminium»"},
        BadFileCase{.name = "AboveTheListWithoutAWire",
                    .text = ValidFile(R"({"power_VA": 100, "rated_voltage_V": 220,
    "length_m": 12.5, "cross_section_mm2": 70, "material": "aluminium"})"),
                    .fault = "у элемента №1 поле «cross_section_mm2» равно 70, а сечение провода "
                             "выбирается из списка: 0.1, 0.22, 0.35, 0.4, 0.5, 0.75, 1, 1.5, 2.5, "
                             "4, 6, 10, 16, 25, 35, 50 мм.кв."},
        BadFileCase{.name = "WireWithoutItsCurrent",
                    .text = WiredElement(R"("cross_section_mm2": 70, "material": "aluminium")",
                                         R"("mark": "А", "kind": "Б", "material": "aluminium",
    "phase_mm2": 70, "neutral_mm2": 70, "r20_phase_ohm_per_km": 0.4,
    "r20_neutral_ohm_per_km": 0.4, "reactance_ohm_per_km": 0.08, "laying": "в", "source": "с")"),
                    .fault = "в поле «elements.1.wire» нет поля «permissible_current_A»"},
        BadFileCase{.name = "WireOfNoCurrent",
                    .text = WiredElement(R"("cross_section_mm2": 70, "material": "aluminium")",
                                         R"("mark": "А", "kind": "Б", "material": "aluminium",
    "phase_mm2": 70, "neutral_mm2": 70, "r20_phase_ohm_per_km": 0.4,
    "r20_neutral_ohm_per_km": 0.4, "reactance_ohm_per_km": 0.08, "permissible_current_A": 0,
    "laying": "в", "source": "с")"),
                    .fault = "у элемента №1 провод «А» не подходит: допустимый ток провода "
                             "бывает целым от 1 до 10000 А"},
        BadFileCase{.name = "NeutralBesideAWire",
                    .text = WiredElement(R"("cross_section_mm2": 70, "material": "aluminium",
    "neutral_cross_section_mm2": 50)"),
                    .fault = "у элемента №1 лишнее поле «neutral_cross_section_mm2»"}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace kvarnelis
