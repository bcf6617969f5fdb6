#include "service/ForecastCache.h"

#include "service/Logging.h"

#include <QDateTime>

#include <future>
#include <limits>

namespace service {
namespace {

// Expired entries are swept after this many fetches.
constexpr unsigned kSweepEvery = 64;
// How often askers past the wait limit are looked for.
constexpr auto kExpiryTick = std::chrono::milliseconds(100);

qint64 ms(std::chrono::milliseconds duration)
{
    return duration.count();
}

} // namespace

ForecastCache::ForecastCache(ForecastSource &source, const platform::Clock &clock,
    CachePolicy policy, RateLimits limits, int fetchesPerAsker)
    : m_clock(clock),
      m_policy(policy),
      m_free(source.isRecording()),
      m_budget(fetchesPerAsker),
      m_worker(source, clock, limits,
          [this](qint64 cityId, FetchResult result) { onFetched(cityId, std::move(result)); })
{
    m_expiry = std::thread([this] { expireWaiters(); });
}

ForecastCache::~ForecastCache()
{
    stopWaiting();
    m_expiry.join();
}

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
        return Hit {entry.forecast, false, entry.fetchedAt};
    if (age < ms(m_policy.staleLimit))
        return Hit {entry.forecast, true, entry.fetchedAt};
    return std::nullopt;
}

void ForecastCache::forecastFor(const City &city, const std::string &asker, Callback done)
{
    Answer answer;
    {
        const qint64 now = nowMs();
        const std::lock_guard lock(m_mutex);
        Entry &entry = m_entries[city.id];
        const bool fresh = ageMs(entry, now) < ms(m_policy.timeToLive);
        if (!fresh && !m_stopping && !entry.pending && !failedRecently(entry, now))
            entry.pending = startFetch(city, asker, answer);
        else if (entry.pending)
            m_worker.raise(city.id);
        if (entry.pending && !fresh && !m_stopping) {
            entry.waiters.push_back(
                {std::move(done), std::chrono::steady_clock::now() + m_policy.waitLimit});
            m_waitedFor.insert(city.id);
            return;
        }
        answer.hit = servable(entry, now);
        if (answer.hit)
            answer.retryAfter = {};
        else if (!entry.pending && entry.failedAt == 0)
            m_entries.erase(city.id); // nothing to keep: no entry per refused city
    }
    done(answer);
}

// Under m_mutex. False when no call was started; `refusal` then says why.
bool ForecastCache::startFetch(const City &city, const std::string &asker, Answer &refusal)
{
    const qint64 now = nowMs();
    if (!m_free) {
        refusal.retryAfter = m_budget.tryStart(asker, now);
        if (refusal.retryAfter.count() > 0) {
            m_refusals.count(RefusalLog::Reason::AddressOverBudget, now);
            return false;
        }
    }
    if (m_worker.enqueue(city))
        return true;
    m_refusals.count(RefusalLog::Reason::QueueFull, now);
    return false;
}

std::optional<ForecastCache::Hit> ForecastCache::forecastFor(
    const City &city, const std::string &asker)
{
    auto answered = std::make_shared<std::promise<std::optional<Hit>>>();
    std::future<std::optional<Hit>> result = answered->get_future();
    forecastFor(city, asker, [answered](const Answer &answer) { answered->set_value(answer.hit); });
    return result.get();
}

int ForecastCache::waiting() const
{
    const std::lock_guard lock(m_mutex);
    int count = 0;
    for (const qint64 id : m_waitedFor)
        count += static_cast<int>(m_entries.at(id).waiters.size());
    return count;
}

void ForecastCache::stopWaiting()
{
    const std::lock_guard answering(m_answering);
    std::vector<std::pair<Waiter, Answer>> due;
    {
        const qint64 now = nowMs();
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
        for (const qint64 id : m_waitedFor) {
            Entry &entry = m_entries.at(id);
            for (Waiter &waiter : entry.waiters)
                due.emplace_back(std::move(waiter), Answer {servable(entry, now), {}});
            entry.waiters.clear();
        }
        m_waitedFor.clear();
    }
    m_wake.notify_all();
    for (auto &[waiter, answer] : due)
        waiter.done(answer);
}

void ForecastCache::expireWaiters()
{
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            if (m_wake.wait_for(lock, kExpiryTick, [this] { return m_stopping; }))
                return;
        }
        const std::lock_guard answering(m_answering);
        std::vector<std::pair<Waiter, Answer>> due;
        {
            const qint64 now = nowMs();
            const auto realNow = std::chrono::steady_clock::now();
            const std::lock_guard lock(m_mutex);
            for (const qint64 id : m_waitedFor) {
                Entry &entry = m_entries.at(id);
                const auto late = std::partition(entry.waiters.begin(), entry.waiters.end(),
                    [&](const Waiter &waiter) { return waiter.deadline > realNow; });
                for (auto waiter = late; waiter != entry.waiters.end(); ++waiter)
                    due.emplace_back(std::move(*waiter), Answer {servable(entry, now), {}});
                entry.waiters.erase(late, entry.waiters.end());
            }
        }
        for (auto &[waiter, answer] : due)
            waiter.done(answer);
    }
}

void ForecastCache::onFetched(qint64 cityId, FetchResult result)
{
    const std::lock_guard answering(m_answering);
    std::vector<Waiter> waiters;
    Answer answer;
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
            noteFailure(cityId, entry, result, now);
        }
        waiters = std::move(entry.waiters);
        entry.waiters.clear();
        m_waitedFor.erase(cityId);
        answer.hit = servable(entry, now);
        if (++m_completions % kSweepEvery == 0)
            dropExpired(now);
    }
    for (Waiter &waiter : waiters)
        waiter.done(answer);
}

// Under m_mutex.
void ForecastCache::noteFailure(
    qint64 cityId, const Entry &entry, const FetchResult &result, qint64 now)
{
    if (result.failure == FetchResult::Failure::OverBudget)
        return m_refusals.count(RefusalLog::Reason::ServiceOverBudget, now);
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

void ForecastCache::dropExpired(qint64 now)
{
    std::erase_if(m_entries, [&](const auto &item) {
        const Entry &entry = item.second;
        return !entry.pending && !failedRecently(entry, now) && !servable(entry, now);
    });
}

} // namespace service
