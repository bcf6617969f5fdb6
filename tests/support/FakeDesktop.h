/*
 * Stands in for the desktop with settable answers and records the web links it was asked to open,
 * so a test launches no browser.
 */
#pragma once

#include "platform/Desktop.h"

#include <QList>

namespace testsupport {

class FakeDesktop : public platform::Desktop {
public:
    QRect workArea() const override { return area; }
    QRect screenArea() const override { return screen; }
    bool openUrl(const QUrl &url) override
    {
        // Refused addresses are not recorded.
        if (!platform::isWebAddress(url))
            return false;
        opened << url;
        return true;
    }
    int doubleClickIntervalMs() const override { return doubleClickMs; }

    QRect area{0, 0, 1920, 1040};
    QRect screen{0, 0, 1920, 1080};
    int doubleClickMs = 400;
    QList<QUrl> opened;
};

} // namespace testsupport
