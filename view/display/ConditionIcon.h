#pragma once

#include <QGraphicsObject>
#include <QStringList>
#include <QSvgRenderer>

namespace display {

// The condition picture: a clip of 15 frames, the first blank, each other one
// labelled with its condition code. It stands on the blank frame until a
// code is selected. All pictures share one anchor, the item's origin.
class ConditionIcon final : public QGraphicsObject {
    Q_OBJECT
public:
    static constexpr int FRAMES = 15;

    explicit ConditionIcon(QGraphicsItem *parent);

    // The labels of frames 1 to 15; frame 1 has none.
    static const QStringList &frameLabels();

    // Goes to the frame labelled exactly `code` and stays there. A code that
    // labels no frame shows the blank frame; returns false then.
    bool select(const QString &code);
    int currentFrame() const { return m_frame; }
    QString currentLabel() const { return frameLabels().at(m_frame - 1); }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QSvgRenderer m_picture;
    int m_frame = 1;
};

} // namespace display
