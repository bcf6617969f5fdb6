#pragma once

#include "view/display/FrameClock.h"

class QGraphicsItem;

namespace display {

// The panels' fade: the item's opacity follows a quadratic ease-in-out over
// ten frame ticks, from 0 to 1 (show) or from 1 to 0 (hide). A new fade
// restarts from its beginning.
class Fade final : private FrameClock::Listener {
public:
    static constexpr int FRAMES = 10;

    Fade(QGraphicsItem &item, FrameClock &frames);
    ~Fade() override;
    Fade(const Fade &) = delete;
    Fade &operator=(const Fade &) = delete;

    void show();
    void hide();
    bool isRunning() const;

    // The fade-in's opacity `tick` ticks after its start: 0.02, 0.08 ... 1.
    static double opacityAfter(int tick);

private:
    void start(bool in);
    void onFrame(qint64 frame) override;

    QGraphicsItem &m_item;
    FrameClock &m_frames;
    qint64 m_startFrame = 0;
    bool m_in = true;
};

} // namespace display
