#include "platform/SystemTrayIcon.h"

#include "platform/Notifier.h"

namespace platform {

SystemTrayIcon::SystemTrayIcon(Notifier &notifier, QObject *parent)
    : TrayIcon(parent),
      m_notifier(notifier)
{
    for (int i = 0; i < kPictureCount; ++i)
        m_pictures[static_cast<size_t>(i)] = QIcon(QStringLiteral(":/tray/%1.svg").arg(i));
    m_icon.setIcon(m_pictures[0]);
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
    m_icon.setIcon(m_pictures[static_cast<size_t>(index)]);
}

void SystemTrayIcon::setHint(const QString &hint)
{
    m_icon.setToolTip(hint);
}

void SystemTrayIcon::showBalloon(const QString &title, const QString &text, int seconds)
{
    if (text.isEmpty())
        return;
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
