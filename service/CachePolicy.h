#pragma once

#include <chrono>

namespace service {

// How long forecasts are kept and how long askers wait for the source.
struct CachePolicy {
    // A forecast younger than this is served without asking the source.
    std::chrono::seconds timeToLive = std::chrono::minutes(30);
    // While the source fails, the last good forecast is served up to this age.
    std::chrono::seconds staleLimit = std::chrono::hours(3);
    // After a failed call the source is not asked again for this city so soon.
    std::chrono::seconds retryAfterFailure = std::chrono::minutes(1);
    // The longest an asker waits for a call under way (real time).
    std::chrono::milliseconds waitLimit = std::chrono::seconds(15);
};

} // namespace service
