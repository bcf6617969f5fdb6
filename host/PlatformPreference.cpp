#include "host/PlatformPreference.h"

#include <QByteArray>

namespace host {

PlatformPreference::PlatformPreference()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")
        || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // Wayland stays as the fallback should XWayland not answer.
    qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
    m_applied = true;
}

void PlatformPreference::release()
{
    if (m_applied)
        qunsetenv("QT_QPA_PLATFORM");
}

} // namespace host
