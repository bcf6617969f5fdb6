#pragma once

#include "platform/StatusNotifierItemMenu.h"

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <optional>

class QMenu;

namespace platform {

// One picture of the item as the protocol carries it: ARGB32 pixels, each
// in network byte order.
struct SniPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;
};
using SniPixmaps = QList<SniPixmap>;

struct SniToolTip {
    QString iconName;
    SniPixmaps pixmaps;
    QString title;
    QString text;
};

QDBusArgument &operator<<(QDBusArgument &argument, const SniPixmap &pixmap);
const QDBusArgument &operator>>(const QDBusArgument &argument, SniPixmap &pixmap);
QDBusArgument &operator<<(QDBusArgument &argument, const SniToolTip &toolTip);
const QDBusArgument &operator>>(const QDBusArgument &argument, SniToolTip &toolTip);

// The program's icon as a StatusNotifierItem (org.kde.StatusNotifierItem at
// /StatusNotifierItem): the picture, the hint as tooltip, the clicks and the
// wheel, and the menu twice over: as a D-Bus menu for the hosts that draw it
// themselves, and popped up where a host asks for it by a call.
class StatusNotifierItem final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    // The protocol's own property names.
    Q_PROPERTY(QString Category READ category CONSTANT)
    Q_PROPERTY(QString Id READ id CONSTANT)
    Q_PROPERTY(QString Title READ title CONSTANT)
    Q_PROPERTY(QString Status READ status CONSTANT)
    Q_PROPERTY(int WindowId READ windowId CONSTANT)
    Q_PROPERTY(QString IconName READ iconName CONSTANT)
    Q_PROPERTY(platform::SniPixmaps IconPixmap READ iconPixmap)
    Q_PROPERTY(platform::SniToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu CONSTANT)
    Q_PROPERTY(QDBusObjectPath Menu READ menuPath CONSTANT)

public:
    static constexpr const char *kPath = "/StatusNotifierItem";

    explicit StatusNotifierItem(QObject *parent = nullptr);

    void setIcon(const QIcon &icon);
    void setToolTip(const QString &toolTip);
    void setMenu(QMenu *menu);
    // The menu as hosts read it, to be put on the bus at its own path.
    StatusNotifierItemMenu &exportedMenu() { return m_exportedMenu; }

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return QStringLiteral("nimbolux"); }
    QString title() const { return QStringLiteral("Nimbolux"); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString iconName() const { return {}; }
    // Drawn when a host asks, at the sizes panels use.
    SniPixmaps iconPixmap() const;
    SniToolTip toolTip() const { return {{}, {}, title(), m_toolTip}; }
    bool itemIsMenu() const { return false; }
    // The last point on the screen a host named with a click, in the X
    // server's pixels; none while no host has.
    std::optional<QPoint> hostPoint() const { return m_hostPoint; }
    QDBusObjectPath menuPath() const
    {
        return QDBusObjectPath(QString::fromLatin1(StatusNotifierItemMenu::kPath));
    }

public slots:
    Q_SCRIPTABLE void Activate(int x, int y);
    Q_SCRIPTABLE void SecondaryActivate(int x, int y);
    Q_SCRIPTABLE void ContextMenu(int x, int y);
    Q_SCRIPTABLE void Scroll(int delta, const QString &orientation);

signals:
    Q_SCRIPTABLE void NewIcon();
    Q_SCRIPTABLE void NewToolTip();
    // The host's primary action (a left click).
    void activated();
    // The wheel over the item, as the host reports it (120 a notch, positive away from the user).
    void wheeled(int delta);

private:
    QIcon m_icon;
    QString m_toolTip;
    void remember(int x, int y);

    QPointer<QMenu> m_menu;
    StatusNotifierItemMenu m_exportedMenu;
    std::optional<QPoint> m_hostPoint;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::SniPixmap)
Q_DECLARE_METATYPE(platform::SniToolTip)
