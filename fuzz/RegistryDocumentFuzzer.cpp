// The settings file.
#include "FuzzTarget.h"

#include "platform/RegistryDocument.h"

using platform::RegistryDocument;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto document = RegistryDocument::parse(fuzz::bytes(data, size));
    if (!document)
        return 0;
    // What was read is written so that it reads back the same.
    const QByteArray written = document->serialize();
    const auto again = RegistryDocument::parse(written);
    fuzz::require(again.has_value(), "a written settings file does not read back");
    fuzz::require(again->serialize() == written, "a settings file changes on its way back");
    return 0;
}
