#pragma once

#include "platform/SingleShot.h"

#include <QObject>

namespace platform {
class Clock;
class TrayIcon;
} // namespace platform

namespace host {

// Watches for a desktop without a notification area. After start() the
// program waits for one; when none has come after kGraceMs, gaveUp() fires
// once and the program stands in for the tray until one appears. The tray is
// looked for again every kRecheckMs (no more often than the show timer ticks);
// the icon itself shows as soon as the desktop offers a tray.
class MissingTray final : public QObject {
    Q_OBJECT
public:
    static constexpr int kGraceMs = 30 * 1000;
    static constexpr int kRecheckMs = 60 * 1000;

    MissingTray(platform::Clock &clock, platform::TrayIcon &tray, QObject *parent = nullptr);

    void start();
    // True from gaveUp() until a tray has appeared.
    bool standingIn() const { return m_standingIn; }

signals:
    void gaveUp();

private:
    void check();

    platform::TrayIcon &m_tray;
    platform::SingleShot m_countdown;
    bool m_standingIn = false;
};

} // namespace host
