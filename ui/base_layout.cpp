// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/base_layout.h"

#include "core/entry_values.h"

namespace kvarnelis::ui {

namespace {

QStringList GaugeTexts() {
    QStringList texts;
    for (const Gauge& gauge : GaugeList)
        texts.append(QString::fromUtf8(gauge.text));
    return texts;
}

// Labels inside the element editor use this size unless they say otherwise.
constexpr int SmallFontPixels = 13;

} // namespace

int MaterialItem(Material material) {
    switch (material) {
    case Material::Copper:
        return CopperItem;
    case Material::Aluminium:
        return AluminiumItem;
    case Material::Other:
        break;
    }
    return OtherMaterialItem;
}

const std::vector<ControlLayout>& BaseControls() {
    using enum ControlKind;
    static const std::vector<ControlLayout> controls{
        {.name = "ToolBar1", .kind = ToolBar, .geometry = {0, 0, 360, 36}, .tabOrder = 0},
        {.name = "PanelProperty", .kind = Panel, .geometry = {360, 0, 440, 296}, .tabOrder = 1},
        {.name = "MemoListofElement",
         .kind = TextPane,
         .geometry = {0, 40, 355, 256},
         .tabOrder = 2,
         .fontPixels = SmallFontPixels,
         .accessibleName = "Введённые данные"},
        {.name = "MemoListofAnswer",
         .kind = TextPane,
         .geometry = {2, 302, 800, 178},
         .tabOrder = 3,
         .accessibleName = "Результат расчёта"},

        {.name = "SpinEditVoltageofLine",
         .kind = SpinEdit,
         .parent = "PanelProperty",
         .geometry = {9, 8, 64, 26},
         .tabOrder = 4,
         .minimum = SupplyRange.minimum,
         .maximum = SupplyRange.maximum,
         .value = ElementDefaults.supply},
        {.name = "LabelVoltageofLine",
         .kind = Label,
         .parent = "PanelProperty",
         .geometry = {80, 11, 145, 17},
         .caption = "Напряжение сети, В",
         .fontPixels = SmallFontPixels,
         .buddy = "SpinEditVoltageofLine"},
        {.name = "SpinEditNumberofSink",
         .kind = SpinEdit,
         .parent = "PanelProperty",
         .geometry = {240, 8, 48, 26},
         .tabOrder = 5,
         .minimum = ReceiversRange.minimum,
         .maximum = ReceiversRange.maximum,
         .value = ElementDefaults.receivers},
        {.name = "LabelNumberofSink",
         .kind = Label,
         .parent = "PanelProperty",
         .geometry = {295, 11, 137, 17},
         .caption = "Кол-во приёмников",
         .fontPixels = SmallFontPixels,
         .buddy = "SpinEditNumberofSink"},
        {.name = "Panel1",
         .kind = Panel,
         .parent = "PanelProperty",
         .geometry = {0, 40, 664, 5},
         .tabOrder = 6},
        {.name = "SpinEditPowerofSink",
         .kind = SpinEdit,
         .parent = "PanelProperty",
         .geometry = {10, 56, 75, 26},
         .tabOrder = 10,
         .minimum = PowerRange.minimum,
         .maximum = PowerRange.maximum,
         .value = ElementDefaults.power},
        {.name = "LabelPowerofSink",
         .kind = Label,
         .parent = "PanelProperty",
         .geometry = {96, 61, 177, 17},
         .caption = "Мощность приемника, ВА",
         .fontPixels = SmallFontPixels,
         .buddy = "SpinEditPowerofSink"},
        {.name = "SpinEditVoltageofSink",
         .kind = SpinEdit,
         .parent = "PanelProperty",
         .geometry = {10, 96, 75, 26},
         .tabOrder = 11,
         .minimum = SinkVoltageRange.minimum,
         .maximum = SinkVoltageRange.maximum,
         .value = ElementDefaults.sinkVoltage},
        {.name = "LabelVoltageofSink",
         .kind = Label,
         .parent = "PanelProperty",
         .geometry = {96, 101, 185, 17},
         .caption = "Напряжение приемника, В",
         .fontPixels = SmallFontPixels,
         .buddy = "SpinEditVoltageofSink"},
        {.name = "FloatSpinEditLengthofLine",
         .kind = FloatSpinEdit,
         .parent = "PanelProperty",
         .geometry = {10, 136, 75, 26},
         .tabOrder = 1,
         .minimum = LengthRange.minimum,
         .maximum = LengthRange.maximum,
         .step = LengthRange.step,
         .decimals = LengthRange.decimals,
         .value = ElementDefaults.length},
        {.name = "LabelLengthofLine",
         .kind = Label,
         .parent = "PanelProperty",
         .geometry = {96, 140, 129, 17},
         .caption = "Длина провода, м",
         .fontPixels = SmallFontPixels,
         .buddy = "FloatSpinEditLengthofLine"},
        {.name = "ComboBoxGauge",
         .kind = DropDownList,
         .parent = "PanelProperty",
         .geometry = {10, 176, 75, 26},
         .tabOrder = 2,
         .value = ElementDefaults.gaugeIndex,
         .items = GaugeTexts()},
        {.name = "LabelGauge",
         .kind = Label,
         .parent = "PanelProperty",
         .geometry = {96, 180, 185, 17},
         .caption = "Сечение провода, мм.кв.",
         .fontPixels = SmallFontPixels,
         .buddy = "ComboBoxGauge"},
        {.name = "RadioGroupofMaterial",
         .kind = RadioGroup,
         .parent = "PanelProperty",
         .geometry = {328, 48, 104, 104},
         .tabOrder = 0,
         .caption = "Материал",
         .value = static_cast<double>(MaterialItem(ElementDefaults.material)),
         .fontPixels = SmallFontPixels,
         .items = {"Медь", "Алюминий", "другой"}},
        {.name = "FloatSpinEditofRandomMaterial",
         .kind = FloatSpinEdit,
         .parent = "PanelProperty",
         .geometry = {328, 160, 106, 26},
         .tabOrder = 13,
         .hint = "удельное сопротивление в Ом*мм.кв/м",
         .minimum = ResistivityRange.minimum,
         .maximum = ResistivityRange.maximum,
         .step = ResistivityRange.step,
         .decimals = ResistivityRange.decimals,
         .value = ElementDefaults.resistivity,
         .accessibleName = "удельное сопротивление в Ом*мм.кв/м"},
        {.name = "CheckBoxLinewithN",
         .kind = CheckBox,
         .parent = "PanelProperty",
         .geometry = {9, 216, 268, 20},
         .tabOrder = 3,
         .caption = "Учитывать двойную длину провода",
         .value = ElementDefaults.doubleLength ? 1.0 : 0.0,
         .fontPixels = SmallFontPixels},
        {.name = "Panel2",
         .kind = Panel,
         .parent = "PanelProperty",
         .geometry = {0, 243, 440, 5},
         .tabOrder = 9},
        {.name = "LabelPropertyofElement",
         .kind = Label,
         .parent = "PanelProperty",
         .geometry = {9, 260, 91, 19},
         .caption = "Элемент №",
         .fontPixels = WindowFontPixels,
         .buddy = "SpinEditPropertyofElement"},
        {.name = "SpinEditPropertyofElement",
         .kind = SpinEdit,
         .parent = "PanelProperty",
         .geometry = {128, 256, 50, 26},
         .tabOrder = 7,
         .minimum = ElementNumberRange.minimum,
         .maximum = ElementNumberRange.maximum,
         .value = ElementDefaults.elementNumber},
        {.name = "BitBtnAcceptPropertyofElement",
         .kind = Button,
         .parent = "PanelProperty",
         .geometry = {192, 256, 120, 26},
         .tabOrder = 8,
         .caption = "Применить",
         .glyph = ":/pictures/accept.png"},
        {.name = "BitBtnShowPropertyofElement",
         .kind = Button,
         .parent = "PanelProperty",
         .geometry = {320, 256, 112, 26},
         .tabOrder = 12,
         .caption = "Показать",
         .glyph = ":/pictures/show.png"},
    };
    return controls;
}

const std::vector<ToolbarPlace>& ToolbarPlaces() {
    static const std::vector<ToolbarPlace> places{
        {"ToolButtonStart", "Выполнить расчет", 0, QKeySequence(Qt::Key_F9)},
        {"ToolButton1"},
        {"ToolButtonShowListofElements", "Показать введённые данные", 1, QKeySequence(Qt::Key_F5)},
        {"ToolButton2"},
        {"ToolButtonCheckedScheme", "Проверить на ошибки", 2, QKeySequence(Qt::Key_F8)},
        {"ToolButton4"},
        {"ToolButtonResetState", "Очистка введённых данных", 3, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"ToolButton5"},
    };
    return places;
}

const QStringList& ImageList1() {
    static const QStringList pictures{
        ":/pictures/start.png",
        ":/pictures/list.png",
        ":/pictures/check.png",
        ":/pictures/reset.png",
    };
    return pictures;
}

const std::vector<MenuEntry>& MenuEntries() {
    static const std::vector<MenuEntry> entries{
        {"Menu1", "Программа", {}, {}},
        {.name = "MenuOpenFile",
         .caption = "Открыть…",
         .parent = "Menu1",
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_O)},
        {.name = "MenuSaveFile",
         .caption = "Сохранить",
         .parent = "Menu1",
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_S)},
        {.name = "MenuSaveFileAs",
         .caption = "Сохранить как…",
         .parent = "Menu1",
         .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {.name = "MenuFileSeparator", .caption = {}, .parent = "Menu1", .separator = true},
        {.name = "MenuVoltageProfile",
         .caption = "График напряжения",
         .parent = "Menu1",
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_G)},
        {.name = "MenuSaveReport", .caption = "Сохранить отчёт…", .parent = "Menu1"},
        {.name = "MenuPrintReport",
         .caption = "Печать…",
         .parent = "Menu1",
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_P)},
        {.name = "MenuReportSeparator", .caption = {}, .parent = "Menu1", .separator = true},
        {.name = "Menu11",
         .caption = "Выход",
         .parent = "Menu1",
         .picture = ":/pictures/exit.png",
         .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"Menu3", "Параметры", {}, {}},
        {"Menu31", "Отклонение напряженния", "Menu3", ":/pictures/deviation.png"},
        {"Menu311", "5%", "Menu31", {}, true, true},
        {"Menu312", "10%", "Menu31", {}, true},
        {"Menu313", "15%", "Menu31", {}, true},
        {"Menu2", "Справка", {}, {}},
        {.name = "Menu21",
         .caption = "Инструкция",
         .parent = "Menu2",
         .picture = ":/pictures/instruction.png",
         .shortcut = QKeySequence(Qt::Key_F1)},
        {"Menu22", "О программе", "Menu2", ":/pictures/about.png"},
    };
    return entries;
}

} // namespace kvarnelis::ui
