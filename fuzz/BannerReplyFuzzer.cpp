// The banner service's reply: the picture's address and the link.
#include "FuzzTarget.h"

#include "view/weather/BannerReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto reply = weather::BannerReply::parse(fuzz::bytes(data, size));
    // Holds for empty input too: parsing must always yield at least one field.
    fuzz::require(!reply.fields().isEmpty(), "a reply without fields");
    for (const QString &field : reply.fields())
        fuzz::require(field == field.trimmed(), "a field keeps white space around it");
    // The results are dropped; the calls only have to get through whatever the input produced.
    reply.picture().scheme();
    if (const auto link = reply.link())
        link->isValid();
    return 0;
}
