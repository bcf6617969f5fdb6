#include "host/week/WeekReply.h"

#include "view/weather/ReplyDocument.h"

#include <QXmlStreamReader>

namespace host {
namespace {

// Whether `text` has the shape of `form`, where '9' stands for any digit.
bool hasForm(QStringView text, QStringView form)
{
    if (text.size() != form.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= u'0' && text[i] <= u'9';
        if (form[i] == u'9' ? !digit : text[i] != form[i])
            return false;
    }
    return true;
}

// "2026-12-16T14:25:00" (seconds optional, "Z" allowed) as written, held as
// UTC; read field by field, as no zone of this machine may move it.
QDateTime isoTime(QStringView text)
{
    if (text.endsWith(u'Z'))
        text.chop(1);
    const bool seconds = hasForm(text, u"9999-99-99T99:99:99");
    if (!seconds && !hasForm(text, u"9999-99-99T99:99"))
        return {};
    // The digits' places are known: no format parser is needed (nor loaded).
    const auto number
        = [text](qsizetype at, qsizetype length) { return text.mid(at, length).toInt(); };
    const QDate date(number(0, 4), number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), seconds ? number(17, 2) : 0);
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

QDate WeekReply::dateOf(const weather::Period &day)
{
    return QDate::fromString(day.attribute(QStringLiteral("date")), Qt::ISODate);
}

QDateTime WeekReply::timeOf(const weather::Period &hour)
{
    return wallClock(hour.attribute(QStringLiteral("time")));
}

QDateTime WeekReply::wallClock(const QString &text)
{
    return text.endsWith(u'Z') ? QDateTime() : isoTime(text);
}

} // namespace host
