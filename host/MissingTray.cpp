/*
 * Runs one countdown that check() re-arms while no tray is available; m_standingIn makes gaveUp()
 * fire on the first miss only. Once a tray is found the countdown stays stopped and the watch
 * ends.
 */
#include "host/MissingTray.h"

#include "host/HostLogging.h"
#include "platform/TrayIcon.h"

namespace host {

MissingTray::MissingTray(platform::Clock &clock, platform::TrayIcon &tray, QObject *parent)
    : QObject(parent),
      m_tray(tray),
      m_countdown(clock, [this] { check(); })
{ }

void MissingTray::start()
{
    if (!m_tray.available())
        m_countdown.start(kGraceMs);
}

void MissingTray::check()
{
    if (m_tray.available()) {
        if (m_standingIn)
            qCInfo(lcHost) << "Область уведомлений появилась, значок показан";
        m_standingIn = false;
        return;
    }
    m_countdown.start(kRecheckMs);
    if (m_standingIn)
        return;
    m_standingIn = true;
    emit gaveUp();
}

} // namespace host
