/*
 * Reads the whole text as one signed 32-bit number in a single pass: blanks, sign, base prefix,
 * digits. Whatever breaks that order or exceeds the range gives no value.
 */
#include "settings/IntegerText.h"

namespace settings {

namespace {

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int value = -1;
    if (u >= u'0' && u <= u'9')
        value = u - u'0';
    else if (u >= u'a' && u <= u'f')
        value = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        value = u - u'A' + 10;
    // Refuses letters in decimal: 'a' has the value 10, which is not below base 10.
    return value < base ? value : -1;
}

} // namespace

std::optional<qint32> parseInteger(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');

    int base = 10;
    if (i < text.size() && text[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == QLatin1Char('0')
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    // Nothing is left after the sign or prefix, as in "-" or "0x".
    if (i == text.size())
        return std::nullopt;

    // Decimal allows 2^31 only with a minus sign; hexadecimal the whole 32 bits.
    const quint64 limit = base == 16 ? 0xFFFFFFFFu : (negative ? 0x80000000u : 0x7FFFFFFFu);
    quint64 value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0)
            return std::nullopt;
        value = value * base + static_cast<quint64>(digit);
        // Checked after each digit, so value cannot outgrow 64 bits however long the text is.
        if (value > limit)
            return std::nullopt;
    }
    // Negated as unsigned because 2^31 has no positive qint32: "-2147483648" gives the lowest
    // value. "$FFFFFFFF" gives -1.
    const auto bits = static_cast<quint32>(value);
    return static_cast<qint32>(negative ? 0u - bits : bits);
}

} // namespace settings
