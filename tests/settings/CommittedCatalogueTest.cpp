/*
 * Checks the shipped catalogue rather than test data. The tables are read in order of dependence:
 * countries give the ids and codes that regions are checked against, regions give the country that
 * a city must match, and the city ids then vet the extra names. Each pass fills the sets and maps
 * that a later one looks things up in, so the loops can't be reordered freely.
 */
#include "settings/TLbCsv.h"

#include "CsvFiles.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using settings::TLbCsv;

// The catalogue shipped in data/: the files agree with each other and hold
// what the dialog and the forecast service read from them.
class CommittedCatalogue : public testing::Test {
protected:
    static void open(TLbCsv &table, const char *file, const char *header)
    {
        const QString path = QStringLiteral(NIMBOLUX_CATALOGUE_ROOT "/data/") + QLatin1String(file);
        table.SetTableName(path);
        table.SetReadOnly(true);
        table.Open();
        QStringList names;
        for (int i = 0; i < table.FieldCount(); ++i)
            names << table.FieldName(i);
        // The tests read columns by number, so a moved or renamed column has to show up here.
        EXPECT_EQ(names.join(QLatin1Char(',')), QLatin1String(header)) << file;
    }

    TLbCsv countries, regions, cities, names;
};

TEST_F(CommittedCatalogue, FilesAgreeWithEachOther)
{
    open(countries, "countries.csv", "id,name,regions_required,code");
    open(regions, "districts.csv", "id,country_id,name,code");
    open(cities, "cities.csv",
         "id,district_id,country_id,name,latitude,longitude,timezone,population");

    QHash<int, QString> countryCodes;
    QSet<int> regionRequired;
    for (countries.First(); !countries.Eof(); countries.Next()) {
        const int id = countries.Fields(0).AsInteger();
        EXPECT_FALSE(countryCodes.contains(id)) << id;
        EXPECT_FALSE(countries.Fields(1).AsString().isEmpty()) << id;
        const int flag = countries.Fields(2).AsInteger();
        EXPECT_TRUE(flag == 0 || flag == 1) << id;
        // A country that demands a region must have one; this can be checked only after the
        // regions are read.
        if (flag == 1)
            regionRequired.insert(id);
        countryCodes.insert(id, countries.Fields(3).AsString());
    }
    EXPECT_GT(countryCodes.size(), 200);

    QHash<int, int> regionCountry;
    QSet<int> countriesWithRegions;
    for (regions.First(); !regions.Eof(); regions.Next()) {
        const int id = regions.Fields(0).AsInteger();
        const int country = regions.Fields(1).AsInteger();
        EXPECT_FALSE(regionCountry.contains(id)) << id;
        // Stops the test, because countryCodes[country] below would insert an empty code for an
        // unknown country and make it look known from then on.
        ASSERT_TRUE(countryCodes.contains(country)) << id;
        // The dot is part of the prefix: for country code RU, RU.48 fits and RUS.48 does not.
        EXPECT_TRUE(regions.Fields(3).AsString().startsWith(countryCodes[country] + u'.')) << id;
        regionCountry.insert(id, country);
        countriesWithRegions.insert(country);
    }
    for (const int country : regionRequired)
        EXPECT_TRUE(countriesWithRegions.contains(country)) << country;

    // One to three digits and exactly four decimals: -33.8678 fits, 55.75 does not. 999.0000 would
    // fit too, so the limits in degrees are checked separately.
    const QRegularExpression coordinate(QStringLiteral("^-?\\d{1,3}\\.\\d{4}$"));
    QSet<int> cityIds;
    QSet<QString> zones;
    bool moscow = false;
    for (cities.First(); !cities.Eof(); cities.Next()) {
        const int id = cities.Fields(0).AsInteger();
        const int region = cities.Fields(1).AsInteger();
        const int country = cities.Fields(2).AsInteger();
        EXPECT_FALSE(cityIds.contains(id)) << id;
        cityIds.insert(id);
        // An unknown region yields -1, so this catches a city with no known region as well as one
        // whose region belongs to another country.
        EXPECT_EQ(regionCountry.value(region, -1), country) << id;
        EXPECT_FALSE(cities.Fields(3).AsString().isEmpty()) << id;
        for (int column : {4, 5})
            EXPECT_TRUE(coordinate.match(cities.Fields(column).AsString()).hasMatch()) << id;
        EXPECT_LE(std::abs(cities.Fields(4).AsString().toDouble()), 90.0) << id;
        EXPECT_LE(std::abs(cities.Fields(5).AsString().toDouble()), 180.0) << id;
        EXPECT_GE(cities.Fields(7).AsInteger(), 0) << id;
        zones.insert(cities.Fields(6).AsString());
        // One known id ties ids to names; moscow stays false if the row is absent.
        if (id == 524901)
            moscow = cities.Fields(3).AsString() == QStringLiteral("Москва");
    }
    EXPECT_GT(cityIds.size(), 20000);
    EXPECT_TRUE(moscow);

    // The search's other names: each names a city, none is empty.
    open(names, "city-names.csv", "id,name");
    int nameCount = 0;
    for (names.First(); !names.Eof(); names.Next(), ++nameCount) {
        const int id = names.Fields(0).AsInteger();
        EXPECT_TRUE(cityIds.contains(id)) << id;
        EXPECT_FALSE(names.Fields(1).AsString().isEmpty()) << id;
    }
    EXPECT_GT(nameCount, 20000);
    // The set holds each zone once, however many cities share it. The answer depends on the time
    // zone data Qt finds on the machine.
    for (const QString &zone : zones)
        EXPECT_TRUE(QTimeZone::isTimeZoneIdAvailable(zone.toUtf8())) << zone.toStdString();
}

} // namespace
