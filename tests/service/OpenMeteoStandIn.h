#pragma once

#include "ServiceTestSupport.h"

#include "LoopbackHttpServer.h"

namespace servicetest {

// A loopback stand-in of Open-Meteo's forecast address: it answers whatever
// `answer` holds, Auckland's recorded answer until a test changes it.
struct OpenMeteoStandIn {
    OpenMeteoStandIn()
    {
        server.route(QStringLiteral("/v1/forecast"),
            [this](const testsupport::HttpRequest &) { return answer; });
    }

    static testsupport::HttpResponse goodAnswer()
    {
        return {200, "application/json", aucklandJson()};
    }
    QUrl url() const { return server.url(QStringLiteral("/v1/forecast")); }
    qsizetype calls() const { return server.requests().size(); }

    testsupport::LoopbackHttpServer server;
    testsupport::HttpResponse answer = goodAnswer();
};

} // namespace servicetest
