/*
 * Fills the HTML template from the resources with the offered version and a Russian line on the
 * data's origin, both escaped. The reply's policy permits same-origin images and inline styles but
 * no scripts, and no-cache makes browsers revalidate a stored copy before showing it.
 */
#include "service/WebPage.h"

#include "service/ServiceResources.h"

#include <QFile>

namespace service {

HttpReply renderWebPage(const QString &offeredVersion, bool recording)
{
    QFile file(resourceRoot() + QStringLiteral("/pages/weather.html"));
    file.open(QIODevice::ReadOnly);
    QString page = QString::fromUtf8(file.readAll());
    const QString source = recording
        ? QStringLiteral("демонстрационные данные: записи, а не сегодняшняя погода")
        : QStringLiteral("прогноз Open-Meteo, обновляется каждые полчаса");
    page.replace(QStringLiteral("@VERSION@"), offeredVersion.toHtmlEscaped());
    page.replace(QStringLiteral("@SOURCE@"), source.toHtmlEscaped());
    return {200, "text/html; charset=utf-8", page.toUtf8(),
        {{"Content-Security-Policy",
             "default-src 'none'; img-src 'self'; style-src 'unsafe-inline'"},
            {"Cache-Control", "no-cache"}}};
}

} // namespace service
