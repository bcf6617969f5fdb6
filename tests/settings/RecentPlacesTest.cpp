/*
 * Checks the short list of chosen cities: how a city moves to the front, how the list is kept as
 * comma-separated text under "recent", and what is read back from missing or damaged text. The
 * fixture's settings write to a registry file in a temporary folder, and read() goes through the
 * same settings object.
 */
#include "settings/RecentPlaces.h"
#include "settings/TSettings.h"

#include "platform/FileRegistry.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using settings::RecentPlaces::parse;
using settings::RecentPlaces::withFirst;

class RecentPlacesTest : public testing::Test {
protected:
    QList<int> read() const { return settings::RecentPlaces::read(stored); }
    void storeText(const QString &text) { stored.WriteText(QStringLiteral("recent"), text); }

    // The order of these members matters: the registry is built from the folder's path and the
    // settings from the registry.
    QTemporaryDir dir;
    platform::FileRegistry registry {dir.filePath(QStringLiteral("registry.reg"))};
    settings::TSettings stored {registry};
};

TEST_F(RecentPlacesTest, NewestFirstEachOnceAtMostFive)
{
    QList<int> list;
    // After 1, 2, 3 the second 2 moves to the front, giving 2, 3, 1. Adding 4 and 5 gives 5, 4, 2,
    // 3, 1; then 6 pushes out 1 and 7 pushes out 3.
    for (const int city : {1, 2, 3, 2, 4, 5, 6, 7})
        list = withFirst(list, city);
    EXPECT_EQ(list, (QList<int> {7, 6, 5, 4, 2}));
    // Confirming the newest again changes nothing.
    EXPECT_EQ(withFirst(list, 7), list);
    EXPECT_EQ(withFirst(list, 4), (QList<int> {4, 7, 6, 5, 2}));
}

TEST_F(RecentPlacesTest, IsKeptBesideTheFiveValuesWhichKeepTheirMeaning)
{
    for (const char *name : {"city", "district", "country", "window", "update"})
        stored.WriteInteger(QString::fromLatin1(name), 10);
    settings::RecentPlaces::write(stored, {30, 20, 10});
    EXPECT_EQ(read(), (QList<int> {30, 20, 10}));
    EXPECT_EQ(stored.ReadText(QStringLiteral("recent")), QStringLiteral("30,20,10"));
    for (const char *name : {"city", "district", "country", "window", "update"})
        EXPECT_EQ(stored.ReadInteger(QString::fromLatin1(name)), 10) << name;

    settings::RecentPlaces::write(stored, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(read(), (QList<int> {1, 2, 3, 4, 5}));
}

TEST_F(RecentPlacesTest, ASettingsFileFromBeforeTheListStartsItWithItsCity)
{
    EXPECT_EQ(read(), QList<int> {}) << "no city, no list";
    stored.WriteInteger(QStringLiteral("city"), 1496747);
    EXPECT_EQ(read(), QList<int> {1496747});
    // A list that was emptied stays empty.
    storeText(QString());
    EXPECT_EQ(read(), QList<int> {});
    // A number where the text belongs is as good as no list.
    stored.WriteInteger(QStringLiteral("recent"), 5);
    EXPECT_EQ(read(), QList<int> {1496747});
}

TEST_F(RecentPlacesTest, ADamagedListKeepsWhatIsReadable)
{
    // In the fourth case the empty item, x, -4 and a number too large for an int are skipped, and
    // the second 12 is dropped as a repeat, which leaves 12 and 13.
    const struct {
        const char *stored;
        QList<int> read;
    } cases[] = {
        {"", {}},
        {"12", {12}},
        {" 12 , 13 ", {12, 13}},
        {"12,,x,-4,12,99999999999,13", {12, 13}},
        {"1,2,3,4,5,6,7", {1, 2, 3, 4, 5}},
        {"Москва", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parse(QString::fromUtf8(c.stored)), c.read) << c.stored;

    // A huge value is read no further than it needs.
    EXPECT_EQ(parse(QStringLiteral("7,") + QString(10'000'000, u'x')), QList<int> {7});
    EXPECT_EQ(parse(QStringLiteral("1,2,3,4,5,") + QString(10'000'000, u'9')),
        (QList<int> {1, 2, 3, 4, 5}));
}

} // namespace
