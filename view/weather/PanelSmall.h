#pragma once

#include "view/weather/Panel.h"

namespace platform {
class Clock;
}

namespace weather {

// A small panel: one following period with its day, part of the day and
// temperature as the title, the description above it and the picture.
class PanelSmall final : public Panel {
    Q_OBJECT
public:
    // A description longer than this takes two lines, so it moves up.
    static constexpr int ONE_LINE_CHARACTERS = 14;
    static constexpr qreal ONE_LINE_Y = 79;
    static constexpr qreal TWO_LINES_Y = 63;

    PanelSmall(const QString &name, display::FrameClock &frames, const platform::Clock &clock,
        QGraphicsItem *parent = nullptr);

    void setInfo(const Period &period) override;

    // "сегодня, вечер, +5°"; a date that cannot be read leaves its parts out.
    static QString titleText(const Period &period, const platform::Clock &clock);

private:
    const platform::Clock &m_clock;
};

} // namespace weather
