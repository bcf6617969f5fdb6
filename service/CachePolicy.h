#pragma once

#include <chrono>

namespace service {

// How long forecasts are kept and how long askers wait for the source.
struct CachePolicy {
    // A forecast younger than this is served without asking the source.
    std::chrono::seconds timeToLive = std::chrono::minutes(30);
    // While the source fails, the last good forecast is served up to this age.
    std::chrono::seconds staleLimit = std::chrono::hours(3);
    // Recorded data stand in for a failing source this long at most.
    std::chrono::seconds recordedKeep = std::chrono::minutes(1);
    // The longest an asker waits for a call under way (real time).
    std::chrono::milliseconds waitLimit = std::chrono::seconds(15);
};

} // namespace service
