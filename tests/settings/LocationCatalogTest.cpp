/*
 * Writes small CSV files, opens them as read-only tables and checks which records the catalogue
 * walks hand to their callbacks. Two fixture helpers collect just the names in visiting order, so
 * expectations read as plain lists; where ids or flags matter, a test collects whole records. A
 * table is opened before a walk goes over it.
 */
#include "settings/LocationCatalog.h"
#include "settings/TLbCsv.h"

#include "platform/Error.h"

#include "CsvFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace settings;

class LocationCatalogTest : public testing::Test {
protected:
    // Takes a new numbered file per call, so a test can open several tables without one
    // overwriting another's content. The path and the read-only mode are set before Open.
    TLbCsv &open(TLbCsv &table, const char *content)
    {
        const QString path = dir.filePath(QString::number(++files) + QStringLiteral(".csv"));
        csvfiles::write(path, content);
        table.SetTableName(path);
        table.SetReadOnly(true);
        table.Open();
        return table;
    }

    QStringList regionNames(const TCountry &country)
    {
        QStringList names;
        LocationCatalog::walkRegions(regions, country,
                                     [&](const TRegion &region) { names << region.Name; });
        return names;
    }

    // Without a region the walk covers the whole country; with one, it is narrowed to the cities
    // of that region.
    QStringList cityNames(const TCountry &country, const std::optional<TRegion> &region = {})
    {
        QStringList names;
        LocationCatalog::walkCities(cities, country, region,
                                    [&](const TCity &city) { names << city.Name; });
        return names;
    }

    // Declared before the tables, so it is destroyed after them and the folder outlives the tables
    // that read from it.
    QTemporaryDir dir;
    int files = 0;
    TLbCsv countries, regions, cities;
};

TEST_F(LocationCatalogTest, CountriesInFileOrderWithDuplicatesAndOnlyFlagOneRequiringRegions)
{
    // A flag of 1 requires a region, also when written in hex as $1; 2 and 0 do not. Id 2 occurs
    // twice and both records are visited, and the quoted comma stays part of the name.
    open(countries, "id,name,flag\n2,Бета,1\n1,Альфа,2\n2,Бета-2,0\n3,\"Гамма, Дельта\",$1\n");
    QList<TCountry> found;
    LocationCatalog::walkCountries(countries, [&](const TCountry &c) { found << c; });
    ASSERT_EQ(found.size(), 4);
    const struct {
        int id;
        const char *name;
        bool regionRequired;
    } expected[] = {{2, "Бета", true}, {1, "Альфа", false}, {2, "Бета-2", false},
                    {3, "Гамма, Дельта", true}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(found[i].Id, expected[i].id);
        EXPECT_EQ(found[i].Name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(found[i].RegionRequired, expected[i].regionRequired) << i;
    }
}

TEST_F(LocationCatalogTest, RegionsAndCitiesBelongByTheirCountryAndRegionColumns)
{
    open(regions, "id,country,name\n10,1,R10\n11,1,R11\n20,2,R20\n30,9,Orphan\n10,1,R10-again\n");
    open(cities, "id,region,country,name\n100,10,1,C100\n101,11,1,C101\n102,99,1,C102\n"
                 "200,20,2,C200\n201,10,2,C201\n");
    const TCountry first{1, QStringLiteral("One"), true};
    EXPECT_EQ(regionNames(first), csvfiles::strings({"R10", "R11", "R10-again"}));
    EXPECT_EQ(regionNames(TCountry{5, {}, false}), QStringList());
    EXPECT_EQ(cityNames(first), csvfiles::strings({"C100", "C101", "C102"}));
    // A city whose region names none of its country's regions is under none of them.
    EXPECT_EQ(cityNames(first, TRegion{10, 1, {}}), csvfiles::strings({"C100"}));
    EXPECT_EQ(cityNames(first, TRegion{11, 1, {}}), csvfiles::strings({"C101"}));
    // A region id also used by a city of another country does not pull it in.
    EXPECT_EQ(cityNames(TCountry{2, {}, false}), csvfiles::strings({"C200", "C201"}));

    QList<TCity> found;
    LocationCatalog::walkCities(cities, first, TRegion{11, 1, {}},
                                [&](const TCity &city) { found << city; });
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].Id, 101);
    EXPECT_EQ(found[0].RegionId, 11);
    EXPECT_EQ(found[0].CountryId, 1);
}

TEST_F(LocationCatalogTest, ANonIntegerStopsTheWalkAfterTheRecordsBeforeIt)
{
    // The country column decides whether a row belongs, so it is converted in each row reached: 1x
    // stops the walk there, after A and B and before D. The x in the second row is an id of
    // country 2 and is passed over.
    open(cities, "id,region,country,name\n100,1,1,A\nx,1,2,Other\n101,1,1,B\n102,1,1x,C\n"
                 "103,1,1,D\n");
    QStringList names;
    try {
        LocationCatalog::walkCities(cities, TCountry{1, {}, false}, std::nullopt,
                                    [&](const TCity &city) { names << city.Name; });
        FAIL() << "the walk did not stop";
    } catch (const platform::Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("'1x' is not a valid integer value"));
    }
    // Other countries' rows are not converted beyond their country column.
    EXPECT_EQ(names, csvfiles::strings({"A", "B"}));
}

TEST_F(LocationCatalogTest, HeaderOnlyTablesYieldNothing)
{
    open(countries, "id,name,flag\n");
    // Here the header ends without a line break and still counts as a table with no records.
    open(regions, "id,country,name");
    int visits = 0;
    LocationCatalog::walkCountries(countries, [&](const TCountry &) { ++visits; });
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(regionNames(TCountry{1, {}, true}), QStringList());
}

} // namespace
