#pragma once

#include <QString>
#include <QStringList>

namespace host {

// What screen readers hear of the forecast in the tray, from the summary
// payload's items (condition, temperature, description, then their origin).
namespace SpokenForecast {

// The window's name: "Прогноз погоды, Москва".
QString windowName(const QStringList &items);
// A scheduled show in one utterance: "Москва, +5°, туман".
QString summary(const QStringList &items);

} // namespace SpokenForecast
} // namespace host
