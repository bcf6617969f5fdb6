#pragma once

namespace platform {

// The desktop's entry that starts this program at logon.
class Autostart {
public:
    virtual ~Autostart() = default;
    virtual bool isEnabled() const = 0;
    // Throws platform::Error ("Failed to create key %s" or
    // "Failed to set data for '%s'") when the entry cannot be written.
    virtual void enable() = 0;
    // Never fails; switching off an absent entry does nothing.
    virtual void disable() = 0;
};

} // namespace platform
