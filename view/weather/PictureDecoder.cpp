#include "view/weather/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace weather {

std::variant<QImage, QString> PictureDecoder::decode(const QByteArray &data)
{
    QByteArray bytes = data; // shared, not copied; QBuffer wants a non-const array
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(ALLOCATION_LIMIT_MIB);

    const QByteArray format = reader.format();
    if (format != "png" && format != "jpeg" && format != "gif")
        return format.isEmpty()
            ? QStringLiteral("not a picture")
            : QStringLiteral("%1 pictures are not accepted").arg(QString::fromLatin1(format));
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return QStringLiteral("picture without a size");
    if (size.width() > MAX_SIDE || size.height() > MAX_SIDE)
        return QStringLiteral("picture of %1 x %2 is too large")
            .arg(size.width())
            .arg(size.height());

    QImage picture;
    if (!reader.read(&picture))
        return reader.errorString();
    return picture;
}

} // namespace weather
