// The service's replies as the program's own forecast client reads them.
#include "TestHttp.h"
#include "platform/HttpClient.h"
#include "service/RecordedSource.h"

#include "ServiceTestSupport.h"

#include "host/week/WeekReply.h"
#include "host/week/WeekTexts.h"
#include "platform/VirtualClock.h"
#include "view/weather/Api.h"
#include "view/weather/Reading.h"
#include "view/weather/Utils.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Runs a real service over the recordings for each test and reads its replies with the program's
// own client code, so a change of format on either side shows up here.
class ContractTest : public ::testing::Test {
protected:
    ContractTest()
    {
        QString error;
        auto recorded = service::RecordedSource::load(
            servicetest::fixture(QStringLiteral("recordings")), clock, &error);
        EXPECT_TRUE(recorded) << error.toStdString();
        // The source and the service are optionals because they can only be built in the
        // constructor's body, once the recordings are loaded.
        source.emplace(std::move(*recorded));
        service::ServiceConfig config;
        // Comes back to the client as the version of the reply, which the first test checks.
        config.offeredVersion = QStringLiteral("1.8");
        running.emplace(config, catalogue, *source, clock);
    }

    platform::VirtualClock clock; // 12:00 in Moscow: 22:00 in Auckland
    service::Catalogue catalogue = servicetest::fixtureCatalogue();
    std::optional<service::RecordedSource> source;
    // Declared after the clock, catalogue and source it is built from, so it is destroyed before
    // them.
    std::optional<servicetest::RunningService> running;
    platform::HttpClient http {testsupport::fetchProgram()};
};

} // namespace

TEST_F(ContractTest, TheProgramsClientReadsEveryPeriod)
{
    weather::Api api(http, clock, running->baseUrl(), static_cast<int>(servicetest::kAuckland),
        QStringLiteral("ru"));
    // The spy is connected before the request, so the signal can't be missed.
    QSignalSpy completed(&api, &weather::Api::completed);
    api.request();
    // The wait keeps the event loop running, which the client's reply needs, and ends with the
    // first signal; ten seconds is only the limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed.size() == 1; }, 10000));

    const weather::ForecastReply *reply = api.data();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->city(), QStringLiteral("Окленд"));
    EXPECT_EQ(reply->version(), QStringLiteral("1.8"));
    // The current weather comes first, then the four parts of the day that follow it.
    ASSERT_EQ(reply->periods().size(), 5);
    const weather::Period &now = reply->periods()[0];
    EXPECT_EQ(weather::Utils::formatTemp(now.temperature()), QStringLiteral("+16°"));
    EXPECT_EQ(now.attribute(QStringLiteral("icon")), QStringLiteral("moon"));
    EXPECT_EQ(now.attribute(QStringLiteral("desc")), QStringLiteral("ясно"));
    EXPECT_EQ(now.attribute(QStringLiteral("wind_speed")), QStringLiteral("4"));
    EXPECT_EQ(now.attribute(QStringLiteral("humidity")), QStringLiteral("70"));
    EXPECT_EQ(now.attribute(QStringLiteral("pressure")), QStringLiteral("760"));

    // It is 22:00 in Auckland, still evening, so the first part to follow is the night. Entry i -
    // 1 of both tables belongs to period i, as period 0 is the current weather.
    const int parts[] = {weather::Utils::NIGHT, weather::Utils::MORNING, weather::Utils::DAY,
        weather::Utils::EVENING};
    const int temperatures[] = {12, 15, 25, 20};
    for (int i = 1; i < 5; ++i) {
        const weather::Period &period = reply->periods()[i];
        const QDateTime start = weather::Utils::parseDate(period.attribute(QStringLiteral("date")));
        ASSERT_TRUE(start.isValid()) << i;
        // The part is worked out from the start time by the client's own rules, so both sides must
        // agree on where a part of the day begins.
        EXPECT_EQ(weather::Utils::getDayTime(start), parts[i - 1]) << i;
        EXPECT_EQ(period.temperature(), temperatures[i - 1]) << i;
    }
}

TEST_F(ContractTest, UnknownCityIsAFailedRequest)
{
    // City 1 isn't in the test catalogue. The refusal has to arrive as the failed signal and leave
    // no data behind, rather than come as an empty forecast.
    weather::Api api(http, clock, running->baseUrl(), 1, QStringLiteral("ru"));
    QSignalSpy failed(&api, &weather::Api::failed);
    api.request();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.size() == 1; }, 10000));
    EXPECT_FALSE(api.data());
}

// The week as the program's week window reads it: seven days and 48 hours,
// every number it holds within its bounds (an unreadable one shows as "—").
TEST_F(ContractTest, TheWeekWindowReadsEveryDayAndHour)
{
    const servicetest::Got got = running->get("/weather/api/week.php?city=2193733");
    ASSERT_EQ(got.status, 200);
    QString refusal;
    // The parser gives its reason in refusal, which the next check prints when there is no week.
    const auto week = host::WeekReply::parse(QByteArray::fromStdString(got.body), &refusal);
    ASSERT_TRUE(week) << refusal.toStdString();
    EXPECT_EQ(week->city(), QStringLiteral("Окленд"));
    EXPECT_TRUE(week->recorded());
    ASSERT_TRUE(week->now().isValid());
    ASSERT_EQ(week->days().size(), 7);
    ASSERT_EQ(week->hours().size(), 48);
    for (const weather::Period &day : week->days()) {
        // The recording has no daily precipitation: only that may read "—".
        static const QRegularExpression readable(QStringLiteral(
            "^\\S+, \\d+ \\S+: [^—]+, от [+−]?\\d+ до [+−]?\\d+°, .*, ветер \\d+ м/с$"));
        // The line is built by the window's own text code, so the pattern tests what a user would
        // read. The sky's description may not hold a dash and the temperatures and wind must be
        // digits, while the precipitation between them may be any text.
        const QString line = host::WeekTexts::dayLine(day);
        EXPECT_TRUE(readable.match(line).hasMatch()) << line.toStdString();
        for (const char *time : {"sunrise", "sunset"})
            EXPECT_TRUE(
                host::WeekReply::wallClock(day.attribute(QString::fromLatin1(time))).isValid());
    }
    // Stays invalid until the first hour has been read, which has nothing before it to be compared
    // with.
    QDateTime previous;
    for (const weather::Period &hour : week->hours()) {
        const QDateTime time = host::WeekReply::wallClock(hour.attribute(QStringLiteral("time")));
        ASSERT_TRUE(time.isValid());
        // Hours must follow each other by exactly 3600 seconds, so a gap, a repeat or a wrong
        // order fails, also across midnight.
        EXPECT_TRUE(!previous.isValid() || previous.secsTo(time) == 3600)
            << time.toString().toStdString();
        previous = time;
        // An unreadable temperature would be shown as a dash, so this checks the number and its
        // text together.
        EXPECT_NE(host::WeekTexts::degrees(weather::Reading::number(hour, QStringLiteral("temp"))),
            QStringLiteral("—"));
    }
}
