/*
 * Makes the calls a view would make to the host and checks what they leave in the tray, the
 * forecast items and the slide timers. The fixture starts a host with a stored city, and a short
 * helper passes a single payload whose fields stand between bars with commas in between. Several
 * tests send payloads one after another, because what matters is which parts of the earlier state
 * survive a later call. Requests the host does not recognise come back as an information message.
 */
#include "HostRig.h"
#include "TextHelpers.h"

#include <gtest/gtest.h>

namespace hosttest {
namespace {

class TAppBridge : public testing::Test {
protected:
    TAppBridge()
    {
        rig.set("city", 27612);
        rig.start();
    }
    void weather(const QString &payload) { rig.viewCalls(QStringLiteral("weather"), {payload}); }

    HostRig rig;
};

TEST_F(TAppBridge, InitMarksTheViewReadyAndAnswersWithTheCity)
{
    EXPECT_TRUE(rig.app().viewReady());
    EXPECT_EQ(rig.view.initAnswer, QStringLiteral("27612"));
    // The city is changed after start-up to show that "init" answers with the current setting,
    // even when that is -1.
    rig.set("city", -1);
    EXPECT_EQ(rig.viewCalls(QStringLiteral("init")), QStringLiteral("-1"));
}

TEST_F(TAppBridge, AForecastSetsItemsPictureAndHint)
{
    weather(QStringLiteral("|moon_cloud_rain|,|+5°|,|Дождь & ветер|"));
    EXPECT_EQ(rig.app().forecastItems(), texts({"moon_cloud_rain", "+5°", "Дождь & ветер"}));
    EXPECT_EQ(rig.tray.picture(), 6);
    // The hint puts the third item before the second: description first, then temperature.
    EXPECT_EQ(rig.tray.hint(), QStringLiteral("Дождь & ветер, +5°"));
}

TEST_F(TAppBridge, NoForecastIsSaidBelowTheLastOneUntilTheNextArrives)
{
    rig.viewCalls(QStringLiteral("noForecast"));
    EXPECT_EQ(rig.tray.hint(), QStringLiteral("Прогноз погоды\nОтсутствует связь с сервером"));
    weather(QStringLiteral("|sun|,|+1°|,|Ясно|"));
    EXPECT_EQ(rig.tray.hint(), QStringLiteral("Ясно, +1°"));
    rig.viewCalls(QStringLiteral("noForecast"));
    EXPECT_EQ(rig.tray.hint(), QStringLiteral("Ясно, +1°\nОтсутствует связь с сервером"));
    // Losing the connection adds a line to the hint but keeps the picture of the last forecast.
    EXPECT_EQ(rig.tray.picture(), 0);
    EXPECT_TRUE(rig.messages.informations.isEmpty());
}

TEST_F(TAppBridge, UnknownCodesAndShortPayloadsLeaveTrayAsItWas)
{
    weather(QStringLiteral("|sun|,|+1°|,|Ясно|"));
    // Codes must match exactly: "Sun" differs in case, "sun " has a trailing space, and "rain" is
    // not a known code by itself. The picture stays at 0, yet the texts are still taken over, so
    // the hint ends as "C, +4°".
    for (const char *payload : {"|Sun|,|+2°|,|A|", "|sun |,|+3°|,|B|", "|rain|,|+4°|,|C|"}) {
        weather(QString::fromUtf8(payload));
        EXPECT_EQ(rig.tray.picture(), 0) << payload;
    }
    EXPECT_EQ(rig.tray.hint(), QStringLiteral("C, +4°"));

    // Two items replace the item list, but without a third the picture and hint are left alone.
    weather(QStringLiteral("|cloud|,|-1°|"));
    EXPECT_EQ(rig.app().forecastItems(), texts({"cloud", "-1°"}));
    EXPECT_EQ(rig.tray.picture(), 0);
    EXPECT_EQ(rig.tray.hint(), QStringLiteral("C, +4°"));

    rig.viewCalls(QStringLiteral("weather"));
    EXPECT_TRUE(rig.app().forecastItems().isEmpty());
    EXPECT_EQ(rig.tray.picture(), 0);
    EXPECT_EQ(rig.tray.hint(), QStringLiteral("C, +4°"));
}

TEST_F(TAppBridge, WordsOfOtherCallsInsideAForecastAreJustText)
{
    weather(QStringLiteral("|cloud|,|0°|,|close to init|"));
    EXPECT_FALSE(rig.timer("TimerHideAnim")->isEnabled());
    EXPECT_EQ(rig.tray.picture(), 4);
    EXPECT_EQ(rig.tray.hint(), QStringLiteral("close to init, 0°"));
    EXPECT_TRUE(rig.messages.informations.isEmpty());
}

TEST_F(TAppBridge, CloseStartsTheSlideOutOnly)
{
    rig.viewCalls(QStringLiteral("close"));
    EXPECT_TRUE(rig.timer("TimerHideAnim")->isEnabled());
    EXPECT_FALSE(rig.timer("TimerHide")->isEnabled());
    rig.finishSlides();
    EXPECT_FALSE(rig.app().isVisible());
}

TEST_F(TAppBridge, AnythingElseIsReportedWithTheWholeRequest)
{
    rig.viewCalls(QStringLiteral("refresh"), {QStringLiteral("x")});
    // These two bypass the rig's request builder, so empty text and a bare word arrive where a
    // request is expected. Both are reported as they came, the empty one as just "nothing: ".
    rig.app().flashControlFlashCall(QString());
    rig.app().flashControlFlashCall(QStringLiteral("weather"));
    EXPECT_EQ(rig.messages.informations,
        texts({"nothing: <invoke name=\"refresh\" returntype=\"xml\"><arguments>"
               "<string>x</string></arguments></invoke>",
            "nothing: ", "nothing: weather"}));
}

} // namespace
} // namespace hosttest
