#include "view/weather/SingleDownload.h"

#include "platform/BoundedBody.h"
#include "platform/SingleShot.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace weather {

SingleDownload::SingleDownload(
    QNetworkAccessManager &network, platform::Clock &clock, qint64 maxBodyBytes, QObject *parent)
    : QObject(parent),
      m_network(network),
      m_maxBodyBytes(maxBodyBytes),
      m_deadline(std::make_unique<platform::SingleShot>(clock, [this] { onDeadline(); }))
{ }

SingleDownload::~SingleDownload()
{
    cancel();
}

void SingleDownload::get(const QUrl &url)
{
    cancel();
    // Qt follows redirects only to http and https, and never from https to http.
    QNetworkReply *reply = m_network.get(QNetworkRequest(url));
    m_reply = reply;
    platform::BoundedBody *body = platform::BoundedBody::attach(*reply, m_maxBodyBytes);
    connect(reply, &QNetworkReply::finished, this, [this, reply, body] { onFinished(reply, *body); });
    m_deadline->start(DEADLINE_MS);
}

void SingleDownload::cancel()
{
    m_deadline->stop();
    QNetworkReply *const reply = m_reply;
    if (!reply)
        return;
    m_reply.clear();
    // Disconnected first: abort() finishes the reply within the call.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void SingleDownload::onFinished(QNetworkReply *reply, platform::BoundedBody &body)
{
    m_deadline->stop();
    m_reply.clear();
    reply->deleteLater();
    const bool arrived = reply->error() == QNetworkReply::NoError;
    const QByteArray data = arrived ? body.takeBody() : QByteArray();
    if (body.exceeded())
        emit failed(QStringLiteral("body over %1 bytes").arg(m_maxBodyBytes));
    else if (!arrived)
        emit failed(reply->errorString());
    else
        emit loaded(data);
}

void SingleDownload::onDeadline()
{
    cancel();
    emit failed(QStringLiteral("no whole reply within %1 s").arg(DEADLINE_MS / 1000));
}

} // namespace weather
