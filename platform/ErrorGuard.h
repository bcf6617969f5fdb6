#pragma once

#include "platform/MessageBox.h"

#include <functional>

namespace platform {

// Runs one event handler; an error that escapes it is shown in the standard
// error box with its own text and the program goes on. No exception may cross
// Qt's event loop, so every handler of the host runs inside a guard.
class ErrorGuard {
public:
    explicit ErrorGuard(MessageBox &messages) : m_messages(messages) {}

    // Returns false when the handler failed.
    bool run(const std::function<void()> &handler) const;

private:
    MessageBox &m_messages;
};

} // namespace platform
