/*
 * Parses a city id strictly: plain digits, no sign or spaces, within qint32.
 */
#include "service/CityId.h"

#include <algorithm>
#include <limits>

namespace service {

std::optional<qint64> parseCityId(QByteArrayView text)
{
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // Ten digits fit qint64, so 2147483648 is refused only by the range test below.
    if (text.isEmpty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), digit))
        return std::nullopt;
    qint64 value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    if (value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return value;
}

} // namespace service
