#pragma once

#include "view/weather/ForecastReply.h"
#include "view/weather/SingleDownload.h"

#include <QObject>
#include <QString>

#include <optional>

namespace platform {
class Clock;
class HttpClient;
} // namespace platform

namespace weather {

// The forecast service's client for one city and one language. One request
// is under way at a time: a new `request` aborts the one before, and so does
// destroying the client, so that no replaced request keeps a connection.
class Api final : public QObject {
    Q_OBJECT
public:
    // Larger bodies are cut off and count as a failed request; a real reply
    // is about a kilobyte.
    static constexpr qint64 MAX_BODY_BYTES = 1 << 20;

    // `domain` is the service base address, ending in "/". Nothing is sent yet.
    Api(platform::HttpClient &http, platform::Clock &clock, QString domain, int city, QString lang,
        QObject *parent = nullptr);

    void request();
    // The last reply that parsed; nullptr until the first.
    const ForecastReply *data() const { return _data ? &*_data : nullptr; }
    int city() const { return _city; }
    const QString &lang() const { return _lang; }

signals:
    // A reply arrived and parsed; read `data`.
    void completed();
    // No forecast came: no connection, an error status, a body too large, no
    // whole reply within the deadline, or a reply that is no forecast.
    void failed(const QString &reason);

private:
    void onLoaded(const QByteArray &body);
    void onFailed(const QString &reason);

    SingleDownload m_download;
    const QString m_domain;
    const int _city;
    const QString _lang;
    const QString _gateway = QStringLiteral("weather/api/index.php");
    std::optional<ForecastReply> _data;
};

} // namespace weather
