/*
 * Times two paths through the host: building the application object with its start-up, and one
 * weather call as the view would make it. Both draw on a Services fixture that combines a real
 * settings file and the shipped catalogue with fake desktop, tray and message box. The fixture is
 * declared before the application, so it is destroyed after it. FormCreate() runs before a call is
 * delivered.
 */
#include "FakeDesktop.h"
#include "FakeTrayIcon.h"
#include "RecordingMessageBox.h"
#include "TestHttp.h"
#include "host/TApp.h"
#include "host/UsagePingSender.h"
#include "platform/FileRegistry.h"
#include "platform/HttpClient.h"
#include "platform/VirtualClock.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Drops each ping, which keeps sending out of the timings.
class NoPings final : public host::UsagePingSender {
public:
    void send(const QString &) override { }
};

// Has no widget to show, so no view is loaded or painted in the measured time.
class EmptyMovie final : public platform::Movie {
public:
    QWidget *display() override { return nullptr; }
    void setOnScreen(bool) override { }
};

// The host's services, faked except the settings file.
struct Services {
    // Stores a city before an application is built on this registry, so start-up finds one already
    // chosen.
    Services() : registry(dir.path() + QStringLiteral("/registry.reg"))
    {
        settings::TSettings(registry).WriteInteger(QStringLiteral("city"), 27612);
    }
    host::HostServices bundle()
    {
        return {clock, registry, messages, desktop, tray, http, pings, {},
            [](platform::MovieContext &) { return std::make_unique<EmptyMovie>(); },
            QStringLiteral("http://service.test/"), QStringLiteral("collect.test"),
            QStringLiteral("UA-12345678-9"),
            // The shipped catalogue, where the recent places are looked up at start.
            settings::CatalogueLocator({QStringLiteral(NIMBOLUX_CATALOGUE_ROOT)})};
    }

    // Declared first because the registry's path is taken from it during construction; in reverse
    // order, the directory is also removed last.
    QTemporaryDir dir;
    platform::FileRegistry registry;
    platform::VirtualClock clock;
    testsupport::RecordingMessageBox messages;
    testsupport::FakeDesktop desktop;
    testsupport::FakeTrayIcon tray;
    platform::HttpClient http {testsupport::fetchProgram()};
    NoPings pings;
};

// Building the window and running its start-up, settings file included.
void BM_StartUp(benchmark::State &state)
{
    // Made once outside the loop: all iterations share one settings file, and creating it is not
    // timed. Destroying the application at the end of each iteration is.
    Services services;
    for (auto _ : state) {
        host::TApp app(services.bundle());
        app.FormCreate();
        benchmark::DoNotOptimize(app.clientId());
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMicrosecond);

// One forecast from the view: envelope, payload, picture and hint.
void BM_WeatherCall(benchmark::State &state)
{
    Services services;
    host::TApp app(services.bundle());
    app.FormCreate();
    // One string argument carries three values between bars: picture code, temperature and
    // description.
    const QString request = QStringLiteral(
        "<invoke name=\"weather\" returntype=\"xml\"><arguments><string>|moon_cloud_rain|,|+5°|,"
        "|Небольшой дождь, ветер северо-западный|</string></arguments></invoke>");
    for (auto _ : state)
        app.flashControlFlashCall(request);
    benchmark::DoNotOptimize(services.tray.hint());
}
BENCHMARK(BM_WeatherCall);

} // namespace
