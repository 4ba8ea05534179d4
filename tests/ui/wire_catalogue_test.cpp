// SPDX-License-Identifier: GPL-3.0-or-later
// "Каталог проводов…": every item in its window, and the designer's own
// taken in from a spreadsheet and kept for the next start.

#include "tests/ui/base_window.h"

#include "catalogue/catalogue_file.h"
#include "ui/wire_catalogue_window.h"

#include <QFile>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

namespace kvarnelis {
namespace {

// Opens the wire catalogue from the menu and imports spreadsheets into it, then checks the table,
// the catalogue in use and the file of the designer's own wires. The catalogue in use and Qt's
// test mode are shared by the whole process, so the fixture sets both back after each case. The
// last case opens a line file instead, whose wire the catalogue lacks.
class WireCatalogueTest : public tests::BaseWindowTest {
protected:
    WireCatalogueTest() {
        // The user's own data stays out of the tests.
        QStandardPaths::setTestModeEnabled(true);
        // Only after the switch to test mode, so that the path is the test one. A file left by a
        // run that broke off would spoil the counts.
        QFile::remove(ui::OwnWiresPath());
    }
    ~WireCatalogueTest() override {
        // Removed while test mode is still on, for the same reason; the catalogue in use then goes
        // back to the built-in items.
        QFile::remove(ui::OwnWiresPath());
        UseCatalogue(WireCatalogue());
        QStandardPaths::setTestModeEnabled(false);
    }

    // The window as the menu opens it, `steps` done in it.
    void InCatalogue(const std::function<void(ui::WireCatalogueWindow&)>& steps) const {
        // Takes the place of the dialog's own event loop: the steps run inside Trigger, which
        // returns when they are done, so they may capture the caller's locals by reference.
        const toolkit::ModalRunner previous = toolkit::SetModalRunner([&](QDialog& dialog) {
            steps(*qobject_cast<ui::WireCatalogueWindow*>(&dialog));
            return int(QDialog::Rejected);
        });
        Trigger("MenuWireCatalogue");
        toolkit::SetModalRunner(previous);
    }
};

TEST_F(WireCatalogueTest, ShowsEveryItemAndTakesInTheDesignersOwn) {
    QTemporaryDir folder;
    const QString path = folder.filePath("свои провода.csv");
    {
        // The inner block closes the file, which puts its bytes on disk before the import reads
        // them.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Semicolons part the columns because the numbers use decimal commas: "1,2" is one field,
        // and the row has eleven, as the titles do.
        file.write(QByteArray::fromStdString(
            std::string(CatalogueTitles[0]) +
            ";Вид;Материал;Сечение фазы, мм.кв.;"
            "Сечение N, мм.кв.;R20 фазы, Ом/км;R20 N, Ом/км;X, Ом/км;Допустимый ток, А;"
            "Прокладка;Источник\r\nСИП-4 4×25 (Н);СИП-4;Алюминий;25;25;1,2;1,2;0,0986;112;"
            "в воздухе;паспорт\r\n"));
    }
    int rows = 0, after = 0;
    InCatalogue([&](ui::WireCatalogueWindow& window) {
        auto* view = window.findChild<QTableView*>("WireCatalogueView");
        rows = view->model()->rowCount();
        EXPECT_EQ(view->model()->index(4, 0).data().toString(), "СИП-2 3×70+1×54,6");
        EXPECT_TRUE(window.Import(path));
        // Counted with the window still open, so the table itself must have grown from 25 rows to
        // 26.
        after = view->model()->rowCount();
    });
    EXPECT_EQ(rows, 25);
    EXPECT_EQ(after, 26);
    EXPECT_EQ(messages.take(),
              QStringList{"В каталоге своих проводов: 1, из них из этого файла: 1"});
    ASSERT_TRUE(CatalogueInUse().Find("СИП-4 4×25 (Н)"));
    // Kept for the next start.
    UseCatalogue(WireCatalogue());
    // The catalogue was just put back to the built-in items, so the wire can be found below only
    // if the import wrote it to disk. An empty optional means no complaint.
    EXPECT_EQ(ui::LoadOwnWires(), std::nullopt);
    EXPECT_TRUE(CatalogueInUse().Find("СИП-4 4×25 (Н)"));
}

TEST_F(WireCatalogueTest, AFileThatCannotBeTakenChangesNothing) {
    QTemporaryDir folder;
    const QString path = folder.filePath("чужой.csv");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Neither column is one of the catalogue's, so the whole file is refused with one message
        // and nothing is stored.
        file.write("Мощность;Напряжение\r\n100;220\r\n");
    }
    InCatalogue([&](ui::WireCatalogueWindow& window) { EXPECT_FALSE(window.Import(path)); });
    const QStringList shown = messages.take();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("Не удалось импортировать каталог")) << shown[0].toStdString();
    EXPECT_EQ(CatalogueInUse().items().size(), 25u);
    EXPECT_FALSE(QFile::exists(ui::OwnWiresPath()));
}

TEST_F(WireCatalogueTest, ALineWithAWireTheCatalogueLacksKeepsItAndSaysSoOnce) {
    QTemporaryDir folder;
    const QString path = folder.filePath("линия.kvl");
    const std::string element = R"json({"power_VA": 5000, "rated_voltage_V": 230,
        "length_m": 40, "cross_section_mm2": 70, "material": "aluminium",
        "wire": {"mark": "СИП-2 3×70 (завод)", "kind": "СИП-2", "material": "aluminium",
        "phase_mm2": 70, "neutral_mm2": 70, "r20_phase_ohm_per_km": 0.443,
        "r20_neutral_ohm_per_km": 0.443, "reactance_ohm_per_km": 0.07,
        "permissible_current_A": 250, "laying": "в воздухе", "source": "паспорт"}})json";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Both elements carry the same wire, so a message for each element would show up as two.
        file.write(QByteArray::fromStdString(
            R"json({"format": "kvarnelis-line", "version": 3, "supply_voltage_V": 230,
            "receivers": 2, "double_length": true, "deviation_percent": 5, "elements": [)json" +
            element + ", " + element + "]}"));
    }
    // Clears what came before, so that the next take holds the opening's messages alone.
    messages.take();
    ASSERT_TRUE(window->OpenLineFile(path));
    EXPECT_EQ(messages.take(),
              QStringList{"Проводов «СИП-2 3×70 (завод)» в каталоге нет, или там они другие: "
                          "линия берёт их такими, как они записаны в файле."});
    // Elements are numbered from 1, so this is the second one: it has its wire too, with the 250 A
    // written in the file.
    ASSERT_TRUE(State().Elements[2].wire);
    EXPECT_EQ(State().Elements[2].wire->permissibleCurrentA, 250);
}

} // namespace
} // namespace kvarnelis
