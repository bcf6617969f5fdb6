#pragma once

#include "view/display/FrameClock.h"

class QGraphicsItem;

namespace display {

// Fades an item in over a span of time with a quadratic ease-in: opacity
// (elapsed / duration)², updated on the frame ticks. Starting it again
// restarts it from transparent.
class EaseInFade final : private FrameClock::Listener {
public:
    EaseInFade(QGraphicsItem &item, FrameClock &frames, int durationMs);
    ~EaseInFade() override;
    EaseInFade(const EaseInFade &) = delete;
    EaseInFade &operator=(const EaseInFade &) = delete;

    void start();
    bool isRunning() const;

private:
    void onFrame(qint64 frame) override;

    QGraphicsItem &m_item;
    FrameClock &m_frames;
    const int m_durationMs;
    qint64 m_startMs = 0;
};

} // namespace display
