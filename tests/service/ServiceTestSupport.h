#pragma once

#include "service/Catalogue.h"
#include "service/ForecastSource.h"
#include "service/RecordedSource.h"
#include "service/Service.h"
#include "service/ServiceConfig.h"

#include "platform/Clock.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <string>
#include <thread>

namespace servicetest {

inline QString fixture(const QString &name)
{
    return QStringLiteral(SERVICE_FIXTURES "/") + name;
}

// The recorded Open-Meteo answer for Auckland, as the source sends it.
inline QByteArray aucklandJson()
{
    QFile file(fixture(QStringLiteral("recordings/auckland.json")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The three cities of the test catalogue.
constexpr qint64 kMoscow = 524901;
constexpr qint64 kAuckland = 2193733;
constexpr qint64 kWashington = 4140963;

service::Catalogue fixtureCatalogue();
// The recorded source over the fixture recordings (Auckland's answer).
service::RecordedSource fixtureRecordings(const platform::Clock &clock);

// Runs blocking `work` on a thread of its own while the test's event loop
// keeps turning, so that a loopback stand-in on this thread can answer it.
template<typename Work> auto offThread(Work work) -> decltype(work())
{
    auto result = std::async(std::launch::async, std::move(work));
    const bool done = QTest::qWaitFor(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        20000);
    EXPECT_TRUE(done) << "blocking call did not finish";
    return result.get();
}

struct Got {
    int status = 0; // 0: no answer
    std::string body;
    std::multimap<std::string, std::string> headers;

    std::string header(const std::string &name) const;
};

// A GET to 127.0.0.1:`port`, made off the test's thread.
Got httpGet(int port, const std::string &target,
    const std::multimap<std::string, std::string> &headers = {});

// The whole service on a free loopback port, serving until destroyed.
class RunningService {
public:
    RunningService(service::ServiceConfig config, const service::Catalogue &catalogue,
        service::ForecastSource &source, const platform::Clock &clock,
        service::ForecastSource *fallback = nullptr);
    ~RunningService();

    int port() const { return m_service.port(); }
    int openConnections() const { return m_service.openConnections(); }
    QString baseUrl() const;
    Got get(const std::string &target) const { return httpGet(port(), target); }

private:
    static service::ServiceConfig onFreePort(service::ServiceConfig config);

    service::Service m_service;
    std::thread m_thread;
};

} // namespace servicetest
