#pragma once

#include "platform/Clock.h"

#include <QObject>

#include <memory>

namespace platform {

// A repeating timer with the desktop toolkit's rules: enabling a running
// timer leaves its countdown alone, setting the interval it already has
// changes nothing, a different interval restarts the countdown, and an
// interval of 0 never ticks.
class Timer final : public QObject {
    Q_OBJECT
public:
    Timer(Clock &clock, int intervalMs, bool enabled, QObject *parent = nullptr);
    ~Timer() override;

    int interval() const { return m_intervalMs; }
    bool isEnabled() const { return m_enabled; }
    // True while a countdown is under way (enabled with a positive interval).
    bool isRunning() const;

    void setInterval(int intervalMs);
    void setEnabled(bool enabled);

signals:
    void timeout();

private:
    void restart();

    std::unique_ptr<TimerSource> m_source;
    int m_intervalMs;
    bool m_enabled;
};

} // namespace platform
