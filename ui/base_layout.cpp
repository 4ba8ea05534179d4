// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/base_layout.h"

#include "ui/tbase.h"

#include "core/entry_ranges.h"
#include "core/start_values.h"

namespace kvarnelis::ui {

namespace {

// Describes the main window as data: constant tables of its controls, toolbar places, pictures and
// menu entries, which refer to each other by name, by list position or by member pointer. The
// tables are built on first use and handed out by const reference, so state that changes at run
// time has to live in the window. Range limits and starting values come from the core tables, as
// do the material and gauge texts, whose positions double as item numbers. PanesFor gives the two
// text panes their places both for the control table at the design size and for any larger client
// area.
QStringList MaterialTexts() {
    QStringList texts;
    for (const MaterialEntry& material : Materials)
        texts.append(QString::fromUtf8(material.item));
    return texts;
}

// One text for each entry of GaugeList, in its order and with none left out, so that an item
// number in ComboBoxGauge is also a position in GaugeList. Sorting or filtering here would make
// the default gaugeIndex select another cross-section.
QStringList GaugeTexts() {
    QStringList texts;
    for (const Gauge& gauge : GaugeList)
        texts.append(QString::fromUtf8(gauge.text));
    return texts;
}

// Labels inside the element editor use this size unless they say otherwise.
constexpr int SmallFontPixels = 13;

} // namespace

// The way back from a radio button to its material. It works because MaterialTexts fills the group
// from Materials in the same order, so button 0 is Materials[0]. A group with no button chosen
// reports -1, which comes out as nothing.
std::optional<Material> ItemMaterial(int item) {
    // The test for a negative item comes before the indexing, where -1 would turn into a huge
    // unsigned position. The size is cast to int so that the comparison is between signed numbers;
    // an item equal to the size is already one past the end.
    if (item < 0 || item >= static_cast<int>(Materials.size()))
        return std::nullopt;
    return Materials[item].material;
}

// Places both panes from their design rectangles and from what the client area has beyond
// ClientAreaSize. Extra width goes to the results alone, since the listing has PanelProperty to
// its right; extra height is shared between the two. The result depends on nothing but the
// argument, so repeated resizing adds up no rounding.
PaneGeometry PanesFor(QSize clientArea) {
    // expandedTo takes the larger width and the larger height separately, so neither difference is
    // negative. In an area smaller than the design size the panes therefore keep their design
    // rectangles instead of shrinking.
    const QSize extra = clientArea.expandedTo(ClientAreaSize) - ClientAreaSize;
    // Whole-number halving leaves the odd pixel to the results: with 101 px extra the listing
    // grows by 50 and the results by 51, so no pixel is lost.
    const int listingGrows = extra.height() / 2; // the rest goes to the results
    // The listing ends at 40 + 256 = 296 and the results start at 302, a gap of 6 px that the
    // steps below keep. The results end at 302 + 178 = 480.
    PaneGeometry panes{.listofElement = {0, 40, 355, 256}, .listofAnswer = {2, 302, 800, 178}};
    panes.listofElement.setHeight(panes.listofElement.height() + listingGrows);
    // The results move down by just what the listing grew, or the two would overlap. With 101 px
    // extra the listing ends at 346 and the results start at 352.
    panes.listofAnswer.translate(0, listingGrows);
    // setSize leaves the top left corner where translate put it. Moving by listingGrows and
    // growing by the remainder lowers the bottom edge by the whole extra height: with 101 px, 352
    // + 229 = 581, which is 480 + 101.
    panes.listofAnswer.setSize(panes.listofAnswer.size() +
                               QSize(extra.width(), extra.height() - listingGrows));
    return panes;
}

// Makes the name of a deviation's menu item from its position in Deviations, counting from 1:
// index 0 gives Menu311 and index 2 gives Menu313. Code that looks such an item up should take the
// name from here, so that it matches the entry MenuEntries adds.
QString DeviationItemName(std::size_t index) {
    return QStringLiteral("Menu31%1").arg(index + 1);
}

// The controls of the window, each parent listed before its children. A buddy may come later than
// its label, as SpinEditPropertyofElement does, so buddies can be resolved only once all controls
// exist. Tab order is counted within a parent, 0 to 3 outside PanelProperty and 0 to 13 inside it,
// and is independent of the order of the list; labels have no place in it.
const std::vector<ControlLayout>& BaseControls() {
    using enum ControlKind;
    // Designated initialisers must follow the order in which ControlLayout declares its fields, so
    // a new field goes in at its declared place. The value field serves several kinds: a number
    // for the spin edits, an item number for the gauge list and the material group, and 1.0 or 0.0
    // for the check box.
    static const std::vector<ControlLayout> controls{
        {.name = "ToolBar1", .kind = ToolBar, .geometry = {0, 0, 360, 36}, .tabOrder = 0},
        {.name = "PanelProperty", .kind = Panel, .geometry = {360, 0, 440, 296}, .tabOrder = 1},
        {.name = "MemoListofElement",
         .kind = TextPane,
         .geometry = PanesFor(ClientAreaSize).listofElement,
         .tabOrder = 2,
         .fontPixels = SmallFontPixels,
         .accessibleName = "Введённые данные",
         .slot = &BaseWidgets::MemoListofElement},
        {.name = "MemoListofAnswer",
         .kind = TextPane,
         .geometry = PanesFor(ClientAreaSize).listofAnswer,
         .tabOrder = 3,
         .accessibleName = "Результат расчёта",
         .slot = &BaseWidgets::MemoListofAnswer},

        {.name = "SpinEditVoltageofLine",
         .kind = SpinEdit,
         .parent = "PanelProperty",
         .geometry = {9, 8, 64, 26},
         .tabOrder = 4,
         .minimum = SupplyRange.minimum,
         .maximum = SupplyRange.maximum,
         .value = ElementDefaults.supply,
         .slot = &BaseWidgets::SpinEditVoltageofLine},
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
         .value = ElementDefaults.receivers,
         .slot = &BaseWidgets::SpinEditNumberofSink},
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
         .value = ElementDefaults.power,
         .slot = &BaseWidgets::SpinEditPowerofSink},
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
         .value = ElementDefaults.sinkVoltage,
         .slot = &BaseWidgets::SpinEditVoltageofSink},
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
         .value = ElementDefaults.length,
         .slot = &BaseWidgets::FloatSpinEditLengthofLine},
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
         .items = GaugeTexts(),
         .slot = &BaseWidgets::ComboBoxGauge},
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
         .items = MaterialTexts(),
         .slot = &BaseWidgets::RadioGroupofMaterial},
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
         .accessibleName = "удельное сопротивление в Ом*мм.кв/м",
         .slot = &BaseWidgets::FloatSpinEditofRandomMaterial},
        {.name = "CheckBoxLinewithN",
         .kind = CheckBox,
         .parent = "PanelProperty",
         .geometry = {9, 216, 268, 20},
         .tabOrder = 3,
         .caption = "Учитывать двойную длину провода",
         .value = ElementDefaults.doubleLength ? 1.0 : 0.0,
         .fontPixels = SmallFontPixels,
         .slot = &BaseWidgets::CheckBoxLinewithN},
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
         .value = ElementDefaults.elementNumber,
         .slot = &BaseWidgets::SpinEditPropertyofElement},
        {.name = "BitBtnAcceptPropertyofElement",
         .kind = Button,
         .parent = "PanelProperty",
         .geometry = {192, 256, 120, 26},
         .tabOrder = 8,
         .caption = "Применить",
         .glyph = ":/pictures/accept.png",
         .slot = &BaseWidgets::BitBtnAcceptPropertyofElement},
        {.name = "BitBtnShowPropertyofElement",
         .kind = Button,
         .parent = "PanelProperty",
         .geometry = {320, 256, 112, 26},
         .tabOrder = 12,
         .caption = "Показать",
         .glyph = ":/pictures/show.png",
         .slot = &BaseWidgets::BitBtnShowPropertyofElement},
    };
    return controls;
}

// The toolbar from left to right. Places with only a name stand between and after the four
// commands and carry no hint, picture, key or handler. The number after each hint is a position in
// ImageList1.
const std::vector<ToolbarPlace>& ToolbarPlaces() {
    // These keys must stay different from those in MenuEntries: when two actions of one window
    // share a shortcut, Qt treats it as ambiguous and triggers neither.
    static const std::vector<ToolbarPlace> places{
        {"ToolButtonStart", "Выполнить расчет", 0, QKeySequence(Qt::Key_F9),
         &TBase::ToolButtonStartClick},
        {"ToolButton1"},
        {"ToolButtonShowListofElements", "Показать введённые данные", 1, QKeySequence(Qt::Key_F5),
         &TBase::ToolButtonShowListofElementsClick},
        {"ToolButton2"},
        {"ToolButtonCheckedScheme", "Проверить на ошибки", 2, QKeySequence(Qt::Key_F8),
         &TBase::ToolButtonCheckedSchemeClick},
        {"ToolButton4"},
        {"ToolButtonResetState", "Очистка введённых данных", 3, QKeySequence(Qt::CTRL | Qt::Key_N),
         &TBase::ToolButtonResetStateClick},
        {"ToolButton5"},
    };
    return places;
}

// The toolbar's pictures, found by position: ToolButtonStart gives 0 and so gets start.png,
// ToolButtonResetState gives 3 and gets reset.png. Inserting or reordering a path means
// renumbering ToolbarPlaces as well.
const QStringList& ImageList1() {
    static const QStringList pictures{
        ":/pictures/start.png",
        ":/pictures/list.png",
        ":/pictures/check.png",
        ":/pictures/reset.png",
    };
    return pictures;
}

// All menus as one flat list, in which an entry names its parent and the headings Menu1, Menu3 and
// Menu2 name none. A parent comes before its children, so one pass from the front can build the
// tree. MenuUndo and MenuRedo have a stackCommand and a slot in place of a handler.
const std::vector<MenuEntry>& MenuEntries() {
    // A lambda called on the spot lets the list be put together in steps, with a loop for the
    // deviations, and still end up const. It runs only on the first call.
    static const std::vector<MenuEntry> entries = [] {
        std::vector<MenuEntry> list{
            {"Menu1", "Программа", {}, {}},
            {.name = "MenuOpenFile",
             .caption = "Открыть…",
             .parent = "Menu1",
             .shortcut = QKeySequence(Qt::CTRL | Qt::Key_O),
             .handler = &TBase::MenuOpenFileClick},
            {.name = "MenuSaveFile",
             .caption = "Сохранить",
             .parent = "Menu1",
             .shortcut = QKeySequence(Qt::CTRL | Qt::Key_S),
             .handler = &TBase::MenuSaveFileClick},
            {.name = "MenuSaveFileAs",
             .caption = "Сохранить как…",
             .parent = "Menu1",
             .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
             .handler = &TBase::MenuSaveFileAsClick},
            {.name = "MenuFileSeparator", .caption = {}, .parent = "Menu1", .separator = true},
            {.name = "MenuUndo",
             .caption = "Отменить",
             .parent = "Menu1",
             .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Z),
             .slot = &BaseWidgets::MenuUndo,
             .stackCommand = StackCommand::Undo},
            {.name = "MenuRedo",
             .caption = "Повторить",
             .parent = "Menu1",
             .shortcut = QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
             .otherShortcut = QKeySequence(Qt::CTRL | Qt::Key_Y),
             .slot = &BaseWidgets::MenuRedo,
             .stackCommand = StackCommand::Redo},
            {.name = "MenuUndoSeparator", .caption = {}, .parent = "Menu1", .separator = true},
            {.name = "MenuSelectGauges",
             .caption = "Подбор сечений…",
             .parent = "Menu1",
             .shortcut = QKeySequence(Qt::Key_F6),
             .handler = &TBase::MenuSelectGaugesClick},
            {.name = "MenuVoltageProfile",
             .caption = "График напряжения",
             .parent = "Menu1",
             .shortcut = QKeySequence(Qt::CTRL | Qt::Key_G),
             .handler = &TBase::MenuVoltageProfileClick},
            {.name = "MenuLineTable",
             .caption = "Таблица линии",
             .parent = "Menu1",
             .shortcut = QKeySequence(Qt::CTRL | Qt::Key_T),
             .handler = &TBase::MenuLineTableClick},
            {.name = "MenuSaveReport",
             .caption = "Сохранить отчёт…",
             .parent = "Menu1",
             .handler = &TBase::MenuSaveReportClick},
            {.name = "MenuPrintReport",
             .caption = "Печать…",
             .parent = "Menu1",
             .shortcut = QKeySequence(Qt::CTRL | Qt::Key_P),
             .handler = &TBase::MenuPrintReportClick},
            {.name = "ReportAppendix",
             .caption = "Приложить листинги",
             .parent = "Menu1",
             .checkable = true,
             .checkMark = true,
             .slot = &BaseWidgets::ReportAppendix},
            {.name = "MenuCsvSeparator", .caption = {}, .parent = "Menu1", .separator = true},
            {.name = "MenuExportCsv",
             .caption = "Экспорт в CSV…",
             .parent = "Menu1",
             .handler = &TBase::MenuExportCsvClick},
            {.name = "MenuImportCsv",
             .caption = "Импорт из CSV…",
             .parent = "Menu1",
             .handler = &TBase::MenuImportCsvClick},
            {.name = "MenuReportSeparator", .caption = {}, .parent = "Menu1", .separator = true},
            {.name = "Menu11",
             .caption = "Выход",
             .parent = "Menu1",
             .picture = ":/pictures/exit.png",
             .shortcut = QKeySequence(Qt::CTRL | Qt::Key_Q),
             .handler = &TBase::Menu11Click},
            {"Menu3", "Параметры", {}, {}},
            {"Menu31", "Отклонение напряженния", "Menu3", ":/pictures/deviation.png"},
        };
        // One item for each deviation. Only the chosen one is checkable, so
        // that the others show no empty check box; the window moves the mark.
        for (std::size_t i = 0; i < std::size(Deviations); ++i) {
            // The mark set here is only the starting one, for the default deviation. The
            // comparison is exact, so the default has to be one of the values in Deviations for an
            // item to start out marked.
            const bool chosen = Deviations[i] == ElementDefaults.deviation;
            // Stops the build when Deviations changes length, since handlers[i] below would
            // otherwise read past the three handlers or leave one unused.
            static_assert(std::size(Deviations) == 3, "one handler for each deviation item");
            constexpr CommandHandler handlers[] = {&TBase::Menu311Click, &TBase::Menu312Click,
                                                   &TBase::Menu313Click};
            // Name, caption and handler all come from the same i, which keeps them in step: the
            // first deviation becomes Menu311 with Menu311Click. In the caption only %1 is
            // replaced and the last percent sign stays, so a value of 5 would read "5%".
            list.push_back({.name = DeviationItemName(i),
                            .caption = QStringLiteral("%1%").arg(Deviations[i]),
                            .parent = "Menu31",
                            .checkable = chosen,
                            .checkMark = chosen,
                            .handler = handlers[i]});
        }
        // Added after the loop, so the list keeps Menu31 with its deviations ahead of the other
        // two entries of Menu3.
        list.push_back({.name = "MenuCalculationSettings",
                        .caption = "Параметры расчёта…",
                        .parent = "Menu3",
                        .handler = &TBase::MenuCalculationSettingsClick});
        list.push_back({.name = "MenuWireCatalogue",
                        .caption = "Каталог проводов…",
                        .parent = "Menu3",
                        .handler = &TBase::MenuWireCatalogueClick});
        // The help menu is appended last, which puts its heading after Menu1 and Menu3 in the
        // list. Menu2 opens the group because Menu21 and Menu22 name it as their parent.
        list.insert(list.end(), {
                                    {"Menu2", "Справка", {}, {}},
                                    {.name = "Menu21",
                                     .caption = "Инструкция",
                                     .parent = "Menu2",
                                     .picture = ":/pictures/instruction.png",
                                     .shortcut = QKeySequence(Qt::Key_F1),
                                     .handler = &TBase::Menu21Click},
                                    {.name = "Menu22",
                                     .caption = "О программе",
                                     .parent = "Menu2",
                                     .picture = ":/pictures/about.png",
                                     .handler = &TBase::Menu22Click},
                                });
        return list;
    }();
    return entries;
}

} // namespace kvarnelis::ui
