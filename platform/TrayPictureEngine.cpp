/*
 * Fits the tray picture drawing into Qt's icon engine interface, with pixmap() going through
 * paint() so that both give the same drawing.
 */
#include "platform/TrayPictureEngine.h"

#include "platform/TrayPictureDrawing.h"

#include <QPainter>
#include <QPixmap>

namespace platform {

TrayPictureEngine::TrayPictureEngine(int picture, QString temperature)
    : m_picture(picture),
      m_temperature(std::move(temperature))
{ }

// Mode and state are ignored, so a disabled or selected icon looks like the normal one.
void TrayPictureEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State)
{
    TrayPictureDrawing::draw(*painter, rect, m_picture, m_temperature);
}

QPixmap TrayPictureEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, and the drawing does not cover the whole square.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(&painter, image.rect(), mode, state);
    // The painter must let go of the image before it is moved from below.
    painter.end();
    return QPixmap::fromImage(std::move(image));
}

QSize TrayPictureEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    return size;
}

QList<QSize> TrayPictureEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    // What StatusNotifierItem hosts pick from; larger ones are scaled down by them.
    return {
        QSize(16, 16), QSize(22, 22), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64)};
}

QIconEngine *TrayPictureEngine::clone() const
{
    return new TrayPictureEngine(m_picture, m_temperature);
}

QString TrayPictureEngine::key() const
{
    return QStringLiteral("NimboluxTrayPicture");
}

} // namespace platform
