#pragma once

#include <QFont>
#include <QString>

namespace assets {

// The three faces of the one embedded family. The view's light, regular and
// black text styles each use one of them; nothing depends on installed fonts.
enum class Face { Light, Regular, Black };

// ":/fonts/Jost-Light.ttf" and so on.
QString fontResource(Face face);
// The weight that selects the face within the family.
QFont::Weight fontWeight(Face face);

// Adds the three faces to the application's font database (a QGuiApplication
// must exist) and returns the family name to ask for, with fontWeight() picking
// the face. Returns an empty string when a face fails to load. The faces are
// added at the first call only; later calls return what it returned.
QString registerEmbeddedFonts();

// A font of the embedded family in the given face and pixel size.
QFont embeddedFont(const QString &family, Face face, int pixelSize);

} // namespace assets
