#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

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
    void watch(QNetworkReply *reply);
    // Aborts the reply under way, which then fails for that reason.
    void abortFor(const QString &reason);
    void onFinished(QNetworkReply *reply);

    QNetworkAccessManager &m_network;
    const qint64 m_maxBodyBytes;
    QPointer<QNetworkReply> m_reply;
    QString m_abortReason;
};

} // namespace weather
