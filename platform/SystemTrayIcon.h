#pragma once

#include "platform/TrayIcon.h"

#include <QIcon>
#include <QSystemTrayIcon>

#include <array>

namespace platform {

// The tray icon on the desktop's notification area (StatusNotifierItem or
// XEmbed, whichever Qt finds). Pictures come from :/tray/<index>.svg.
class SystemTrayIcon final : public TrayIcon {
    Q_OBJECT
public:
    explicit SystemTrayIcon(QObject *parent = nullptr);

    void setPicture(int index) override;
    int picture() const override { return m_picture; }
    void setHint(const QString &hint) override;
    QString hint() const override { return m_icon.toolTip(); }
    void setMenu(QMenu *menu) override;

protected:
    void presentBalloon(const QString &title, const QString &text, int seconds) override;

private:
    QSystemTrayIcon m_icon;
    std::array<QIcon, kPictureCount> m_pictures;
    int m_picture = 0;
};

} // namespace platform
