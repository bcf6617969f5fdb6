/*
 * Registers the embedded fonts once for the whole suite and checks what Qt's font database then
 * makes of them. The fixture keeps the family name returned by the registration, and the tests ask
 * for each face by that name and its weight, so they rely on the suite's set-up having run. The
 * licence text is read straight from the Qt resources and needs no fixture.
 */
#include "assets/EmbeddedFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>

#include <gtest/gtest.h>

#include <array>

namespace {

struct FaceCase {
    assets::Face face;
    const char *styleName;
};

// Kept in order of rising weight: FacesDifferInWidth compares neighbours by index and expects each
// to be wider than the one before.
constexpr std::array<FaceCase, 3> kFaces = {{
    {assets::Face::Light, "Light"},
    {assets::Face::Regular, "Regular"},
    {assets::Face::Black, "Black"},
}};

// Everything the view writes: Russian texts, digits and the few signs around them.
const QString kViewCharacters
    = QString::fromUtf8("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
                        "0123456789 +-,.:/%°");

class EmbeddedFonts : public ::testing::Test {
protected:
    // Runs once before the suite's first test; until then s_family is empty.
    static void SetUpTestSuite() { s_family = assets::registerEmbeddedFonts(); }
    static QString s_family;
};

QString EmbeddedFonts::s_family;

TEST_F(EmbeddedFonts, RegisterAsOneFamily)
{
    EXPECT_EQ(s_family, QStringLiteral("Jost"));
}

TEST_F(EmbeddedFonts, EachFaceIsFoundByItsWeight)
{
    for (const FaceCase &c : kFaces) {
        // QFontInfo reports the font that was matched, whereas QFont would only repeat the
        // request, so a fallback to another family shows up here.
        const QFontInfo info(assets::embeddedFont(s_family, c.face, 14));
        EXPECT_EQ(info.family(), s_family) << c.styleName;
        EXPECT_EQ(info.styleName(), QLatin1String(c.styleName));
        EXPECT_EQ(info.weight(), assets::fontWeight(c.face)) << c.styleName;
        EXPECT_EQ(info.pixelSize(), 14) << c.styleName;
    }
}

TEST_F(EmbeddedFonts, EachFaceCarriesTheViewsCharacters)
{
    for (const FaceCase &c : kFaces) {
        const QFontMetricsF metrics(assets::embeddedFont(s_family, c.face, 85));
        // Goes by whole code points, as inFontUcs4 expects, rather than by UTF-16 units.
        for (char32_t ch : kViewCharacters.toUcs4())
            EXPECT_TRUE(metrics.inFontUcs4(ch))
                << c.styleName << " lacks U+" << std::hex << uint32_t(ch);
    }
}

TEST_F(EmbeddedFonts, FacesDifferInWidth)
{
    const QString sample = QStringLiteral("+25\u00b0");
    std::array<qreal, kFaces.size()> widths {};
    for (size_t i = 0; i < kFaces.size(); ++i)
        widths[i] = QFontMetricsF(assets::embeddedFont(s_family, kFaces[i].face, 85))
                        .horizontalAdvance(sample);
    EXPECT_LT(widths[0], widths[1]);
    EXPECT_LT(widths[1], widths[2]);
}

// The view and the tray pictures each ask for the family; the faces' data must
// be held once. Application font ids count up from 0 and stay taken.
TEST_F(EmbeddedFonts, AreAddedOnceHoweverOftenAskedFor)
{
    EXPECT_EQ(assets::registerEmbeddedFonts(), s_family);
    EXPECT_EQ(assets::registerEmbeddedFonts(), s_family);
    int added = 0;
    // An id that was not given out yields an empty list and adds nothing, so the loop may run past
    // the last font.
    for (int id = 0; id < 64; ++id)
        added += QFontDatabase::applicationFontFamilies(id).contains(s_family) ? 1 : 0;
    // The set-up and the two calls above make three registrations; if each added the three faces
    // anew, the count would be 9 instead of 3.
    EXPECT_EQ(added, static_cast<int>(kFaces.size()));
}

TEST(EmbeddedFontFiles, CarryTheirLicence)
{
    QFile licence(QStringLiteral(":/fonts/OFL.txt"));
    ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
    EXPECT_TRUE(licence.readAll().contains("SIL Open Font License, Version 1.1"));
}

} // namespace
