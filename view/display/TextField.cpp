/*
 * Lays out text in a fixed box and draws the lines that fit. Changes to the text or spacing only
 * mark the layout stale; the next paint or query about shown lines rebuilds it. Painting and those
 * queries share that one layout, so what is reported as shown is what is drawn. Baselines come
 * from the style's metrics, not from the font's.
 */
#include "view/display/TextField.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <cmath>

namespace display {

// The style is kept by reference and must outlive the field; the font is a copy that the field may
// alter.
TextField::TextField(
    const QString &name, const TextStyle &style, QPointF origin, QSizeF box, QGraphicsItem *parent)
    : QGraphicsObject(parent),
      m_style(style),
      m_box(box),
      m_font(style.font())
{
    setObjectName(name);
    setPos(origin - QPointF(GUTTER, GUTTER));
    setAcceptedMouseButtons(Qt::NoButton);
    // The text is laid out and rasterised once per change; fades and moves
    // only recompose the cached pixels.
    setCacheMode(DeviceCoordinateCache);
}

void TextField::setText(const QString &text)
{
    // Setting the same text again keeps both the layout and the cached pixels.
    if (text == m_text)
        return;
    m_text = text;
    textChanged();
}

void TextField::appendText(const QString &text)
{
    if (text.isEmpty())
        return;
    m_text += text;
    textChanged();
}

void TextField::setLetterSpacing(qreal px)
{
    m_font.setLetterSpacing(QFont::AbsoluteSpacing, px);
    textChanged();
}

void TextField::setVerticalScale(qreal scale)
{
    // The gutter is scaled as well, so the text's origin moves: at 0.5 it lies 1 unit below the
    // box's top instead of 2.
    setTransform(QTransform::fromScale(1, scale));
}

QPointF TextField::textOrigin() const
{
    return mapToParent(QPointF(GUTTER, GUTTER));
}

void TextField::setTextOrigin(QPointF origin)
{
    // Moves by the difference between the wanted and the present origin, which stays right under a
    // vertical scale.
    setPos(pos() + origin - textOrigin());
}

int TextField::shownLineCount() const
{
    layOut();
    return m_shownLines;
}

QString TextField::shownText() const
{
    layOut();
    if (m_shownLines == 0)
        return {};
    // Offsets in the layout are valid in m_text because layOut() swaps each line break for exactly
    // one other character.
    const QTextLine last = m_layout.lineAt(m_shownLines - 1);
    return m_text.left(last.textStart() + last.textLength());
}

QRectF TextField::boundingRect() const
{
    return QRectF(QPointF(0, 0), m_box);
}

void TextField::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    layOut();
    if (m_shownLines == 0)
        return;
    painter->save();
    painter->setClipRect(boundingRect(), Qt::IntersectClip);
    painter->setPen(QColor::fromRgba(m_style.colour));
    for (int i = 0; i < m_shownLines; ++i)
        m_layout.lineAt(i).draw(painter, QPointF(0, 0));
    painter->restore();
}

void TextField::textChanged()
{
    m_laidOut = false;
    update(); // also drops the cached pixels
}

QString TextField::elided(const QString &line) const
{
    return QFontMetricsF(m_font).elidedText(line, Qt::ElideRight, m_box.width() - 2 * GUTTER);
}

void TextField::layOut() const
{
    if (m_laidOut)
        return;
    m_laidOut = true;
    QString text = m_text;
    // QTextLayout breaks lines at the Unicode line separator, not at "\n".
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextOption option;
    option.setWrapMode(
        m_style.wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    m_layout.setText(text);
    m_layout.setFont(m_font);
    m_layout.setTextOption(option);

    const qreal width = m_box.width() - 2 * GUTTER;
    const qreal alignFactor = m_style.align == TextStyle::Align::Left ? 0.0
        : m_style.align == TextStyle::Align::Centre                   ? 0.5
                                                                      : 1.0;
    m_shownLines = 0;
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        // Without wrapping, the line gets a width it will not reach; alignment below still uses
        // the box's width.
        line.setLineWidth(m_style.wraps ? width : 1e6);
        // With ConditionBig (ascent 13.3, descent 3.668, step 18.968) in a box 40 high, the second
        // line ends at 37.936, within 38, and is shown; a third would end at 56.904 and is not.
        const qreal baseline = GUTTER + m_style.ascentPx() + line.lineNumber() * lineStep();
        // A line is drawn only when the whole of it fits; the first always is.
        if (line.lineNumber() == 0
            || baseline + m_style.descentPx() <= m_box.height() - GUTTER + 0.01)
            m_shownLines = line.lineNumber() + 1;
        qreal x = GUTTER + (width - line.naturalTextWidth()) * alignFactor;
        if (m_style.wholePixels)
            x = std::round(x);
        // A line is positioned by its top, so the font's own ascent is taken off to put the
        // baseline where the style wants it.
        line.setPosition(QPointF(x, baseline - line.ascent()));
    }
    m_layout.endLayout();
    // The layout makes one line even for empty text, which would otherwise count as shown.
    if (m_text.isEmpty())
        m_shownLines = 0;
}

} // namespace display
