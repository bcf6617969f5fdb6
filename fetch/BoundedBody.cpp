#include "fetch/BoundedBody.h"

#include <QNetworkReply>

#include <utility>

namespace fetch {

BoundedBody *BoundedBody::attach(QNetworkReply &reply, qint64 maxBytes)
{
    return new BoundedBody(reply, maxBytes);
}

BoundedBody::BoundedBody(QNetworkReply &reply, qint64 maxBytes)
    : QObject(&reply),
      m_reply(reply),
      m_maxBytes(maxBytes)
{
    // Without a bounded buffer the network thread reads on as fast as the
    // peer sends, whatever happens here.
    reply.setReadBufferSize(WINDOW_BYTES);
    connect(&reply, &QNetworkReply::metaDataChanged, this,
        [this] { abortIfOver(m_reply.header(QNetworkRequest::ContentLengthHeader).toLongLong()); });
    connect(&reply, &QNetworkReply::readyRead, this, &BoundedBody::drain);
}

QByteArray BoundedBody::takeBody()
{
    drain();
    return std::exchange(m_body, QByteArray());
}

void BoundedBody::drain()
{
    while (!m_exceeded && m_reply.bytesAvailable() > 0) {
        const QByteArray part = m_reply.read(WINDOW_BYTES);
        if (part.isEmpty())
            return;
        m_received += part.size();
        abortIfOver(m_received);
        if (!m_exceeded)
            m_body += part;
    }
}

void BoundedBody::abortIfOver(qint64 bytes)
{
    if (bytes <= m_maxBytes || m_exceeded)
        return;
    m_exceeded = true;
    m_body = QByteArray();
    m_body.squeeze();
    // Finishes the reply within this call; its reader sees exceeded().
    if (m_reply.isRunning())
        m_reply.abort();
}

} // namespace fetch
