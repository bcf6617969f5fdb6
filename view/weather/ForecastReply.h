#pragma once

#include "view/weather/Period.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace weather {

// A parsed forecast reply: the root element's attributes (ver, city) and its
// first five child elements, the periods: the current conditions, then the
// four following periods. Everything else in the document is never read.
class ForecastReply {
public:
    static constexpr int MAX_PERIODS = 5;

    // Reads a reply body as UTF-8 XML. nullopt when it is not well-formed, has
    // more than one root element, or carries a document type declaration (the
    // service never sends one, and its entities could blow a small body up to
    // gigabytes). A body with no markup at all is a document without elements.
    static std::optional<ForecastReply> parse(const QByteArray &body);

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
