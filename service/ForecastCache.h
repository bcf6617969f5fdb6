#pragma once

#include "service/CachePolicy.h"
#include "service/FetchBudget.h"
#include "service/RefusalLog.h"
#include "service/UpstreamHealth.h"
#include "service/UpstreamWorker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace service {

// The last forecast of each city, shared by everyone who asks for that city.
// A city whose forecast has aged past the time to live is fetched again, once:
// whoever asks meanwhile waits for that one call, without holding a thread.
// While the source fails (UpstreamHealth), it is probed once a pause for all
// cities together; each city gets its last good forecast, marked stale, until
// that reaches the stale limit; after that, the recorded `fallback` for at
// most a minute at a time (the source's first answer ends that for every
// city), or nothing without one. Each asker (a client address) may start only
// so many calls a minute; joining a call under way or being served from the
// cache costs nothing. Thread-safe.
class ForecastCache {
public:
    struct Hit {
        std::shared_ptr<const Forecast> forecast;
        bool stale = false; // older than the time to live: the source is failing
        qint64 fetchedAtMs = 0; // ms since the epoch
        std::chrono::seconds freshFor {0}; // how much longer it is served as it is
    };
    struct Answer {
        std::optional<Hit> hit;
        // Above zero when the asker's own budget refused a call it needed:
        // how long until it may start one.
        std::chrono::seconds retryAfter {0};
    };
    using Callback = std::function<void(const Answer &)>;

    ForecastCache(ForecastSource &source, const platform::Clock &clock, CachePolicy policy,
        RateLimits limits = {}, int fetchesPerAsker = 6, ForecastSource *fallback = nullptr);
    ~ForecastCache();

    // Answers `done` exactly once: at once when there is nothing to wait
    // for, otherwise from another thread when the call ends or the wait
    // limit passes.
    void forecastFor(const City &city, const std::string &asker, Callback done);
    // The same, waiting for the answer.
    std::optional<Hit> forecastFor(const City &city, const std::string &asker = {});
    const CachePolicy &policy() const { return m_policy; }
    // Whether recorded data are what is served now: always for a recorded
    // source; with a fallback, from its first use until the source answers.
    bool servingRecorded() const { return m_free || m_recordedPeriod; }
    // Askers now waiting for a call under way.
    int waiting() const;
    // Every asker waiting is answered now; later ones at once. No answer
    // is given after this returns (the service is stopping).
    void stopWaiting();

private:
    struct Waiter {
        Callback done;
        std::chrono::steady_clock::time_point deadline;
    };
    // Times in ms since the epoch.
    struct Entry {
        City city;
        std::shared_ptr<const Forecast> forecast;
        qint64 fetchedAt = 0;
        bool pending = false;
        std::vector<Waiter> waiters;
    };

    qint64 nowMs() const { return m_clock.nowMs(); }
    bool startFetch(const City &city, const std::string &asker, Answer &refusal);
    void onFetched(qint64 cityId, FetchResult result);
    void noteAnswer();
    void noteFailure(qint64 cityId, const FetchResult &result, qint64 now);
    bool standsIn(const Forecast &forecast) const { return forecast.recorded && m_fallback; }
    qint64 freshMs(const Entry &entry, qint64 now) const;
    std::optional<Hit> servable(const Entry &entry, qint64 now) const;
    std::optional<Hit> serve(Entry &entry, qint64 now);
    void dropExpired(qint64 now);
    std::chrono::steady_clock::time_point firstDeadline() const;
    void expireWaiters();
    void answerLateWaiters();

    const platform::Clock &m_clock;
    const CachePolicy m_policy;
    const bool m_free; // recordings: no budget to keep
    ForecastSource *const m_fallback;
    std::mutex m_answering; // held while answers are given; taken before m_mutex
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    // When the expiry thread wakes next; max(): only when told.
    std::chrono::steady_clock::time_point m_expiryWake
        = std::chrono::steady_clock::time_point::max();
    std::unordered_map<qint64, Entry> m_entries;
    std::unordered_set<qint64> m_waitedFor;
    FetchBudget m_budget;
    UpstreamHealth m_health;
    std::atomic<bool> m_recordedPeriod = false;
    RefusalLog m_refusals;
    unsigned m_completions = 0;
    bool m_stopping = false;
    std::thread m_expiry;
    UpstreamWorker m_worker; // last: stops before the entries go
};

} // namespace service
