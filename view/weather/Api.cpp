/*
 * Turns one city and language into a forecast request and its outcome into a signal. `request`
 * builds the address and hands it to the download, whose result comes back through `onLoaded` or
 * `onFailed`. `_data` is replaced only by a body that parses, so after a failure `data` still
 * gives the earlier forecast.
 */
#include "view/weather/Api.h"

#include "view/LogAdapter.h"
#include "view/weather/Application.h"

#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

#include <cmath>

namespace weather {
namespace {

// A whole number from 0 to 999, new for every request, so that no cache
// between the view and the service answers in the service's place.
int randomVariable()
{
    // Rounds rather than truncates, so that 999 can come up: 0.9996 * 999 + 0.5 is about 999.1,
    // floored to 999.
    return static_cast<int>(std::floor(QRandomGenerator::global()->generateDouble() * 999 + 0.5));
}

} // namespace

Api::Api(platform::HttpClient &http, platform::Clock &clock, QString domain, int city, QString lang,
    QObject *parent)
    : QObject(parent),
      m_download(http, clock, MAX_BODY_BYTES),
      m_domain(std::move(domain)),
      _city(city),
      _lang(std::move(lang))
{
    connect(&m_download, &SingleDownload::loaded, this, &Api::onLoaded);
    connect(&m_download, &SingleDownload::failed, this, &Api::onFailed);
}

void Api::request()
{
    QUrl url(m_domain + _gateway);
    LogAdapter::debug(url.toString());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lang"), _lang);
    query.addQueryItem(QStringLiteral("city"), QString::number(_city));
    query.addQueryItem(QStringLiteral("ver"), QString::number(Application::VERSION));
    query.addQueryItem(QStringLiteral("rnd"), QString::number(randomVariable()));
    url.setQuery(query);
    m_download.get(url);
}

void Api::onLoaded(const QByteArray &body)
{
    QString refusal;
    if (auto parsed = ForecastReply::parse(body, &refusal)) {
        // Stored before the signal, because the application reads `data` while handling it.
        _data = std::move(parsed);
        emit completed();
        return;
    }
    LogAdapter::warn(QStringLiteral("Reply dropped: ") + refusal);
    emit failed(refusal);
}

void Api::onFailed(const QString &reason)
{
    LogAdapter::debug(QStringLiteral("Connection error"));
    LogAdapter::debug(reason);
    emit failed(reason);
}

} // namespace weather
