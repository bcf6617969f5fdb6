#include "platform/RealClock.h"

#include <QTimer>

namespace platform {
namespace {

// Countdowns of a minute and more need no better than second accuracy; letting
// Qt coalesce them keeps an idle tray program from waking needlessly.
constexpr int kVeryCoarseFromMs = 60000;

class QtTimerSource final : public TimerSource {
public:
    explicit QtTimerSource(std::function<void()> onTimeout)
    {
        QObject::connect(&m_timer, &QTimer::timeout, std::move(onTimeout));
    }
    void start(int intervalMs, bool repeating) override
    {
        m_timer.setTimerType(intervalMs >= kVeryCoarseFromMs ? Qt::VeryCoarseTimer
                                                             : Qt::PreciseTimer);
        m_timer.setSingleShot(!repeating);
        m_timer.start(intervalMs);
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

QDateTime RealClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 RealClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

std::unique_ptr<TimerSource> RealClock::createTimer(std::function<void()> onTimeout)
{
    return std::make_unique<QtTimerSource>(std::move(onTimeout));
}

} // namespace platform
