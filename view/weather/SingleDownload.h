#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

namespace platform {
class BoundedBody;
}

namespace weather {

// One GET at a time with a cap on the body. A new `get` replaces the one
// under way: that request is aborted and its reply never lands.
class SingleDownload final : public QObject {
    Q_OBJECT
public:
    SingleDownload(QNetworkAccessManager &network, qint64 maxBodyBytes, QObject *parent = nullptr);
    ~SingleDownload() override;

    void get(const QUrl &url);
    // Aborts the request under way, if any, without a signal.
    void cancel();

signals:
    // The whole body of a successful reply.
    void loaded(const QByteArray &body);
    // No connection, an error status, a refused redirect or a body over the cap.
    void failed(const QString &reason);

private:
    void onFinished(QNetworkReply *reply, platform::BoundedBody &body);

    QNetworkAccessManager &m_network;
    const qint64 m_maxBodyBytes;
    QPointer<QNetworkReply> m_reply;
};

} // namespace weather
