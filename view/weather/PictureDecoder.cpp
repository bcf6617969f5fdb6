#include "view/weather/PictureDecoder.h"

#include <QBuffer>
#include <QImageReader>

namespace weather {
namespace {

QString tooLarge(QSize size)
{
    return QStringLiteral("picture of %1 x %2 is too large").arg(size.width()).arg(size.height());
}

bool withinLimits(QSize size)
{
    return size.width() <= PictureDecoder::MAX_SIDE && size.height() <= PictureDecoder::MAX_SIDE;
}

// A GIF's frames are drawn on its logical screen, whose size the first frame's
// does not tell: it stands in bytes 6 to 9, little-endian.
QSize gifScreen(const QByteArray &data)
{
    if (data.size() < 10)
        return {};
    const auto byte = [&](int i) { return static_cast<unsigned char>(data[i]); };
    return QSize(byte(6) | byte(7) << 8, byte(8) | byte(9) << 8);
}

// The accepted formats by their first bytes. The reader is then told the
// format and not to guess: guessing loads and tries every decoder installed.
QByteArray acceptedFormat(const QByteArray &data)
{
    if (data.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (data.startsWith("\xff\xd8\xff"))
        return "jpeg";
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return "gif";
    return {};
}

} // namespace

std::variant<QImage, QString> PictureDecoder::decode(const QByteArray &data)
{
    QByteArray bytes = data; // shared, not copied; QBuffer wants a non-const array
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(ALLOCATION_LIMIT_MIB);

    const QByteArray format = acceptedFormat(data);
    if (format.isEmpty()) {
        const QByteArray other = reader.format();
        return other.isEmpty()
            ? QStringLiteral("not a picture")
            : QStringLiteral("%1 pictures are not accepted").arg(QString::fromLatin1(other));
    }
    reader.setFormat(format);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return QStringLiteral("picture without a size");
    if (!withinLimits(size))
        return tooLarge(size);
    if (format == "gif" && !withinLimits(gifScreen(data)))
        return tooLarge(gifScreen(data));

    QImage picture;
    if (!reader.read(&picture))
        return reader.errorString();
    // Whatever the header said, the decoded picture is what counts.
    if (!withinLimits(picture.size()))
        return tooLarge(picture.size());
    return picture;
}

} // namespace weather
