#pragma once

#include <QString>

namespace host {

// One call from the view, read from its invoke envelope.
struct BridgeCall {
    enum class Kind { Init, Close, Weather, NoForecast, Unknown };

    Kind kind = Kind::Unknown;
    // The first text argument with XML escapes undone; empty when there is none.
    QString argument;

    // Dispatches on the envelope's name attribute. Anything that is not a
    // well-formed envelope naming "init", "close", "weather" or "noForecast"
    // (the view could not fetch one) is Unknown.
    static BridgeCall parse(const QString &request);
};

// The host's answer to "init": <string>city</string>.
QString initAnswer(int city);
// The host's call that (re)starts the view for a city.
QString appInitRequest(int city);
// The host's call that asks the view for a fresh forecast, as its refresh control does.
QString refreshRequest();

} // namespace host
