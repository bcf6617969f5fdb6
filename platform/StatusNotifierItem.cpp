/*
 * Feeds a tray host over D-Bus. The icon and tooltip setters store the new state and then emit a
 * signal without content, on which the host reads the matching property, built from that state at
 * the time of the read. Calls from the host go the other way and become Qt signals or a popup of
 * the menu. The stream operators define how the structures travel.
 */
#include "platform/StatusNotifierItem.h"

#include "platform/DevicePixels.h"

#include <QDBusMetaType>
#include <QImage>
#include <QMenu>
#include <QtEndian>

namespace platform {

// The field order is the wire format, (iiay), so operator>> has to read in the same order.
QDBusArgument &operator<<(QDBusArgument &argument, const SniPixmap &pixmap)
{
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, SniPixmap &pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

// Travels as (sa(iiay)ss); the pictures inside go through the SniPixmap operator.
QDBusArgument &operator<<(QDBusArgument &argument, const SniToolTip &toolTip)
{
    argument.beginStructure();
    argument << toolTip.iconName << toolTip.pixmaps << toolTip.title << toolTip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, SniToolTip &toolTip)
{
    argument.beginStructure();
    argument >> toolTip.iconName >> toolTip.pixmaps >> toolTip.title >> toolTip.text;
    argument.endStructure();
    return argument;
}

namespace {

// The sizes panels draw tray icons at.
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64};

SniPixmap toSniPixmap(const QIcon &icon, int size)
{
    // The icon may return a picture of another size than asked for, so from here on the image's
    // own width and height count, not `size`.
    const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    SniPixmap pixmap {image.width(), image.height(), {}};
    // Four bytes a pixel: a 16 by 16 image takes 1024 bytes. A null icon gives a 0 by 0 entry
    // without bytes.
    pixmap.argb.resize(static_cast<qsizetype>(image.width()) * image.height() * 4);
    auto *out = reinterpret_cast<quint32 *>(pixmap.argb.data());
    for (int y = 0; y < image.height(); ++y) {
        // On a little-endian machine the pixel 0xFF102030 lies in memory as 30 20 10 FF; the swap
        // stores FF 10 20 30, which is A, R, G, B.
        const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            *out++ = qToBigEndian(line[x]);
    }
    return pixmap;
}

} // namespace

StatusNotifierItem::StatusNotifierItem(QObject *parent) : QObject(parent)
{
    // QtDBus can marshal only registered types, and the list needs a registration of its own
    // besides its element.
    qDBusRegisterMetaType<SniPixmap>();
    qDBusRegisterMetaType<SniPixmaps>();
    qDBusRegisterMetaType<SniToolTip>();
}

void StatusNotifierItem::setIcon(const QIcon &icon)
{
    // Stored before the signal, since a host may read the property as soon as it hears of the
    // change.
    m_icon = icon;
    emit NewIcon();
}

SniPixmaps StatusNotifierItem::iconPixmap() const
{
    SniPixmaps pixmaps;
    for (const int size : kSizes)
        pixmaps.append(toSniPixmap(m_icon, size));
    return pixmaps;
}

void StatusNotifierItem::setToolTip(const QString &toolTip)
{
    m_toolTip = toolTip;
    emit NewToolTip();
}

void StatusNotifierItem::setMenu(QMenu *menu)
{
    // One pointer serves ContextMenu(), the other the hosts that draw the menu themselves, so both
    // must name the same menu. Neither takes ownership.
    m_menu = menu;
    m_exportedMenu.setMenu(menu);
}

void StatusNotifierItem::remember(int x, int y)
{
    // Hosts that know no point (a click from the keyboard) send 0, 0.
    if (x != 0 || y != 0)
        m_hostPoint = QPoint(x, y);
}

void StatusNotifierItem::Activate(int x, int y)
{
    // Remembered first, so that a slot of activated() can already read this click's hostPoint().
    remember(x, y);
    emit activated();
}

// A middle click, which does nothing on the program's icon.
void StatusNotifierItem::SecondaryActivate(int x, int y)
{
    remember(x, y);
}

void StatusNotifierItem::ContextMenu(int x, int y)
{
    remember(x, y);
    // The host names the point on the screen, in the X server's pixels.
    if (m_menu)
        m_menu->popup(DevicePixels::fromDevice(QPoint(x, y)));
}

void StatusNotifierItem::Scroll(int delta, const QString &orientation)
{
    // Case is ignored, so "Vertical" passes as well; sideways scrolling is dropped.
    if (orientation.compare(QLatin1String("vertical"), Qt::CaseInsensitive) == 0)
        emit wheeled(delta);
}

} // namespace platform
