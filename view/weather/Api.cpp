#include "view/weather/Api.h"

#include "platform/BoundedBody.h"
#include "view/LogAdapter.h"
#include "view/weather/Application.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QUrlQuery>

#include <cmath>

namespace weather {
namespace {

// A whole number from 0 to 999, new for every request, so that no cache
// between the view and the service answers in the service's place.
int randomVariable()
{
    return static_cast<int>(std::floor(QRandomGenerator::global()->generateDouble() * 999 + 0.5));
}

} // namespace

Api::Api(QNetworkAccessManager &network, QString domain, int city, QString lang, QObject *parent)
    : QObject(parent), m_network(network), m_domain(std::move(domain)), _city(city),
      _lang(std::move(lang))
{}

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

    QNetworkReply *reply = m_network.get(QNetworkRequest(url));
    // Owned by this client, so that a client destroyed with the view takes
    // its unfinished requests along.
    reply->setParent(this);
    ++m_requestsUnderWay;
    platform::BoundedBody *body = platform::BoundedBody::attach(*reply, MAX_BODY_BYTES);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, body] { onFinished(reply, *body); });
}

void Api::onFinished(QNetworkReply *reply, platform::BoundedBody &body)
{
    reply->deleteLater();
    --m_requestsUnderWay;
    const bool arrived = reply->error() == QNetworkReply::NoError;
    const QByteArray data = arrived ? body.takeBody() : QByteArray();
    if (body.exceeded())
        LogAdapter::debug(QStringLiteral("Reply too large"));
    QString refusal;
    if (!arrived || body.exceeded()) {
        LogAdapter::debug(QStringLiteral("Connection error"));
        emit failed();
    } else if (auto parsed = ForecastReply::parse(data, &refusal)) {
        _data = std::move(parsed);
        emit completed();
    } else {
        LogAdapter::warn(QStringLiteral("Reply dropped: ") + refusal);
    }
    deleteIfRetiredAndIdle();
}

void Api::retire()
{
    m_retired = true;
    deleteIfRetiredAndIdle();
}

void Api::deleteIfRetiredAndIdle()
{
    if (m_retired && m_requestsUnderWay == 0)
        deleteLater();
}

} // namespace weather
