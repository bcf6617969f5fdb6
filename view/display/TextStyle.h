#pragma once

#include "assets/EmbeddedFonts.h"

#include <QColor>
#include <QFont>

namespace display {

// How a text field draws its text: face, size, colour, alignment, wrapping
// and the line metrics that place its baselines. The metrics are the view's
// own (fractions of the size), not the embedded face's, so that lines sit
// where the layout puts them whatever face stands in.
struct TextStyle {
    enum class Align { Left, Centre, Right };

    assets::Face face;
    int pixelSize;
    QRgb colour;
    Align align;
    bool wraps;
    // Distance from a line's top to its baseline, and below the baseline.
    qreal ascent;
    qreal descent;
    // Lines start on whole pixels instead of sub-pixel positions.
    bool wholePixels = false;
    // Width of the glyphs in per cent (a narrower width of the same face) and
    // extra space after each glyph in pixels, where a style's longest texts
    // need them to fit their box at the given size.
    int stretch = QFont::Unstretched;
    qreal tracking = 0;

    // The font of the embedded family; registers the family on first use.
    QFont font() const;
    qreal ascentPx() const { return ascent * pixelSize; }
    qreal descentPx() const { return descent * pixelSize; }

    static const TextStyle TitleSmall;
    static const TextStyle ConditionSmall;
    static const TextStyle ConditionBig;
    static const TextStyle DetailsBig;
    static const TextStyle TemperatureBig;
    static const TextStyle BannerFault;
    static const TextStyle NoticeLine;
    static const TextStyle NoticeLink;
};

} // namespace display
