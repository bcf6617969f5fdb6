#pragma once

#include "platform/ServiceStarter.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Clock;
class Timer;
} // namespace platform

namespace host {

// Keeps the forecast service answering at the program's own address. One
// that answers already (a system one, another user's) is used as it is;
// otherwise the starters are tried in order. Every minute it looks again, so
// that a service gone away (another user's, ended with their session) is
// replaced.
class ServiceKeeper {
public:
    using Probe = std::function<bool()>;
    using Starters = std::vector<std::unique_ptr<platform::ServiceStarter>>;

    ServiceKeeper(platform::Clock &clock, Probe answers, Starters starters);
    ~ServiceKeeper();

    // At start-up: true once the service answers, waiting at most `limit` for
    // one started here.
    bool ensure(std::chrono::milliseconds limit);

private:
    void look();

    Probe m_answers;
    Starters m_starters;
    std::unique_ptr<platform::Timer> m_watch;
};

} // namespace host
