#include "view/display/TextStyle.h"

#include "view/LogAdapter.h"

namespace display {
namespace {

using Align = TextStyle::Align;
using assets::Face;

// Line metrics of the three faces the layout was made for.
constexpr qreal kLightAscent = 0.851, kLightDescent = 0.224;
constexpr qreal kRegularAscent = 0.950, kRegularDescent = 0.262;
constexpr qreal kBlackAscent = 0.900, kBlackDescent = 0.225;

const QString &embeddedFamily()
{
    static const QString family = [] {
        QString registered = assets::registerEmbeddedFonts();
        if (registered.isEmpty())
            LogAdapter::warn(QStringLiteral("embedded fonts failed to load"));
        return registered;
    }();
    return family;
}

} // namespace

QFont TextStyle::font() const
{
    QFont font = assets::embeddedFont(embeddedFamily(), face, pixelSize);
    // Unhinted outlines keep the face's shapes and allow sub-pixel placement.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStretch(stretch);
    font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

// The longest small-panel title, "понедельник, вечер, -100°", is 130 pixels
// wide in the plain light face; condensed, it stands whole in its 112.
const TextStyle TextStyle::TitleSmall {Face::Light, 11, 0xffd7d7d8, Align::Centre, true,
    kLightAscent, kLightDescent, false, 90, -0.25};
const TextStyle TextStyle::ConditionSmall {
    Face::Black, 11, 0xff5a5b61, Align::Centre, true, kBlackAscent, kBlackDescent};
const TextStyle TextStyle::ConditionBig {
    Face::Regular, 14, 0xffffffff, Align::Centre, true, kRegularAscent, kRegularDescent};
const TextStyle TextStyle::DetailsBig {
    Face::Light, 11, 0xffffffff, Align::Right, true, kLightAscent, kLightDescent};
const TextStyle TextStyle::TemperatureBig {
    Face::Black, 85, 0xffffffff, Align::Left, false, kBlackAscent, kBlackDescent, true};
const TextStyle TextStyle::BannerFault {
    Face::Regular, 15, 0xffffffff, Align::Centre, true, kRegularAscent, kRegularDescent};
const TextStyle TextStyle::NoticeLine {
    Face::Light, 14, 0xffffffff, Align::Centre, false, kLightAscent, kLightDescent};
const TextStyle TextStyle::NoticeLink {
    Face::Black, 20, 0xffffffff, Align::Centre, false, kBlackAscent, kBlackDescent};

} // namespace display
