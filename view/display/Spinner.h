#pragma once

#include "view/display/FrameClock.h"

#include <QGraphicsObject>
#include <QSvgRenderer>

namespace display {

// The turning arrows: a clip of 30 frames, frame k showing the picture turned
// clockwise about its centre by (k - 1) * 180 / 29 degrees. While it plays it
// moves on one frame per tick and wraps from 30 to 1; a stopped clip rests on
// its frame. A hidden clip goes on by its time but asks for no ticks.
class Spinner final : public QGraphicsObject, private FrameClock::Listener {
    Q_OBJECT
public:
    static constexpr int FRAMES = 30;

    Spinner(const QString &name, FrameClock &frames, QGraphicsItem *parent);
    ~Spinner() override;

    void play();
    void stop();
    bool isPlaying() const { return m_playing; }
    // The frame shown, 1 to 30.
    int currentFrame() const { return m_shownFrame; }
    static qreal angleOfFrame(int frame);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    int frameAt(qint64 frame) const;
    void onFrame(qint64 frame) override;
    void listenWhileShown();

    FrameClock &m_frames;
    QSvgRenderer m_picture;
    bool m_playing = false;
    int m_restFrame = 1;
    qint64 m_playedFrom = 0;
    int m_shownFrame = 1;
};

} // namespace display
