#include "service/ForecastCache.h"

#include "service/Logging.h"

#include <limits>

namespace service {
namespace {

// Expired entries are swept after this many fetches.
constexpr unsigned kSweepEvery = 64;

} // namespace

ForecastCache::ForecastCache(
    ForecastSource &source, const platform::Clock &clock, CachePolicy policy, RateLimits limits)
    : m_clock(clock),
      m_policy(policy),
      m_worker(source, clock, limits,
          [this](qint64 cityId, FetchResult result) { onFetched(cityId, std::move(result)); })
{ }

qint64 ForecastCache::ageSecs(const Entry &entry, const QDateTime &now) const
{
    return entry.forecast ? entry.fetchedAt.secsTo(now) : std::numeric_limits<qint64>::max();
}

bool ForecastCache::failedRecently(const Entry &entry, const QDateTime &now) const
{
    return entry.failedAt.isValid()
        && entry.failedAt.secsTo(now) < m_policy.retryAfterFailure.count();
}

std::optional<ForecastCache::Hit> ForecastCache::forecastFor(const City &city)
{
    std::unique_lock lock(m_mutex);
    QDateTime now = m_clock.now();
    Entry &entry = m_entries[city.id];
    if (ageSecs(entry, now) < m_policy.timeToLive.count())
        return Hit {entry.forecast, false};
    if (!entry.pending && !failedRecently(entry, now)) {
        entry.pending = m_worker.enqueue(city);
        if (!entry.pending)
            qCWarning(lcService) << "upstream queue full; city" << city.id << "not fetched";
    }
    if (entry.pending) {
        const qint64 id = city.id;
        ++m_waiting;
        m_fetched.wait_for(lock, m_policy.waitLimit, [&] { return !m_entries[id].pending; });
        --m_waiting;
    }
    now = m_clock.now();
    const Entry &latest = m_entries[city.id]; // the sweep may have replaced it meanwhile
    const qint64 age = ageSecs(latest, now);
    if (age < m_policy.timeToLive.count())
        return Hit {latest.forecast, false};
    if (age < m_policy.staleLimit.count())
        return Hit {latest.forecast, true};
    return std::nullopt;
}

int ForecastCache::waiting() const
{
    const std::lock_guard lock(m_mutex);
    return m_waiting;
}

void ForecastCache::onFetched(qint64 cityId, FetchResult result)
{
    {
        const std::lock_guard lock(m_mutex);
        const QDateTime now = m_clock.now();
        Entry &entry = m_entries[cityId];
        entry.pending = false;
        if (result.forecast) {
            entry.forecast = std::make_shared<const Forecast>(std::move(*result.forecast));
            entry.fetchedAt = now;
            entry.failedAt = {};
        } else {
            entry.failedAt = now;
            const bool usable = ageSecs(entry, now) < m_policy.staleLimit.count();
            qCWarning(lcService).noquote()
                << QStringLiteral("city %1: the source failed (%2); %3")
                       .arg(cityId)
                       .arg(result.detail,
                           usable ? QStringLiteral("serving the stale forecast fetched at %1")
                                        .arg(entry.fetchedAt.toString(Qt::ISODate))
                                  : QStringLiteral("no forecast to serve"));
        }
        if (++m_completions % kSweepEvery == 0)
            dropExpired(now);
    }
    m_fetched.notify_all();
}

void ForecastCache::dropExpired(const QDateTime &now)
{
    std::erase_if(m_entries, [&](const auto &item) {
        const Entry &entry = item.second;
        return !entry.pending && !failedRecently(entry, now)
            && ageSecs(entry, now) >= m_policy.staleLimit.count();
    });
}

} // namespace service
