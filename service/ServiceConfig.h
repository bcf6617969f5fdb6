#pragma once

#include "service/CachePolicy.h"
#include "service/http/HttpLimits.h"

#include <QString>
#include <QUrl>

#include <chrono>

namespace service {

// Everything the command line sets; the defaults are what the program
// expects of a service on this machine.
struct ServiceConfig {
    enum class Source { Live, Recorded, Auto };

    QString address = QStringLiteral("127.0.0.1");
    int port = 8460;
    QString basePath = QStringLiteral("/"); // starts and ends with "/"
    QString publicUrl; // empty: http://address:port + basePath
    QString dataFolder = QStringLiteral("data"); // the catalogue's folder
    Source source = Source::Live;
    QString recordingsFolder; // empty: the recordings compiled in
    QUrl upstream = QUrl(QStringLiteral("https://api.open-meteo.com/v1/forecast"));
    QString caFile;
    std::chrono::seconds upstreamTimeout {10};
    CachePolicy cache;
    QString offeredVersion = QStringLiteral("1.7");
    QString usageFile; // empty: counts in memory only
    int threads = 4; // serve every connection between them
    HttpLimits http;
    int fetchesPerAddress = 6; // weather source calls one client may start a minute
    QString apiKeyFile; // the key of Open-Meteo's commercial API; empty: none
    bool accessLog = false;

    // The address the program reaches the service's base path at.
    QString publicBase() const;
};

} // namespace service
