/*
 * Joins the parts of the collection address and draws the random client number that goes into it.
 */
#include "host/UsagePing.h"

#include "platform/BuildConfig.h"

namespace host {

QString UsagePing::address(const QString &event) const
{
    // Every part is a fixed program value, so plain concatenation is safe.
    return QStringLiteral("http://") + analyticsHost + QStringLiteral("/collect?v=1&tid=")
        + property + QStringLiteral("&cid=") + QString::number(clientId)
        + QStringLiteral("&t=appview&an=nimbolux&av=") + platform::BuildConfig::version()
        + QStringLiteral("&cd=") + event;
}

int UsagePing::drawClientId(std::mt19937 &engine)
{
    // Both bounds are inclusive, so the result has seven digits. The caller's engine alone
    // determines the number.
    return std::uniform_int_distribution<int>(kClientIdMin, kClientIdMax)(engine);
}

int UsagePing::drawClientId()
{
    // A new engine is seeded on each call; nothing carries over from an earlier draw.
    std::random_device seedSource;
    std::mt19937 engine(seedSource());
    return drawClientId(engine);
}

} // namespace host
