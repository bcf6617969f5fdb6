#include "PictureProbe.h"

#include "assets/AssetPaths.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct ConditionPicture {
    const char *code;
    // Where the picture may paint, relative to the anchor (0, 0).
    double left, right, top, bottom;
};

// clang-format off
constexpr std::array<ConditionPicture, 14> kPictures = {{
    {"sun_cloud",          -54.25, 67.25, -71.3,  34.8},
    {"sun_cloud_thunder",  -54,    66.8,  -75,    65.4},
    {"sun_cloud_snow",     -54,    66.9,  -72.65, 47.65},
    {"sun_cloud_rain",     -54,    66.9,  -72.8,  43.85},
    {"cloud",              -54,    56,    -48,    33.5},
    {"cloud_rain",         -54,    56,    -48,    41.2},
    {"cloud_snow",         -54,    56,    -48,    47.8},
    {"cloud_thunder",      -53.5,  56.5,  -57.25, 57.3},
    {"moon",               -15.9,  24.95, -42.35, 13.4},
    {"moon_cloud",         -54.5,  55.5,  -62.4,  33.25},
    {"moon_cloud_thunder", -54,    56,    -73.05, 58.85},
    {"moon_cloud_snow",    -53.8,  56.8,  -62.65, 47.7},
    {"moon_cloud_rain",    -53.5,  56.5,  -62.75, 43.8},
    {"sun",                -42.45, 43.5,  -62,    23},
}};
// clang-format on

// Four pixels per unit: a painted edge is found to a quarter unit.
constexpr double kScale = 4;
constexpr double kSlack = 0.3;
// Each picture fills its allowed box to at least this share in both directions.
constexpr double kMinFill = 0.88;

RenderedPicture render(const char *code)
{
    return RenderedPicture::render(assets::conditionPicture(QString::fromLatin1(code)), kScale);
}

RenderedPicture render(const ConditionPicture &picture)
{
    return render(picture.code);
}

TEST(ConditionPictures, AllShareOneAnchorAndFrame)
{
    // One viewBox for all: a panel places the anchor (0, 0) the same way for every code.
    for (const ConditionPicture &picture : kPictures) {
        const RenderedPicture rendered = render(picture);
        EXPECT_EQ(rendered.viewBox, QRectF(-55, -76, 123, 142)) << picture.code;
    }
}

TEST(ConditionPictures, PaintWithinTheirBoundsAndFillThem)
{
    for (const ConditionPicture &picture : kPictures) {
        const QRectF painted = render(picture).paintedBounds();
        ASSERT_FALSE(painted.isNull()) << picture.code;
        EXPECT_GE(painted.left(), picture.left - kSlack) << picture.code;
        EXPECT_LE(painted.right(), picture.right + kSlack) << picture.code;
        EXPECT_GE(painted.top(), picture.top - kSlack) << picture.code;
        EXPECT_LE(painted.bottom(), picture.bottom + kSlack) << picture.code;
        EXPECT_GE(painted.width(), kMinFill * (picture.right - picture.left)) << picture.code;
        EXPECT_GE(painted.height(), kMinFill * (picture.bottom - picture.top)) << picture.code;
    }
}

TEST(ConditionPictures, AreSolidWhite)
{
    for (const ConditionPicture &picture : kPictures)
        EXPECT_EQ(render(picture).pixelsOtherThan(qRgb(255, 255, 255)), 0) << picture.code;
}

TEST(ConditionPictures, CloudKeepsItsPlace)
{
    // The sky parts sit above the cloud's bottom band and beside it, so the rows
    // of the bottom band show the cloud alone in the pictures without precipitation.
    const RenderedPicture cloud = render("cloud");
    const int bandTop = int((20 - cloud.viewBox.top()) * kScale);
    const QRect band(0, bandTop, cloud.image.width(), cloud.image.height() - bandTop);
    for (const char *code : {"sun_cloud", "moon_cloud"})
        EXPECT_EQ(render(code).image.copy(band), cloud.image.copy(band)) << code;
}

TEST(ConditionPictures, EachCodeHasItsOwnPicture)
{
    std::vector<QImage> images;
    for (const ConditionPicture &picture : kPictures)
        images.push_back(render(picture).image);
    for (size_t i = 0; i < images.size(); ++i) {
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << kPictures[i].code << " vs " << kPictures[j].code;
    }
}

} // namespace
