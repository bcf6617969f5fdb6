#include "view/weather/PictureDecoder.h"
#include "view/weather/PictureLoader.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

using weather::PictureDecoder;

// A PNG of one colour, or of random pixels, which compress as badly as a photo.
QByteArray png(QSize size, bool noise)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QRandomGenerator random(17);
    for (int y = 0; noise && y < size.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

// Decoding runs on the view's thread: this is how long a picture holds it.
void decode(benchmark::State &state, QSize size, bool noise, bool accepted)
{
    const QByteArray file = png(size, noise);
    if (file.size() > weather::PictureLoader::MAX_BODY_BYTES)
        return state.SkipWithError("the file would not be downloaded");
    for (auto _ : state) {
        const auto picture = PictureDecoder::decode(file);
        if (std::holds_alternative<QImage>(picture) != accepted)
            return state.SkipWithError("unexpected outcome");
        benchmark::DoNotOptimize(picture);
    }
    state.counters["file_KiB"] = static_cast<double>(file.size()) / 1024;
}

// A picture of the strip's size, as the banner service sends one.
BENCHMARK_CAPTURE(decode, StripPicture, QSize(468, 60), true, true)->Unit(benchmark::kMillisecond);
// The largest picture accepted.
BENCHMARK_CAPTURE(
    decode, LargestSides, QSize(PictureDecoder::MAX_SIDE, PictureDecoder::MAX_SIDE), false, true)
    ->Unit(benchmark::kMillisecond);
// About the largest file accepted.
BENCHMARK_CAPTURE(decode, LargestFile, QSize(1000, 1000), true, true)
    ->Unit(benchmark::kMillisecond);
// One pixel too wide: refused from its header, before anything is unpacked.
BENCHMARK_CAPTURE(decode, RefusedBySize, QSize(PictureDecoder::MAX_SIDE + 1, 2000), false, false)
    ->Unit(benchmark::kMillisecond);

} // namespace
