#pragma once

#include <QStringView>

#include <optional>

namespace settings {

// A signed 32-bit integer written as text: leading blanks, an optional sign,
// then decimal digits, or hexadecimal digits after "$" or "0x" (up to
// FFFFFFFF, read as the 32-bit pattern). Anything else, trailing blanks
// included, is not an integer.
std::optional<qint32> parseInteger(QStringView text);

} // namespace settings
