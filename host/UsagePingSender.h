#pragma once

#include <QString>

namespace host {

// Delivers usage pings. Sending never blocks and never fails visibly: pings
// leave one after another in the order they were handed over.
class UsagePingSender {
public:
    virtual ~UsagePingSender() = default;
    virtual void send(const QString &address) = 0;
};

} // namespace host
