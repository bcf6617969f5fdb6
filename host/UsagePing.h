#pragma once

#include <QString>

#include <random>

namespace host {

// The analytics collection request for one moment of the program's life: a
// screen view named after the event, under the client identifier of this run.
struct UsagePing {
    QString analyticsHost;
    QString property;
    int clientId = 0;

    // http://<host>/collect?v=1&tid=..&cid=..&t=appview&an=nimbolux&av=1.7&cd=<event>
    QString address(const QString &event) const;

    static constexpr int kClientIdMin = 1000000;
    static constexpr int kClientIdMax = 9999998;
    // A seven-digit identifier, drawn anew at every start and never stored.
    static int drawClientId(std::mt19937 &engine);
    static int drawClientId();
};

} // namespace host
