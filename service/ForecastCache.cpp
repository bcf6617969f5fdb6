/*
 * Serves forecasts from one map of entries and lets askers wait for a call under way.
 * forecastFor() either answers at once or leaves a waiter in the entry; that waiter is later
 * answered by onFetched() on the call's end, by the expiry thread at its deadline, or by
 * stopWaiting(). These three move the waiters out under m_mutex and run the callbacks after
 * releasing it, still holding m_answering. A callback may therefore ask the cache again, but must
 * not call stopWaiting().
 */
#include "service/ForecastCache.h"

#include "service/Logging.h"

#include <QDateTime>

#include <future>

namespace service {
namespace {

// Expired entries are swept after this many fetches.
constexpr unsigned kSweepEvery = 64;
constexpr auto kNever = std::chrono::steady_clock::time_point::max();

qint64 ms(std::chrono::milliseconds duration)
{
    return duration.count();
}

} // namespace

ForecastCache::ForecastCache(ForecastSource &source, const platform::Clock &clock,
    CachePolicy policy, RateLimits limits, int fetchesPerAsker, ForecastSource *fallback)
    : m_clock(clock),
      m_policy(policy),
      m_free(source.isRecording()),
      m_fallback(fallback),
      m_budget(fetchesPerAsker),
      m_worker(source, clock, limits,
          [this](qint64 cityId, FetchResult result) { onFetched(cityId, std::move(result)); })
{
    // Started in the body, when the members the thread uses are all constructed.
    m_expiry = std::thread([this] { expireWaiters(); });
}

ForecastCache::~ForecastCache()
{
    // The expiry thread ends only once m_stopping is set, so this must come before the join. The
    // worker is destroyed later and may still call onFetched() until then.
    stopWaiting();
    m_expiry.join();
}

// Under m_mutex: how much longer the city's forecast is served as it is.
qint64 ForecastCache::freshMs(const Entry &entry, qint64 now) const
{
    if (!entry.forecast)
        return 0;
    const qint64 age = now - entry.fetchedAt;
    if (standsIn(*entry.forecast))
        return m_health.failing() ? ms(m_policy.recordedKeep) - age : 0;
    return ms(m_policy.timeToLive) - age;
}

// Under m_mutex.
std::optional<ForecastCache::Hit> ForecastCache::servable(const Entry &entry, qint64 now) const
{
    const qint64 fresh = freshMs(entry, now);
    // Seconds are rounded up, so a forecast with 1 ms left reports 1 s and not 0.
    if (fresh > 0)
        return Hit {
            entry.forecast, false, entry.fetchedAt, std::chrono::seconds((fresh + 999) / 1000)};
    if (entry.forecast && !standsIn(*entry.forecast)
        && now - entry.fetchedAt < ms(m_policy.staleLimit))
        return Hit {entry.forecast, true, entry.fetchedAt, {}};
    return std::nullopt;
}

// Under m_mutex: what is servable, else the recorded stand-in when there is one.
std::optional<ForecastCache::Hit> ForecastCache::serve(Entry &entry, qint64 now)
{
    std::optional<Hit> hit = servable(entry, now);
    if (hit || !m_fallback)
        return hit;
    // Runs with m_mutex held, so the fallback must be quick and must not call back into the cache.
    FetchResult recorded = m_fallback->fetch(entry.city);
    if (!recorded.forecast)
        return std::nullopt;
    // Replaces the pointer, not the forecast, so hits already handed out keep what they point to.
    entry.forecast = std::make_shared<const Forecast>(std::move(*recorded.forecast));
    entry.fetchedAt = now;
    if (!m_recordedPeriod.exchange(true))
        qCWarning(lcService) << "serving recorded demonstration data (not today's weather) until "
                                "the weather source answers";
    return Hit {entry.forecast, false, now,
        std::chrono::duration_cast<std::chrono::seconds>(m_policy.recordedKeep)};
}

void ForecastCache::forecastFor(const City &city, const std::string &asker, Callback done)
{
    Answer answer;
    {
        const qint64 now = nowMs();
        const std::lock_guard lock(m_mutex);
        Entry &entry = m_entries[city.id];
        // Id 0 is taken to mean that the entry has no city yet.
        if (entry.city.id == 0)
            entry.city = city;
        const bool fresh = freshMs(entry, now) > 0;
        // mayCall() stands last, so it is asked only when the other conditions already allow a
        // call. If startFetch() then refuses, probeDropped() tells m_health that the permitted
        // call did not happen.
        if (!fresh && !m_stopping && !entry.pending && m_health.mayCall(now)) {
            entry.pending = startFetch(city, asker, answer);
            if (!entry.pending)
                m_health.probeDropped();
        } else if (entry.pending)
            m_worker.raise(city.id);
        if (entry.pending && !fresh && !m_stopping) {
            const auto deadline = std::chrono::steady_clock::now() + m_policy.waitLimit;
            entry.waiters.push_back({std::move(done), deadline});
            m_waitedFor.insert(city.id);
            // The expiry thread is woken only for a deadline earlier than the one it sleeps
            // towards. With a constant wait limit, later askers usually need no wake-up.
            if (deadline < m_expiryWake) {
                m_expiryWake = deadline;
                m_wake.notify_all();
            }
            return;
        }
        // Reached when the forecast is fresh, the cache is stopping, or no call is under way and
        // none could be started.
        answer.hit = serve(entry, now);
        // An asker over budget still gets whatever can be served, and then hears nothing of the
        // refusal.
        if (answer.hit)
            answer.retryAfter = {};
        else if (!entry.pending)
            m_entries.erase(city.id); // nothing to keep: no entry per refused city
    }
    // Called after m_mutex is released, because the callback is free to take its time or ask the
    // cache again.
    done(answer);
}

// Under m_mutex. False when no call was started; `refusal` then says why.
bool ForecastCache::startFetch(const City &city, const std::string &asker, Answer &refusal)
{
    const qint64 now = nowMs();
    // Only calls to a live source are rationed; recordings go straight to the queue.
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
    // std::function needs a copyable callable and a promise can only be moved, hence the shared
    // pointer.
    auto answered = std::make_shared<std::promise<std::optional<Hit>>>();
    std::future<std::optional<Hit>> result = answered->get_future();
    forecastFor(city, asker, [answered](const Answer &answer) { answered->set_value(answer.hit); });
    return result.get();
}

int ForecastCache::waiting() const
{
    const std::lock_guard lock(m_mutex);
    int count = 0;
    // Each id in m_waitedFor belongs to a pending entry, and pending entries are not erased, so
    // at() finds it. An id may remain with no waiters after they have all timed out.
    for (const qint64 id : m_waitedFor)
        count += static_cast<int>(m_entries.at(id).waiters.size());
    return count;
}

void ForecastCache::stopWaiting()
{
    // Waits for callbacks already running in onFetched() or answerLateWaiters() to finish, which
    // is what lets no waiter be answered after the return.
    const std::lock_guard answering(m_answering);
    std::vector<std::pair<Waiter, Answer>> due;
    {
        const qint64 now = nowMs();
        const std::lock_guard lock(m_mutex);
        // Set under the same lock that collects the waiters, so no asker can join in between and
        // be left unanswered.
        m_stopping = true;
        for (const qint64 id : m_waitedFor) {
            Entry &entry = m_entries.at(id);
            for (Waiter &waiter : entry.waiters)
                due.emplace_back(std::move(waiter), Answer {serve(entry, now), {}});
            entry.waiters.clear();
        }
        m_waitedFor.clear();
    }
    m_wake.notify_all();
    for (auto &[waiter, answer] : due)
        waiter.done(answer);
}

// Under m_mutex.
std::chrono::steady_clock::time_point ForecastCache::firstDeadline() const
{
    auto first = kNever;
    for (const qint64 id : m_waitedFor)
        for (const Waiter &waiter : m_entries.at(id).waiters)
            first = std::min(first, waiter.deadline);
    return first;
}

// Sleeps until the first asker's wait limit, or until one comes: no wake-up
// while nobody waits.
void ForecastCache::expireWaiters()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        // Recorded before sleeping, so forecastFor() can tell whether a new deadline comes sooner.
        // The wait releases m_mutex meanwhile.
        m_expiryWake = firstDeadline();
        if (m_expiryWake == kNever)
            m_wake.wait(lock);
        else
            m_wake.wait_until(lock, m_expiryWake);
        // The wake-up may be spurious or only announce an earlier deadline; then the loop works
        // out its sleep again.
        if (m_stopping || std::chrono::steady_clock::now() < firstDeadline())
            continue;
        // answerLateWaiters() takes m_answering and then m_mutex. Keeping m_mutex here would
        // reverse that order and lock it twice.
        lock.unlock();
        answerLateWaiters();
        lock.lock();
    }
}

void ForecastCache::answerLateWaiters()
{
    const std::lock_guard answering(m_answering);
    std::vector<std::pair<Waiter, Answer>> due;
    {
        const qint64 now = nowMs();
        // Wait limits run on the steady clock, which changes of the system time do not move;
        // forecast ages use m_clock.
        const auto realNow = std::chrono::steady_clock::now();
        const std::lock_guard lock(m_mutex);
        for (const qint64 id : m_waitedFor) {
            Entry &entry = m_entries.at(id);
            // Gathers the late waiters at the end, where they can be moved out and erased
            // together. The call goes on, and the others keep waiting for it.
            const auto late = std::partition(entry.waiters.begin(), entry.waiters.end(),
                [&](const Waiter &waiter) { return waiter.deadline > realNow; });
            for (auto waiter = late; waiter != entry.waiters.end(); ++waiter)
                due.emplace_back(std::move(*waiter), Answer {serve(entry, now), {}});
            entry.waiters.erase(late, entry.waiters.end());
        }
    }
    for (auto &[waiter, answer] : due)
        waiter.done(answer);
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
        // Cleared on failure as well; otherwise the city could not be fetched again.
        entry.pending = false;
        if (result.forecast) {
            entry.forecast = std::make_shared<const Forecast>(std::move(*result.forecast));
            entry.fetchedAt = now;
            noteAnswer();
        } else {
            noteFailure(cityId, result, now);
        }
        waiters = std::move(entry.waiters);
        // A moved-from vector has no promised content, so it is emptied explicitly.
        entry.waiters.clear();
        m_waitedFor.erase(cityId);
        answer.hit = serve(entry, now);
        // Runs at the 64th, 128th and so on completion. It comes last because it may erase the
        // very entry that `entry` refers to; the answer holds its own pointer to the forecast.
        if (++m_completions % kSweepEvery == 0)
            dropExpired(now);
    }
    for (Waiter &waiter : waiters)
        waiter.done(answer);
}

// Under m_mutex. Logs the end of a failing period once.
void ForecastCache::noteAnswer()
{
    // Called first and unconditionally, so m_health learns of the answer whichever message is
    // logged.
    const bool wasFailing = m_health.answered();
    if (m_recordedPeriod.exchange(false))
        qCInfo(lcService) << "the weather source answers again: live weather instead of the "
                             "recorded data";
    else if (wasFailing)
        qCInfo(lcService) << "the weather source answers again";
}

// Under m_mutex. Logs the start of a failing period once.
void ForecastCache::noteFailure(qint64 cityId, const FetchResult &result, qint64 now)
{
    // The service's own limit stopped this call, so it says nothing about the source and must not
    // count as its failure.
    if (result.failure == FetchResult::Failure::OverBudget) {
        m_health.probeDropped();
        return m_refusals.count(RefusalLog::Reason::ServiceOverBudget, now);
    }
    if (!m_health.failed(now)) {
        qCDebug(lcService).noquote()
            << QStringLiteral("city %1: the weather source still fails (%2)")
                   .arg(cityId)
                   .arg(result.detail);
        return;
    }
    qCWarning(lcService).noquote()
        << QStringLiteral("the weather source fails (%1): each city gets its last forecast while "
                          "under %2 min old%3; asking again in a minute, then less often")
               .arg(result.detail)
               .arg(m_policy.staleLimit.count() / 60)
               .arg(m_fallback ? QStringLiteral(", then recorded demonstration data") : QString());
}

void ForecastCache::dropExpired(qint64 now)
{
    std::erase_if(m_entries, [&](const auto &item) {
        const Entry &entry = item.second;
        // A pending entry stays because onFetched() and perhaps waiters still need it. Others go
        // once they are neither fresh nor usable as stale, and a later request creates them anew.
        return !entry.pending && !servable(entry, now);
    });
}

} // namespace service
