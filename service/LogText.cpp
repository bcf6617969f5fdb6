/*
 * Escapes byte by byte, so a two-byte UTF-8 character gives two escapes.
 */
#include "service/LogText.h"

namespace service::LogText {

QString quote(QByteArrayView text)
{
    QString quoted;
    quoted.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Escaping the backslash keeps a literal \x0a distinct from an escaped line break.
        if (byte >= 0x20 && byte < 0x7f && c != '\\')
            quoted += QLatin1Char(c);
        else
            quoted += QStringLiteral("\\x%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return quoted;
}

} // namespace service::LogText
