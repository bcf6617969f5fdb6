#pragma once

#include "service/City.h"
#include "service/ForecastSource.h"
#include "service/RateLimiter.h"

#include "platform/Clock.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace service {

// The one thread that talks to the weather source: calls go out one at a
// time, in the order asked, each within the rate limiter's budget. A call the
// budget refuses ends as RateLimited without reaching the source; when the
// source itself says "too many requests", calls pause for a minute.
class UpstreamWorker {
public:
    using Completion = std::function<void(qint64 cityId, FetchResult result)>;

    static constexpr size_t CAPACITY = 512;

    UpstreamWorker(ForecastSource &source, const platform::Clock &clock, RateLimits limits,
        Completion completion);
    // Waits for a call under way; calls still queued are dropped.
    ~UpstreamWorker();

    // False when CAPACITY calls are already waiting.
    bool enqueue(const City &city);

private:
    void run();

    ForecastSource &m_source;
    const platform::Clock &m_clock;
    RateLimiter m_limiter;
    Completion m_completion;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<City> m_queue;
    bool m_stopping = false;
    std::thread m_thread; // last: starts once everything above exists
};

} // namespace service
