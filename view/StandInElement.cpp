/*
 * Turns each call into one debug line that starts with the element's name, all through told(), so
 * the order of calls can be read from the log.
 */
#include "view/StandInElement.h"

#include "view/LogAdapter.h"

namespace view {

void StandInElement::setInfo(const weather::Period &period)
{
    // Both values go into one arg() call, so a "%2" inside the icon text isn't taken for a
    // placeholder.
    told(QStringLiteral("setInfo %1 %2")
                 .arg(period.attribute(QStringLiteral("icon")),
                      period.attribute(QStringLiteral("desc"))));
}

void StandInElement::show()
{
    told(QStringLiteral("show"));
}

void StandInElement::setLocation(const QString &city)
{
    told(QStringLiteral("setLocation ") + city);
}

void StandInElement::startAnim()
{
    told(QStringLiteral("startAnim"));
}

void StandInElement::stopAnim()
{
    told(QStringLiteral("stopAnim"));
}

void StandInElement::refresh()
{
    told(QStringLiteral("refresh"));
}

void StandInElement::hasUpdate()
{
    told(QStringLiteral("hasUpdate"));
}

void StandInElement::told(const QString &what) const
{
    LogAdapter::debug(m_name + QStringLiteral(": ") + what);
}

} // namespace view
