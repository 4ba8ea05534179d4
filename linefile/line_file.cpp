// SPDX-License-Identifier: GPL-3.0-or-later
#include "linefile/line_file.h"

#include "core/choice_list.h"
#include "core/entry_ranges.h"
#include "core/line_text.h"
#include "core/number_text.h"
#include "core/protection.h"
#include "core/value_rules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace kvarnelis {

namespace {

using Json = nlohmann::ordered_json;

// The file's field names, with their units.
constexpr const char* FormatKey = "format";
constexpr const char* VersionKey = "version";
constexpr const char* TitleKey = "title";
constexpr const char* ObjectKey = "object";
constexpr const char* SupplyKey = "supply_voltage_V";
constexpr const char* ReceiversKey = "receivers";
constexpr const char* DoubleLengthKey = "double_length";
constexpr const char* DeviationKey = "deviation_percent";
constexpr const char* ElementsKey = "elements";
constexpr const char* PowerKey = "power_VA";
constexpr const char* SinkVoltageKey = "rated_voltage_V";
constexpr const char* LengthKey = "length_m";
constexpr const char* GaugeKey = "cross_section_mm2";
constexpr const char* MaterialKey = "material";
constexpr const char* ResistivityKey = "resistivity_ohm_mm2_per_m";
// Version 3: the standard method.
constexpr const char* MethodKey = "method";
constexpr const char* SystemKey = "system";
constexpr const char* ReactanceKey = "reactance_ohm_per_km";
constexpr const char* DemandFactorKey = "demand_factor";
constexpr const char* PowerFactorKey = "power_factor";
constexpr const char* PhaseKey = "phase";
constexpr const char* NeutralGaugeKey = "neutral_cross_section_mm2";
constexpr const char* NameKey = "name";
// A catalogue wire, stored whole so that the line computes alike wherever
// it is opened.
constexpr const char* WireKey = "wire";
constexpr const char* MarkKey = "mark";
constexpr const char* KindKey = "kind";
constexpr const char* PhaseMm2Key = "phase_mm2";
constexpr const char* NeutralMm2Key = "neutral_mm2";
constexpr const char* R20PhaseKey = "r20_phase_ohm_per_km";
constexpr const char* R20NeutralKey = "r20_neutral_ohm_per_km";
// Spelt the same as ReactanceKey, and the two don't clash: that one stands at the top of the file,
// this one inside a wire's group.
constexpr const char* WireReactanceKey = "reactance_ohm_per_km";
constexpr const char* PermissibleKey = "permissible_current_A";
constexpr const char* LayingKey = "laying";
constexpr const char* SourceKey = "source";
// The project's particulars, version 3 too.
constexpr const char* OrganisationKey = "organisation";
constexpr const char* ProjectCodeKey = "project_code";
constexpr const char* DesignedByKey = "designed_by";
constexpr const char* CheckedByKey = "checked_by";
// The protection at the head of the line, absent when it has none.
constexpr const char* ProtectionKey = "protection";
constexpr const char* DeviceKey = "device";
constexpr const char* RatedCurrentKey = "rated_current_A";
constexpr const char* SourceLoopKey = "source_loop_ohm";
constexpr const char* DisconnectionKey = "disconnection_s";

// Each of these tables serves both ways, NameOf when writing and NamedOf when reading, so a word
// changed here makes the files already written with it unreadable.
constexpr std::pair<Method, const char*> MethodNames[] = {{Method::Simple, "simple"},
                                                          {Method::Standard, "standard"}};
constexpr std::pair<SupplySystem, const char*> SystemNames[] = {
    {SupplySystem::SinglePhase, "single_phase"}, {SupplySystem::ThreePhase, "three_phase"}};
// The file's own words, which stay as they are whatever the window calls them.
constexpr std::pair<Phase, const char*> PhaseValues[] = {
    {Phase::A, "A"}, {Phase::B, "B"}, {Phase::C, "C"}, {Phase::ABC, "ABC"}};

// A value missing from the table comes out as an empty string, which NamedOf refuses on reading
// back. A new enumerator therefore needs its row in the table before a line can hold it.
template <typename T, std::size_t Count>
const char* NameOf(const std::pair<T, const char*> (&names)[Count], T value) {
    for (const auto& [known, name] : names) {
        if (known == value)
            return name;
    }
    return "";
}

// The material that a file names, if any.
const MaterialEntry* MaterialNamed(const std::string& name) {
    // The match is exact, letter case included. The pointer is into the constexpr table and stays
    // valid for the whole run. The entry for «other» is found like the two metals, so a caller
    // that can't take it has to refuse it itself.
    for (const MaterialEntry& entry : Materials) {
        if (entry.fileName == name)
            return &entry;
    }
    return nullptr;
}

// Where a fault lies: a field of the line, of an element, or of a group of
// the line's fields.
struct Place {
    int element = 0;             // 0: the line itself
    // Only borrowed: the characters must outlive the Place. A key constant does; a name put
    // together at run time needs a string kept beside it, as in ReadWire.
    const char* group = nullptr; // the line's field that holds the others

    // For faults in a field's value. Element 3 and "length_m" give "у элемента №3 поле
    // «length_m»"; the group "protection" and "device" give "поле «protection.device»". A group
    // hides the element's number, so a group inside an element has to carry the number in its own
    // name.
    std::string Of(const char* key) const {
        if (group)
            return std::string("поле «") + group + "." + key + "»";
        const std::string field = std::string("поле «") + key + "»";
        return element == 0 ? field : "у элемента №" + std::to_string(element) + " " + field;
    }
    // For faults where the field itself is missing or unwanted, so that the sentence is about what
    // should or should not hold it: "в файле нет поля «version»".
    std::string Owner() const {
        if (group)
            return std::string("в поле «") + group + "»";
        return element == 0 ? "в файле" : "у элемента №" + std::to_string(element);
    }
};

// A value as a message quotes it, cut short.
std::string Quoted(const Json& value) {
    // dump() throws on text that is not UTF-8, but the values quoted here come out of the parser,
    // which refuses such text. Its recursion is bounded by the nesting check made before parsing.
    return ShortenedText(value.dump());
}

// Raised with the first fault; caught once, in ReadLineFile.
struct Fault {
    // A whole message, shown as it stands. The handler round ReadLine takes this type and no
    // other, so the readers below test a value's JSON type before calling get(): a library
    // exception for a wrong type would pass straight through it.
    std::string text;
};

// The reference points into the parsed file and lives as long as that does. Callers have made sure
// that object is a JSON object; in anything else find() would find nothing and the field would be
// reported as missing.
const Json& Field(const Json& object, const char* key, Place place) {
    const auto found = object.find(key);
    if (found == object.end())
        throw Fault{place.Owner() + " нет поля «" + key + "»"};
    return *found;
}

// Strict on purpose of the optional fields: a misspelt "demand_facter" would otherwise be passed
// over and the line computed with the default factor. The first unknown key in the file's own
// order is the one reported.
void NoOtherFields(const Json& object, std::initializer_list<const char*> keys, Place place) {
    for (auto field = object.begin(); field != object.end(); ++field) {
        const std::string& key = field.key();
        if (std::none_of(keys.begin(), keys.end(), [&](const char* known) { return key == known; }))
            throw Fault{place.Owner() + " лишнее поле «" + key + "»"};
    }
}

// The library tells integers from reals by how they are written, so 220.0 is refused here although
// its value is whole.
long long WholeNumber(const Json& object, const char* key, Place place) {
    const Json& value = Field(object, key, place);
    if (!value.is_number_integer())
        throw Fault{place.Of(key) + " должно быть целым числом, а в файле " + Quoted(value)};
    return value.get<long long>();
}

// The value of an integer field, held to its rule.
int Integer(const Json& object, const char* key, Place place, ValueField field) {
    // The rule is applied to the wide number, before the cast to int. Cast first, 4294967516 would
    // turn into 220 and pass for an ordinary voltage.
    const long long number = WholeNumber(object, key, place);
    if (const auto fault = ValueFault(field, static_cast<double>(number), "."))
        throw Fault{place.Of(key) + " равно " + Quoted(object.at(key)) + ", а " + *fault};
    return static_cast<int>(number);
}

// Integers are taken too, so 5 reads as 5.0. Nothing but the type is checked: callers that don't
// go through RealOf judge the number themselves, as ReadWire does through WireItemFault.
double Real(const Json& object, const char* key, Place place) {
    const Json& value = Field(object, key, place);
    if (!value.is_number())
        throw Fault{place.Of(key) + " должно быть числом, а в файле " + Quoted(value)};
    return value.get<double>();
}

// The value of a real field, held to its rule.
double RealOf(const Json& object, const char* key, Place place, ValueField field) {
    // The message quotes the value from the JSON and not this double. at() can't fail there, as
    // Real has already found the key.
    const double number = Real(object, key, place);
    if (const auto fault = ValueFault(field, number, "."))
        throw Fault{place.Of(key) + " равно " + Quoted(object.at(key)) + ", а " + *fault};
    return number;
}

// One of the names a field may hold, or its absence: the default.
template <typename T, std::size_t Count>
T NamedOf(const Json& object, const char* key, Place place,
          const std::pair<T, const char*> (&names)[Count], T absent) {
    // Only a missing key gives the default. A null, a number or an unknown word all end in the
    // same fault, which lists the words of the table.
    const auto found = object.find(key);
    if (found == object.end())
        return absent;
    for (const auto& [value, name] : names) {
        // The type is tested first because get<std::string>() throws on a value that is not a
        // string.
        if (found->is_string() && found->get<std::string>() == name)
            return value;
    }
    std::vector<std::string> choices;
    for (const auto& entry : names)
        choices.push_back("«" + std::string(entry.second) + "»");
    throw Fault{place.Of(key) + " должно быть " + ChoiceList(choices) + ", а в файле " +
                Quoted(*found)};
}

// A real field of version 3, held to its rule, or its default when absent.
double OptionalReal(const Json& object, const char* key, Place place, ValueField field,
                    double absent) {
    // A field that is there but null is refused as not a number and doesn't count as absent. In
    // files of versions 1 and 2 these fields have been refused as unwanted by then, so what comes
    // back is the default.
    return object.contains(key) ? RealOf(object, key, place, field) : absent;
}

// A text of the line or of an element: absent, or a text of the line's rules.
std::string LineText(const Json& group, const char* key, const char* what, Place place = {},
                     int maxLength = MaxLineTextLength) {
    // A missing text and an empty string are not told apart in the result. Where a text is
    // required, WireText adds that check.
    const auto found = group.find(key);
    if (found == group.end())
        return {};
    if (!found->is_string())
        throw Fault{place.Of(key) + " должно быть текстом в кавычках, а в файле " + Quoted(*found)};
    const std::string text = found->get<std::string>();
    if (const auto fault = LineTextFault(text, maxLength))
        throw Fault{place.Of(key) + " (" + what + ") не подходит: " + *fault};
    return text;
}

// A text of a wire's item: present and a text of the line's rules.
std::string WireText(const Json& group, const char* key, const char* what, Place place) {
    // Called for its fault alone. LineText would take a missing key for an empty text, and the
    // message would then say that the field is empty when it isn't there.
    Field(group, key, place);
    const std::string text = LineText(group, key, what, place);
    if (text.empty())
        throw Fault{place.Of(key) + " (" + what + ") пусто"};
    return text;
}

WireItem ReadWire(const Json& entry, Place owner) {
    const Json& group = Field(entry, WireKey, owner);
    // Must stay alive as long as place, which keeps a pointer to its characters. For element 3 it
    // is "elements.3.wire", so a fault in the mark is placed at "поле «elements.3.wire.mark»".
    const std::string name = "elements." + std::to_string(owner.element) + "." + WireKey;
    const Place place{.element = owner.element, .group = name.c_str()};
    // The group itself is at fault here, so the message is placed by owner; place speaks of the
    // fields inside it.
    if (!group.is_object())
        throw Fault{owner.Of(WireKey) +
                    " должно быть набором полей в фигурных скобках, а в файле " + Quoted(group)};
    NoOtherFields(group,
                  {MarkKey, KindKey, MaterialKey, PhaseMm2Key, NeutralMm2Key, R20PhaseKey,
                   R20NeutralKey, WireReactanceKey, PermissibleKey, LayingKey, SourceKey},
                  place);
    WireItem item;
    item.mark = WireText(group, MarkKey, "обозначение провода", place);
    item.kind = WireText(group, KindKey, "вид провода", place);
    const Json& material = Field(group, MaterialKey, place);
    const MaterialEntry* named =
        material.is_string() ? MaterialNamed(material.get<std::string>()) : nullptr;
    // MaterialNamed finds «other» as well, but a wire's group has no field for a resistivity given
    // by value, so only the two named metals are let through.
    if (!named || named->material == Material::Other)
        throw Fault{place.Of(MaterialKey) + " должно быть «copper» или «aluminium», а в файле " +
                    Quoted(material)};
    item.material = named->material;
    // The figures are read for their type only. Their ranges are judged together by WireItemFault
    // once the item is complete, so the same rules hold for a wire from a line file and for any
    // other caller of that function.
    item.phaseMm2 = Real(group, PhaseMm2Key, place);
    item.neutralMm2 = Real(group, NeutralMm2Key, place);
    item.r20PhaseOhmPerKm = Real(group, R20PhaseKey, place);
    item.r20NeutralOhmPerKm = Real(group, R20NeutralKey, place);
    item.reactanceOhmPerKm = Real(group, WireReactanceKey, place);
    // The clamp keeps the cast within int: 5000000000 would otherwise narrow to 705032704. It
    // becomes 100000 instead, and -7 becomes -1, and WireItemFault judges the clamped figure.
    item.permissibleCurrentA = static_cast<int>(
        std::clamp<long long>(WholeNumber(group, PermissibleKey, place), -1, 100000));
    item.laying = WireText(group, LayingKey, "условие прокладки", place);
    item.source = WireText(group, SourceKey, "источник данных", place);
    // By now the mark has been read, so the message can name the wire by it, and the element by
    // its number, instead of pointing at a single field.
    if (const auto fault = WireItemFault(item))
        throw Fault{owner.Owner() + " провод «" + ShortenedText(item.mark) +
                    "» не подходит: " + *fault};
    return item;
}

Element ReadElement(const Json& entry, Place place, long long version) {
    // A null is told apart from other wrong types so that the message can speak of a gap in the
    // list: an element's number is its position, and a gap can't be kept.
    if (entry.is_null()) {
        throw Fault{"элемент №" + std::to_string(place.element) +
                    " пуст, а введённые элементы идут подряд от первого"};
    }
    if (!entry.is_object()) {
        throw Fault{"элемент №" + std::to_string(place.element) +
                    " должен быть набором полей в фигурных скобках, а в файле " + Quoted(entry)};
    }
    Element element;
    // The fields are read in a fixed order, whatever their order in the file, and the first fault
    // ends the reading. An element with both a bad power and a bad length is reported for its
    // power.
    element.power = Integer(entry, PowerKey, place, ValueField::Power);
    element.sinkVoltage = Integer(entry, SinkVoltageKey, place, ValueField::SinkVoltage);
    element.length = RealOf(entry, LengthKey, place, ValueField::Length);
    // With a catalogue wire the cross-section is its phase conductor's,
    // whatever the list holds.
    const bool wired = version >= 3 && entry.is_object() && entry.contains(WireKey);
    // A catalogue conductor may have a cross-section that the drop-down list lacks, so the list's
    // rule is set aside and the number is checked further down against the wire's own. Below
    // version 3 wired is false, and a "wire" field is refused as unwanted.
    element.gauge =
        wired ? Real(entry, GaugeKey, place) : RealOf(entry, GaugeKey, place, ValueField::Gauge);

    const Json& material = Field(entry, MaterialKey, place);
    const MaterialEntry* named =
        material.is_string() ? MaterialNamed(material.get<std::string>()) : nullptr;
    if (!named) {
        std::vector<std::string> names;
        for (const MaterialEntry& known : Materials)
            names.push_back("«" + std::string(known.fileName) + "»");
        throw Fault{place.Of(MaterialKey) + " должно быть " + ChoiceList(names) + ", а в файле " +
                    Quoted(material)};
    }
    // Which fields are allowed depends on the material and on the wire, so the check for unwanted
    // ones has to wait until both are known. A resistivity may stand only beside «other»; for a
    // named metal MaterialKey fills its slot in the list a second time, which changes nothing.
    // Likewise a wire and a neutral's cross-section exclude each other.
    const bool other = named->material == Material::Other;
    if (version < 3)
        NoOtherFields(entry,
                      {PowerKey, SinkVoltageKey, LengthKey, GaugeKey, MaterialKey,
                       other ? ResistivityKey : MaterialKey},
                      place);
    else
        NoOtherFields(entry,
                      {PowerKey, SinkVoltageKey, LengthKey, GaugeKey, MaterialKey,
                       other ? ResistivityKey : MaterialKey, PowerFactorKey, PhaseKey,
                       wired ? WireKey : NeutralGaugeKey, NameKey},
                      place);
    // A named material takes exactly the table's constant. WriteLineFile finds the name again by
    // exact comparison with it, so nothing may round or recompute the value in between.
    element.resistivity =
        other ? RealOf(entry, ResistivityKey, place, ValueField::Resistivity) : named->resistivity;
    // The default handed over is the value the new Element already has, so the defaults are kept
    // in one place, the struct, and not repeated here.
    element.powerFactor =
        OptionalReal(entry, PowerFactorKey, place, ValueField::PowerFactor, element.powerFactor);
    // The phase stays unset when the file gives none, which is not the same as any named phase. As
    // the key is known to be there, the default passed to NamedOf is not used.
    if (entry.contains(PhaseKey))
        element.phase = NamedOf(entry, PhaseKey, place, PhaseValues, Phase::A);
    // With a wire this field has been refused above, so the element keeps its default and the
    // neutral's figures are those inside the wire.
    element.neutralGauge =
        OptionalReal(entry, NeutralGaugeKey, place, ValueField::NeutralGauge, element.neutralGauge);
    if (version >= 3)
        element.name = LineText(entry, NameKey, "название", place, MaxElementNameLength);
    if (wired) {
        element.wire = ReadWire(entry, place);
        // The cross-section and the material stand twice in the file, and the two must agree, or
        // the element would contradict its own wire. Exact comparison will do, as both numbers
        // come from the same parser: 70 and 70.0 are equal, 70 and 70.1 are a fault.
        if (element.gauge != element.wire->phaseMm2 || named->material != element.wire->material) {
            throw Fault{place.Owner() +
                        " сечение и материал должны быть те же, что у фазной жилы "
                        "провода «" +
                        ShortenedText(element.wire->mark) +
                        "»: " + ShortestText(element.wire->phaseMm2, ".") + " мм.кв., «" +
                        std::string(MaterialOf(element.wire->material).fileName) + "»"};
        }
    }
    return element;
}

// The protection's group, absent for a line with none.
Protection ReadProtection(const Json& file) {
    // Starts with the device None, which is what a file without the group gives. The same value
    // serves below as the mark that no device has matched yet.
    Protection protection;
    const auto found = file.find(ProtectionKey);
    if (found == file.end())
        return protection;
    const Place place{.element = 0, .group = ProtectionKey};
    // An empty Place is used for this message because the fault is the group's own; place would
    // call it «protection.protection».
    if (!found->is_object())
        throw Fault{Place{}.Of(ProtectionKey) +
                    " должно быть набором полей в фигурных скобках, а в файле " + Quoted(*found)};
    const Json& group = *found;
    NoOtherFields(group, {DeviceKey, RatedCurrentKey, SourceLoopKey, DisconnectionKey}, place);
    const Json& device = Field(group, DeviceKey, place);
    std::vector<std::string> names;
    // One pass both looks for the device and gathers the codes for the message. None is skipped,
    // so its code is neither accepted nor offered: a line without protection leaves the whole
    // group out.
    for (const DeviceEntry& entry : Devices) {
        if (entry.device == ProtectionDevice::None)
            continue;
        names.push_back("«" + std::string(entry.code) + "»");
        if (device.is_string() && device.get<std::string>() == entry.code)
            protection.device = entry.device;
    }
    if (protection.device == ProtectionDevice::None)
        throw Fault{place.Of(DeviceKey) + " должно быть " + ChoiceList(names) + ", а в файле " +
                    Quoted(device)};
    const long long rated = WholeNumber(group, RatedCurrentKey, place);
    // The currents allowed depend on the device, so it has to be settled first. The number is
    // compared while still a long long, and the cast after the search loses nothing because the
    // number equals one of the ints listed.
    const auto currents = RatedCurrents(protection.device);
    if (std::find(currents.begin(), currents.end(), rated) == currents.end()) {
        std::vector<std::string> listed;
        for (const int current : currents)
            listed.push_back(std::to_string(current));
        throw Fault{place.Of(RatedCurrentKey) + " равно " + Quoted(group.at(RatedCurrentKey)) +
                    ", а " + std::string(DeviceOf(protection.device).item) + " бывает на " +
                    ChoiceList(listed) + " А"};
    }
    protection.ratedCurrent = static_cast<int>(rated);
    // Left unset when absent, which is different from a loop of zero ohms; WriteLineFile keeps the
    // difference by leaving the field out again.
    if (group.contains(SourceLoopKey))
        protection.sourceLoop = RealOf(group, SourceLoopKey, place, ValueField::SourceLoop);
    const double time = Real(group, DisconnectionKey, place);
    // Only two times exist, so they are compared exactly: 0.4 in the file and 0.4 in the code
    // round to the same double, and 5 and 5.0 both read as 5.
    if (time != 0.4 && time != 5)
        throw Fault{place.Of(DisconnectionKey) + " должно быть 0.4 или 5, а в файле " +
                    Quoted(group.at(DisconnectionKey))};
    protection.time = time == 5 ? DisconnectionTime::Distribution : DisconnectionTime::Final;
    return protection;
}

LineRecord ReadLine(const Json& file) {
    const Place line;
    // The format is looked at before anything else, so that some other program's JSON is called
    // not a line file and isn't reported for the first field it happens to lack.
    const auto format = file.is_object() ? file.find(FormatKey) : file.end();
    if (!file.is_object() || format == file.end() || *format != LineFileFormat) {
        throw Fault{"это не файл линии Кварнелиса: в нём нет поля «format» со значением «" +
                    std::string(LineFileFormat) + "»"};
    }
    // The version has to be settled before the lists of fields are applied: a newer file may hold
    // fields this program doesn't know, and the user should hear of the version and not of an
    // unwanted field.
    const long long version = WholeNumber(file, VersionKey, line);
    if (version < 1 || version > LineFileVersion) {
        const bool newer = version > LineFileVersion;
        throw Fault{std::string(newer ? "файл записан более новой версией программы: "
                                      : "неизвестная версия файла: ") +
                    "его формат версии " + std::to_string(version) +
                    ", а эта программа читает версии от 1 до " + std::to_string(LineFileVersion)};
    }
    // Each version has its own closed list, so a version 2 file with "method" is refused. This is
    // also why the optional fields can be read below without asking for the version: in an older
    // file they are certain to be absent. A new field has to be added to the list as well as to
    // the reader.
    if (version == 1) {
        NoOtherFields(file,
                      {FormatKey, VersionKey, SupplyKey, ReceiversKey, DoubleLengthKey,
                       DeviationKey, ElementsKey},
                      line);
    } else if (version == 2) {
        NoOtherFields(file,
                      {FormatKey, VersionKey, SupplyKey, ReceiversKey, DoubleLengthKey,
                       DeviationKey, ElementsKey, TitleKey, ObjectKey},
                      line);
    } else {
        NoOtherFields(file,
                      {FormatKey, VersionKey, SupplyKey, ReceiversKey, DoubleLengthKey,
                       DeviationKey, ElementsKey, TitleKey, ObjectKey, MethodKey, SystemKey,
                       ReactanceKey, DemandFactorKey, ProtectionKey, OrganisationKey,
                       ProjectCodeKey, DesignedByKey, CheckedByKey},
                      line);
    }

    LineRecord record;
    record.VoltageofLine = Integer(file, SupplyKey, line, ValueField::Supply);
    record.NumberofSink = Integer(file, ReceiversKey, line, ValueField::Receivers);
    const Json& doubleLength = Field(file, DoubleLengthKey, line);
    if (!doubleLength.is_boolean()) {
        throw Fault{line.Of(DoubleLengthKey) + " должно быть true или false, а в файле " +
                    Quoted(doubleLength)};
    }
    // The record keeps the flag as a factor, 2 for true and 1 for false; WriteLineFile turns it
    // back by comparing with 2.
    record.DoubleLength = doubleLength.get<bool>() ? 2 : 1;
    record.DeviationofVoltage = Integer(file, DeviationKey, line, ValueField::Deviation);

    const Json& elements = Field(file, ElementsKey, line);
    if (!elements.is_array())
        throw Fault{line.Of(ElementsKey) + " должно быть списком в квадратных скобках, а в файле " +
                    Quoted(elements)};
    // Checked before the elements are read, so a list that is too long is reported for its length
    // and not for a fault in one of its elements.
    if (elements.size() > static_cast<std::size_t>(MaxElements)) {
        throw Fault{"элементов в файле " + std::to_string(elements.size()) +
                    ", а в линии их не больше " + std::to_string(MaxElements)};
    }
    int number = 0;
    // The number grows before use, so the first element is №1 in the messages, as the user counts
    // them.
    for (const Json& entry : elements)
        record.elements.push_back(ReadElement(entry, Place{++number}, version));
    record.LineTitle = LineText(file, TitleKey, "название линии");
    record.LineObject = LineText(file, ObjectKey, "объект");
    record.Project = {.organisation = LineText(file, OrganisationKey, "организация"),
                      .projectCode = LineText(file, ProjectCodeKey, "шифр проекта"),
                      .designedBy = LineText(file, DesignedByKey, "разработал"),
                      .checkedBy = LineText(file, CheckedByKey, "проверил")};
    // Each field below passes its own present value as its default, so a version 1 or 2 file gets
    // the settings of a fresh CalculationSettings. WriteLineFile relies on the same defaults when
    // it leaves the settings out, so changing one of them changes how files already saved are
    // computed.
    CalculationSettings& calculation = record.Calculation;
    calculation.method = NamedOf(file, MethodKey, line, MethodNames, calculation.method);
    calculation.system = NamedOf(file, SystemKey, line, SystemNames, calculation.system);
    calculation.reactance =
        OptionalReal(file, ReactanceKey, line, ValueField::Reactance, calculation.reactance);
    calculation.demandFactor = OptionalReal(file, DemandFactorKey, line, ValueField::DemandFactor,
                                            calculation.demandFactor);
    calculation.protection = ReadProtection(file);
    return record;
}

// How deep the brackets of a JSON text nest, outside its strings, up to
// one past `limit`: counted before anything parses, since the JSON library
// recurses once per level when it copies or writes a value.
int NestingDepth(std::string_view bytes, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote doesn't end the
            // string. In {"a\"[":1} the bracket is still inside the key, and the depth doesn't go
            // past 1.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Stops at the first bracket too many, so the result is limit + 1 at most and the rest
            // of the text isn't scanned.
            if (++depth > limit)
                return depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    // This is the depth at the end and not the deepest one: balanced text gives 0. The result is
    // therefore good only for comparing with the limit. Stray closing brackets can take it below
    // zero, but the parser refuses such text at the first of them.
    return depth;
}

// A line file nests three levels: the file, its elements, an element.
constexpr int MaxNesting = 64;

// The JSON of a file, with the first key given twice in one object, if
// any: the JSON library would keep the last of them without a word.
Json ParseNotingRepeats(std::string_view bytes, std::string& repeated) {
    // One list for each object still open, the innermost last. The same key in two different
    // objects, as "power_VA" in each element, is thus no repeat.
    std::vector<std::vector<std::string>> keys; // of each object open
    const Json::parser_callback_t note = [&](int, Json::parse_event_t event, Json& parsed) {
        using Event = Json::parse_event_t;
        if (event == Event::object_start) {
            keys.emplace_back();
        } else if (event == Event::object_end) {
            keys.pop_back();
        } else if (event == Event::key && !keys.empty()) {
            // The key belongs to the innermost open object. It is added even when it is a repeat,
            // and only the first repeat found is kept for the message.
            std::vector<std::string>& seen = keys.back();
            const std::string key = parsed.get<std::string>();
            if (repeated.empty() && std::find(seen.begin(), seen.end(), key) != seen.end())
                repeated = key;
            seen.push_back(key);
        }
        // True keeps the value; false would make the library drop it from the result.
        return true;
    };
    // Throws on text that is not JSON, so repeated is of use only when this returns.
    return Json::parse(bytes.begin(), bytes.end(), note);
}

} // namespace

ReadResult ReadLineFile(std::string_view bytes) {
    // The checks run from the cheapest to the dearest, and the size and nesting are bounded before
    // the parser sees the text. The result holds either a line and no message, or no line and the
    // reason.
    if (bytes.empty())
        return {std::nullopt, "файл пуст"};
    if (bytes.size() > MaxLineFileBytes)
        return {std::nullopt, "файл больше 1 МиБ, а файл линии столько не занимает"};
    // A line file is text, and no text holds a zero byte.
    if (bytes.find('\0') != std::string_view::npos)
        return {std::nullopt, "это не файл линии: в нём есть нулевой байт, а файл линии — текст"};
    if (NestingDepth(bytes, MaxNesting) > MaxNesting)
        return {std::nullopt, "это не файл линии: скобки в нём вложены глубже " +
                                  std::to_string(MaxNesting) + " уровней, а в файле линии их три"};
    Json file;
    std::string repeated;
    try {
        file = ParseNotingRepeats(bytes, repeated);
    } catch (const Json::parse_error& error) {
        // error.byte counts from 1; the line is the one a text editor shows.
        const std::size_t end = std::min<std::size_t>(error.byte, bytes.size());
        const auto line = std::count(bytes.begin(), bytes.begin() + static_cast<long>(end), '\n') +
                          (end > 0 && bytes[end - 1] == '\n' ? 0 : 1);
        return {std::nullopt, "это не файл линии: текст не читается как JSON (ошибка в строке " +
                                  std::to_string(line) + ")"};
    } catch (const Json::exception&) {
        // This handler has to follow the one for parse_error, a type derived from it, or it would
        // take the syntax errors too. A number such as 1e999 ends up here.
        return {std::nullopt, "это не файл линии: в нём число, которое не умещается в double"};
    }
    // Asked before the fields are read, because by now the parsed object holds just one of the two
    // values and ReadLine couldn't notice the other.
    if (!repeated.empty())
        return {std::nullopt, "поле «" + ShortenedText(repeated) +
                                  "» записано в одном месте дважды, и какое из значений верное, "
                                  "не понять"};
    try {
        return {ReadLine(file), {}};
    } catch (const Fault& fault) {
        return {std::nullopt, fault.text};
    }
}

bool IsLineFile(std::string_view bytes) {
    // A line of a newer version, or one with a fault in a value, is a line
    // file all the same.
    if (NestingDepth(bytes, MaxNesting) > MaxNesting)
        return false;
    // With exceptions turned off, text that is not JSON gives a discarded value, which is no
    // object and so ends in false on the next line.
    const Json file = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!file.is_object())
        return false;
    const auto format = file.find(FormatKey);
    return format != file.end() && format->is_string() && *format == LineFileFormat;
}

// Takes a plain buffer of size bytes, which needs no closing zero.
ReadResult ReadLineFile(const char* data, std::size_t size) {
    return ReadLineFile(std::string_view(data, size));
}

std::string WriteLineFile(const LineRecord& line) {
    // Version 3 only for a line that uses what it adds.
    const Element plain;
    // A protection set to none keeps nothing the file need hold.
    CalculationSettings used = line.Calculation;
    // A device set back to None may leave its old current or time behind. Unless these are
    // cleared, the comparison below would find a difference and write version 3 for a protection
    // that isn't in the file.
    if (used.protection.device == ProtectionDevice::None)
        used.protection = {};
    // Has to name all that a version 2 file can't hold. Whatever were missed here would still be
    // written below, under version 2, and the reader would refuse it as an unwanted field. A line
    // with only a title stays version 2; a single named element makes it version 3.
    const bool standard =
        used != CalculationSettings{} || line.Project != ProjectParticulars{} ||
        std::any_of(line.elements.begin(), line.elements.end(), [&](const Element& element) {
            return element.powerFactor != plain.powerFactor || element.phase ||
                   element.neutralGauge != plain.neutralGauge || !element.name.empty() ||
                   element.wire;
        });
    Json elements = Json::array();
    for (const Element& element : line.elements) {
        Json entry{{PowerKey, element.power},
                   {SinkVoltageKey, element.sinkVoltage},
                   {LengthKey, element.length},
                   {GaugeKey, element.gauge}};
        // Only the exact stored values name a material; any other is given by value.
        const auto material =
            std::find_if(Materials.begin(), Materials.end(), [&](const MaterialEntry& known) {
                // Exact, unlike the windows of MaterialTolerance. A resistivity of 0.017505 lies
                // inside copper's window, yet it is written as «other» with its value, since the
                // name would bring it back as 0.0175.
                return known.material != Material::Other &&
                       known.resistivity == element.resistivity;
            });
        if (material != Materials.end()) {
            entry[MaterialKey] = std::string(material->fileName);
        } else {
            entry[MaterialKey] = std::string(MaterialOf(Material::Other).fileName);
            entry[ResistivityKey] = element.resistivity;
        }
        // From here on a field is written only when it differs from a plain element, by the same
        // tests that choose the version above; the reader fills in the same defaults.
        if (element.powerFactor != plain.powerFactor)
            entry[PowerFactorKey] = element.powerFactor;
        if (element.phase)
            entry[PhaseKey] = NameOf(PhaseValues, *element.phase);
        if (element.neutralGauge != plain.neutralGauge)
            entry[NeutralGaugeKey] = element.neutralGauge;
        if (!element.name.empty())
            entry[NameKey] = element.name;
        if (const auto& wire = element.wire) {
            // A neutral's cross-section may have been set before the wire was chosen and written a
            // few lines up. The reader doesn't allow it beside a wire, so it is taken out again.
            entry.erase(NeutralGaugeKey);
            // The element's own cross-section and material have been written from the element and
            // not from here. They must already be those of the wire's phase conductor, or
            // ReadElement will refuse the file.
            entry[WireKey] = Json{{MarkKey, wire->mark},
                                  {KindKey, wire->kind},
                                  {MaterialKey, std::string(MaterialOf(wire->material).fileName)},
                                  {PhaseMm2Key, wire->phaseMm2},
                                  {NeutralMm2Key, wire->neutralMm2},
                                  {R20PhaseKey, wire->r20PhaseOhmPerKm},
                                  {R20NeutralKey, wire->r20NeutralOhmPerKm},
                                  {WireReactanceKey, wire->reactanceOhmPerKm},
                                  {PermissibleKey, wire->permissibleCurrentA},
                                  {LayingKey, wire->laying},
                                  {SourceKey, wire->source}};
        }
        elements.push_back(std::move(entry));
    }
    Json file = Json::object();
    // The JSON type keeps its keys in the order they are added, so the order of these statements
    // is the order of the fields in the file.
    file[FormatKey] = LineFileFormat;
    // Version 1 is read but not written any more: even a line without names goes out as version 2,
    // where they may be absent.
    file[VersionKey] = standard ? LineFileVersion : 2;
    // Only what was given; the reader takes an absent name as none.
    if (!line.LineTitle.empty())
        file[TitleKey] = line.LineTitle;
    if (!line.LineObject.empty())
        file[ObjectKey] = line.LineObject;
    // The pairs hold pointers, so the texts aren't copied for the loop. A particular that is not
    // empty has already made the line version 3 through the comparison above, the version that
    // admits these fields.
    for (const auto& [key, text] : {std::pair{OrganisationKey, &line.Project.organisation},
                                    std::pair{ProjectCodeKey, &line.Project.projectCode},
                                    std::pair{DesignedByKey, &line.Project.designedBy},
                                    std::pair{CheckedByKey, &line.Project.checkedBy}}) {
        if (!text->empty())
            file[key] = *text;
    }
    file[SupplyKey] = line.VoltageofLine;
    file[ReceiversKey] = line.NumberofSink;
    file[DoubleLengthKey] = line.DoubleLength == 2;
    file[DeviationKey] = line.DeviationofVoltage;
    // In version 3 these four are written even at their defaults, so such a file states its method
    // in full. The protection alone depends on there being a device.
    if (standard) {
        const CalculationSettings& calculation = line.Calculation;
        file[MethodKey] = NameOf(MethodNames, calculation.method);
        file[SystemKey] = NameOf(SystemNames, calculation.system);
        file[ReactanceKey] = calculation.reactance;
        file[DemandFactorKey] = calculation.demandFactor;
        const Protection& protection = calculation.protection;
        if (protection.device != ProtectionDevice::None) {
            Json group{{DeviceKey, std::string(DeviceOf(protection.device).code)},
                       {RatedCurrentKey, protection.ratedCurrent}};
            if (protection.sourceLoop)
                group[SourceLoopKey] = *protection.sourceLoop;
            // The only two values ReadProtection takes. The real number 5.0 keeps its point in the
            // file, which the reader accepts as readily as 5.
            group[DisconnectionKey] = protection.time == DisconnectionTime::Final ? 0.4 : 5.0;
            file[ProtectionKey] = std::move(group);
        }
    }
    file[ElementsKey] = std::move(elements);
    // Doubles are written so that they read back as the same value, which the exact comparisons of
    // the reader count on. dump() throws when a text is not valid UTF-8, so the record's texts
    // must be UTF-8 before they come here.
    return file.dump(2) + "\n";
}

} // namespace kvarnelis
