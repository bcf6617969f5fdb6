#pragma once

#include <QList>
#include <QString>

namespace settings {

class TSettings;

// The cities last confirmed in the settings dialog: newest first, each once,
// at most five. Kept as the text value "recent" (city ids joined by ",")
// beside the five integers, which keep their meaning; a settings file from
// before the list starts it with its current city.
namespace RecentPlaces {

constexpr int kMaximum = 5;

QList<int> read(const TSettings &settings);
void write(TSettings &settings, const QList<int> &cities);
// `city` first, then the others in their order without it, at most five.
QList<int> withFirst(const QList<int> &cities, int city);
// The ids of a stored text: what is not an id, or is there already, is passed over.
QList<int> parse(const QString &text);

} // namespace RecentPlaces

} // namespace settings
