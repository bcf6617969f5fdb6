/*
 * Runs the host with a ping sender that makes real HTTP requests to a loopback server, then reads
 * the events back from the requests received. The fixture points the rig at the server's port
 * before a test starts the host. The host runs on the rig's clock while the requests need real
 * time, so a helper waits for them to arrive and for the sender to become idle before anything is
 * compared.
 */
#include "HostRig.h"
#include "LoopbackHttpServer.h"
#include "TextHelpers.h"
#include "host/HttpUsagePingSender.h"

#include <QTest>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace hosttest {
namespace {

// A host whose pings go over HTTP to a loopback analytics server.
class TAppPings : public testing::Test {
protected:
    TAppPings()
    {
        server.route(QStringLiteral("/collect"), testsupport::HttpResponse {});
        rig.pingSender = &sender;
        rig.analyticsHost = QStringLiteral("127.0.0.1:%1").arg(server.port());
    }
    QStringList arrived(qsizetype count)
    {
        // Waiting for at least the wanted number, and then for an idle sender, lets a surplus ping
        // show up as a difference in the returned list. Each wait gives up after five seconds and
        // fails the test.
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests().size() >= count; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return sender.isIdle(); }, 5000));
        QStringList events;
        for (const auto &request : server.requests())
            events << QUrlQuery(request.url).queryItemValue(QStringLiteral("cd"));
        return events;
    }

    testsupport::LoopbackHttpServer server;
    HostRig rig;
    // The sender is built from the rig's http and clock, so it has to be declared after the rig
    // and is destroyed before it.
    host::HttpUsagePingSender sender {rig.http, rig.clock};
};

TEST_F(TAppPings, AFirstStartReportsEachPassThenTheStart)
{
    // Two cancelled dialogs and one that saves make three passes. Each sends "Install", and
    // "Start" follows once a city is stored, which gives four pings.
    rig.dialogs.steps
        = {ScriptedDialogs::cancel(), ScriptedDialogs::cancel(), ScriptedDialogs::save(27612)};
    rig.start();
    EXPECT_EQ(arrived(4), texts({"Install", "Install", "Install", "Start"}));

    const QUrl first = server.requests().first().url;
    EXPECT_EQ(server.requests().first().method, QByteArray("GET"));
    EXPECT_EQ(first.path(), QStringLiteral("/collect"));
    EXPECT_EQ(first.query(),
        QStringLiteral("v=1&tid=UA-12345678-9&cid=%1&t=appview&an=nimbolux"
                       "&av=1.7&cd=Install")
            .arg(rig.app().clientId()));
}

TEST_F(TAppPings, ANormalStartReportsOnceAndABringBackOnceMore)
{
    rig.set("city", 27612);
    rig.start();
    EXPECT_EQ(arrived(1), texts({"Start"}));

    rig.click(); // shows at 400 ms: no ping
    rig.finishSlides();
    // Pressed 300 ms before the auto-hide, counted while the window slides out.
    rig.clock.advance(400 + 10000 - 300 - rig.clock.elapsedMs());
    // The clock stands at 10100 ms and the auto-hide is due at 10400 ms. The click is still being
    // told apart from a double click when the slide-out begins, so it brings the window back and
    // is reported.
    rig.click();
    EXPECT_EQ(arrived(2), texts({"Start", "ShowManually"}));
}

TEST_F(TAppPings, AnUnreachableAnalyticsHostNeitherStopsNorHoldsUpStartUp)
{
    // With the server closed the request fails. Start-up must still reach the loaded view, the
    // sender must become idle, and the user must see no error.
    server.close();
    rig.set("city", 27612);
    host::TApp &app = rig.start();
    EXPECT_TRUE(rig.journal.contains(QStringLiteral("view loaded")));
    EXPECT_EQ(rig.tray.picture(), 14);
    EXPECT_TRUE(app.viewReady());
    EXPECT_TRUE(QTest::qWaitFor([&] { return sender.isIdle(); }, 5000));
    EXPECT_TRUE(rig.messages.errors.isEmpty());
}

} // namespace
} // namespace hosttest
