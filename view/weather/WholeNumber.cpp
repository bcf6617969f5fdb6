/*
 * Parses as a double so that fractions are accepted, and clamps before the cast, which is
 * undefined beyond int's range: "-3.7" gives -3.
 */
#include "view/weather/WholeNumber.h"

#include <cmath>
#include <limits>

namespace weather {

int wholeNumber(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(value, lowest, highest)));
}

} // namespace weather
