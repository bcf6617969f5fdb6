/*
 * Translates between the invoke envelopes exchanged with the view and the host's own values: parse
 * reads a call coming in, and the three functions after it write an answer or a call going out.
 */
#include "host/BridgeCall.h"

#include "platform/InvokeEnvelope.h"

namespace host {

BridgeCall BridgeCall::parse(const QString &request)
{
    const auto envelope = platform::InvokeEnvelope::fromXml(request);
    if (!envelope)
        return {};
    BridgeCall call;
    if (envelope->name == u"init")
        call.kind = Kind::Init;
    else if (envelope->name == u"close")
        call.kind = Kind::Close;
    else if (envelope->name == u"weather")
        call.kind = Kind::Weather;
    else if (envelope->name == u"noForecast")
        call.kind = Kind::NoForecast;
    // Later arguments are ignored. The first is kept for a name not listed above too, with the
    // kind left Unknown.
    if (!envelope->arguments.isEmpty())
        call.argument = envelope->arguments.first();
    return call;
}

QString initAnswer(int city)
{
    return platform::encodeStringAnswer(QString::number(city));
}

QString appInitRequest(int city)
{
    return platform::InvokeEnvelope {QStringLiteral("appInit"), {QString::number(city)}}.toXml();
}

QString refreshRequest()
{
    return platform::InvokeEnvelope {QStringLiteral("refresh"), {}}.toXml();
}

} // namespace host
