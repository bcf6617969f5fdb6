#pragma once

#include <QtGlobal>

#include <memory>
#include <vector>

namespace platform {
class Clock;
class TimerSource;
} // namespace platform

namespace display {

// The view's frame ticks, 31 per second, on the program's clock. Frames are
// numbered from the clock's creation, so every animation can tell from the
// frame number alone where it stands. The ticks run only while an animation
// listens and the view is on screen: a hidden view wakes nothing, and when it
// shows again every listener hears the frame its time has reached at once.
class FrameClock {
public:
    static constexpr int FRAMES_PER_SECOND = 31;

    class Listener {
    public:
        virtual ~Listener() = default;
        // The frame that has begun; frames may be skipped when ticks come late
        // or the view was hidden.
        virtual void onFrame(qint64 frame) = 0;
    };

    explicit FrameClock(platform::Clock &clock);
    ~FrameClock();
    FrameClock(const FrameClock &) = delete;
    FrameClock &operator=(const FrameClock &) = delete;

    // The frame the time is in now.
    qint64 frame() const;
    // Milliseconds since the clock's creation. They never run backwards: when
    // the wall clock is put back, the count pauses until it catches up.
    qint64 timeMs() const;
    int msToNextFrame() const;

    // A listener hears every following tick until it is removed.
    void add(Listener &listener);
    void remove(Listener &listener);
    bool contains(const Listener &listener) const;

    void setOnScreen(bool onScreen);
    bool isOnScreen() const { return m_onScreen; }
    // True while the countdown to the next tick runs.
    bool isTicking() const;

private:
    static qint64 startOfFrame(qint64 frame);
    void tick();
    void schedule();

    platform::Clock &m_clock;
    std::unique_ptr<platform::TimerSource> m_timer;
    mutable qint64 m_epochMs;
    mutable qint64 m_lastMs = 0;
    std::vector<Listener *> m_listeners;
    bool m_onScreen = false;
};

} // namespace display
