/*
 * Looks up the service and analytics settings in the environment at each call and falls back to
 * the macros compiled in. The app id and the built-in address skip the environment.
 */
#include "platform/BuildConfig.h"

#include <QtGlobal>

namespace platform {
namespace {

QString overridable(const char *name, const char *builtIn)
{
    const QString value = qEnvironmentVariable(name);
    // A variable set to nothing counts as unset, so an override cannot blank a value.
    return value.isEmpty() ? QString::fromUtf8(builtIn) : value;
}

} // namespace

QString BuildConfig::serviceUrl()
{
    QString url = overridable("NIMBOLUX_SERVICE_URL", NIMBOLUX_SERVICE_URL);
    if (!url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    return url;
}

QString BuildConfig::builtInServiceUrl()
{
    // Given as compiled, with no slash added.
    return QString::fromUtf8(NIMBOLUX_SERVICE_URL);
}

QString BuildConfig::appId()
{
    return QStringLiteral(NIMBOLUX_APP_ID);
}

QString BuildConfig::analyticsHost()
{
    return overridable("NIMBOLUX_ANALYTICS_HOST", NIMBOLUX_ANALYTICS_HOST);
}

QString BuildConfig::analyticsProperty()
{
    return overridable("NIMBOLUX_ANALYTICS_PROPERTY", NIMBOLUX_ANALYTICS_PROPERTY);
}

} // namespace platform
