/*
 * Keeps the state that decides whether a call to the weather source may go out; callers pass in
 * the time and report how calls ended.
 */
#include "service/UpstreamHealth.h"

#include <algorithm>

namespace service {

bool UpstreamHealth::mayCall(qint64 nowMs)
{
    if (!m_failing)
        return true;
    if (m_probing || nowMs < m_nextProbeAt)
        return false;
    // Holds back other calls until answered(), failed() or probeDropped() clears it, so the
    // outcome of a granted probe must be reported.
    m_probing = true;
    return true;
}

bool UpstreamHealth::answered()
{
    const bool ended = m_failing;
    m_failing = false;
    m_probing = false;
    m_pauseMs = 0;
    return ended;
}

bool UpstreamHealth::failed(qint64 nowMs)
{
    const bool started = !m_failing;
    // Failed probes lengthen the pause from 60000 to 120000, 240000 and then 300000 ms. A failure
    // that arrives with no probe out keeps the length but counts it anew from nowMs.
    if (started)
        m_pauseMs = FIRST_PAUSE_MS;
    else if (m_probing)
        m_pauseMs = std::min(m_pauseMs * 2, LONGEST_PAUSE_MS);
    m_failing = true;
    m_probing = false;
    m_nextProbeAt = nowMs + m_pauseMs;
    return started;
}

} // namespace service
