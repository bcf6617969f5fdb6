/*
 * Collects a forecast from the two outermost levels of the XML that ReplyDocument::read walks,
 * passing on its refusal if there is one.
 */
#include "view/weather/ForecastReply.h"

#include "view/weather/ReplyDocument.h"

#include <QXmlStreamReader>

namespace weather {

std::optional<ForecastReply> ForecastReply::parse(const QByteArray &body, QString *refusal)
{
    ForecastReply reply;
    const auto refused = ReplyDocument::read(
        body, u"forecast", [&reply](int depth, const QXmlStreamReader &reader) {
            // Depth 1 is the root, depth 2 its children; a sixth child is skipped without failing
            // the parse.
            if (depth == 1)
                reply.m_rootAttributes = ReplyDocument::attributesOf(reader);
            else if (depth == 2 && reply.m_periods.size() < MAX_PERIODS)
                reply.m_periods.append(Period(ReplyDocument::attributesOf(reader)));
        });
    if (!refused)
        return reply;
    if (refusal)
        *refusal = *refused;
    return std::nullopt;
}

} // namespace weather
