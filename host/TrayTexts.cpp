/*
 * Composes the tray's texts from forecast items and fits them into a given number of UTF-16 units.
 */
#include "host/TrayTexts.h"

namespace host {

QString TrayTexts::summary(const QStringList &items)
{
    if (items.size() >= 3)
        return items.at(2) + QStringLiteral(", ") + items.at(1);
    QString text;
    for (const QString &item : items)
        text += item + QStringLiteral("\r\n");
    return text;
}

QString TrayTexts::balloonTitle()
{
    return cut(QStringLiteral("Текущий прогноз"), kBalloonTitleLength);
}

QString TrayTexts::cut(const QString &text, qsizetype length)
{
    if (text.size() <= length)
        return text;
    // The last unit kept would be the first half of a pair, so the cut moves back by one.
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

QString TrayTexts::twoLines(const QString &first, const QString &second, qsizetype length)
{
    if (second.isEmpty())
        return cut(first, length);
    const QString below = QLatin1Char('\n') + second;
    if (below.size() >= length)
        return cut(first + below, length);
    // With a length of 127 and a second line of 20 units, `below` takes 21 and the first line
    // keeps at most 106.
    return cut(first, length - below.size()) + below;
}

} // namespace host
