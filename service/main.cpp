// nimbolux-service: the forecast service of Nimbolux.
#include "service/ActivationSocket.h"
#include "service/ApiKey.h"
#include "service/Catalogue.h"
#include "service/Logging.h"
#include "service/OpenMeteoSource.h"
#include "service/RecordedSource.h"
#include "service/Service.h"
#include "service/ServiceOptions.h"
#include "service/ServiceResources.h"

#include "platform/RealClock.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

namespace {

using service::ServiceConfig;

// Hands the exit code back so that main can report and leave in one statement.
int fail(const QString &message, int exitCode = 1)
{
    std::fprintf(stderr, "nimbolux-service: %s\n", qUtf8Printable(message));
    return exitCode;
}

// Null when no key was loaded; `error` is passed on to loadApiKey for the reason, which main
// prints.
std::unique_ptr<service::ForecastSource> liveSource(const ServiceConfig &config, QString *error)
{
    const std::optional<QByteArray> apiKey = service::loadApiKey(config.apiKeyFile, error);
    if (!apiKey)
        return nullptr;
    qCInfo(lcService).noquote() << "source: live weather from" << config.upstream.toString();
    return std::make_unique<service::OpenMeteoSource>(service::OpenMeteoSource::Settings {
        config.upstream, config.upstreamTimeout, config.caFile, *apiKey});
}

std::unique_ptr<service::ForecastSource> recordedSource(
    const ServiceConfig &config, const platform::Clock &clock, QString *error)
{
    // A folder named in the configuration replaces the one among the service's resources; the two
    // are not searched in turn.
    const QString folder = config.recordingsFolder.isEmpty()
        ? service::resourceRoot() + QStringLiteral("/recordings")
        : config.recordingsFolder;
    auto recorded = service::RecordedSource::load(folder, clock, error);
    if (!recorded)
        return nullptr;
    qCInfo(lcService).noquote() << "source: recorded demonstration data," << recorded->size()
                                << "recordings (not today's weather)"
                                << (config.source == ServiceConfig::Source::Auto
                                           ? "while the live source fails"
                                           : "");
    return std::make_unique<service::RecordedSource>(std::move(*recorded));
}

// The source asked first, and with --source auto the recordings that stand in
// while it fails. The choice is made at every fetch, not here.
struct Sources {
    // Set in whatever makeSources returns, so main dereferences it without a check.
    std::unique_ptr<service::ForecastSource> primary;
    // Null unless both sources were made; owned here, while the service gets a bare pointer.
    std::unique_ptr<service::ForecastSource> fallback;
};

std::optional<Sources> makeSources(
    const ServiceConfig &config, const platform::Clock &clock, QString *error)
{
    Sources sources;
    // Both tests exclude one setting, so Auto passes both: Live makes the live source, Recorded
    // the recordings, Auto the two of them. If either cannot be made the start fails, even under
    // Auto.
    if (config.source != ServiceConfig::Source::Recorded
        && !(sources.primary = liveSource(config, error)))
        return std::nullopt;
    if (config.source != ServiceConfig::Source::Live) {
        // The recordings take the first free place: fallback behind a live source, primary when
        // there is none.
        auto recorded = recordedSource(config, clock, error);
        if (!recorded)
            return std::nullopt;
        (sources.primary ? sources.fallback : sources.primary) = std::move(recorded);
    }
    return sources;
}

// The same set serves the blocking in main and the wait in stopOnSignal. A signal waited for but
// not blocked could end the process by its default action instead.
sigset_t stopSignals()
{
    sigset_t stopSet;
    sigemptyset(&stopSet);
    sigaddset(&stopSet, SIGINT);
    sigaddset(&stopSet, SIGTERM);
    return stopSet;
}

// Stops the service on SIGINT or SIGTERM. The signals are blocked from the
// start of main, so every later thread inherits that and only this one takes them.
std::thread stopOnSignal(service::Service &service)
{
    // The thread holds the service by reference, so it must be joined before the service is
    // destroyed.
    return std::thread([&service] {
        const sigset_t stopSet = stopSignals();
        int received = 0;
        // A blocked signal stays pending, so one that arrives during start-up, before this thread
        // exists, is still taken here. As this is an ordinary thread and not a signal handler, it
        // may log and take locks.
        sigwait(&stopSet, &received);
        qCInfo(lcService) << "stopping";
        service.stop();
    });
}

} // namespace

int main(int argc, char **argv)
{
    const sigset_t stopSet = stopSignals();
    // Comes before QCoreApplication, because a thread that exists already would not get this mask.
    pthread_sigmask(SIG_BLOCK, &stopSet, nullptr);
    QCoreApplication app(argc, argv);
    qSetMessagePattern(QStringLiteral("%{time yyyy-MM-dd hh:mm:ss} %{type}: %{message}"));
    const auto parsed = service::ServiceOptions::parse(app.arguments());
    // An Exit means there is nothing to serve: a nonzero code is a failure and goes to stderr,
    // while zero prints the text asked for to stdout.
    if (const auto *exit = std::get_if<service::ServiceOptions::Exit>(&parsed)) {
        if (exit->code != 0)
            return fail(exit->text, exit->code);
        std::fprintf(stdout, "%s\n", qUtf8Printable(exit->text));
        return 0;
    }
    // Refers into `parsed`, which has to stay alive as long as the configuration is used.
    const ServiceConfig &config = std::get<ServiceConfig>(parsed);

    QString error;
    const auto catalogue = service::Catalogue::load(
        QDir(config.dataFolder).filePath(QStringLiteral("cities.csv")), &error);
    if (!catalogue)
        return fail(error);
    qCInfo(lcService) << catalogue->size() << "cities in the catalogue";

    platform::RealClock clock;
    const std::optional<Sources> sources = makeSources(config, clock, &error);
    if (!sources)
        return fail(error);

    // The catalogue, the clock and the sources are declared before the service and so are
    // destroyed after it; `sources` keeps ownership of both sources.
    service::Service service(config, *catalogue, *sources->primary, clock, sources->fallback.get());
    // A negative value means that no socket was handed in. Then the service binds its own address;
    // otherwise it adopts the given one and never tries to bind.
    const int handedIn = service::activationSocket();
    if (handedIn >= 0 && !service.adopt(handedIn))
        return fail(QStringLiteral("the socket handed in is not a listening TCP socket"));
    if (handedIn < 0 && !service.bind())
        return fail(QStringLiteral("cannot listen on %1 port %2: in use, or not an address of "
                                   "this machine")
                        .arg(config.address)
                        .arg(config.port));
    // Started after the last early return: leaving main with a thread still joinable would call
    // std::terminate.
    std::thread stopper = stopOnSignal(service);
    qCInfo(lcService).noquote() << "serving" << config.publicBase() + QStringLiteral("weather/")
                                << (handedIn >= 0 ? "on the socket handed in" : "");
    service.run();
    // Without a signal the stopper would stay in sigwait and join would never return. The signal
    // goes to that thread alone, which then calls stop although run has already returned. If a
    // real signal ended the service, the extra one stays blocked and does nothing.
    pthread_kill(stopper.native_handle(), SIGTERM); // when serving ended by itself
    stopper.join();
    return 0;
}
