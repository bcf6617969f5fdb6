/*
 * Measures what a forecast reply costs in two parts: parsing its XML, and driving the application
 * from a finished fetch to the last small panel. Both use the same generated reply. The second
 * part first gets the reply through a real HTTP client and a loopback server, outside the timed
 * loop, then calls the completion handler once per iteration. Stub elements take the place of the
 * display, and a virtual clock lets the pauses between panels pass without waiting.
 */
#include "FakeDesktop.h"
#include "LoopbackHttpServer.h"
#include "TestHttp.h"
#include "platform/HttpClient.h"
#include "platform/Movie.h"
#include "platform/VirtualClock.h"
#include "view/weather/Application.h"
#include "view/weather/ForecastReply.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

// A reply as the service sends it: a declaration, a root and five periods.
QByteArray typicalReply()
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                     "<forecast ver=\"1.7\" city=\"Санкт-Петербург\">\n";
    // The hours run 10, 13, 16, 19, 22, so every date stays valid; a sixth period would give hour
    // 25.
    for (int i = 0; i < 5; ++i)
        xml += "  <period icon=\"sun_cloud_rain\" temp=\"-" + QByteArray::number(i)
                + "\" desc=\"облачно с прояснениями, небольшой дождь\" date=\"2026-12-16T"
                + QByteArray::number(10 + 3 * i)
                + ":00:00\" wind_speed=\"3.5\" humidity=\"87\" pressure=\"748\"/>\n";
    return xml + "</forecast>\n";
}

// Gives the same answer to whatever the application asks and drops the callbacks it registers, so
// nothing here ever calls back from the host.
class NoHost final : public platform::ExternalInterface {
public:
    void addCallback(const QString &, Callback) override {}
    std::optional<QString> call(const QString &, const QStringList &) override
    {
        return QStringLiteral("1"); // the view waits for appInit
    }
};

// Every element, counting what it is told.
class CountingElement final : public weather::BigPanelView,
                              public weather::RefreshControl,
                              public weather::CloseControl,
                              public weather::BannerControl {
public:
    // Reads only the number of attributes, so the timing covers handing a period over and not
    // drawing it. The count is how the benchmark below sees that a panel was filled.
    void setInfo(const weather::Period &period) override
    {
        benchmark::DoNotOptimize(period.attributes().size());
        ++infos;
    }
    void show() override {}
    void clear() override {}
    void setLocation(const QString &) override {}
    void startAnim() override {}
    void stopAnim() override {}
    void setClickHandler(weather::ClickHandler) override {}
    void refresh() override {}
    void hasUpdate() override {}

    int infos = 0;
};

void ParseTypicalReply(benchmark::State &state)
{
    const QByteArray body = typicalReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(weather::ForecastReply::parse(body));
    // The total over all iterations, from which the library reports bytes per second.
    state.SetBytesProcessed(state.iterations() * body.size());
}
BENCHMARK(ParseTypicalReply);

// From a client's completion to the fourth small panel's setInfo and the
// conveyor idle again; the pauses pass on the virtual clock.
void ReplyToLastPanel(benchmark::State &state)
{
    testsupport::LoopbackHttpServer server;
    server.route(QStringLiteral("/weather/api/index.php"),
        testsupport::HttpResponse {200, "text/xml", typicalReply(), false});
    platform::VirtualClock clock;
    platform::HttpClient http {testsupport::fetchProgram()};
    NoHost host;
    testsupport::FakeDesktop desktop;
    platform::MovieContext context {host, clock, desktop, http, server.baseUrl()};
    // Declared before the application, so they are destroyed after it.
    CountingElement big, p1, p2, p3, p4, banner, refresh, close;
    weather::Application app(context, {big, p1, p2, p3, p4, banner, refresh, close});

    app.initApi(1);
    QElapsedTimer patience;
    patience.start();
    // The first reply comes over a real connection, so it is awaited in real time, for about five
    // seconds at most; the virtual clock moves only when advanced.
    while (big.infos == 0 && patience.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (big.infos == 0)
        return state.SkipWithError("no reply from the loopback server");

    for (auto _ : state) {
        const int before = p4.infos;
        app.onRequestReceived();
        clock.advance(400); // the last panel at 300 ms, idle at 400
        // Exactly one more fill is expected: a missing one and a repeated one both end the run.
        if (p4.infos != before + 1)
            return state.SkipWithError("the last panel was not filled");
    }
}
BENCHMARK(ReplyToLastPanel);

} // namespace
