#include "service/UpstreamWorker.h"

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
        m_queue.push_back(city);
    }
    m_wake.notify_one();
    return true;
}

void UpstreamWorker::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping)
            return;
        const City city = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();

        FetchResult result;
        if (!m_limiter.tryAcquire(m_clock.now())) {
            result = FetchResult::failed(
                FetchResult::Failure::RateLimited, QStringLiteral("own call budget spent"));
        } else {
            result = m_source.fetch(city);
            if (result.failure == FetchResult::Failure::RateLimited)
                m_limiter.pauseUntil(m_clock.now().addSecs(kPauseAfterTooManySecs));
        }
        m_completion(city.id, std::move(result));
        lock.lock();
    }
}

} // namespace service
