/*
 * Drives the real week window against a loopback service and reads what it shows through the
 * object names of its widgets. A test sets the service's route first, then opens the window, which
 * sends its request, and then waits until the window has settled. Between loading and settling it
 * shows a waiting text; afterwards it shows either the days and the chart or a message with a
 * retry button. Timeouts run on the virtual clock, so a test moves time by hand, while the replies
 * themselves arrive through the event loop.
 */
#include "host/week/WeekWindow.h"
#include "WeekFixture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using host::WeekWindow;
using testsupport::HttpResponse;

class WeekWindowTest : public testing::Test {
protected:
    WeekWindow &open(int city = 498817)
    {
        // The previous window must be gone by now, since the pointer to it is overwritten; tests
        // that open several delete each one first.
        window = new WeekWindow(service.source());
        window->load(city);
        window->show();
        return *window;
    }
    QString status() const { return window->findChild<QLabel *>(QStringLiteral("status"))->text(); }
    QWidget *retry() const { return window->findChild<QWidget *>(QStringLiteral("retry")); }
    QStringList dayNames() const
    {
        QStringList names;
        // The accessible name holds the whole line for the day, so one string checks all the
        // values a day shows.
        for (const QWidget *day : window->findChildren<QWidget *>(QStringLiteral("day")))
            names << day->accessibleName();
        return names;
    }
    // Runs before the fixture's members are destroyed, so the window goes before the service whose
    // client and clock it was given. If it has already freed itself, the QPointer is null and the
    // delete does nothing.
    void TearDown() override { delete window; }

    weektest::WeekService service;
    QPointer<WeekWindow> window;
};

TEST_F(WeekWindowTest, ShowsTheChartTheDaysAndWhereTheDataAreFrom)
{
    open();
    // Read before the event loop runs again, so the reply cannot have been taken yet.
    EXPECT_EQ(status(), QStringLiteral("Загрузка…"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Прогноз на неделю"));
    ASSERT_TRUE(service.settled(*window));

    EXPECT_EQ(service.server.requests().constFirst().url.toString(),
        QStringLiteral("/weather/api/week.php?city=498817"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Прогноз на неделю — Санкт-Петербург"));
    const QStringList days = dayNames();
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(days.first(),
        QStringLiteral("среда, 16 декабря: небольшой снег, от −9 до −2°, осадки 70 %, 1,4 мм, "
                       "ветер 7 м/с"));
    const QWidget *chart = window->findChild<QWidget *>(QStringLiteral("chart"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->accessibleDescription(),
        QStringLiteral(
            "Ближайшие 48 ч: от −10 до −2°, осадки завтра с 10:00, вероятность до 80 %"));
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("origin"))->text(),
        QStringLiteral("Источник: Open-Meteo.com, 14:25"));
}

TEST_F(WeekWindowTest, DemonstrationDataAreMarkedAndOldDataCarryTheirTime)
{
    // The cases are made by replacing bytes in copies of the sample. The stale one was fetched at
    // 06:05 UTC the day before and is shown with the place's time, 09:05.
    QByteArray recorded = weektest::sampleReply();
    recorded.replace("source=\"live\"", "source=\"recorded\"");
    QByteArray stale = weektest::sampleReply();
    stale.replace("source=\"live\"", "source=\"live\" stale=\"1\"");
    stale.replace("2026-12-16T11:25:00Z", "2026-12-15T06:05:00Z");
    const struct {
        QByteArray reply;
        const char *origin;
    } cases[] = {{recorded, "Демонстрационные данные"},
        {stale, "Источник: Open-Meteo.com, данные от 15.12 09:05"}};
    for (const auto &c : cases) {
        service.server.route(weektest::kWeekPath, weektest::xml(c.reply));
        open();
        ASSERT_TRUE(service.settled(*window));
        EXPECT_EQ(
            window->findChild<QLabel *>(QStringLiteral("origin"))->text().toStdString(), c.origin);
        delete window;
    }
}

TEST_F(WeekWindowTest, WithoutAReplyItSaysSoAndAsksAgainOnRequest)
{
    // Three ways to fail: an error status, a page that is not a week, and a well-formed week
    // without a single day. All must lead to the same message.
    const HttpResponse failures[] = {{503, "text/plain", "busy", false},
        weektest::xml("<html>portal</html>"), weektest::xml("<week city=\"x\"/>")};
    for (const HttpResponse &failure : failures) {
        service.server.route(weektest::kWeekPath, failure);
        open();
        ASSERT_TRUE(service.settled(*window));
        EXPECT_EQ(status(), QStringLiteral("Отсутствует связь с сервером"));
        EXPECT_TRUE(retry()->isVisible());
        EXPECT_TRUE(dayNames().isEmpty());

        // The good reply has to be in place before the click, because the click itself sends the
        // new request.
        service.server.route(weektest::kWeekPath, weektest::xml(weektest::sampleReply()));
        static_cast<QPushButton *>(retry())->click();
        EXPECT_EQ(status(), QStringLiteral("Загрузка…"));
        EXPECT_FALSE(retry()->isVisible());
        ASSERT_TRUE(service.settled(*window));
        // The same window recovers; it need not be opened again.
        EXPECT_EQ(dayNames().size(), 7);
        delete window;
    }
}

TEST_F(WeekWindowTest, AnUnansweredRequestFailsAfterThirtySeconds)
{
    // The last field makes the server hold the reply back, so the request stays open until the
    // test ends.
    service.server.route(weektest::kWeekPath, [](const testsupport::HttpRequest &) {
        return HttpResponse {200, "text/xml", {}, true};
    });
    open();
    // Waits for the request to reach the server, so that what times out is a request really under
    // way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.server.heldCount() == 1; }, 5000));
    // One millisecond short of 30 seconds the window still waits; the next step reaches 30000 and
    // ends the wait.
    service.clock.advance(29999);
    EXPECT_EQ(status(), QStringLiteral("Загрузка…"));
    service.clock.advance(1);
    EXPECT_EQ(status(), QStringLiteral("Отсутствует связь с сервером"));
}

TEST_F(WeekWindowTest, ANewPlaceReplacesWhatIsShownUntilItsReplyComes)
{
    open(498817);
    ASSERT_TRUE(service.settled(*window));
    // Holding the second reply freezes the window between the two places, where the old title and
    // days must already be gone.
    service.server.route(weektest::kWeekPath, [](const testsupport::HttpRequest &) {
        return HttpResponse {200, "text/xml", {}, true};
    });
    window->load(524901);
    EXPECT_EQ(window->city(), 524901);
    EXPECT_EQ(status(), QStringLiteral("Загрузка…"));
    EXPECT_TRUE(dayNames().isEmpty()) << "no day of the old place stays";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Прогноз на неделю"));
}

TEST_F(WeekWindowTest, TabGoesThroughTheDaysAndEscapeClosesAndFreesTheWindow)
{
    open();
    ASSERT_TRUE(service.settled(*window));
    const QList<QWidget *> days = window->findChildren<QWidget *>(QStringLiteral("day"));
    ASSERT_EQ(days.size(), 7);
    // The first day has the focus once the reply is shown, without a key pressed.
    EXPECT_EQ(window->focusWidget(), days.first());
    for (int i = 1; i < days.size(); ++i) {
        QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(window->focusWidget(), days.at(i)) << i;
    }
    // From the seventh day Tab leaves the row of days, and the chart is next.
    QTest::keyClick(window->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window->focusWidget()->objectName(), QStringLiteral("chart")) << "round to the chart";
    QSignalSpy closing(window.data(), &WeekWindow::closing);
    QTest::keyClick(window->focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(closing.size(), 1);
    // A window that deletes itself on closing does so by a posted event. The test is not inside an
    // event loop that would deliver it, so it is sent here; without this the pointer below would
    // not yet be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull()) << "closed is freed";
}

} // namespace
