/*
 * Adds up refusals by reason and writes the totals when one arrives at least a minute after the
 * last report. No timer runs, so later counts wait for the next refusal.
 */
#include "service/RefusalLog.h"

#include "service/Logging.h"

namespace service {
namespace {

constexpr qint64 kEveryMs = 60'000;

} // namespace

void RefusalLog::count(Reason reason, qint64 nowMs)
{
    // The enum's order picks the slot and must match %1 to %3 below.
    ++m_counts[static_cast<size_t>(reason)];
    if (m_loggedAt != 0 && nowMs - m_loggedAt < kEveryMs)
        return;
    qCWarning(lcService).noquote()
        << QStringLiteral("refused since the last report: %1 fetches over their address's "
                          "budget (429), %2 over the service's own call budget, %3 with the "
                          "upstream queue full")
               .arg(m_counts[0])
               .arg(m_counts[1])
               .arg(m_counts[2]);
    m_counts = {};
    m_loggedAt = nowMs;
}

} // namespace service
