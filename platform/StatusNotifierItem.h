#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QIcon>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>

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
// /StatusNotifierItem): the picture, the hint as tooltip, a left click, and
// the menu popped up where the host asks. Offers no D-Bus menu: hosts then
// ask for the context menu by a call.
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

public:
    static constexpr const char *kPath = "/StatusNotifierItem";

    explicit StatusNotifierItem(QObject *parent = nullptr);

    void setIcon(const QIcon &icon);
    void setToolTip(const QString &toolTip);
    void setMenu(QMenu *menu);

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
    QPointer<QMenu> m_menu;
};

} // namespace platform

Q_DECLARE_METATYPE(platform::SniPixmap)
Q_DECLARE_METATYPE(platform::SniToolTip)
