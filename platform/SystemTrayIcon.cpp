#include "platform/SystemTrayIcon.h"

namespace platform {

SystemTrayIcon::SystemTrayIcon(QObject *parent) : TrayIcon(parent)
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

void SystemTrayIcon::presentBalloon(const QString &title, const QString &text, int seconds)
{
    m_icon.showMessage(title, text, QSystemTrayIcon::Information, seconds * 1000);
}

void SystemTrayIcon::setMenu(QMenu *menu)
{
    m_icon.setContextMenu(menu);
}

} // namespace platform
