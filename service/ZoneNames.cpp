/*
 * Looks up a time zone only when its name passes a check of length and characters.
 */
#include "service/ZoneNames.h"

#include <algorithm>

namespace service {
namespace {

bool isPlausibleName(const QByteArray &name)
{
    const auto allowed = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
            || c == '/' || c == '_' || c == '-' || c == '+';
    };
    // Refuses a leading slash and any "..", while single slashes inside remain allowed, as zone
    // names need them.
    return !name.isEmpty() && name.size() <= 64 && name.front() != '/' && !name.contains("..")
        && std::all_of(name.cbegin(), name.cend(), allowed);
}

} // namespace

QTimeZone zoneNamed(const QByteArray &ianaName)
{
    return isPlausibleName(ianaName) ? QTimeZone(ianaName) : QTimeZone();
}

} // namespace service
