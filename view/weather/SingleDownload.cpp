#include "view/weather/SingleDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace weather {

SingleDownload::SingleDownload(QNetworkAccessManager &network, qint64 maxBodyBytes, QObject *parent)
    : QObject(parent),
      m_network(network),
      m_maxBodyBytes(maxBodyBytes)
{ }

SingleDownload::~SingleDownload()
{
    cancel();
}

void SingleDownload::get(const QUrl &url)
{
    cancel();
    m_abortReason.clear();
    // Qt follows redirects only to http and https, and never from https to http.
    m_reply = m_network.get(QNetworkRequest(url));
    watch(m_reply);
}

void SingleDownload::cancel()
{
    if (!m_reply)
        return;
    QNetworkReply *const reply = m_reply;
    m_reply.clear();
    // Disconnected first: abort() finishes the reply within the call.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void SingleDownload::watch(QNetworkReply *reply)
{
    const auto abortIfTooLarge = [this](qint64 bytes) {
        if (bytes > m_maxBodyBytes)
            abortFor(QStringLiteral("body over %1 bytes").arg(m_maxBodyBytes));
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, abortIfTooLarge] {
        abortIfTooLarge(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
        [abortIfTooLarge](qint64 received, qint64) { abortIfTooLarge(received); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onFinished(reply); });
}

void SingleDownload::abortFor(const QString &reason)
{
    if (m_reply && m_reply->isRunning()) {
        m_abortReason = reason;
        m_reply->abort();
    }
}

void SingleDownload::onFinished(QNetworkReply *reply)
{
    m_reply.clear();
    reply->deleteLater();
    const bool arrived = reply->error() == QNetworkReply::NoError;
    const QByteArray body = arrived ? reply->read(m_maxBodyBytes + 1) : QByteArray();
    // A local copy: a handler may start the next download at once.
    QString failure = m_abortReason;
    if (failure.isEmpty() && !arrived)
        failure = reply->errorString();
    if (failure.isEmpty() && body.size() > m_maxBodyBytes)
        failure = QStringLiteral("body over %1 bytes").arg(m_maxBodyBytes);
    if (failure.isEmpty())
        emit loaded(body);
    else
        emit failed(failure);
}

} // namespace weather
