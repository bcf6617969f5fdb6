#pragma once

#include "platform/LateStatusNotifierItem.h"
#include "platform/TrayIcon.h"

#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

#include <memory>

namespace platform {

class Notifier;

// The tray icon on the desktop's notification area: the program's own
// StatusNotifierItem where a host is there at start, or comes later while no
// XEmbed tray has; Qt's XEmbed icon otherwise. Pictures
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
    QString hint() const override { return m_hint; }
    void setMenu(QMenu *menu) override;
    bool available() const override;
    std::optional<QPoint> position() const override;

protected:
    void presentBalloon(const QString &title, const QString &text, int seconds) override;
    // The wheel over the XEmbed icon, which Qt passes on to the icon object.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showXEmbedIcon();
    QIcon drawnIcon() const;
    void redraw();
    void wheel(int delta);
    void handOverToLateItem();
    // A menu Qt did not pop up itself (its own StatusNotifierItem, chosen when
    // a host came in the moment after ours looked): at the pointer.
    void popUpMenu();

    Notifier &m_notifier;
    LateStatusNotifierItem m_lateItem;
    // None while the own StatusNotifierItem serves.
    std::unique_ptr<QSystemTrayIcon> m_icon;
    QPointer<QMenu> m_menu;
    int m_picture = 0;
    QString m_temperature;
    QString m_hint;
    // Wheel turns short of a notch (touchpads), kept until they make one.
    int m_wheelRest = 0;
};

} // namespace platform
