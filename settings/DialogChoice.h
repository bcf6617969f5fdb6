#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace settings {

struct Place;
class TSettings;

// What the settings dialog shows for stored values and what it writes back.
namespace DialogChoice {

// The display mode shown for a stored `window`: 1 and 2 as stored, 0 for anything else.
int displayMode(int stored);
// The interval entry shown for a stored `update`: a missing value shows the
// 10 minutes the program then uses; other values keep their entries.
int intervalIndex(int stored);
// What a control writes back: the stored value while the user left the
// control as it was shown, also one the dialog does not list (written by
// another version); the chosen one once the user changed it. A missing or
// negative stored value is replaced by the chosen one.
int written(int stored, bool changed, int chosen);
// The five values the dialog writes when it is confirmed with `place` and
// the display mode and interval it shows for the stored ones.
QList<std::pair<QString, int>> confirmedWith(const Place &place, const TSettings &settings);

} // namespace DialogChoice

} // namespace settings
