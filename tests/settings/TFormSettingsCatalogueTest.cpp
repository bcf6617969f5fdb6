/*
 * Opens the settings dialog on missing, malformed, empty or unreadable catalogue files and checks
 * the message shown, the state the lists are left in, and that saving still works. Faults are
 * planted before the dialog opens or between two picks, because choosing a country reads the
 * districts and cities again. A list that fails part-way keeps the entries read before the fault
 * but is disabled.
 */
#include "SettingsDialogFixture.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include <sys/stat.h>

namespace {

class TFormSettingsCatalogueTest : public SettingsDialogFixture {};

TEST_F(TFormSettingsCatalogueTest, FaultyCountriesFileIsReportedAndTheRestStaysUsable)
{
    // The cases are no file, blank lines without a header, a header with an empty field name, and
    // a bad flag in the second record, by which time country A is already in the list.
    const struct {
        const char *content; // nullptr: no file
        const char *error;
        const char *countries;
    } cases[] = {
        {nullptr, "Cannot open file \"data/countries.csv\". No such file or directory", "off: "},
        {"\n\r\n", "List index out of bounds (0)", "off: "},
        {"id,,x\n1,A,0\n", "csvCountries: Field name missing", "off: "},
        {"id,name,flag\n1,A,0\n2,B,yes\n3,C,0\n", "'yes' is not a valid integer value",
         "off: A"},
    };
    // Mode 2 belongs to rbWindowNone, so finding that button checked shows that the other settings
    // are restored although the countries could not be read.
    stored.WriteInteger(QStringLiteral("window"), 2);
    for (const auto &c : cases) {
        // Removed first so that the null case really has no file; the other cases write theirs
        // anew.
        QFile::remove(catalogueFile("countries.csv"));
        if (c.content)
            writeCatalogue("countries.csv", c.content);
        // The recorder outlives the dialogs, so errors of the previous case would otherwise be
        // counted here.
        messages.errors.clear();
        const auto dialog = openDialog();
        EXPECT_EQ(messages.errors, QStringList{QString::fromUtf8(c.error)});
        EXPECT_TRUE(find<QRadioButton>(*dialog, "rbWindowNone")->isChecked());
        EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbCountries")),
                  QString::fromUtf8(c.countries));
        EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbRegions")), QStringLiteral("off: "));
        EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbCities")), QStringLiteral("off: "));
        find<QPushButton>(*dialog, "TntButton1")->click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(read("window"), 2);
    }
}

TEST_F(TFormSettingsCatalogueTest, FaultyDistrictsOrCitiesFileStopsOnlyThatHandler)
{
    QFile::remove(catalogueFile("districts.csv"));
    writeCatalogue("cities.csv", "id,district_id,country_id,name\n"
                                 "200,20,2,Мюнхен\n201,x,2,Берлин\n");
    const auto dialog = openDialog();
    QComboBox *countries = find<QComboBox>(*dialog, "cmbCountries");
    QComboBox *cities = find<QComboBox>(*dialog, "cmbCities");

    // The cities file has a bad row too, but the missing districts file ends the handler first, so
    // one error is recorded.
    pick(countries, "Германия");
    EXPECT_EQ(messages.errors,
              QStringList{QStringLiteral(
                  "Cannot open file \"data/districts.csv\". No such file or directory")});
    EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbRegions")), QStringLiteral("off: "));
    EXPECT_EQ(describe(cities), QStringLiteral("off: "));

    // With the regions in place, the cities file fails part-way.
    writeCatalogue("districts.csv", "id,country_id,name\n20,2,Бавария\n");
    pick(countries, "Германия");
    ASSERT_EQ(messages.errors.size(), 2);
    EXPECT_EQ(messages.errors[1], QStringLiteral("'x' is not a valid integer value"));
    EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbRegions")), QStringLiteral("on: Бавария"));
    // Мюнхен was added before the row with x in its district column stopped the reading; Берлин is
    // the row that failed.
    EXPECT_EQ(describe(cities), QStringLiteral("off: Мюнхен"));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(TFormSettingsCatalogueTest, StoredLocationWithAnUnreadableCitiesFileShowsOneError)
{
    const struct {
        const char *name;
        bool fifo; // else missing
        const char *reason;
    } cases[] = {{"missing", false, "No such file or directory"},
                 {"fifo that nothing writes", true, "Not a regular file"}};
    // With a full location stored, opening the dialog needs the cities at once. The region is
    // still expected to be selected, beside a single error.
    store(2, 20, 200);
    for (const auto &c : cases) {
        QFile::remove(catalogueFile("cities.csv"));
        if (c.fifo) {
            // Opening a FIFO for reading normally blocks until something opens it for writing. The
            // file type has to be checked beforehand, or the dialog would hang here.
            ASSERT_EQ(mkfifo(QFile::encodeName(catalogueFile("cities.csv")).constData(), 0600), 0);
        }
        messages.errors.clear();
        const auto dialog = openDialog();
        EXPECT_EQ(messages.errors,
                  QStringList{QStringLiteral("Cannot open file \"data/cities.csv\". ")
                              + QString::fromLatin1(c.reason)})
            << c.name;
        EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbRegions")),
                  QStringLiteral("on: *Бавария, Берлин"))
            << c.name;
    }
}

TEST_F(TFormSettingsCatalogueTest, HeaderOnlyTablesGiveEmptyDisabledListsWithoutError)
{
    // One header has no line break and the other ends in CR LF; both give tables without records,
    // so the stored ids match nothing.
    writeCatalogue("districts.csv", "id,country_id,name");
    writeCatalogue("cities.csv", "id,district_id,country_id,name\r\n");
    store(2, 20, 200);
    const auto dialog = openDialog();
    EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbRegions")), QStringLiteral("off: "));
    EXPECT_EQ(describe(find<QComboBox>(*dialog, "cmbCities")), QStringLiteral("off: "));
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(TFormSettingsCatalogueTest, TheDialogNeverRewritesTheCatalogue)
{
    store(1, 11, 101);
    {
        // The inner block destroys the dialog before the files are compared, so a write during its
        // destruction would be noticed as well.
        const auto dialog = openDialog();
        pick(find<QComboBox>(*dialog, "cmbCountries"), "Германия");
        find<QPushButton>(*dialog, "TntButton1")->click();
    }
    EXPECT_EQ(csvfiles::read(catalogueFile("countries.csv")), QByteArray(kCountries));
    EXPECT_EQ(csvfiles::read(catalogueFile("districts.csv")), QByteArray(kDistricts));
    EXPECT_EQ(csvfiles::read(catalogueFile("cities.csv")), QByteArray(kCities));
}

} // namespace
