// Usage counts of a service process that is killed outright.
#include "ChildService.h"
#include "LoopbackClient.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>

namespace {

const std::string kPing
    = "/collect?v=1&tid=UA-17170000-1&cid=1234567&t=appview&an=nimbolux&av=1.7&cd=Start";

// The "Start" pings of version 1.7 in the usage table, all days together.
qint64 startsIn(const std::string &table)
{
    std::istringstream lines(table);
    std::string day, event, version;
    qint64 count = 0, total = 0;
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        // A line counts only if all four fields can be read, so a heading without a number in
        // fourth place is skipped. "2026-12-16 Start 1.7 2" adds 2.
        if (fields >> day >> event >> version >> count && event == "Start" && version == "1.7")
            total += count;
    }
    return total;
}

} // namespace

TEST(UsageCrashTest, CountsOlderThanASecondSurviveKillNine)
{
    QTemporaryDir dir;
    const QStringList store {
        QStringLiteral("--usage-file"), dir.filePath(QStringLiteral("usage.sqlite"))};
    constexpr int kSettled = 30;
    constexpr int kBurst = 200;
    // Atomic because the burst thread adds to it while this thread polls it.
    std::atomic<int> burstAnswered = 0;
    {
        servicetest::ChildService service(store);
        for (int i = 0; i < kSettled; ++i)
            ASSERT_EQ(servicetest::getFrom(service.port(), "127.0.0.1", kPing).status, 204) << i;
        // Pings are written together once a second, in the service's real time.
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        std::thread burst([&] {
            for (int i = 0; i < kBurst; ++i)
                burstAnswered
                    += servicetest::getFrom(service.port(), "127.0.0.1", kPing).status == 204;
        });
        // Waiting for 50 of the 200 answers puts the kill in the middle of the burst, with pings
        // counted but perhaps not yet written.
        while (burstAnswered < kBurst / 4)
            std::this_thread::yield();
        service.kill();
        // Requests sent after the kill get no 204 and add nothing, so the burst runs out by
        // itself.
        burst.join();
    }
    servicetest::ChildService restarted(store);
    const auto usage = servicetest::getFrom(restarted.port(), "127.0.0.1", "/weather/usage");
    ASSERT_EQ(usage.status, 200) << "the database opens after the kill";
    const qint64 counted = startsIn(usage.body);
    // The settled pings had time to be written and must all be there; those of the burst may be
    // lost. With 60 of them answered, anything from 30 to 90 passes.
    EXPECT_GE(counted, kSettled) << usage.body;
    EXPECT_LE(counted, kSettled + burstAnswered) << usage.body;
}
