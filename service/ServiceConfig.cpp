/*
 * Works out the service's base URL, from publicUrl when it is set, else from address, port and
 * basePath.
 */
#include "service/ServiceConfig.h"

namespace service {

QString ServiceConfig::publicBase() const
{
    if (!publicUrl.isEmpty())
        return publicUrl.endsWith(QLatin1Char('/')) ? publicUrl : publicUrl + QLatin1Char('/');
    const QString host = address.contains(QLatin1Char(':'))
        ? QLatin1Char('[') + address + QLatin1Char(']')
        : address;
    return QStringLiteral("http://%1:%2%3").arg(host).arg(port).arg(basePath);
}

} // namespace service
