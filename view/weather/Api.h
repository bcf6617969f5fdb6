#pragma once

#include "view/weather/ForecastReply.h"

#include <QObject>
#include <QString>

#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {
class BoundedBody;
}

namespace weather {

// The forecast service's client for one city and one language. Every
// `request` is a GET of its own; several may be under way, and each that
// parses replaces `data` and signals `completed`, in the order they finish.
class Api final : public QObject {
    Q_OBJECT
public:
    // Larger bodies are cut off and count as a failed request; a real reply
    // is about a kilobyte.
    static constexpr qint64 MAX_BODY_BYTES = 1 << 20;

    // `domain` is the service base address, ending in "/". Nothing is sent yet.
    Api(QNetworkAccessManager &network, QString domain, int city, QString lang,
        QObject *parent = nullptr);

    void request();
    // The last reply that parsed; nullptr until the first.
    const ForecastReply *data() const { return _data ? &*_data : nullptr; }
    int city() const { return _city; }
    const QString &lang() const { return _lang; }

    // For a client that has been replaced: it deletes itself as soon as no
    // request of its own is under way. Those still running finish and signal.
    void retire();

signals:
    // A reply arrived and parsed; read `data`.
    void completed();
    // The request failed: no connection, an error status, or a body too large.
    void failed();

private:
    void onFinished(QNetworkReply *reply, platform::BoundedBody &body);
    void deleteIfRetiredAndIdle();

    QNetworkAccessManager &m_network;
    const QString m_domain;
    const int _city;
    const QString _lang;
    const QString _gateway = QStringLiteral("weather/api/index.php");
    std::optional<ForecastReply> _data;
    int m_requestsUnderWay = 0;
    bool m_retired = false;
};

} // namespace weather
