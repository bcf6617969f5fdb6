#pragma once

#include <QString>
#include <QStringList>

namespace host {

// Texts the tray shows, built from the items of the last forecast.
struct TrayTexts {
    static constexpr qsizetype kHintLength = 127;
    static constexpr qsizetype kBalloonTitleLength = 63;
    static constexpr qsizetype kBalloonTextLength = 255;
    static constexpr int kBalloonSeconds = 10;

    // "description, temperature" with three items or more; otherwise every
    // item followed by a line break, empty without items.
    static QString summary(const QStringList &items);
    // The summary, and below it `origin` (where and when the data are from)
    // when there is one. A summary too long for both is shortened so that
    // the second line stays whole.
    static QString hint(const QString &summary, const QString &origin = {})
    {
        return twoLines(summary, origin, kHintLength);
    }
    static QString balloonTitle();
    // The hint before any forecast has come.
    static QString waitingHint() { return QStringLiteral("Прогноз погоды"); }
    // Below the summary while no forecast can be fetched.
    static QString noConnection() { return QStringLiteral("Отсутствует связь с сервером"); }
    static QString balloonText(const QString &summary, const QString &origin = {})
    {
        return twoLines(summary, origin, kBalloonTextLength);
    }

    // At most `length` UTF-16 units, never splitting a surrogate pair.
    static QString cut(const QString &text, qsizetype length);
    // At most `length` units in all.
    static QString twoLines(const QString &first, const QString &second, qsizetype length);
};

} // namespace host
