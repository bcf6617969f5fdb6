#include "assets/EmbeddedFonts.h"

#include <QFontDatabase>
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

QString registerEmbeddedFonts()
{
    // Each face declares this family; the light and black ones add an alias of their own.
    const QString family = QStringLiteral("Jost");
    for (Face face : std::array{Face::Light, Face::Regular, Face::Black}) {
        const int id = QFontDatabase::addApplicationFont(fontResource(face));
        if (id < 0 || !QFontDatabase::applicationFontFamilies(id).contains(family))
            return {};
    }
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
