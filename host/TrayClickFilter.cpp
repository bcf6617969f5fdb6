/*
 * Holds a press back in a one-shot timer, so that a second press or a reported double click can
 * still cancel it before singleClick goes out.
 */
#include "host/TrayClickFilter.h"

#include "host/HostLogging.h"
#include "platform/Desktop.h"

namespace host {

TrayClickFilter::TrayClickFilter(
    platform::Clock &clock, const platform::Desktop &desktop, QObject *parent)
    : QObject(parent),
      m_desktop(desktop),
      m_pending(clock, [this] { emit singleClick(); })
{ }

void TrayClickFilter::press()
{
    qCDebug(lcHost) << "Tray pressed" << (m_pending.isActive() ? "again: a double click" : "");
    // A third quick press finds nothing pending and starts a new wait.
    if (m_pending.isActive())
        m_pending.stop(); // the second press of a double click
    else
        m_pending.start(m_desktop.doubleClickIntervalMs());
}

void TrayClickFilter::doubleClick()
{
    m_pending.stop();
}

} // namespace host
