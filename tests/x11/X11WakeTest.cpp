#include "DesktopRig.h"
#include "FakeSystemServices.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace x11test {
namespace {

// Far longer than the program takes; the update timer alone would wait 10 minutes.
constexpr int kPatienceMs = 20000;

// How long until the program asks the loopback service for one more forecast.
qint64 msToNextForecastRequest(DesktopRig &rig, const std::function<void()> &signal)
{
    const int before = rig.program.forecastRequests();
    QElapsedTimer since;
    since.start();
    signal();
    if (!QTest::qWaitFor([&] { return rig.program.forecastRequests() > before; }, kPatienceMs))
        return -1;
    return since.elapsed();
}

TEST(WakeOnDesktop, AResumeAndTheNetworkReturningBringAFreshForecastWithinSeconds)
{
    DesktopRig rig;
    if (!rig.session.ready())
        GTEST_SKIP() << rig.session.error().toStdString();
    ASSERT_TRUE(rig.session.startSystemBus());
    FakeSystemServices system(rig.session.systemBusAddress());
    ASSERT_TRUE(system.onBus());
    ASSERT_TRUE(rig.startProgram(2, 10, false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rig.program.forecastRequests() == 1; }, kPatienceMs))
        << "the start-up's forecast";

    // Going to sleep asks for nothing; waking does.
    const qint64 afterResume = msToNextForecastRequest(rig, [&] {
        system.prepareForSleep(true);
        system.prepareForSleep(false);
    });
    ASSERT_GE(afterResume, 0) << rig.program.log().toStdString();
    std::cout << "forecast asked for " << afterResume << " ms after the resume\n";

    // Losing the network asks for nothing; its return does.
    const qint64 afterNetwork = msToNextForecastRequest(rig, [&] {
        system.setState(FakeSystemServices::kDisconnected);
        system.setState(FakeSystemServices::kConnectedGlobal);
    });
    ASSERT_GE(afterNetwork, 0) << rig.program.log().toStdString();
    std::cout << "forecast asked for " << afterNetwork << " ms after the network returned\n";
}

} // namespace
} // namespace x11test
