/*
 * Shows one icon through either of two outlets, a StatusNotifierItem or an XEmbed icon, and routes
 * clicks and wheel turns from both into the base class's signals. The constructor picks the outlet
 * by whether a host is registered. Setters keep their value in a member and push it to both
 * outlets, so the item is fed even while the XEmbed icon serves. After a late handover the XEmbed
 * icon is hidden, not destroyed, which is why position() asks the item first.
 */
#include "platform/SystemTrayIcon.h"

#include "platform/DevicePixels.h"
#include "platform/Notifier.h"
#include "platform/TrayPictureEngine.h"

#include <QCursor>
#include <QWheelEvent>

#include <algorithm>

namespace platform {

SystemTrayIcon::SystemTrayIcon(Notifier &notifier, QObject *parent)
    : TrayIcon(parent),
      m_notifier(notifier)
{
    // Connected before either outlet is shown, so these connections serve an item that enters the
    // tray here as well as one that enters later.
    connect(&m_lateItem, &LateStatusNotifierItem::hostAppeared, this,
        &SystemTrayIcon::handOverToLateItem);
    connect(&m_lateItem.item(), &StatusNotifierItem::activated, this, &TrayIcon::clicked);
    connect(&m_lateItem.item(), &StatusNotifierItem::wheeled, this, &SystemTrayIcon::wheel);
    if (LateStatusNotifierItem::hostRegistered())
        m_lateItem.enterTray();
    else
        showXEmbedIcon();
}

void SystemTrayIcon::showXEmbedIcon()
{
    m_icon = std::make_unique<QSystemTrayIcon>(drawnIcon());
    connect(m_icon.get(), &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                emit clicked();
            else if (reason == QSystemTrayIcon::DoubleClick)
                emit doubleClicked();
            else if (reason == QSystemTrayIcon::Context)
                popUpMenu();
        });
    m_icon->installEventFilter(this);
    m_icon->setContextMenu(m_menu);
    m_icon->setToolTip(m_hint);
    m_icon->show();
}

void SystemTrayIcon::popUpMenu()
{
    QMenu *menu = m_menu; // read once: a guarded pointer may turn null between reads
    // The context menu set on the icon may already be open for the same press; a visible one is
    // left where it is.
    if (menu && !menu->isVisible())
        menu->popup(QCursor::pos());
}

bool SystemTrayIcon::eventFilter(QObject *watched, QEvent *event)
{
    // The type check is what makes the cast below valid; returning true keeps the event from the
    // icon itself.
    if (watched == m_icon.get() && event->type() == QEvent::Wheel) {
        wheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
        return true;
    }
    return TrayIcon::eventFilter(watched, event);
}

void SystemTrayIcon::wheel(int delta)
{
    constexpr int kNotch = 120;
    // A host may send any number; more than a few notches at once is one spin.
    constexpr int kMostNotches = 10;
    // The remainder keeps its sign, as integer division rounds toward zero: three turns of 50 make
    // 150, which emits 1 and keeps 30, while -150 emits -1 and keeps -30. With the clamp at 1200
    // and a remainder below 120, the sum cannot overflow.
    m_wheelRest += std::clamp(delta, -kNotch * kMostNotches, kNotch * kMostNotches);
    const int notches = m_wheelRest / kNotch;
    m_wheelRest -= notches * kNotch;
    if (notches != 0)
        emit scrolled(notches);
}

void SystemTrayIcon::handOverToLateItem()
{
    // An XEmbed tray that is present keeps its icon, even though a host has now appeared.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_lateItem.enterTray();
    if (m_icon)
        m_icon->hide(); // An XEmbed tray that comes later then adds no second icon.
}

bool SystemTrayIcon::available() const
{
    return m_lateItem.active() || QSystemTrayIcon::isSystemTrayAvailable();
}

std::optional<QPoint> SystemTrayIcon::position() const
{
    if (m_lateItem.active()) {
        const auto point = m_lateItem.item().hostPoint();
        return point ? std::optional(DevicePixels::fromDevice(*point)) : std::nullopt;
    }
    const QRect icon = m_icon ? m_icon->geometry() : QRect();
    return icon.isValid() ? std::optional(icon.center()) : std::nullopt;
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

QIcon SystemTrayIcon::drawnIcon() const
{
    // QIcon takes ownership of the engine. The engine holds the picture and text of this moment,
    // so a change needs a new icon through redraw().
    return QIcon(new TrayPictureEngine(m_picture, m_temperature));
}

void SystemTrayIcon::redraw()
{
    const QIcon icon = drawnIcon();
    if (m_icon)
        m_icon->setIcon(icon);
    m_lateItem.item().setIcon(icon);
}

void SystemTrayIcon::setHint(const QString &hint)
{
    m_hint = hint;
    if (m_icon)
        m_icon->setToolTip(hint);
    m_lateItem.item().setToolTip(hint);
}

void SystemTrayIcon::presentBalloon(const QString &title, const QString &text, int seconds)
{
    constexpr int kImageSize = 64;
    if (m_notifier.available()) {
        m_notifier.notify(title, text, drawnIcon().pixmap(kImageSize).toImage(), seconds);
        return;
    }
    if (m_icon)
        m_icon->showMessage(title, text, QSystemTrayIcon::Information, seconds * 1000);
}

void SystemTrayIcon::setMenu(QMenu *menu)
{
    m_menu = menu;
    if (m_icon)
        m_icon->setContextMenu(menu);
    m_lateItem.item().setMenu(menu);
}

} // namespace platform
