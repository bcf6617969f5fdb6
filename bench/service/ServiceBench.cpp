// In-process costs of the service: a forecast and a week reply served from
// the cache, their parts, reading a source's answer and the whole catalogue.
#include "service/Catalogue.h"
#include "service/ForecastCache.h"
#include "service/ForecastEndpoint.h"
#include "service/ForecastReplyBuilder.h"
#include "service/OpenMeteoParser.h"
#include "service/RecordedSource.h"
#include "service/ReplyBodies.h"
#include "service/ReplyXmlWriter.h"
#include "service/ServiceResources.h"

#include "platform/RealClock.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

// Has the id and coordinates of the catalogue row used below; the benchmarks that bypass the
// catalogue pass it directly.
const service::City kMoscow {524901, QStringLiteral("Москва"), 55.7522, 37.6156, "Europe/Moscow"};

// Loads the recorded answers that replace a network source. A failed load aborts the whole run,
// since hardly a figure here could be had without them. Callers declare the clock before the
// source, so it is destroyed later.
service::RecordedSource recordings(const platform::Clock &clock)
{
    QString error;
    auto source = service::RecordedSource::load(
        service::resourceRoot() + QStringLiteral("/recordings"), clock, &error);
    if (!source)
        qFatal("%s", qPrintable(error));
    return std::move(*source);
}

// Fixes the version at "1.7" to fit the three arguments of WriteBody. service::weekBody has that
// shape already and is passed as it is.
const service::ForecastEndpoint::WriteBody forecastBody
    = [](const service::City &city, const service::ForecastCache::Hit &hit, const QDateTime &now) {
          return service::forecastBody(QStringLiteral("1.7"), city, hit, now);
      };

// Served from the cache, as nearly every request is: `write` runs at most once a second.
void cachedReplyThroughTheEndpoint(
    benchmark::State &state, const char *path, service::ForecastEndpoint::WriteBody write)
{
    // With a real clock the loop also contains the occasional rewrite of the body, spread over the
    // many replies served in between.
    platform::RealClock clock;
    service::RecordedSource source = recordings(clock);
    QStringList problems;
    // A single row is enough to resolve city 524901 and keeps the catalogue's loading out of the
    // set-up.
    const service::Catalogue catalogue = service::Catalogue::fromCsv(
        "id,district_id,country_id,name,latitude,longitude,timezone,population\n"
        "524901,1952,643,Москва,55.7522,37.6156,Europe/Moscow,10381222\n",
        &problems);
    service::ForecastCache cache(source, clock, {});
    service::ForecastEndpoint endpoint(catalogue, cache, clock, std::move(write));
    const service::HttpRequest request {"GET", path,
        {{"lang", "ru"}, {"city", "524901"}, {"ver", "17"}, {"rnd", "5"}}, "127.0.0.1"};
    // The endpoint hands its reply to a callback instead of returning it; this one only stops the
    // compiler from discarding it.
    const auto keep = [](service::HttpReply reply) { benchmark::DoNotOptimize(reply); };
    endpoint.handle(request, keep); // fills the cache
    for (auto _ : state)
        endpoint.handle(request, keep);
}
BENCHMARK_CAPTURE(cachedReplyThroughTheEndpoint, forecast, "/weather/api/index.php", forecastBody);
BENCHMARK_CAPTURE(cachedReplyThroughTheEndpoint, week, "/weather/api/week.php", service::weekBody);

// A reply written from a kept forecast, as an endpoint does at most once a second.
void writeBody(benchmark::State &state, service::ForecastEndpoint::WriteBody write)
{
    // Neither cache nor endpoint takes part here, so the figure is the cost of the writer alone.
    platform::RealClock clock;
    service::RecordedSource source = recordings(clock);
    // The fetched forecast is dereferenced without a check: the recordings must hold an answer for
    // kMoscow.
    const service::ForecastCache::Hit hit {
        std::make_shared<const service::Forecast>(*source.fetch(kMoscow).forecast)};
    // Read once, so every iteration writes the reply for the same moment and the clock is not
    // timed.
    const QDateTime now = clock.now();
    for (auto _ : state)
        benchmark::DoNotOptimize(write(kMoscow, hit, now));
}
BENCHMARK_CAPTURE(writeBody, forecast, forecastBody);
BENCHMARK_CAPTURE(writeBody, week, service::weekBody);

// The first half of writing a forecast: from the hours and days to the reply structure, with no
// XML yet. writeXml times the other half.
void buildReply(benchmark::State &state)
{
    platform::RealClock clock;
    service::RecordedSource source = recordings(clock);
    const service::Forecast forecast = *source.fetch(kMoscow).forecast;
    const QDateTime now = clock.now();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            service::ForecastReplyBuilder::build(forecast, now, {}, kMoscow.name));
}
BENCHMARK(buildReply);

// The reply is built once before the loop, so only turning it into XML is timed.
void writeXml(benchmark::State &state)
{
    platform::RealClock clock;
    service::RecordedSource source = recordings(clock);
    const auto reply = service::ForecastReplyBuilder::build(
        *source.fetch(kMoscow).forecast, clock.now(), {}, kMoscow.name);
    for (auto _ : state)
        benchmark::DoNotOptimize(service::writeReplyXml(*reply));
}
BENCHMARK(writeXml);

// Once per city and time to live: the source's whole answer, hours and days.
void parseAnswer(benchmark::State &state)
{
    QFile file(service::resourceRoot() + QStringLiteral("/recordings/02-moscow.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no recording to parse");
    // Read before the loop to keep the disk out of the timing. The label gives the size, since
    // parsing time depends on it.
    const QByteArray json = file.readAll();
    state.SetLabel(std::to_string(json.size()) + " bytes");
    QString error;
    for (auto _ : state)
        benchmark::DoNotOptimize(service::OpenMeteoParser::parse(json, &error));
}
BENCHMARK(parseAnswer);

// Each iteration loads the catalogue afresh and also frees it, so the figure includes both.
void loadWholeCatalogue(benchmark::State &state)
{
    for (auto _ : state) {
        QString error;
        benchmark::DoNotOptimize(
            service::Catalogue::load(QStringLiteral(SERVICE_CATALOGUE), &error));
    }
}
BENCHMARK(loadWholeCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies a main() that creates no Qt application object; code benchmarked in this program has to
// work without one.
BENCHMARK_MAIN();
