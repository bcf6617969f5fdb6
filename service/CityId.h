#pragma once

#include <QByteArrayView>

#include <optional>

namespace service {

// A city identifier is 1 to 10 decimal digits and at most 2147483647;
// nothing else (no sign, space or other notation) is one.
std::optional<qint64> parseCityId(QByteArrayView text);

} // namespace service
