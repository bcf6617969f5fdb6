#pragma once

#include <QByteArray>
#include <QObject>

class QNetworkReply;

namespace fetch {

// Keeps a network reply's body within a cap while it arrives, with a length
// or chunked: the reply buffers no more than a small window (its network
// thread then reads at most one socket's worth ahead, however long the
// program is busy), the body is taken out as it comes, and the reply is
// aborted the moment its size passes the cap (or its announced length does).
// Lives as long as the reply.
class BoundedBody final : public QObject {
    Q_OBJECT
public:
    // How much of a body the reply itself holds at any time.
    static constexpr qint64 WINDOW_BYTES = 64 * 1024;

    // Watches `reply` from now on; connect to its finished signal after this.
    static BoundedBody *attach(QNetworkReply &reply, qint64 maxBytes);

    // The body received, once the reply has finished.
    QByteArray takeBody();
    // True when the reply was aborted for its size.
    bool exceeded() const { return m_exceeded; }
    qint64 maxBytes() const { return m_maxBytes; }

private:
    BoundedBody(QNetworkReply &reply, qint64 maxBytes);
    void drain();
    void abortIfOver(qint64 bytes);

    QNetworkReply &m_reply;
    const qint64 m_maxBytes;
    QByteArray m_body;
    qint64 m_received = 0;
    bool m_exceeded = false;
};

} // namespace fetch
