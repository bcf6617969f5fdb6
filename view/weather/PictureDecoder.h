#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <variant>

namespace weather {

// Decodes a downloaded banner picture: PNG, JPEG or GIF (its first frame),
// recognised by content, and nothing else; no side of the picture (nor of a
// GIF's logical screen) may exceed MAX_SIDE, so a small file cannot unpack
// into a huge image.
class PictureDecoder {
public:
    static constexpr int MAX_SIDE = 2048;
    // The most a decoder may allocate, in MiB: one MAX_SIDE square with room to spare.
    static constexpr int ALLOCATION_LIMIT_MIB = 32;

    PictureDecoder() = delete;

    // The picture, or why it was refused.
    static std::variant<QImage, QString> decode(const QByteArray &data);
};

} // namespace weather
