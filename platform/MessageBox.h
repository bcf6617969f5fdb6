#pragma once

#include <QString>

namespace platform {

// Modal messages to the user. Both calls return once the user has dismissed
// the box; tests record them instead.
class MessageBox {
public:
    virtual ~MessageBox() = default;
    // A message with an OK button.
    virtual void information(const QString &text) = 0;
    // The standard error box that every handler's uncaught error reaches.
    virtual void error(const QString &text) = 0;
};

} // namespace platform
