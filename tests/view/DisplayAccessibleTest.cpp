#include "FakeDesktop.h"
#include "ForecastXml.h"
#include "LoopbackHttpServer.h"
#include "platform/PlayerControl.h"
#include "platform/VirtualClock.h"
#include "view/ForecastMovie.h"
#include "view/display/StageView.h"

#include <QAccessible>
#include <QApplication>
#include <QNetworkAccessManager>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(DisplayAccessible, AScreenReaderReadsTheShownTextsInReadingOrder)
{
    platform::VirtualClock clock(QDateTime(QDate(2026, 12, 16), QTime(14, 30)));
    testsupport::FakeDesktop desktop;
    testsupport::LoopbackHttpServer server;
    server.route(QStringLiteral("/weather/api/index.php"),
        testsupport::HttpResponse {200, "text/xml; charset=utf-8",
            forecastXml(5).replace(
                "pressure=\"745\"", "pressure=\"745\" precip_chance=\"80\" precip=\"1.2\"")});
    QNetworkAccessManager network;
    platform::PlayerControl player(clock, desktop, network, server.baseUrl());
    int weatherCalls = 0;
    QObject::connect(&player, &platform::PlayerControl::flashCall, [&](const QString &call) {
        weatherCalls += call.contains(QLatin1String("\"weather\"")) ? 1 : 0;
    });
    player.resize(470, 407);
    player.show();
    player.loadMovie(view::createForecastMovie);

    auto *stage = player.findChild<display::StageView *>();
    ASSERT_TRUE(stage);
    QAccessibleInterface *readable = QAccessible::queryAccessibleInterface(stage);
    ASSERT_TRUE(readable);
    EXPECT_EQ(readable->text(QAccessible::Name), QStringLiteral("Прогноз погоды"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return weatherCalls > 0; }, 5000));
    for (int passed = 0; passed < 1000; passed += 10) {
        clock.advance(10);
        QApplication::processEvents();
    }
    const QString texts = readable->text(QAccessible::Description);
    // The big panel reads first, in its own order; then every small panel.
    const QStringList inOrder {QStringLiteral("Москва"), QStringLiteral("+5°"),
        QStringLiteral("осадки 80%, 1.2 мм ветер 3м/с"), QStringLiteral("d0")};
    qsizetype from = 0;
    for (const QString &text : inOrder) {
        const qsizetype at = texts.indexOf(text, from);
        EXPECT_GE(at, from) << text.toStdString() << " in " << texts.toStdString();
        from = std::max(at, from);
    }
    for (const char *period : {"d1", "d2", "d3", "d4"})
        EXPECT_GT(texts.indexOf(QLatin1String(period)), from) << period;
}

} // namespace
