// What the forecast view's display costs: a reply's panels faded in, the
// arrows turning on a shown view, a hidden view, the shadow built anew, and
// the resident memory of a loaded view. Rendering goes to Qt's offscreen
// platform, which paints into memory as a desktop window would.

#include "../ResidentMemory.h"
#include "platform/RealClock.h"
#include "platform/SingleShot.h"
#include "platform/VirtualClock.h"
#include "view/ForecastStage.h"
#include "view/StageSnapshot.h"
#include "view/display/Fade.h"
#include "view/display/StageView.h"
#include "view/weather/BannerStrip.h"
#include "view/weather/PanelBig.h"
#include "view/weather/PanelSmall.h"
#include "view/weather/RefreshButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>

namespace {

weather::Period period(int i)
{
    return weather::Period(
        {{QStringLiteral("icon"),
             i % 2 ? QStringLiteral("sun_cloud_rain") : QStringLiteral("moon_cloud_snow")},
            {QStringLiteral("temp"), QString::number(-i)},
            {QStringLiteral("desc"), QStringLiteral("небольшой снег с дождём")},
            {QStringLiteral("date"), QStringLiteral("2026-12-17T09:00:00")},
            {QStringLiteral("wind_speed"), QStringLiteral("3.5")},
            {QStringLiteral("humidity"), QStringLiteral("87")},
            {QStringLiteral("pressure"), QStringLiteral("748")}});
}

double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Runs the event loop for `ms` milliseconds of real time.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The stage shown in a window of its own size, counting its paints.
class ShownStage : public QObject {
public:
    explicit ShownStage(platform::Clock &clock)
        : stage(clock),
          display(stage.scene(), QColor(0xcc, 0xcc, 0xcc))
    {
        display.resize(view::ForecastStage::WIDTH, view::ForecastStage::HEIGHT);
        display.viewport()->installEventFilter(this);
        display.show();
        stage.frames().setOnScreen(true);
        QApplication::processEvents();
        sinceStart.start();
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            lastPaintMs = sinceStart.elapsed();
        }
        return false;
    }
    // The reply as the application hands it out: the big panel and p1 at
    // once, the others 100 ms apart.
    void fill(int round)
    {
        stage.panelBig().setLocation(QStringLiteral("Санкт-Петербург"));
        stage.panelBig().setInfo(period(round));
        stage.panelBig().show();
        stage.smallPanel(1).setInfo(period(round + 1));
        stage.smallPanel(1).show();
    }

    view::ForecastStage stage;
    display::StageView display;
    int paints = 0;
    QElapsedTimer sinceStart;
    qint64 lastPaintMs = 0;
};

// Resident memory of the process before and after a view is loaded, filled
// and painted. It runs first, before other views have warmed any caches.
void ResidentMemory(benchmark::State &state)
{
    for (auto _ : state) {
        const long before = residentKb(QCoreApplication::applicationPid());
        platform::VirtualClock clock;
        ShownStage shown(clock);
        shown.fill(1);
        for (int i = 2; i <= 4; ++i)
            shown.stage.smallPanel(i).setInfo(period(i));
        clock.advance(1000);
        shown.display.viewport()->repaint();
        state.counters["rss_before_kb"] = static_cast<double>(before);
        state.counters["rss_with_view_kb"] = static_cast<double>(residentKb(QCoreApplication::applicationPid()));
    }
}
BENCHMARK(ResidentMemory)->Iterations(1);

// From a reply to the last painted frame of the fades, on the real clock:
// the design takes 300 ms of conveyor and ten ticks of fade.
void ReplyToLastFadeFrame(benchmark::State &state)
{
    platform::RealClock clock;
    ShownStage shown(clock);
    int round = 0;
    for (auto _ : state) {
        const double cpuBefore = processCpuMs();
        shown.paints = 0;
        const qint64 reply = shown.sinceStart.elapsed();
        shown.fill(++round);
        std::vector<std::unique_ptr<platform::SingleShot>> later;
        for (int i = 2; i <= 4; ++i) {
            later.push_back(std::make_unique<platform::SingleShot>(clock, [&shown, i, round] {
                shown.stage.smallPanel(i).setInfo(period(round + i));
                shown.stage.smallPanel(i).show();
            }));
            later.back()->start((i - 1) * 100);
        }
        runFor(1000); // longer than the conveyor and the fades
        if (shown.stage.frames().isTicking())
            return state.SkipWithError("the fades did not end");
        state.SetIterationTime(static_cast<double>(shown.lastPaintMs - reply) / 1e3);
        state.counters["paints"] = shown.paints;
        state.counters["cpu_ms"] = processCpuMs() - cpuBefore;
    }
}
BENCHMARK(ReplyToLastFadeFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The CPU that one second of the shown view costs, on the real clock.
void ShownViewSecond(benchmark::State &state, bool arrows, bool onScreen)
{
    platform::RealClock clock;
    ShownStage shown(clock);
    shown.fill(1);
    runFor(500); // the fades end
    if (arrows) {
        shown.stage.refresh().startAnim();
        shown.stage.banner().setElementVisible(weather::BannerStripView::Element::Loading, true);
    }
    shown.stage.frames().setOnScreen(onScreen);
    for (auto _ : state) {
        shown.paints = 0;
        const double cpuBefore = processCpuMs();
        runFor(1000);
        state.counters["cpu_ms_per_s"] = processCpuMs() - cpuBefore;
        state.counters["paints_per_s"] = shown.paints;
    }
}
BENCHMARK_CAPTURE(ShownViewSecond, idle, false, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ShownViewSecond, turning_arrows, true, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ShownViewSecond, hidden_turning_arrows, true, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// One frame of a fade: recomposing the cached pictures.
void FadeFrame(benchmark::State &state)
{
    platform::VirtualClock clock;
    ShownStage shown(clock);
    shown.fill(1);
    for (auto _ : state) {
        shown.stage.panelBig().show();
        for (int tick = 0; tick < 5; ++tick)
            clock.advance(shown.stage.frames().msToNextFrame());
        shown.display.viewport()->repaint();
    }
}
BENCHMARK(FadeFrame)->Unit(benchmark::kMicrosecond);

// The big panel's whole fade-in after a new reply, as a shown view paints it:
// new content, then every one of the ten fade frames painted.
void BigPanelFadeIn(benchmark::State &state)
{
    platform::VirtualClock clock;
    ShownStage shown(clock);
    int round = 0;
    for (auto _ : state) {
        auto &panel = shown.stage.panelBig();
        panel.setLocation(QStringLiteral("Санкт-Петербург"));
        panel.setInfo(period(++round));
        panel.show();
        shown.display.viewport()->repaint();
        for (int tick = 0; tick < display::Fade::FRAMES; ++tick) {
            clock.advance(shown.stage.frames().msToNextFrame());
            shown.display.viewport()->repaint();
        }
    }
}
BENCHMARK(BigPanelFadeIn)->Unit(benchmark::kMicrosecond);

// A new reply's content: texts laid out, pictures and the shadow drawn anew.
void NewContentFrame(benchmark::State &state)
{
    platform::VirtualClock clock;
    ShownStage shown(clock);
    int round = 0;
    for (auto _ : state) {
        shown.fill(++round);
        shown.display.viewport()->repaint();
    }
}
BENCHMARK(NewContentFrame)->Unit(benchmark::kMicrosecond);

} // namespace
