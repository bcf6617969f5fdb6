#pragma once

#include "view/weather/Period.h"
#include "view/weather/ReplyDocument.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace weather {

// A parsed forecast reply: the root element's attributes (ver, city) and its
// first five child elements, the periods: the current conditions, then the
// four following periods. Everything else in the document is never read.
// Directional formatting characters (embeddings, overrides, isolates) are
// taken out of every value, so that no text of a reply can reorder the text
// it is shown with. Values are cut to MAX_VALUE_LENGTH, so that no reply
// costs the display more to lay out than any panel can show.
class ForecastReply {
public:
    static constexpr int MAX_PERIODS = 5;
    static constexpr qsizetype MAX_VALUE_LENGTH = ReplyDocument::MAX_VALUE_LENGTH;

    // Reads a reply body as UTF-8 XML. nullopt, with the reason in `refusal`,
    // when it is not well-formed, has more than one root element, has a root
    // other than <forecast> (a portal's or a proxy's page is no forecast), or
    // declares entities (they could blow a small body up to gigabytes); a
    // document type without them is read. A body with no markup at all is a
    // document without elements.
    static std::optional<ForecastReply> parse(const QByteArray &body, QString *refusal = nullptr);

    // A root attribute as received; empty when absent.
    QString attribute(const QString &name) const { return m_rootAttributes.value(name); }
    QString city() const { return attribute(QStringLiteral("city")); }
    QString version() const { return attribute(QStringLiteral("ver")); }
    // At most MAX_PERIODS, in document order; empty without a root element.
    const QList<Period> &periods() const { return m_periods; }

private:
    QHash<QString, QString> m_rootAttributes;
    QList<Period> m_periods;
};

} // namespace weather
