#pragma once

#include <QGraphicsEffect>
#include <QGraphicsItem>
#include <QPixmap>
#include <QTransform>

namespace display {

// An outer drop shadow under the item's own pixels: black, blurred by two
// box passes, at a given distance down and to the right at 45 degrees, its
// opacity scaled by the strength. The shadowed picture is built once and
// then only recomposed: it is built again when the owner says its content
// changed, or when the item is drawn at another scale. The picture holds the
// content at full opacity; the item's opacity is applied when it is composed,
// so a fade neither rebuilds it nor leaves its own phase baked into it.
class CachedDropShadow final : public QGraphicsEffect {
    Q_OBJECT
public:
    // Puts a new shadow on `item`. The item stops passing its opacity on to
    // its children: they are drawn into the picture at full opacity, and the
    // item's opacity reaches the screen once, through the composing painter.
    static CachedDropShadow *attachTo(QGraphicsItem &item);

    static constexpr qreal BLUR = 5; // box width of each pass, in item units
    static constexpr int PASSES = 2;
    static constexpr qreal DISTANCE = 1; // along 45 degrees, in item units
    static constexpr qreal STRENGTH = 0.2; // multiplies the blurred opacity

    explicit CachedDropShadow(QObject *parent = nullptr);

    // The item's content changed; the next paint builds the picture again.
    void contentChanged();
    // How many times the shadowed picture has been built.
    int buildCount() const { return m_builds; }

protected:
    QRectF boundingRectFor(const QRectF &rect) const override;
    void draw(QPainter *painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    QImage shadowed(const QPixmap &source, qreal pixelsPerUnit) const;

    QPixmap m_cache;
    QPoint m_cacheOffset;
    QTransform m_cacheTransform;
    int m_builds = 0;
};

} // namespace display
