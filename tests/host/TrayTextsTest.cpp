/*
 * Checks the plain functions behind the tray: the picture chosen for a condition code, and the
 * summary text with its cuts for hint and balloon. No host is needed, as they only turn values
 * into values.
 */
#include "host/TrayTexts.h"
#include "TextHelpers.h"
#include "host/TrayPictures.h"

#include <gtest/gtest.h>

namespace {

using host::TrayTexts;

TEST(TrayPictures, ExactCodesPickTheirPicture)
{
    // Codes must match to the letter: another case, a trailing space or part of a code gives no
    // picture.
    const std::pair<const char *, std::optional<int>> cases[] = {
        {"sun", 0},
        {"moon_cloud", 1},
        {"moon_cloud_thunder", 2},
        {"cloud_rain", 3},
        {"cloud", 4},
        {"cloud_snow", 5},
        {"moon_cloud_rain", 6},
        {"cloud_thunder", 7},
        {"moon_cloud_snow", 8},
        {"sun_cloud_thunder", 9},
        {"sun_cloud_snow", 10},
        {"sun_cloud_rain", 11},
        {"sun_cloud", 12},
        {"moon", 13},
        {"Sun", std::nullopt},
        {"sun ", std::nullopt},
        {"rain", std::nullopt},
        {"none", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &[code, picture] : cases)
        EXPECT_EQ(host::trayPictureFor(QString::fromLatin1(code)), picture) << code;
}

TEST(TrayTexts, SummaryReadsDescriptionThenTemperature)
{
    EXPECT_EQ(TrayTexts::summary(hosttest::texts({"sun", "+5°", "Ясно", "extra"})),
        QStringLiteral("Ясно, +5°"));
    // With fewer than three items there is no description to lead with, so the items are listed as
    // they came, each ended by a line break.
    EXPECT_EQ(
        TrayTexts::summary(hosttest::texts({"sun", "+5°"})), QStringLiteral("sun\r\n+5°\r\n"));
    EXPECT_EQ(TrayTexts::summary({}), QString());
}

TEST(TrayTexts, HintAndBalloonAreCutToTheirLengths)
{
    const QString description(300, u'я');
    const QString summary
        = TrayTexts::summary({QStringLiteral("sun"), QStringLiteral("+5°"), description});
    EXPECT_EQ(TrayTexts::hint(summary), description.left(127));
    EXPECT_EQ(TrayTexts::balloonText(summary), description.left(255));
    EXPECT_EQ(TrayTexts::hint(QStringLiteral("short")), QStringLiteral("short"));
    EXPECT_EQ(TrayTexts::balloonTitle(), QStringLiteral("Текущий прогноз"));
}

TEST(TrayTexts, CutNeverSplitsACharacter)
{
    // Each smile takes two UTF-16 units. A plain cut at 127 would keep half of the first one, so
    // the result stops at 126.
    const QString smiles
        = QString(126, u'a') + QString::fromUtf8("\xF0\x9F\x98\x80\xF0\x9F\x98\x80");
    const QString cut = TrayTexts::hint(smiles);
    EXPECT_EQ(cut, QString(126, u'a'));
}

} // namespace
