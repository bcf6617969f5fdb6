#pragma once

#include "platform/LateStatusNotifierItem.h"
#include "platform/TrayIcon.h"

#include <QSystemTrayIcon>

namespace platform {

class Notifier;

// The tray icon on the desktop's notification area (StatusNotifierItem or
// XEmbed, whichever Qt finds at start; a StatusNotifierItem host that comes
// later, while no XEmbed tray has, gets a LateStatusNotifierItem). Pictures
// come from :/tray/<index>.svg and are drawn at the size the tray asks for
// (TrayPictureEngine). The balloon is the desktop's notification where it has
// a notification service, with the current picture; only without one does
// the tray draw its own.
class SystemTrayIcon final : public TrayIcon {
    Q_OBJECT
public:
    explicit SystemTrayIcon(Notifier &notifier, QObject *parent = nullptr);

    void setPicture(int index) override;
    int picture() const override { return m_picture; }
    void setTemperature(const QString &temperature) override;
    QString temperature() const override { return m_temperature; }
    void setHint(const QString &hint) override;
    QString hint() const override { return m_icon.toolTip(); }
    void setMenu(QMenu *menu) override;
    bool available() const override;

protected:
    void presentBalloon(const QString &title, const QString &text, int seconds) override;
    // The wheel over the XEmbed icon, which Qt passes on to the icon object.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redraw();
    void wheel(int delta);
    void handOverToLateItem();

    Notifier &m_notifier;
    QSystemTrayIcon m_icon;
    LateStatusNotifierItem m_lateItem;
    int m_picture = 0;
    QString m_temperature;
    // Wheel turns short of a notch (touchpads), kept until they make one.
    int m_wheelRest = 0;
};

} // namespace platform
