#include "platform/SystemTrayIcon.h"

#include "platform/Notifier.h"
#include "platform/TrayPictureEngine.h"

namespace platform {

SystemTrayIcon::SystemTrayIcon(Notifier &notifier, QObject *parent)
    : TrayIcon(parent),
      m_notifier(notifier)
{
    redraw();
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit clicked();
        else if (reason == QSystemTrayIcon::DoubleClick)
            emit doubleClicked();
    });
    m_icon.show();
}

void SystemTrayIcon::setPicture(int index)
{
    if (index < 0 || index >= kPictureCount)
        return;
    m_picture = index;
    redraw();
}

void SystemTrayIcon::setTemperature(const QString &temperature)
{
    m_temperature = temperature;
    redraw();
}

void SystemTrayIcon::redraw()
{
    m_icon.setIcon(QIcon(new TrayPictureEngine(m_picture, m_temperature)));
}

void SystemTrayIcon::setHint(const QString &hint)
{
    m_icon.setToolTip(hint);
}

void SystemTrayIcon::presentBalloon(const QString &title, const QString &text, int seconds)
{
    constexpr int kImageSize = 64;
    if (m_notifier.available()) {
        m_notifier.notify(title, text, m_icon.icon().pixmap(kImageSize).toImage(), seconds);
        return;
    }
    m_icon.showMessage(title, text, QSystemTrayIcon::Information, seconds * 1000);
}

void SystemTrayIcon::setMenu(QMenu *menu)
{
    m_icon.setContextMenu(menu);
}

} // namespace platform
