#include "host/week/WeekReply.h"

#include "view/weather/ReplyDocument.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace host {
namespace {

// "2026-12-16T14:25:00" (seconds optional, "Z" allowed) as written, held as
// UTC; read field by field, as no zone of this machine may move it.
QDateTime isoTime(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})T(\\d{2}:\\d{2}(?::\\d{2})?)Z?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return {};
    const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
    const QTime time = QTime::fromString(match.captured(2), Qt::ISODate);
    return date.isValid() && time.isValid() ? QDateTime(date, time, Qt::UTC) : QDateTime();
}

} // namespace

std::optional<WeekReply> WeekReply::parse(const QByteArray &body, QString *refusal)
{
    using weather::ReplyDocument::attributesOf;
    WeekReply reply;
    const auto refused = weather::ReplyDocument::read(
        body, u"week", [&reply](int depth, const QXmlStreamReader &reader) {
            if (depth == 1)
                reply.m_root = attributesOf(reader);
            else if (depth != 2)
                return;
            else if (reader.name() == u"day" && reply.m_days.size() < MAX_DAYS)
                reply.m_days.append(weather::Period(attributesOf(reader)));
            else if (reader.name() == u"hour" && reply.m_hours.size() < MAX_HOURS)
                reply.m_hours.append(weather::Period(attributesOf(reader)));
        });
    if (!refused)
        return reply;
    if (refusal)
        *refusal = *refused;
    return std::nullopt;
}

QDateTime WeekReply::fetched() const
{
    return isoTime(attribute(QStringLiteral("fetched")));
}

QDateTime WeekReply::wallClock(const QString &text)
{
    return text.endsWith(u'Z') ? QDateTime() : isoTime(text);
}

} // namespace host
