#pragma once

#include "view/display/TextStyle.h"

#include <QGraphicsObject>
#include <QTextLayout>

namespace display {

// A read-only text box of fixed size in one style. The text begins one gutter
// in from the box's top-left corner; lines are (ascent + descent) of the
// style apart plus the leading; text and lines that do not fit the box are
// cut off at it, and the box never grows. "\n" breaks a line.
class TextField final : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr qreal GUTTER = 2;
    static constexpr qreal LEADING = 2;

    // `origin` is where the text begins in the parent's coordinates; the box
    // lies one gutter up and to the left of it.
    TextField(const QString &name, const TextStyle &style, QPointF origin, QSizeF box,
        QGraphicsItem *parent);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    void appendText(const QString &text);
    // `line` cut with "…" to fit the box's width on one line of this field.
    QString elided(const QString &line) const;
    // Shortens (negative) or widens every glyph advance by `px` pixels.
    void setLetterSpacing(qreal px);
    // Scales the box and its text vertically about the box's top.
    void setVerticalScale(qreal scale);

    QPointF textOrigin() const;
    void setTextOrigin(QPointF origin);
    QSizeF boxSize() const { return m_box; }
    // From one line's baseline to the next, in the field's own units.
    qreal lineStep() const { return m_style.ascentPx() + m_style.descentPx() + LEADING; }
    const TextStyle &style() const { return m_style; }
    // How many lines of the text fit the box and are drawn.
    int shownLineCount() const;
    // The part of the text on those lines.
    QString shownText() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void textChanged();
    void layOut() const;

    const TextStyle &m_style;
    const QSizeF m_box;
    QString m_text;
    QFont m_font;
    mutable QTextLayout m_layout;
    mutable int m_shownLines = 0;
    mutable bool m_laidOut = false;
};

} // namespace display
