/*
 * Runs queued forecast calls on one thread and hands each result to the completion callback.
 * enqueue() and raise() change the queue under the mutex; run() takes the best entry out and then
 * fetches without the lock, so callers can queue more meanwhile.
 */
#include "service/UpstreamWorker.h"

#include <algorithm>

namespace service {
namespace {

constexpr int kPauseAfterTooManySecs = 60;

} // namespace

UpstreamWorker::UpstreamWorker(
    ForecastSource &source, const platform::Clock &clock, RateLimits limits, Completion completion)
    : m_source(source),
      m_clock(clock),
      m_limiter(limits),
      m_completion(std::move(completion)),
      m_thread([this] { run(); })
{ }

UpstreamWorker::~UpstreamWorker()
{
    {
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

bool UpstreamWorker::enqueue(const City &city)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_queue.size() >= CAPACITY)
            return false;
        m_queue.push_back({city, 1, m_enqueued++});
    }
    m_wake.notify_one();
    return true;
}

void UpstreamWorker::raise(qint64 cityId)
{
    const std::lock_guard lock(m_mutex);
    // If the city has no queued entry, for example because its call is already under way, nothing
    // changes.
    for (Queued &queued : m_queue)
        if (queued.city.id == cityId)
            ++queued.demand;
}

void UpstreamWorker::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        const auto next = std::max_element(
            m_queue.begin(), m_queue.end(), [](const Queued &a, const Queued &b) {
                // With demands 1, 3, 3 and orders 0, 1, 2, the entry of order 1 wins: among
                // equals, a later order ranks lower.
                return a.demand != b.demand ? a.demand < b.demand : a.order > b.order;
            });
        const City city = std::move(next->city);
        m_queue.erase(next);
        // The lock stays released for the callback too, so it may call enqueue() or raise()
        // without deadlock.
        lock.unlock();
        m_completion(city.id, fetch(city));
        lock.lock();
    }
}

FetchResult UpstreamWorker::fetch(const City &city)
{
    if (m_source.isRecording())
        return m_source.fetch(city);
    if (!m_limiter.tryAcquire(m_clock.now()))
        return FetchResult::failed(
            FetchResult::Failure::OverBudget, QStringLiteral("own call budget spent"));
    FetchResult result = m_source.fetch(city);
    if (result.failure == FetchResult::Failure::RateLimited)
        m_limiter.pauseUntil(m_clock.now().addSecs(kPauseAfterTooManySecs));
    return result;
}

} // namespace service
