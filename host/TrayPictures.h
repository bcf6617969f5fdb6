#pragma once

#include <QString>

#include <optional>

namespace host {

// The tray picture shown from the end of start-up until the first forecast:
// two arrows in a ring.
constexpr int kRefreshTrayPicture = 14;

// The tray picture of a condition code; nullopt for anything that is not one
// of the fourteen codes, compared exactly.
std::optional<int> trayPictureFor(const QString &conditionCode);

} // namespace host
