#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace testsupport {

// A plain grey picture of `size` as a PNG file's bytes, as a server sends it.
inline QByteArray pngOf(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGray);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

} // namespace testsupport
