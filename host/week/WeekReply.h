#pragma once

#include "view/weather/Period.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace host {

// A parsed week reply: the root's attributes, the days (today first) and the
// hours (from the one holding `now`). Each element is read as a period: its
// attributes as text, cut and cleaned; numbers are judged where they are shown.
// Elements of other names, and more than MAX_DAYS days or MAX_HOURS hours,
// are never kept. Times of the place's own clock are read without a zone and
// held as UTC, so that they are never moved by this machine's zone.
class WeekReply {
public:
    static constexpr int MAX_DAYS = 16;
    static constexpr int MAX_HOURS = 96;

    // nullopt, with the reason in `refusal`, for a body the forecast reader
    // would refuse or whose root is not <week>.
    static std::optional<WeekReply> parse(const QByteArray &body, QString *refusal = nullptr);

    QString attribute(const QString &name) const { return m_root.value(name); }
    QString city() const { return attribute(QStringLiteral("city")).simplified(); }
    bool recorded() const { return attribute(QStringLiteral("source")) == u"recorded"; }
    bool stale() const { return attribute(QStringLiteral("stale")) == u"1"; }
    // When the data came from their source; invalid when unreadable.
    QDateTime fetched() const;
    // The place's wall-clock time of the reply; invalid when unreadable.
    QDateTime now() const { return wallClock(attribute(QStringLiteral("now"))); }
    const QList<weather::Period> &days() const { return m_days; }
    const QList<weather::Period> &hours() const { return m_hours; }

    // "2026-12-16T14:25:00" as a time of the place's clock; invalid for
    // anything else, a zone included.
    static QDateTime wallClock(const QString &text);
    // A day's date and an hour's time on the place's clock; invalid when unreadable.
    static QDate dateOf(const weather::Period &day);
    static QDateTime timeOf(const weather::Period &hour);

private:
    QHash<QString, QString> m_root;
    QList<weather::Period> m_days;
    QList<weather::Period> m_hours;
};

} // namespace host
