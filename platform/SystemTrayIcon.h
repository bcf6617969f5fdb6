#pragma once

#include "platform/TrayIcon.h"

#include <QSystemTrayIcon>

namespace platform {

// The tray icon on the desktop's notification area (StatusNotifierItem or
// XEmbed, whichever Qt finds). Pictures come from :/tray/<index>.svg and are
// drawn at the size the tray asks for (TrayPictureEngine).
class SystemTrayIcon final : public TrayIcon {
    Q_OBJECT
public:
    explicit SystemTrayIcon(QObject *parent = nullptr);

    void setPicture(int index) override;
    int picture() const override { return m_picture; }
    void setTemperature(const QString &temperature) override;
    QString temperature() const override { return m_temperature; }
    void setHint(const QString &hint) override;
    QString hint() const override { return m_icon.toolTip(); }
    void setMenu(QMenu *menu) override;

protected:
    void presentBalloon(const QString &title, const QString &text, int seconds) override;

private:
    void redraw();

    QSystemTrayIcon m_icon;
    int m_picture = 0;
    QString m_temperature;
};

} // namespace platform
