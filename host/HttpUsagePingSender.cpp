#include "host/HttpUsagePingSender.h"

#include "host/HostLogging.h"
#include "platform/BoundedBody.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace host {

HttpUsagePingSender::HttpUsagePingSender(
    QNetworkAccessManager &network, platform::Clock &clock, int timeoutMs, QObject *parent)
    : QObject(parent),
      m_network(network),
      m_deadline(clock,
          [this] {
              m_timedOut = true;
              if (QNetworkReply *const reply = m_reply)
                  reply->abort();
          }),
      m_timeoutMs(timeoutMs)
{ }

HttpUsagePingSender::~HttpUsagePingSender()
{
    // The guarded pointer is read once, so that the check covers every use.
    if (QNetworkReply *const reply = m_reply) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void HttpUsagePingSender::send(const QString &address)
{
    if (m_waiting.size() >= kMaxWaiting) {
        qCWarning(lcHost) << "Usage ping dropped, too many waiting:" << address;
        return;
    }
    m_waiting << address;
    if (!m_reply)
        startNext();
}

void HttpUsagePingSender::startNext()
{
    if (m_waiting.isEmpty())
        return;
    const QUrl url(m_waiting.first());
    QNetworkRequest request(url);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_timedOut = false;
    m_reply = m_network.get(request);
    platform::BoundedBody::attach(*m_reply, kMaxAnswerBytes, platform::BoundedBody::Keep::Nothing);
    connect(m_reply, &QNetworkReply::finished, this, &HttpUsagePingSender::onFinished);
    m_deadline.start(m_timeoutMs);
}

void HttpUsagePingSender::onFinished()
{
    m_deadline.stop();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    const QString address = m_waiting.takeFirst();
    // Any answer from the server counts: the status is not the program's business.
    const bool delivered
        = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() && !m_timedOut;
    if (!delivered)
        qCWarning(lcHost).noquote()
            << "Usage ping failed:" << address << "-"
            << (m_timedOut ? QStringLiteral("timed out") : reply->errorString());
    emit finished(address, delivered);
    startNext();
}

} // namespace host
