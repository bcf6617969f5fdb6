// A call from the view to the host: the invoke envelope, the call read from
// it and the summary payload a weather call carries; and the view's answers.
#include "FuzzTarget.h"

#include "host/BridgeCall.h"
#include "host/PayloadReader.h"
#include "platform/InvokeEnvelope.h"

using host::BridgeCall;
using platform::InvokeEnvelope;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const BridgeCall call = BridgeCall::parse(text);
    host::readPayloadItems(call.argument);
    host::readPayloadItems(text);
    platform::decodeStringAnswer(text);
    // An envelope that was read is written so that it reads back the same.
    if (const auto envelope = InvokeEnvelope::fromXml(text)) {
        const auto again = InvokeEnvelope::fromXml(envelope->toXml());
        fuzz::require(
            again && again->name == envelope->name && again->arguments == envelope->arguments,
            "an envelope changes on its way back");
    }
    return 0;
}
