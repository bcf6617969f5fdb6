/*
 * Checks a period's numbers against plausible ranges before they are used. For an implausible
 * number shown and temperature give MISSING and number gives nullopt; all three rely on numberIn
 * and withinBounds.
 */
#include "view/weather/Reading.h"

#include "view/weather/Utils.h"

#include <cmath>
#include <optional>

namespace weather {
namespace {

struct Bounds {
    const char16_t *name;
    double lowest;
    double highest;
};

// Pressure comes in millimetres of mercury: 375–825 mm is 500–1100 hPa.
constexpr Bounds kBounds[] = {
    {u"temp", -100, 100},
    {u"temp_max", -100, 100},
    {u"temp_min", -100, 100},
    {u"wind_speed", 0, 150},
    {u"humidity", 0, 100},
    {u"pressure", 375, 825},
    {u"precip_chance", 0, 100},
    {u"precip", 0, 500},
    {u"wind_dir", 0, 360},
};

std::optional<double> numberIn(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

bool withinBounds(const QString &name, double value)
{
    for (const Bounds &bounds : kBounds) {
        // Both ends count as inside: humidity 100 passes, 101 does not. NaN fails both
        // comparisons.
        if (name == QStringView(bounds.name))
            return value >= bounds.lowest && value <= bounds.highest;
    }
    // A name without a table entry has no range, but must still be finite.
    return std::isfinite(value);
}

// A number beyond its bounds; text that is no number is not judged.
bool implausible(const Period &period, const QString &name)
{
    const std::optional<double> value = numberIn(period.attribute(name));
    return value && !withinBounds(name, *value);
}

} // namespace

const QString Reading::MISSING = QStringLiteral("—");

QString Reading::shown(const Period &period, const QString &name)
{
    // An absent attribute is no number, so it comes back as empty text, not as the dash.
    return implausible(period, name) ? MISSING : period.attribute(name);
}

QString Reading::temperature(const Period &period)
{
    // The range is checked before the fraction is cut: 100.5 gives the dash, although it would be
    // cut to 100.
    return implausible(period, QStringLiteral("temp")) ? MISSING
                                                       : Utils::formatTemp(period.temperature());
}

std::optional<double> Reading::number(const Period &period, const QString &name)
{
    const std::optional<double> value = numberIn(period.attribute(name));
    return value && withinBounds(name, *value) ? value : std::nullopt;
}

} // namespace weather
