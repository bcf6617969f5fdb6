// A downloaded banner picture, decoded as the view decodes it.
#include "FuzzTarget.h"

#include "view/weather/PictureDecoder.h"

using weather::PictureDecoder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto decoded = PictureDecoder::decode(fuzz::bytes(data, size));
    // The result holds either the image or the reason for refusing it, and get_if gives null in
    // the second case.
    if (const auto *picture = std::get_if<QImage>(&decoded)) {
        fuzz::require(!picture->isNull(), "an accepted picture is empty");
        // Each side is checked on its own, and one of exactly MAX_SIDE passes.
        fuzz::require(picture->width() <= PictureDecoder::MAX_SIDE
                && picture->height() <= PictureDecoder::MAX_SIDE,
            "an accepted picture exceeds the limits");
    } else {
        fuzz::require(!std::get<QString>(decoded).isEmpty(), "a refusal without a reason");
    }
    return 0;
}
