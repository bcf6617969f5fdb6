#pragma once

#include <QString>

namespace assets {

// Resource paths of the compiled-in artwork. README.md beside this file gives
// each picture's units and anchor.

constexpr int kTrayPictureCount = 15;

// ":/tray/<index>.svg", a 16 x 16 grey picture with a white outline; index 0..14.
QString trayPicture(int index);
// ":/icons/<code>.svg", the white pictogram of a condition code such as "sun_cloud_rain".
QString conditionPicture(const QString &code);
// Two white arrows chasing each other round the viewBox centre.
QString spinnerPicture();
// A white cross of two bars crossing at the viewBox centre.
QString closeCrossPicture();
// The program's own icon, for windows and the desktop entry.
QString appIcon();

} // namespace assets
