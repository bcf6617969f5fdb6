#pragma once

#include "service/ForecastSource.h"

#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>

namespace httplib {
class Client;
}

namespace service {

// The live source: Open-Meteo's forecast API over HTTPS (plain HTTP only for
// a stand-in on this machine). Each call is bounded: connecting, every read
// and the whole answer each get at most `timeout`; answers above a megabyte
// are dropped. Certificates are checked against `caFile`, or the system's.
class OpenMeteoSource final : public ForecastSource {
public:
    struct Settings {
        QUrl endpoint; // e.g. https://api.open-meteo.com/v1/forecast
        std::chrono::seconds timeout {10};
        QString caFile; // empty: the system's certificate store
        QByteArray apiKey; // for the commercial API; empty: none. Never logged.
    };

    explicit OpenMeteoSource(Settings settings);
    ~OpenMeteoSource() override;

    FetchResult fetch(const City &city) override;
    bool isRecording() const override { return false; }

private:
    Settings m_settings;
    std::unique_ptr<httplib::Client> m_client; // keeps the connection between calls
};

} // namespace service
