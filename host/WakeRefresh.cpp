/*
 * Funnels two wake signals into one single-shot timer, whose end emits due.
 */
#include "host/WakeRefresh.h"

#include "host/HostLogging.h"
#include "platform/WakeSignals.h"

namespace host {

WakeRefresh::WakeRefresh(platform::Clock &clock, platform::WakeSignals &wake, QObject *parent)
    : QObject(parent),
      m_settle(clock, [this] { emit due(); })
{
    connect(&wake, &platform::WakeSignals::resumed, this, [this] { arm("Resumed from sleep"); });
    connect(&wake, &platform::WakeSignals::networkReachable, this,
        [this] { arm("The network is reachable again"); });
}

void WakeRefresh::arm(const char *reason)
{
    qCDebug(lcHost).noquote() << reason << "- a fresh forecast"
                              << (m_settle.isActive() ? "is already due" : "follows");
    // A running wait is not restarted: signals at 0 and 1500 ms give one due at 2000 ms, where
    // restarting would delay it to 3500 ms.
    if (!m_settle.isActive())
        m_settle.start(kSettleMs);
}

} // namespace host
