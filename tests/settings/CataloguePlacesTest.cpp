/*
 * Tests how city ids become named places, how the largest city of a time zone is found, and how
 * confirming a place compares with saving it in the dialog. SetUp writes a small catalogue, and
 * the helpers run the look-up on it through a locator rooted in the fixture's folder. Some tests
 * overwrite or delete a file first, and the look-up has to work with what is on disk by then. The
 * last test also needs the stored settings in a known state before each case.
 */
#include "SettingsDialogFixture.h"

#include "settings/CataloguePlaces.h"
#include "settings/DialogChoice.h"
#include "settings/LocationCatalog.h"

#include "platform/Error.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using settings::CataloguePlaces::names;

// The fixture's catalogue with cities of repeated names, zones and populations.
class CataloguePlacesTest : public SettingsDialogFixture {
protected:
    void SetUp() override
    {
        SettingsDialogFixture::SetUp();
        // Written after the base set-up, so these rows are the ones on disk when a test starts.
        // Country 5 lets Москва exist in two countries.
        writeCatalogue("countries.csv", QByteArray(kCountries) + "5,США,0,US\n");
        writeCatalogue("districts.csv",
            QByteArray(kDistricts)
                + "50,5,Айдахо,US.ID\n"
                  "51,5,Пенсильвания,US.PA\n");
        // Rows that carry edge cases: 300 has district 0, which stands for no region, 502 has a
        // population that is not a number, and 900 names a country that is not in the catalogue.
        writeCatalogue("cities.csv",
            "id,district_id,country_id,name,latitude,longitude,timezone,population\n"
            "100,10,1,Москва,0,0,Europe/Moscow,10381222\n"
            "101,11,1,Казань,0,0,Europe/Moscow,1104738\n"
            "200,20,2,Мюнхен,0,0,Europe/Berlin,1260391\n"
            "201,21,2,Берлин,0,0,Europe/Berlin,3426354\n"
            "300,0,3,Андорра-ла-Велья,0,0,Europe/Andorra,20430\n"
            "500,50,5,Москва,0,0,America/Boise,25060\n"
            "501,51,5,Москва,0,0,America/New_York,2000\n"
            "502,50,5,Берлин,0,0,America/Boise,x\n"
            "900,10,9,Нигдеград,0,0,Europe/Moscow,99\n");
    }
    settings::CatalogueLocator locator() const { return settings::CatalogueLocator({dir.path()}); }
    QList<settings::Place> places(const QList<int> &cities) const
    {
        return settings::CataloguePlaces::find(locator(), cities);
    }
    QStringList namesOf(const QList<int> &cities) const { return names(places(cities)); }
};

TEST_F(CataloguePlacesTest, FindsTheCitiesInTheListsOrderAndLeavesOutThoseThatLeft)
{
    const QList<settings::Place> found = places({201, 7777, 100, 900, 300});
    // The result follows the request, not the file: 201 comes before 100. Five ids go in and three
    // places come out, so a caller can't pair places with ids by position.
    ASSERT_EQ(found.size(), 3) << "7777 is not in the file; 900's country is not";
    EXPECT_EQ(found.at(0).city.Name, QStringLiteral("Берлин"));
    EXPECT_EQ(found.at(0).regionId, 21);
    EXPECT_EQ(found.at(0).countryName, QStringLiteral("Германия"));
    EXPECT_EQ(found.at(1).city.Id, 100);
    EXPECT_EQ(found.at(2).city.Id, 300);
    EXPECT_EQ(found.at(2).regionId, -1) << "region 0 is not one of Andorra's";
    EXPECT_TRUE(places({}).isEmpty());
}

// The look-up parses only the lines it may want, so lines of any ending, a
// quoted id and a repeated id must still be told apart as the tables read them.
TEST_F(CataloguePlacesTest, FindsTheCitiesWhateverTheLinesLookLike)
{
    writeCatalogue("countries.csv", "id,name\r\n1,Россия\r\n2,Германия\r\n");
    writeCatalogue("districts.csv", "id,country_id,name\r1,1,Татарстан\r\"2\",2,Бавария\r");
    // The first row for id 10 has the unknown country 9 and is passed over, so the second one
    // wins. The id 110 contains the digits of both 10 and 11, which are asked for below, so a bare
    // text match would take it wrongly. The last row has no line end.
    writeCatalogue("cities.csv",
        "id,district_id,country_id,name\n"
        "\n"
        "10,1,9,Казань без страны\n"
        "10,1,1,Казань\r\n"
        "\"20\",2,2,Мюнхен\r"
        "110,1,1,Не та\n"
        "30,1,1,Последняя");
    const QList<settings::Place> found = places({30, 20, 10, 11});
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found.at(0).city.Name, QStringLiteral("Последняя"));
    EXPECT_EQ(found.at(1).city.Name, QStringLiteral("Мюнхен"));
    EXPECT_EQ(found.at(1).regionName, QStringLiteral("Бавария"));
    EXPECT_EQ(found.at(1).countryName, QStringLiteral("Германия"));
    EXPECT_EQ(found.at(2).city.Name, QStringLiteral("Казань")) << "the first row with a country";
    EXPECT_EQ(found.at(2).regionName, QStringLiteral("Татарстан"));

    // A header alone, or nothing at all, holds no city.
    for (const char *content : {"id,district_id,country_id,name\n", ""}) {
        writeCatalogue("cities.csv", content);
        EXPECT_TRUE(places({10}).isEmpty()) << content;
    }
}

TEST_F(CataloguePlacesTest, NamesAreTheCitysOwnUnlessTheyRepeat)
{
    const auto texts = [](std::initializer_list<const char *> utf8) {
        QStringList result;
        for (const char *text : utf8)
            result << QString::fromUtf8(text);
        return result;
    };
    EXPECT_EQ(namesOf({100, 201, 300}), texts({"Москва", "Берлин", "Андорра-ла-Велья"}));
    EXPECT_EQ(namesOf({100, 500, 201}), texts({"Москва, Россия", "Москва, США", "Берлин"}));
    // 500 and 501 share both name and country, so their region is added; 100 is the one Москва in
    // Россия and stops at the country.
    EXPECT_EQ(namesOf({500, 501, 100}),
        texts({"Москва, Айдахо, США", "Москва, Пенсильвания, США", "Москва, Россия"}));
}

TEST_F(CataloguePlacesTest, ACatalogueThatCannotBeReadIsReported)
{
    QFile::remove(catalogueFile("cities.csv"));
    EXPECT_THROW(places({100}), platform::Error);
}

TEST_F(CataloguePlacesTest, TheLargestCityOfAZone)
{
    settings::TLbCsv cities;
    cities.SetReadOnly(true);
    cities.SetTableName(catalogueFile("cities.csv"));
    cities.Open();
    // Row 201 comes after 200 yet wins Europe/Berlin on population, 3426354 against 1260391. Row
    // 502, with population x, does not displace 500. The last two zones show that an empty name
    // finds nothing and that letter case counts.
    const struct {
        const char *zone;
        int city; // -1: none
    } cases[] = {{"Europe/Moscow", 100}, {"Europe/Berlin", 201}, {"America/Boise", 500},
        {"Asia/Novosibirsk", -1}, {"", -1}, {"europe/berlin", -1}};
    for (const auto &c : cases) {
        const auto found
            = settings::CataloguePlaces::largestInZone(cities, QString::fromUtf8(c.zone));
        EXPECT_EQ(found ? found->Id : -1, c.city) << c.zone;
    }

    // A cities file without zones finds none.
    writeCatalogue("cities.csv", kCities);
    settings::TLbCsv plain;
    plain.SetTableName(catalogueFile("cities.csv"));
    plain.SetReadOnly(true);
    plain.Open();
    EXPECT_FALSE(settings::CataloguePlaces::largestInZone(plain, QStringLiteral("Europe/Moscow")));
}

// What the tray menu writes for a recent place is what the dialog writes
// when the user finds that city and saves.
TEST_F(CataloguePlacesTest, ConfirmingAPlaceWritesWhatTheDialogWrites)
{
    const int kept = -2; // not stored
    const struct {
        int city, window, update;
    } cases[] = {{101, 1, 30}, {300, 7, 45}, {502, kept, kept}, {201, 2, 0}, {100, kept, 480}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.city);
        // The previous case's dialog has saved its values. Without clearing them, a kept setting
        // would hold that case's value instead of being absent.
        for (const char *name : {"city", "district", "country", "window", "update"})
            registry.removeValue(
                QString::fromLatin1(settings::TSettings::kKey), QString::fromLatin1(name));
        if (c.window != kept)
            stored.WriteInteger(QStringLiteral("window"), c.window);
        if (c.update != kept)
            stored.WriteInteger(QStringLiteral("update"), c.update);
        store(2, 20, 200); // some other place is current
        const QList<settings::Place> place = places({c.city});
        ASSERT_EQ(place.size(), 1);
        // Worked out before the dialog opens, because the click on its button writes to the
        // settings read here.
        const auto values = settings::DialogChoice::confirmedWith(place.first(), stored);

        const auto dialog = openDialog();
        dialog->selectCity(place.first().city);
        QTest::mouseClick(find<QPushButton>(*dialog, "TntButton1"), Qt::LeftButton);
        ASSERT_EQ(dialog->result(), QDialog::Accepted);
        for (const auto &[name, value] : values)
            EXPECT_EQ(stored.ReadInteger(name), value) << name.toStdString();
        // The loop compares just the names it is given, so the count keeps a missing value from
        // passing unnoticed. Five is also the number of keys cleared above.
        EXPECT_EQ(values.size(), 5);
    }
}

} // namespace
