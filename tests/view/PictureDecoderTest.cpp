/*
 * Builds tiny GIF files with a chosen screen size and checks that the decoder judges them by that
 * declared size, not by their single small frame. A decode yields either an image or a text with
 * the reason for refusal.
 */
#include "view/weather/PictureDecoder.h"

#include <gtest/gtest.h>

namespace {

using weather::PictureDecoder;

// A GIF of one 1 x 1 frame on a logical screen of `width` x `height`.
QByteArray gif(quint16 width, quint16 height)
{
    QByteArray data("GIF89a");
    // GIF stores sizes low byte first: 65511 is 0xFFE7 and is written as E7 FF.
    data += char(width & 0xff);
    data += char(width >> 8);
    data += char(height & 0xff);
    data += char(height >> 8);
    // The length is given because the data holds zero bytes, at which a constructor without it
    // would stop.
    data += QByteArray("\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00"
                       "\x02\x02\x44\x01\x00;",
        25);
    return data;
}

TEST(PictureDecoder, AGifScreenBeyondTheLimitsIsRefusedHoweverSmallItsFrame)
{
    const struct {
        quint16 width, height;
        bool accepted;
    } cases[] = {
        {1, 1, true},
        {PictureDecoder::MAX_SIDE, PictureDecoder::MAX_SIDE, true},
        {16, 65511, false},
        {PictureDecoder::MAX_SIDE + 1, 1, false},
    };
    // The limit itself is accepted and one pixel more is not; one side over the limit is enough
    // for refusal.
    for (const auto &c : cases) {
        const auto decoded = PictureDecoder::decode(gif(c.width, c.height));
        EXPECT_EQ(std::holds_alternative<QImage>(decoded), c.accepted) << c.width << "x" << c.height;
        if (const auto *refusal = std::get_if<QString>(&decoded))
            EXPECT_TRUE(refusal->contains(QStringLiteral("too large"))) << refusal->toStdString();
        else
            EXPECT_LE(std::get<QImage>(decoded).height(), PictureDecoder::MAX_SIDE);
    }
}

} // namespace
