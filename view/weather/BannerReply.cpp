/*
 * Splits the body at each "|" and trims the pieces, so "a.png| b" gives "a.png" and "b".
 */
#include "view/weather/BannerReply.h"

namespace weather {

BannerReply BannerReply::parse(const QByteArray &body)
{
    BannerReply reply;
    for (const QString &field : QString::fromUtf8(body).split(QLatin1Char('|')))
        reply.m_fields << field.trimmed();
    return reply;
}

std::optional<QUrl> BannerReply::link() const
{
    // An empty second field still counts as a link, with an empty address.
    if (m_fields.size() < 2)
        return std::nullopt;
    return QUrl(m_fields[1]);
}

} // namespace weather
