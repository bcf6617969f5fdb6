/*
 * Reads the raw query parameters in two steps: the required city first, then the optional keys. It
 * stops at the first failure and leaves the reason in `error`. The optional values are checked but
 * not kept, so the result carries the city alone.
 */
#include "service/ForecastQuery.h"

#include "service/CityId.h"

#include <algorithm>

namespace service {
namespace {

bool isLetters(const std::string &text)
{
    return !text.empty() && text.size() <= 8
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Nine digits at most, so the largest value, 999999999, still fits a 32-bit int. Empty text fails,
// so `ver=` is refused while an absent `ver` passes.
bool isNumber(const std::string &text)
{
    return !text.empty() && text.size() <= 9
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Checks an optional key; false when it repeats or its value fails `valid`.
template<typename Check>
bool optionalKeyIs(const QueryParams &params, const std::string &key, Check valid)
{
    // equal_range spans every value under the key: `ver=1&ver=2` counts 2 and fails, though each
    // value alone is valid.
    const auto [first, last] = params.equal_range(key);
    const auto count = std::distance(first, last);
    return count == 0 || (count == 1 && valid(first->second));
}

} // namespace

std::optional<ForecastQuery> ForecastQuery::parse(const QueryParams &params, QString *error)
{
    const auto [first, last] = params.equal_range("city");
    if (std::distance(first, last) != 1) {
        *error = QStringLiteral("exactly one city is required");
        return std::nullopt;
    }
    const std::optional<qint64> city = parseCityId(first->second);
    if (!city) {
        *error = QStringLiteral("city must be a decimal city identifier");
        return std::nullopt;
    }
    if (!optionalKeyIs(params, "lang", isLetters) || !optionalKeyIs(params, "ver", isNumber)
        || !optionalKeyIs(params, "rnd", isNumber)) {
        *error
            = QStringLiteral("lang must be letters, ver and rnd whole numbers, each at most once");
        return std::nullopt;
    }
    return ForecastQuery {*city};
}

} // namespace service
