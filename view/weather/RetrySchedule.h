#pragma once

#include "platform/SingleShot.h"

#include <functional>

namespace weather {

// When to ask again after a request failed: FIRST_MS later, then twice as
// long after every further failure, up to LONGEST_MS, until a reset.
class RetrySchedule {
public:
    static constexpr int FIRST_MS = 30 * 1000;
    static constexpr int LONGEST_MS = 5 * 60 * 1000;

    RetrySchedule(platform::Clock &clock, std::function<void()> retry);

    // Starts the countdown to the next try.
    void failed();
    // Stops the countdown; the next failure waits FIRST_MS again.
    void reset();

private:
    platform::SingleShot m_timer;
    int m_nextMs = FIRST_MS;
};

} // namespace weather
