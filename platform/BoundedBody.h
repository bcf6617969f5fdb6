#pragma once

#include <QByteArray>
#include <QObject>

class QNetworkReply;

namespace platform {

// Keeps a network reply's body within a cap while it arrives, with a length
// or chunked: the reply buffers no more than a small window (its network
// thread then reads at most one socket's worth ahead, however long the
// program is busy), the body is taken out as it comes, and the reply is
// aborted the moment its size passes the cap (or its announced length does).
// Lives as long as the reply.
class BoundedBody final : public QObject {
    Q_OBJECT
public:
    // Whether the body is kept for the reader or only counted.
    enum class Keep { Body, Nothing };

    // How much of a body the reply itself holds at any time.
    static constexpr qint64 WINDOW_BYTES = 64 * 1024;

    // Watches `reply` from now on; connect to its finished signal after this.
    static BoundedBody *attach(QNetworkReply &reply, qint64 maxBytes, Keep keep = Keep::Body);

    // The body received, once the reply has finished; empty when not kept.
    QByteArray takeBody();
    // True when the reply was aborted for its size.
    bool exceeded() const { return m_exceeded; }
    qint64 maxBytes() const { return m_maxBytes; }

private:
    BoundedBody(QNetworkReply &reply, qint64 maxBytes, Keep keep);
    void drain();
    void abortIfOver(qint64 bytes);

    QNetworkReply &m_reply;
    const qint64 m_maxBytes;
    const Keep m_keep;
    QByteArray m_body;
    qint64 m_received = 0;
    bool m_exceeded = false;
};

} // namespace platform
