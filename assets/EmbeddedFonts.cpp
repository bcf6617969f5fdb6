#include "assets/EmbeddedFonts.h"

#include <QFontDatabase>
#include <QResource>
#include <QStringList>

#include <array>

namespace assets {

QString fontResource(Face face)
{
    switch (face) {
    case Face::Light:
        return QStringLiteral(":/fonts/Jost-Light.ttf");
    case Face::Regular:
        return QStringLiteral(":/fonts/Jost-Regular.ttf");
    case Face::Black:
        return QStringLiteral(":/fonts/Jost-Black.ttf");
    }
    return {};
}

QFont::Weight fontWeight(Face face)
{
    switch (face) {
    case Face::Light:
        return QFont::Light;
    case Face::Regular:
        return QFont::Normal;
    case Face::Black:
        return QFont::Black;
    }
    return QFont::Normal;
}

namespace {

// Adds one compiled-in face without copying it: the font database keeps the
// bytes it is given for as long as the program runs, and the resource's own
// stay mapped from the program file (fonts are stored uncompressed).
int addFace(Face face)
{
    const QResource resource(fontResource(face));
    if (!resource.isValid())
        return -1;
    if (resource.compressionAlgorithm() != QResource::NoCompression)
        return QFontDatabase::addApplicationFontFromData(resource.uncompressedData());
    return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
        reinterpret_cast<const char *>(resource.data()), static_cast<qsizetype>(resource.size())));
}

QString registerOnce()
{
    // Each face declares this family; the light and black ones add an alias of their own.
    const QString family = QStringLiteral("Jost");
    for (Face face : std::array {Face::Light, Face::Regular, Face::Black}) {
        const int id = addFace(face);
        if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(family))
            return {};
    }
    return family;
}

} // namespace

QString registerEmbeddedFonts()
{
    static const QString family = registerOnce();
    return family;
}

QFont embeddedFont(const QString &family, Face face, int pixelSize)
{
    QFont font(family);
    font.setWeight(fontWeight(face));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace assets
