#pragma once

#include <QtGlobal>

#include <array>

namespace service {

// Counts forecasts refused for want of upstream budget and logs the counts
// at most once a minute, so that a flood of refusals is one line, not a
// flood of lines. Not thread-safe.
class RefusalLog {
public:
    enum class Reason { AddressOverBudget, ServiceOverBudget, QueueFull };

    void count(Reason reason, qint64 nowMs);

private:
    std::array<qint64, 3> m_counts {};
    qint64 m_loggedAt = 0;
};

} // namespace service
