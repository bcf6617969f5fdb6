#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

namespace platform {
class BoundedBody;
class Clock;
class SingleShot;
}

namespace weather {

// One GET at a time with a cap on the body and on its time. A new `get`
// replaces the one under way: that request is aborted and its reply never
// lands. A request not done within DEADLINE_MS is aborted and fails, however
// steadily its bytes trickle in, so that a stalled server holds none of the
// few connections a host gets for long.
class SingleDownload final : public QObject {
    Q_OBJECT
public:
    static constexpr int DEADLINE_MS = 30 * 1000;

    SingleDownload(QNetworkAccessManager &network, platform::Clock &clock, qint64 maxBodyBytes,
        QObject *parent = nullptr);
    ~SingleDownload() override;

    void get(const QUrl &url);
    // Aborts the request under way, if any, without a signal.
    void cancel();

signals:
    // The whole body of a successful reply.
    void loaded(const QByteArray &body);
    // No connection, an error status, a refused redirect, a body over the cap
    // or no whole reply within the deadline.
    void failed(const QString &reason);

private:
    void onFinished(QNetworkReply *reply, platform::BoundedBody &body);
    void onDeadline();

    QNetworkAccessManager &m_network;
    const qint64 m_maxBodyBytes;
    QPointer<QNetworkReply> m_reply;
    std::unique_ptr<platform::SingleShot> m_deadline;
};

} // namespace weather
