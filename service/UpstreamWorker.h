#pragma once

#include "service/City.h"
#include "service/ForecastSource.h"
#include "service/RateLimiter.h"

#include "platform/Clock.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace service {

// The one thread that talks to the weather source: calls go out one at a
// time, the city most asked for first (the first asked among equals), each
// within the rate limiter's budget. A call the budget refuses ends as
// OverBudget without reaching the source; when the source itself says "too
// many requests", calls pause for a minute. Recordings cost nothing and
// spend no budget.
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
    // One more asker waits for the queued call of `cityId`.
    void raise(qint64 cityId);

private:
    struct Queued {
        City city;
        int demand = 1;
        quint64 order = 0;
    };

    void run();
    FetchResult fetch(const City &city);

    ForecastSource &m_source;
    const platform::Clock &m_clock;
    RateLimiter m_limiter;
    Completion m_completion;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Queued> m_queue;
    quint64 m_enqueued = 0;
    bool m_stopping = false;
    std::thread m_thread; // last: starts once everything above exists
};

} // namespace service
