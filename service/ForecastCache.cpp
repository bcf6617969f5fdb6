#include "service/ForecastCache.h"

#include "service/Logging.h"

#include <QDateTime>

#include <limits>

namespace service {
namespace {

// Expired entries are swept after this many fetches.
constexpr unsigned kSweepEvery = 64;

qint64 ms(std::chrono::milliseconds duration)
{
    return duration.count();
}

} // namespace

ForecastCache::ForecastCache(
    ForecastSource &source, const platform::Clock &clock, CachePolicy policy, RateLimits limits)
    : m_clock(clock),
      m_policy(policy),
      m_worker(source, clock, limits,
          [this](qint64 cityId, FetchResult result) { onFetched(cityId, std::move(result)); })
{ }

qint64 ForecastCache::ageMs(const Entry &entry, qint64 now) const
{
    return entry.forecast ? now - entry.fetchedAt : std::numeric_limits<qint64>::max();
}

bool ForecastCache::failedRecently(const Entry &entry, qint64 now) const
{
    return entry.failedAt != 0 && now - entry.failedAt < ms(m_policy.retryAfterFailure);
}

std::optional<ForecastCache::Hit> ForecastCache::servable(const Entry &entry, qint64 now) const
{
    const qint64 age = ageMs(entry, now);
    if (age < ms(m_policy.timeToLive))
        return Hit {entry.forecast, false};
    if (age < ms(m_policy.staleLimit))
        return Hit {entry.forecast, true};
    return std::nullopt;
}

std::optional<ForecastCache::Hit> ForecastCache::forecastFor(const City &city)
{
    const qint64 now = nowMs();
    std::unique_lock lock(m_mutex);
    Entry &entry = m_entries[city.id];
    if (ageMs(entry, now) < ms(m_policy.timeToLive))
        return Hit {entry.forecast, false};
    if (!entry.pending && !failedRecently(entry, now)) {
        entry.pending = m_worker.enqueue(city);
        if (!entry.pending)
            qCWarning(lcService) << "upstream queue full; city" << city.id << "not fetched";
    }
    if (entry.pending) {
        const qint64 id = city.id;
        ++m_waiting;
        m_fetched.wait_for(
            lock, m_policy.waitLimit, [&] { return m_stopping || !m_entries[id].pending; });
        --m_waiting;
    }
    // The sweep may have replaced the entry meanwhile.
    return servable(m_entries[city.id], nowMs());
}

int ForecastCache::waiting() const
{
    const std::lock_guard lock(m_mutex);
    return m_waiting;
}

void ForecastCache::stopWaiting()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_fetched.notify_all();
}

void ForecastCache::onFetched(qint64 cityId, FetchResult result)
{
    {
        const qint64 now = nowMs();
        const std::lock_guard lock(m_mutex);
        Entry &entry = m_entries[cityId];
        entry.pending = false;
        if (result.forecast) {
            entry.forecast = std::make_shared<const Forecast>(std::move(*result.forecast));
            entry.fetchedAt = now;
            entry.failedAt = 0;
        } else {
            entry.failedAt = now;
            const bool usable = servable(entry, now).has_value();
            qCWarning(lcService).noquote()
                << QStringLiteral("city %1: the source failed (%2); %3")
                       .arg(cityId)
                       .arg(result.detail,
                           usable ? QStringLiteral("serving the stale forecast fetched at %1")
                                        .arg(QDateTime::fromMSecsSinceEpoch(entry.fetchedAt)
                                                 .toString(Qt::ISODate))
                                  : QStringLiteral("no forecast to serve"));
        }
        if (++m_completions % kSweepEvery == 0)
            dropExpired(now);
    }
    m_fetched.notify_all();
}

void ForecastCache::dropExpired(qint64 now)
{
    std::erase_if(m_entries, [&](const auto &item) {
        const Entry &entry = item.second;
        return !entry.pending && !failedRecently(entry, now) && !servable(entry, now);
    });
}

} // namespace service
