#pragma once

namespace weather {

// What the application asks of the banner strip.
class BannerControl {
public:
    virtual ~BannerControl() = default;

    // Reloads the banner; called with every forecast request.
    virtual void refresh() = 0;
    // A newer program version exists: show the update notice for a while.
    virtual void hasUpdate() = 0;
};

} // namespace weather
