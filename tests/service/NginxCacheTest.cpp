// The sample nginx configuration in front of the service: repeated forecasts
// (and weeks) are served from nginx's cache, even with the service gone.
#include "LoopbackClient.h"
#include "ServiceTestSupport.h"

#include "platform/VirtualClock.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Listening without a port number lets the system choose one. The probe stops listening when it
// goes out of scope on return, which leaves the number for nginx to bind.
int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// A file that cannot be opened marks the test as failed but does not stop it; the caller then goes
// on with empty content.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// True only when the whole content was accepted. The file is closed on return, so nginx, started
// later, reads it complete.
bool writeAll(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The sample, moved to loopback ports and a cache folder of the test's.
QByteArray siteConfig(const QString &folder, int port, int servicePort)
{
    QByteArray site = readAll(QStringLiteral(SERVICE_SOURCE "/deploy/nginx-nimbolux.conf"));
    // The three replacements match exact text and change nothing when it is absent, so these
    // strings have to follow the sample to the letter.
    site.replace("listen 80;", "listen 127.0.0.1:" + QByteArray::number(port) + ";");
    site.replace(
        "server 127.0.0.1:8460;", "server 127.0.0.1:" + QByteArray::number(servicePort) + ";");
    site.replace("/var/cache/nginx/nimbolux", folder.toUtf8() + "/cache");
    return site;
}

// Wraps the site file in the http block it needs and keeps what nginx writes inside `folder`. With
// "daemon off" nginx stays the process that QProcess started and can end. With "user root" the
// workers of an nginx started as root can still enter a folder that QTemporaryDir opens to its
// owner alone.
QByteArray mainConfig(const QString &folder)
{
    const QByteArray at = folder.toUtf8();
    return "daemon off;\nuser root;\nworker_processes 1;\npid " + at + "/nginx.pid;\nerror_log "
        + at
        + "/error.log;\nevents { worker_connections 64; }\nhttp {\n  access_log off;\n"
          "  client_body_temp_path "
        + at + "/body;\n  proxy_temp_path " + at
        + "/proxy;\n"
          "  fastcgi_temp_path "
        + at + "/fastcgi;\n  uwsgi_temp_path " + at
        + "/uwsgi;\n"
          "  scgi_temp_path "
        + at + "/scgi;\n  include " + at + "/site.conf;\n}\n";
}

} // namespace

TEST(NginxCacheTest, RepeatedForecastsAreServedByNginx)
{
    const QString nginx = QStandardPaths::findExecutable(
        QStringLiteral("nginx"), {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    if (nginx.isEmpty())
        GTEST_SKIP() << "nginx is not installed here (scripts/install-deps test installs it)";

    platform::VirtualClock clock;
    const service::Catalogue catalogue = servicetest::fixtureCatalogue();
    service::RecordedSource source = servicetest::fixtureRecordings(clock);
    service::ServiceConfig config;
    config.http.trustedProxy = "127.0.0.1";
    // Held by pointer so that the test can end the service halfway, while nginx keeps running.
    auto service = std::make_unique<servicetest::RunningService>(config, catalogue, source, clock);

    QTemporaryDir dir;
    const int port = freePort();
    ASSERT_TRUE(writeAll(
        dir.filePath(QStringLiteral("site.conf")), siteConfig(dir.path(), port, service->port())));
    ASSERT_TRUE(writeAll(dir.filePath(QStringLiteral("nginx.conf")), mainConfig(dir.path())));
    QProcess front;
    front.start(nginx,
        {QStringLiteral("-p"), dir.path(), QStringLiteral("-c"),
            dir.filePath(QStringLiteral("nginx.conf")), QStringLiteral("-e"),
            dir.filePath(QStringLiteral("error.log"))});
    ASSERT_TRUE(front.waitForStarted());
    // A started process may not be listening yet, so a new connection is tried until one succeeds,
    // for up to ten seconds.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return servicetest::LoopbackClient(port).isConnected(); }, 10000))
        << readAll(dir.filePath(QStringLiteral("error.log"))).toStdString();

    // Each call passes another `rnd`, so a HIT on the second one shows that this parameter does
    // not split the cache.
    const auto forecast = [&](int rnd) {
        return servicetest::getFrom(port, "127.0.0.1",
            "/weather/api/index.php?lang=ru&city=2193733&ver=17&rnd=" + std::to_string(rnd));
    };
    const auto first = forecast(1);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.header("X-Cache-Status"), "MISS");
    EXPECT_EQ(forecast(2).header("X-Cache-Status"), "HIT");
    // Also puts the banner into the cache, for the request made once the service is gone.
    EXPECT_EQ(servicetest::getFrom(port, "127.0.0.1", "/weather/banners/demo.png").status, 200);
    // Weeks are kept by city too, never one city's for another.
    const auto week = [&](qint64 city) {
        return servicetest::getFrom(
            port, "127.0.0.1", "/weather/api/week.php?city=" + std::to_string(city));
    };
    // The first request for Auckland fills the cache and the second is a HIT, while Moscow's first
    // still has to be a MISS with another body.
    const auto aucklandWeek = week(servicetest::kAuckland);
    EXPECT_EQ(week(servicetest::kAuckland).header("X-Cache-Status"), "HIT");
    const auto moscowWeek = week(servicetest::kMoscow);
    EXPECT_EQ(moscowWeek.header("X-Cache-Status"), "MISS");
    EXPECT_NE(moscowWeek.body, aucklandWeek.body);

    // From here nothing answers behind nginx, so a 200 with the first body can only come from its
    // cache.
    service.reset();
    const auto repeated = forecast(3);
    EXPECT_EQ(repeated.status, 200) << "served with the service gone";
    EXPECT_EQ(repeated.header("X-Cache-Status"), "HIT");
    EXPECT_EQ(repeated.body, first.body);
    EXPECT_EQ(servicetest::getFrom(port, "127.0.0.1", "/weather/banners/demo.png")
                  .header("X-Cache-Status"),
        "HIT");
    // Waiting lets nginx leave before its folder is removed at the end of the test.
    front.terminate();
    front.waitForFinished();
}
