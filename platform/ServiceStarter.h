#pragma once

#include <QString>

namespace platform {

// One way of starting the forecast service for this user.
class ServiceStarter {
public:
    virtual ~ServiceStarter() = default;
    // Asks for the service; false when this way is not available here or
    // failed at once. Asking again while it runs changes nothing.
    virtual bool start() = 0;
    // False once what start() began has ended by itself.
    virtual bool isRunning() = 0;
    // For the log: what is started.
    virtual QString description() const = 0;
};

} // namespace platform
