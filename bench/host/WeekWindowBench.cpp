#include "LoopbackHttpServer.h"
#include "TestHttp.h"
#include "host/week/WeekWindowKeeper.h"
#include "platform/FileRegistry.h"
#include "platform/HttpClient.h"
#include "platform/RealClock.h"
#include "settings/TSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// From the menu item's click to the week window painted with the sample
// week, which a service on loopback has ready: what a user waits for when
// the service has the week cached. The window is closed and freed each time.
void BM_WeekWindowOpenToPainted(benchmark::State &state)
{
    QFile sample(QStringLiteral(NIMBOLUX_WEEK_REPLY));
    if (!sample.open(QIODevice::ReadOnly)) {
        state.SkipWithError("no sample week reply");
        return;
    }
    testsupport::LoopbackHttpServer server;
    server.route(QStringLiteral("/weather/api/week.php"),
        testsupport::HttpResponse {200, "text/xml; charset=utf-8", sample.readAll(), false});
    QTemporaryDir folder;
    platform::FileRegistry registry(folder.filePath(QStringLiteral("registry.reg")));
    settings::TSettings settings(registry);
    settings.WriteInteger(QStringLiteral("city"), 498817);
    platform::HttpClient http {testsupport::fetchProgram()};
    platform::RealClock clock;
    host::WeekWindowKeeper keeper({http, clock, server.baseUrl()}, settings);
    for (auto _ : state) {
        keeper.open();
        host::WeekWindow *window = keeper.window();
        QLabel *status = window->findChild<QLabel *>(QStringLiteral("status"));
        while (
            status->isVisible() || window->findChild<QWidget *>(QStringLiteral("chart")) == nullptr)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window->repaint();
        state.PauseTiming();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WeekWindowOpenToPainted)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
