/*
 * Serves a city's kept reply while forecast and second match, and otherwise renders a new one and
 * replaces it.
 */
#include "service/RenderedReplies.h"

namespace service {

std::optional<HttpReply> RenderedReplies::replyFor(qint64 cityId,
    const std::shared_ptr<const Forecast> &forecast, qint64 nowMs, const Render &render)
{
    const qint64 second = nowMs / 1000;
    {
        const std::lock_guard lock(m_mutex);
        const auto kept = m_kept.find(cityId);
        if (kept != m_kept.end() && kept->second.forecast == forecast
            && kept->second.second == second)
            return kept->second.reply;
    }
    // Rendered without the lock, so other callers do not wait; two threads may render the same
    // reply, and the later one is kept.
    std::optional<HttpReply> reply = render();
    if (reply) {
        const std::lock_guard lock(m_mutex);
        m_kept.insert_or_assign(cityId, Kept {forecast, second, *reply});
    }
    return reply;
}

} // namespace service
