#pragma once

#include "service/CachePolicy.h"
#include "service/UpstreamWorker.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace service {

// The last forecast of each city, shared by everyone who asks for that city.
// A city whose forecast has aged past the time to live is fetched again, once:
// whoever asks meanwhile waits for that one call. When the call fails, the
// last good forecast is served until it reaches the stale limit; after that
// there is nothing to serve. Thread-safe.
class ForecastCache {
public:
    struct Hit {
        std::shared_ptr<const Forecast> forecast;
        bool stale = false; // older than the time to live: the source is failing
    };

    ForecastCache(ForecastSource &source, const platform::Clock &clock, CachePolicy policy,
        RateLimits limits = {});

    // Blocks for at most the policy's wait limit.
    std::optional<Hit> forecastFor(const City &city);
    // Askers now waiting for a call under way.
    int waiting() const;
    // Askers stop waiting, now and from now on (the service is stopping).
    void stopWaiting();

private:
    // Times in ms since the epoch.
    struct Entry {
        std::shared_ptr<const Forecast> forecast;
        qint64 fetchedAt = 0;
        qint64 failedAt = 0; // 0: the last call did not fail
        bool pending = false;
    };

    qint64 nowMs() const { return m_clock.now().toMSecsSinceEpoch(); }
    void onFetched(qint64 cityId, FetchResult result);
    std::optional<Hit> servable(const Entry &entry, qint64 now) const;
    qint64 ageMs(const Entry &entry, qint64 now) const;
    bool failedRecently(const Entry &entry, qint64 now) const;
    void dropExpired(qint64 now);

    const platform::Clock &m_clock;
    const CachePolicy m_policy;
    mutable std::mutex m_mutex;
    std::condition_variable m_fetched;
    std::unordered_map<qint64, Entry> m_entries;
    unsigned m_completions = 0;
    int m_waiting = 0;
    bool m_stopping = false;
    UpstreamWorker m_worker; // last: stops before the entries go
};

} // namespace service
