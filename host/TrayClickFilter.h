#pragma once

#include "platform/SingleShot.h"

#include <QObject>

namespace platform {
class Desktop;
}

namespace host {

// Turns the tray's raw clicks into single clicks: a click counts once the
// desktop's double-click time has passed without a second one; a double
// click counts as nothing.
class TrayClickFilter final : public QObject {
    Q_OBJECT
public:
    TrayClickFilter(
        platform::Clock &clock, const platform::Desktop &desktop, QObject *parent = nullptr);

    // Every press the tray reports.
    void press();
    // The tray recognised a double click itself.
    void doubleClick();

signals:
    void singleClick();

private:
    const platform::Desktop &m_desktop;
    platform::SingleShot m_pending;
};

} // namespace host
